#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>

#include "Talvo_Bilder.h"

namespace {

// Mean difference per channel, alpha included, of two images of one size.
double Abstand(const QImage& a, const QImage& b) {
    long sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return static_cast<double>(sum) / (4.0 * a.width() * a.height());
}

QImage Bild(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); }

// The installed icon files and the window icon come from one drawing. At each
// size, the larger of the icon and the window icon, brought down to the
// smaller one's size, looks like the other.
TEST(ProgrammIcon, EverySizeIsTheSamePicture) {
    const QImage fenster = Bild(TalvoBilder::ProgrammIcon());
    ASSERT_EQ(fenster.size(), QSize(32, 32));
    for (const int size : {16, 22, 24, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage bild = Bild(TalvoBilder::ProgrammIcon(size));
        ASSERT_EQ(bild.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(bild.pixel(0, 0)), 0);  // rounded corner stays clear
        const int klein = std::min(size, 32);
        auto verkleinert = [klein](const QImage& i) {
            return i.scaled(klein, klein, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        // Resampling blurs small sizes to about 15; a picture not scaled to the
        // size, cut off or in a corner, is 60 and more away.
        EXPECT_LT(Abstand(verkleinert(bild), verkleinert(fenster)), 25.0);
    }
}

}  // namespace

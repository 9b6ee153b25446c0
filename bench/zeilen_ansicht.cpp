// Opens a file in a real viewer window (offscreen), switches to the view of
// the file's lines at once, and prints the seconds until every line is
// counted, the index's size, and the time to paint one screen at the file's
// last line and at a line in its middle (a jump that reads from a mark).
// Usage: zeilen_ansicht FILE
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "TApplication.h"
#include "TFileLayer.h"
#include "Talvo_Fenster.h"
#include "Talvo_ZeilenAnsicht.h"

namespace {

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Median and worst of painting the screen around line nr, the first paint
// after the jump included.
std::pair<double, double> Male(TZeilenAnsicht& z, QImage& image, std::uint64_t nr) {
    (void)z.GeheZuZeile(nr);
    std::vector<double> ms;
    for (int i = 0; i < 40; ++i) {
        const auto t = std::chrono::steady_clock::now();
        z.viewport()->render(&image);
        ms.push_back(Since(t) * 1000);
    }
    const double erste = ms.front();
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], std::max(erste, ms.back())};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zeilen_ansicht FILE\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    TTalvoBetrachter fenster(PosixFileLayer());
    fenster.resize(129 + 1600, 1000);
    fenster.show();
    const auto start = std::chrono::steady_clock::now();
    fenster.SetTitel(argv[1]);
    fenster.LadeDatei();
    fenster.SetZeilenAnsicht(true);
    TZeilenAnsicht& z = *fenster.ZeilenGrid();
    while (!z.Gezaehlt()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const double gezaehlt = Since(start);
    QImage image(z.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const auto [endeMs, endeMax] = Male(z, image, z.Zeilen());
    const auto [mitteMs, mitteMax] = Male(z, image, z.Zeilen() / 2 + 77);
    std::printf(
        "counted_s %.3f lines %llu end_paint_ms_median %.2f max %.2f "
        "middle_paint_ms_median %.2f max %.2f\n",
        gezaehlt, static_cast<unsigned long long>(z.Zeilen()), endeMs, endeMax, mitteMs, mitteMax);
    // The window's own reading may still run; closing stops it.
    fenster.Stoppe();
    while (fenster.Arbeitet()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return 0;
}

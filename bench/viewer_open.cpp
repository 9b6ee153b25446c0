// Opens a file in a real viewer window (offscreen), as the main window does,
// and prints the seconds until the first entity is painted (while the rest of
// the file is still read) and until the whole file is read; then selects the
// largest entity, goes to its end and prints the time to paint one screen.
// With a data dictionary, the values are also shown as meant.
// Usage: viewer_open FILE [DICTIONARY]
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "TApplication.h"
#include "TFileLayer.h"
#include "TTreeView.h"
#include "Talvo_Baum.h"
#include "Talvo_Fenster.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Modell.h"
#include "Talvo_SichtGrid.h"

namespace {
double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: viewer_open FILE [DICTIONARY]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    TTalvoBetrachter fenster(PosixFileLayer());
    fenster.resize(129 + 1600, 1000);
    fenster.show();
    TTextGrid* grid = fenster.AnzeigeGrid();
    if (argc == 3) {
        fenster.SetLexikon(std::make_shared<const TLexikon>(argv[2], PosixFileLayer()));
        fenster.SetAufbereitet(true);
    }
    QImage image(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);

    const auto start = std::chrono::steady_clock::now();
    fenster.SetTitel(argv[1]);
    fenster.LadeDatei();
    while (fenster.AktEntitaet() < 0 && fenster.Arbeitet())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
    grid->viewport()->render(&image);
    const double firstPaint = Since(start);
    while (fenster.Arbeitet()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QCoreApplication::processEvents();
    const double loaded = Since(start);

    const TAdisModell& modell = *fenster.Modell();
    int largest = -1;
    std::size_t lines = 0;
    for (std::size_t i = 0; i < modell.Anzahl(); ++i) {
        if (largest < 0 || modell.Zeilen(i) > lines) {
            largest = static_cast<int>(i);
            lines = modell.Zeilen(i);
        }
    }
    if (largest < 0) return 1;
    fenster.Felder()->setCurrentIndex(fenster.Baum()->EntitaetsKnoten(largest));
    grid->SetRow(grid->RowCount() - 1);
    std::vector<double> ms;
    for (int i = 0; i < 40; ++i) {
        const auto t = std::chrono::steady_clock::now();
        grid->viewport()->render(&image);
        ms.push_back(Since(t) * 1000);
    }
    std::sort(ms.begin(), ms.end());
    std::printf(
        "first_paint_s %.3f largest_entity_lines %zu end_paint_ms_median %.2f max %.2f "
        "loaded_s %.3f\n",
        firstPaint, lines, ms[ms.size() / 2], ms.back(), loaded);
    return 0;
}

// Opens, selects and closes an entity of many fields in a real viewer window
// (offscreen) and prints the seconds each step takes.
// Usage: wide_entity [fields]   (default 300000)
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "TApplication.h"
#include "TFileLayer.h"
#include "TTreeView.h"
#include "Talvo_Baum.h"
#include "Talvo_Fenster.h"
#include "Talvo_SichtGrid.h"

namespace {
// Taken from the steady clock, so a change of the system time during a run cannot distort a step's
// seconds.
double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

int main(int argc, char** argv) {
    const int fields = argc > 1 ? std::atoi(argv[1]) : 300000;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/breit.ads";
    {
        // The block closes the stream, and so flushes it, before the window reads the path. Each
        // field adds 11 bytes to the header line and 5 to the value line: 300000 fields give about
        // 3.3 MB and 1.5 MB.
        std::ofstream out(path, std::ios::binary);
        out << "DH000011";
        for (int f = 0; f < fields; ++f) out << "00800105052";
        out << "\r\nVN000011" << std::string(static_cast<std::size_t>(fields) * 5, '7')
            << "\r\nZN\r\n";
    }
    // On the heap, so that the destruction can be timed by itself at the delete below.
    auto* fenster = new TTalvoBetrachter(PosixFileLayer());
    fenster->resize(1400, 900);
    fenster->show();
    auto t = std::chrono::steady_clock::now();
    fenster->SetTitel(path);
    fenster->LadeDatei();
    while (fenster->Arbeitet()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    // One more pass handles events still queued when the load reports its end, so that they count
    // as opening.
    QCoreApplication::processEvents();
    fenster->AnzeigeGrid()->repaint();
    const double open = Since(t);

    TTreeView* tree = fenster->Felder();
    const QModelIndex entity = fenster->Baum()->EntitaetsKnoten(0);
    t = std::chrono::steady_clock::now();
    tree->expand(entity);
    tree->setCurrentIndex(fenster->Baum()->index(fields - 1, 0, entity));
    tree->scrollTo(tree->currentIndex());
    // repaint() paints before it returns, where update() would only queue it; the painting thus
    // falls inside the measured span.
    tree->repaint();
    const double selectField = Since(t);

    t = std::chrono::steady_clock::now();
    fenster->AnzeigeGrid()->SetCol(fields);
    fenster->AnzeigeGrid()->repaint();
    const double lastColumn = Since(t);

    t = std::chrono::steady_clock::now();
    delete fenster;
    const double close = Since(t);
    std::printf("fields %d open_s %.3f select_last_field_s %.3f last_column_s %.3f close_s %.3f\n",
                fields, open, selectField, lastColumn, close);
    return 0;
}

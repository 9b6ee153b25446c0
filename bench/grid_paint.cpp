// Paints one full screen (about 1600 x 1000 pixels) at the end of a text grid
// of ten million rows and 500 columns, as the viewer fills it, and prints the
// median and the slowest time of a paint, in wall-clock time and in the
// thread's own processor time (which other load on the machine hardly moves),
// and the allocations a paint makes (goal: none per cell or row).
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <vector>

#include "Orv_grid.h"

namespace {
std::size_t allokationen = 0;
}

// Every allocation of the program is counted.
void* operator new(std::size_t size) {
    ++allokationen;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TTextGrid grid;
    QFont font("MS Sans Serif");
    font.setPixelSize(11);
    grid.setFont(font);
    grid.resize(1600, 1000);
    grid.SetColCount(501);
    grid.SetRowCount(10'000'001);
    grid.SetDefaultColWidth(40);
    grid.SetDefaultRowHeight(18);
    grid.SetDeltaX(5);
    std::vector<int> widths(501, grid.TextWidth("_") * 7 + 10);
    widths[0] = grid.DefaultColWidth();
    grid.SetColWidths(widths);
    grid.SetOnGetText([](int col, int row, std::string& value, THAusrichtung& a, int&) {
        if (col == 0) {
            // Into the kept string, as the viewer does: no allocation per cell.
            char ziffern[16];
            if (row > 0) value.assign(ziffern, std::to_chars(ziffern, ziffern + 16, row).ptr);
            a = hRight;
        } else if (row == 0) {
            value = "800105";
            a = hCenter;
        } else {
            value = "AB DE";
        }
    });
    grid.show();
    grid.SetRow(10'000'000);
    grid.SetCol(500);
    QImage image(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    auto cpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    std::vector<double> ms, cpu;
    std::vector<std::size_t> zuweisungen;
    ms.reserve(60), cpu.reserve(60), zuweisungen.reserve(60);
    for (int i = 0; i < 60; ++i) {
        const std::size_t vorher = allokationen;
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuMs();
        grid.viewport()->render(&image);
        cpu.push_back(cpuMs() - cpuStart);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        zuweisungen.push_back(allokationen - vorher);
    }
    for (auto* v : {&ms, &cpu}) {
        v->erase(v->begin(), v->begin() + 10);  // warm-up
        std::sort(v->begin(), v->end());
    }
    const std::size_t ersteZuweisungen = zuweisungen.front();
    zuweisungen.erase(zuweisungen.begin(), zuweisungen.begin() + 10);
    std::sort(zuweisungen.begin(), zuweisungen.end());
    std::printf(
        "top row %d, %dx%d pixels: median %.2f ms, slowest %.2f ms; processor time median %.2f "
        "ms\n",
        grid.TopRow(), image.width(), image.height(), ms[ms.size() / 2], ms.back(),
        cpu[cpu.size() / 2]);
    std::printf("allocations per paint: %zu to %zu (first paint %zu)\n", zuweisungen.front(),
                zuweisungen.back(), ersteZuweisungen);
    return 0;
}

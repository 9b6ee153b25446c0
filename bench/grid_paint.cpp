// Paints one full screen (about 1600 x 1000 pixels) at the end of a text grid
// of ten million rows and 500 columns, as the viewer fills it, and prints the
// median and the slowest time of a paint.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "Orv_grid.h"
#include "TextRoutines.h"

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
    for (int c = 1; c < 501; ++c) grid.SetColWidths(c, grid.TextWidth("_") * 7 + 10);
    grid.SetOnGetText([](int col, int row, std::string& value, THAusrichtung& a, int&) {
        if (col == 0) {
            if (row > 0) value = IntToText(row);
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
    std::vector<double> ms;
    for (int i = 0; i < 60; ++i) {
        const auto start = std::chrono::steady_clock::now();
        grid.viewport()->render(&image);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    ms.erase(ms.begin(), ms.begin() + 10);  // warm-up
    std::sort(ms.begin(), ms.end());
    std::printf("top row %d, %dx%d pixels: median %.2f ms, slowest %.2f ms\n", grid.TopRow(),
                image.width(), image.height(), ms[ms.size() / 2], ms.back());
    return 0;
}

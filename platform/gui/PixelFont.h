// Fonts as forms name them: a family and a character height in pixels. The
// platform's font matching substitutes a family that is not installed.
#pragma once

#include <QFont>

[[nodiscard]] inline QFont PixelFont(const QString& family, int pixels, bool bold = false) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

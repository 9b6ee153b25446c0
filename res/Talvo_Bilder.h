// The program's pictures, drawn in code so that they scale and need no files.
#pragma once

#include <QPixmap>
#include <QVector>

namespace TalvoBilder {
// Tool bar glyphs; disabled is the same motif greyed out.
[[nodiscard]] QPixmap Tuer(bool enabled);    // open door, 16 x 16
[[nodiscard]] QPixmap Ordner(bool enabled);  // open yellow folder, 20 x 20
[[nodiscard]] QPixmap Kreuz(bool enabled);   // red cross, 18 x 18
// size x size; drawn on a 32 x 32 grid and scaled, so 32 is the picture itself.
[[nodiscard]] QPixmap ProgrammIcon(int size = 32);
[[nodiscard]] QPixmap InfoBild();  // 239 x 113
// 29 frames of a magnifying glass searching over a folder, 80 x 50.
[[nodiscard]] QVector<QPixmap> OrdnerSuche();
}  // namespace TalvoBilder

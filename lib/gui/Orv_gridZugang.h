// What assistive technology (a screen reader through AT-SPI) sees of a text
// grid: a table whose cells are the grid's cells, the title row and the row
// numbers as its column and row headers, the current cell as the focused one,
// and every cell's text as the grid shows it. The grid paints its cells itself,
// so without this a screen reader sees a window with nothing in it.
#pragma once

class QAccessibleEvent;
class TTextGrid;

// Lets Qt ask for a text grid's accessible table; installed once, by the
// first text grid made.
void InstalliereGridZugang();

// Tell assistive technology that the grid's current cell moved (it then
// reads the new cell), that its rows or columns changed, or that what the
// grid shows changed (the current cell's text is told again where it differs).
// Cost nothing while no assistive technology listens.
void MeldeAktuelleZelle(TTextGrid& grid);
void MeldeZellenGeaendert(TTextGrid& grid);
void MeldeInhaltGeaendert(TTextGrid& grid);

// Where these events go: to Qt, which hands them to the platform's bridge only
// while a client listens (never on the offscreen platform), unless a test
// takes them; nullptr gives them back to Qt.
using TZugangsMelder = void (*)(QAccessibleEvent* ereignis);
void SetZugangsMelder(TZugangsMelder melder);

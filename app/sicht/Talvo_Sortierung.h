// Sorting an entity's value lines by one field, without widgets: each line is
// read once and its value made a key by the field's rule (TFeldwertRegel);
// numbers sort as numbers, dates as dates, codes by code or by meaning, text
// by the user's locale (QCollator); blanks, "?" and "|" come last either way,
// and equal values keep their file order. What stays is the order, 4 bytes a
// line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Talvo_Sicht.h"

class TArbeit;

// What a command asks of the sort: the next step of the cycle a click on a
// column's title makes (rising, falling, file order), or one of them.
enum class TSortWahl { Weiter, Auf, Ab, Datei };

// The sort a command makes of the one now: by field feld, nachBedeutung for
// codes shown with their meaning. Not aktiv: file order.
[[nodiscard]] TSortierung NaechsteSortierung(const TSortierung& jetzt, std::size_t feld,
                                             TSortWahl wahl, bool nachBedeutung);

struct TSortErgebnis {
    std::vector<std::uint32_t> ordnung;  // every value line of the entity, in the sort's order
    bool abgebrochen = false;
    bool lesefehler = false;
    bool zuGross = false;  // more value lines than an order can number (4 bytes a line)
};

// All value lines of the view's entity (whatever its filter and order) by the
// field wie.feld. Progress goes to arbeit: the lines as they are read, then
// the sorting; a stop ends it with abgebrochen. From nebenherAb value lines on,
// a second thread reads half of them where the machine has a second core (0:
// always, for tests).
[[nodiscard]] TSortErgebnis Sortiere(const TEntitaetsSicht& sicht, const TSortierung& wie,
                                     TArbeit* arbeit = nullptr,
                                     std::size_t nebenherAb = std::size_t{1} << 16);

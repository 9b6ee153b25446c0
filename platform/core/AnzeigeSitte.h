// How numbers, dates and times are written for the reader: by the language
// of the programs' texts (German until another is set up), not by the data.
// Data written for other programs (JSON, CSV, SQLite) keeps its one form.
#pragma once

#include <string>

class QLocale;

// Whose parts of a date come first.
enum class TDatumFolge : unsigned char {
    TagMonatJahr,  // 05.11.2013, 05/11/2013
    MonatTagJahr,  // 11/05/2013
    JahrMonatTag,  // 2013-11-05
};

struct TAnzeigeSitte {
    char Komma = ',';         // between the whole and the decimal places
    char Tausender = '.';     // between groups of three digits
    char DatumTrenner = '.';  // between day, month and year
    TDatumFolge Folge = TDatumFolge::TagMonatJahr;
    std::string StundeVor;  // around an hour shown alone ("07 Uhr")
    std::string StundeNach = " Uhr";
};

// The conventions set up last; German before any. The reference stays valid
// for the program's life; it may be called on any thread.
[[nodiscard]] const TAnzeigeSitte& AnzeigeSitte();

// The conventions of locale (its decimal and group separators, the order and
// separator of its short date), with the hour's words from the translation
// installed; they also become Qt's default locale. Call on the main thread.
void AnzeigeSitteSetzen(const QLocale& locale);

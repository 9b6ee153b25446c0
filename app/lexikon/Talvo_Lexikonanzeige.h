// What the data dictionary adds to the shown texts: names after the numbers
// in the tree, the item name under its number in the title row, and what the
// dictionary says of an entity, a field or a value for tooltips. Without a
// dictionary (or without an entry) every text stays as the file alone makes it.
// Dictionary texts are decoded in the dictionary's own character set.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "Zeichensatz.h"

class TLexikon;
struct TAnzeigeObj;
struct TAufbereitet;

// "800005  Kalbung".
[[nodiscard]] QString EntitaetsKnotenText(const std::string& nummer, const TLexikon* lexikon);
// "800105,5,2  Nummer der Kalbung".
[[nodiscard]] QString FeldKnotenText(const TAnzeigeObj& feld, const TLexikon* lexikon);
// The description, for the node's tooltip; empty where there is none.
[[nodiscard]] QString EntitaetsBeschreibung(const std::string& nummer, const TLexikon* lexikon);
[[nodiscard]] QString FeldBeschreibung(const TAnzeigeObj& feld, const TLexikon* lexikon);
// The title row's text: "800105;Nummer der Kalbung" (two title lines), bytes
// in datei, the data file's character set, as the grid decodes its cells.
[[nodiscard]] std::string SpaltenTitelText(const TAnzeigeObj& feld, const TLexikon* lexikon,
                                           TZeichensatz datei = TZeichensatz::Cp1252);
// The title's tooltip: number and name above the description (without a
// description they would only repeat the title), type, length and decimals
// from the dictionary next to those of the file (a difference pointed out),
// unit, minimum and maximum, and how the item belongs to the entity:
// "Pflichtfeld", "Schlüsselfeld (Pflicht)", otherwise the word as written.
// Empty where the dictionary has nothing beyond the name.
[[nodiscard]] QString SpaltenHinweis(const std::string& entitaet, const TAnzeigeObj& feld,
                                     const TLexikon* lexikon);
// A prepared value's tooltip: the error with the value as in the file
// ("Keine Zahl: 12A"), or the note on a value that fits ("Dem Absender
// unbekannt"); empty where there is neither. roh is in datei.
[[nodiscard]] QString WertHinweis(const TAufbereitet& aufbereitet, std::string_view roh,
                                  TZeichensatz datei = TZeichensatz::Cp1252);

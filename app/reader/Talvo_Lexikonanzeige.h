// What the data dictionary adds to the shown texts: names after the numbers
// in the tree, the item name under its number in the title row, and what the
// dictionary says of an entity or a field for tooltips. Without a dictionary
// (or without an entry) every text stays as the file alone makes it.
#pragma once

#include <QString>
#include <string>

class TLexikon;
struct TAnzeigeObj;

// "800005  Kalbung".
[[nodiscard]] QString EntitaetsKnotenText(const std::string& nummer, const TLexikon* lexikon);
// "800105,5,2  Nummer der Kalbung".
[[nodiscard]] QString FeldKnotenText(const TAnzeigeObj& feld, const TLexikon* lexikon);
// The description, for the node's tooltip; empty where there is none.
[[nodiscard]] QString EntitaetsBeschreibung(const std::string& nummer, const TLexikon* lexikon);
[[nodiscard]] QString FeldBeschreibung(const TAnzeigeObj& feld, const TLexikon* lexikon);
// The title row's text: "800105;Nummer der Kalbung" (two title lines), bytes.
[[nodiscard]] std::string SpaltenTitelText(const TAnzeigeObj& feld, const TLexikon* lexikon);
// The title's tooltip: number, name, description, type, length and decimals
// from the dictionary next to those of the file (a difference pointed out),
// unit, minimum and maximum, and "Pflichtfeld" for a mandatory item.
[[nodiscard]] QString SpaltenHinweis(const std::string& entitaet, const TAnzeigeObj& feld,
                                     const TLexikon* lexikon);

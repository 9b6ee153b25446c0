/*
 * Turns findings into text and collects them. kRegeln holds code, severity and title of the rules,
 * found by RegelIndex; the same index addresses the counters and the kept findings of
 * TBefundSammlung. A TBefund carries its details in shared fields (Ist, Soll, Zeichen, Wert,
 * Erwartet), and what they hold depends on its rule: the rule's case in Meldung shows how they are
 * read. SetzeZeichenSpalten adds columns counted in characters to a finding that has byte columns.
 * The collection counts what it is given, keeps up to max_ findings per rule, and Befunde returns
 * those sorted by place.
 */
#include "Talvo_Befund.h"

#include <algorithm>
#include <cstdio>

#include "Talvo_Leser.h"
#include "TextRoutines.h"
#include "Uebersetzt.h"

namespace {

// The rows stand in the order of RegelIndex, not of the codes: S32 follows L14. RegelInfo and
// Anzahl(TStufe) take a rule's row by this index, so a row put in at the wrong place would give
// the rules behind it another rule's code, severity and title. Too few rows would still compile
// and leave empty ones at the end. QT_TRANSLATE_NOOP merely marks a title for translation; the
// text kept here is the German source, which Uebersetzt takes as its key.
constexpr std::array<TRegelInfo, kRegelAnzahl> kRegeln = {{
    {"S01", TStufe::Fehler, QT_TRANSLATE_NOOP("Befund", "Zeilenart, die ADIS nicht kennt")},
    {"S02", TStufe::Fehler,
     QT_TRANSLATE_NOOP("Befund", "Statuszeichen, das ADIS nicht kennt (H, N, S, F, D)")},
    {"S03", TStufe::Fehler,
     QT_TRANSLATE_NOOP("Befund", "Zeile \"E\" oder \"Z\" mit einem anderen Status als N")},
    {"S04", TStufe::Fehler, QT_TRANSLATE_NOOP("Befund", "Entitätsnummer nicht aus 6 Ziffern")},
    {"S05", TStufe::Fehler,
     QT_TRANSLATE_NOOP("Befund", "Definitionszeile nicht 8 + 11·k Zeichen lang")},
    {"S06", TStufe::Fehler,
     QT_TRANSLATE_NOOP("Befund",
                       "Feldgruppe nicht 8 Ziffern Item, 2 Ziffern Länge, 1 Ziffer Nachkomma")},
    {"S07", TStufe::Fehler, QT_TRANSLATE_NOOP("Befund", "Feldlänge 0")},
    {"S08", TStufe::Fehler,
     QT_TRANSLATE_NOOP("Befund", "Nachkommastellen nicht kleiner als die Feldlänge")},
    {"S09", TStufe::Fehler,
     QT_TRANSLATE_NOOP("Befund", "dasselbe Item zweimal in einer Definition")},
    {"S10", TStufe::Fehler,
     QT_TRANSLATE_NOOP("Befund", "Wertzeile vor der ersten Definition (nicht angezeigt)")},
    {"S11", TStufe::Fehler, QT_TRANSLATE_NOOP("Befund", "Wertzeile nach \"Z\" (nicht angezeigt)")},
    {"S12", TStufe::Fehler,
     QT_TRANSLATE_NOOP("Befund",
                       "Wertzeile nach \"DN\", das kein \"DH\" geöffnet hat (nicht angezeigt)")},
    {"S13", TStufe::Fehler,
     QT_TRANSLATE_NOOP("Befund", "Wertzeile einer anderen Entität als ihre Definition")},
    // Read as meant, with the blanks its writer left out filled in.
    {"S14", TStufe::Warnung, QT_TRANSLATE_NOOP("Befund", "Wertzeile kürzer als ihre Definition")},
    {"S15", TStufe::Warnung,
     QT_TRANSLATE_NOOP("Befund", "Wertzeile länger als ihre Definition (nicht nur Leerzeichen)")},
    {"S16", TStufe::Warnung,
     QT_TRANSLATE_NOOP("Befund", "Entität in der Datei erneut mit anderen Feldern definiert")},
    {"S17", TStufe::Warnung, QT_TRANSLATE_NOOP("Befund", "keine Zeile \"Z\" am Ende")},
    {"S18", TStufe::Warnung,
     QT_TRANSLATE_NOOP("Befund", "Zeile außerhalb eines Blocks (nicht gelesen)")},
    {"S19", TStufe::Warnung, QT_TRANSLATE_NOOP("Befund", "Bytes nach Strg-Z")},
    {"S20", TStufe::Warnung,
     QT_TRANSLATE_NOOP("Befund", "Zeilenenden nur LF, nur CR oder gemischt")},
    {"S21", TStufe::Fehler,
     QT_TRANSLATE_NOOP("Befund", "LF ohne CR mitten in einer Zeile, Zeilenenden nur LF ohne --lf")},
    {"S22", TStufe::Warnung, QT_TRANSLATE_NOOP("Befund", "NUL-Byte")},
    {"S23", TStufe::Warnung, QT_TRANSLATE_NOOP("Befund", "Byte, das Windows-1252 nicht belegt")},
    {"S24", TStufe::Warnung,
     QT_TRANSLATE_NOOP("Befund", "Datei ohne Entität oder ohne \"DH\" am Anfang")},
    {"S25", TStufe::Hinweis, QT_TRANSLATE_NOOP("Befund", "Wertzeile mit Status D (Löschung)")},
    {"S26", TStufe::Hinweis, QT_TRANSLATE_NOOP("Befund", "Wertzeile mit Status F (fehlerhaft)")},
    {"S27", TStufe::Hinweis, QT_TRANSLATE_NOOP("Befund", "Kommentarzeilen (ein Hinweis je Datei)")},
    {"S28", TStufe::Hinweis,
     QT_TRANSLATE_NOOP("Befund", "Zeilenart, die der Betrachter übergeht (S, R, F, I, O, T)")},
    {"S29", TStufe::Warnung,
     QT_TRANSLATE_NOOP("Befund", "Definitionszeile mit Status S, F oder D (nicht gelesen)")},
    {"S30", TStufe::Hinweis,
     QT_TRANSLATE_NOOP("Befund", "Feld ohne Wert (ganz mit \"|\" gefüllt)")},
    {"S31", TStufe::Warnung, QT_TRANSLATE_NOOP("Befund", "\"|\" mitten in einem Wert")},
    {"L01", TStufe::Fehler,
     QT_TRANSLATE_NOOP("Befund", "Entität, die das Datenlexikon nicht kennt")},
    {"L02", TStufe::Fehler, QT_TRANSLATE_NOOP("Befund", "Item, das das Datenlexikon nicht kennt")},
    {"L03", TStufe::Warnung,
     QT_TRANSLATE_NOOP("Befund", "Item laut Datenlexikon kein Mitglied der Entität (190004)")},
    {"L04", TStufe::Warnung, QT_TRANSLATE_NOOP("Befund", "Feldlänge anders als im Datenlexikon")},
    {"L05", TStufe::Warnung,
     QT_TRANSLATE_NOOP("Befund", "Nachkommastellen anders als im Datenlexikon")},
    {"L06", TStufe::Fehler,
     QT_TRANSLATE_NOOP("Befund", "Pflicht- oder Schlüsselitem fehlt in der Definition")},
    {"L07", TStufe::Fehler, QT_TRANSLATE_NOOP("Befund", "Pflicht- oder Schlüsselitem ohne Wert")},
    {"L08", TStufe::Fehler, QT_TRANSLATE_NOOP("Befund", "Keine Zahl in einem numerischen Item")},
    {"L09", TStufe::Fehler,
     QT_TRANSLATE_NOOP("Befund", "Zahl außerhalb von Minimum und Maximum des Datenlexikons")},
    {"L10", TStufe::Fehler,
     QT_TRANSLATE_NOOP("Befund",
                       "Kein gültiges Datum oder keine gültige Uhrzeit im Format des Items")},
    {"L11", TStufe::Fehler, QT_TRANSLATE_NOOP("Befund", "Code nicht im Codeverzeichnis des Items")},
    {"L12", TStufe::Warnung, QT_TRANSLATE_NOOP("Befund", "Kopfentität 990001 fehlt")},
    {"L13", TStufe::Warnung,
     QT_TRANSLATE_NOOP("Befund",
                       "Version des Datenlexikons im Kopf (900009) fehlt oder ist eine andere")},
    {"L14", TStufe::Hinweis,
     QT_TRANSLATE_NOOP("Befund", "Mitgliedschaft, die das Datenlexikon nicht erklärt")},
    {"S32", TStufe::Hinweis,
     QT_TRANSLATE_NOOP("Befund", "Wertzeilen in Zeichen statt in Bytes aufgefüllt (UTF-8)")},
    // Read as meant: " 8" is 8, as for the reader.
    {"S33", TStufe::Warnung,
     QT_TRANSLATE_NOOP("Befund", "Feldlänge mit Leerzeichen statt führender Null")},
    {"L15", TStufe::Hinweis,
     QT_TRANSLATE_NOOP("Befund", "Mitglied, das das Datenlexikon nicht beschreibt")},
    // The viewer shows digits 3 to 8: "09000001" looks like "00000001".
    {"S34", TStufe::Warnung,
     QT_TRANSLATE_NOOP("Befund", "Itemnummer, die nicht mit \"00\" beginnt")},
}};

std::string Zahl(std::uint64_t n) { return std::to_string(n); }

// eins and mehr: QT_TRANSLATE_NOOP in the context "Befund".
std::string Zahl(std::uint64_t n, const char* eins, const char* mehr) {
    // Only exactly 1 takes the singular: 0 gives "0 Bytes", 1 "1 Byte", 3 "3 Bytes". The word is
    // translated here, so callers must pass the marked source text and not a text already
    // translated.
    return std::to_string(n) + ' ' + Uebersetzt("Befund", n == 1 ? eins : mehr);
}

// A message with its values put in.
std::string M(const std::string& text, std::initializer_list<std::string_view> werte) {
    // werte are views, often of temporaries such as the result of Zahl. Those live until the end
    // of the statement that calls M, and the returned string owns its text, so it may outlast
    // them. The first value belongs to %1, the second to %2 and so on; a new value in a list must
    // match the number in the text and in its translations.
    return Einsetzen(text, werte);
}

// A character of a line as the message names it: 'V', or its code where it
// would not show.
std::string Zeichen(char c, TZeichensatz zeichensatz) {
    // Compared as unsigned: where char is signed, a byte such as 0xE4 would be negative and fail
    // the test for 0xA0 and above.
    const auto b = static_cast<unsigned char>(c);
    // 0x21 to 0x7E are shown as they are. The blank (0x20) and DEL (0x7F) fall through to their
    // codes, as nobody would see them between the quotes.
    if (b > 0x20 && b < 0x7F) return std::string("'") + c + "'";
    // From 0xA0 up a byte is a character by itself only in a set of one byte per character. In
    // UTF-8 it is part of a longer sequence, so it gets its code, as do 0x80 to 0x9F in either
    // case.
    if (b >= 0xA0 && EinByte(zeichensatz)) {
        std::string text = "'";
        AlsUtf8Anhaengen(text, std::string_view(&c, 1), zeichensatz);
        return text + "'";
    }
    // The result has four characters, such as "0x1A", and the closing zero, so the buffer has room
    // to spare.
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", b);
    return hex;
}

// Bytes of the file in quotes, control characters as their pictures, as a
// cell shows them: a line end in a value must not break a report's line.
std::string Text(std::string_view bytes, TZeichensatz zeichensatz) {
    // Goes through a QString because the decoding for display fills one; toStdString then gives
    // UTF-8, the encoding the other helpers append too.
    QString text;
    DekodiereAngezeigtIn(text, bytes, zeichensatz);
    return "'" + text.toStdString() + "'";
}

// Gives the source text, marked but not translated; the case S28 in Meldung passes it through
// Uebersetzt. A new kind of line needs its name here, or the message shows "?".
const char* ZeilenartName(char art) {
    switch (art) {
        case 'S':
            return QT_TRANSLATE_NOOP("Befund", "Suche");
        case 'R':
            return QT_TRANSLATE_NOOP("Befund", "Anforderung");
        case 'F':
            return QT_TRANSLATE_NOOP("Befund", "Datei");
        case 'I':
            return QT_TRANSLATE_NOOP("Befund", "Einbinden");
        case 'O':
            return QT_TRANSLATE_NOOP("Befund", "Ausgabe");
        case 'T':
            return QT_TRANSLATE_NOOP("Befund", "Abschluss");
        default:
            return "?";
    }
}

// The digit codes for line ends, as S20 uses them for the first line of a file with mixed ends. A
// code not listed reads as LF. The letters L, C and W of the same field do not come here: S20
// deals with them before.
const char* ZeilenendeName(char art) {
    switch (art) {
        case '1':
            return "CR LF";
        case '2':
            return "CR";
        case '4':
            return "CR CR LF";
        default:
            return "LF";
    }
}

// A number as bare text: entity and item numbers, versions and what the
// dictionary writes.
std::string Roh(std::string_view bytes, TZeichensatz zeichensatz) {
    std::string text;
    AlsUtf8Anhaengen(text, bytes, zeichensatz);
    return text;
}

// A value of a field without its blanks, in quotes.
std::string WertText(const TBefund& b, TZeichensatz zeichensatz) {
    // Trimmed first, so that the quotes close around the value itself and not around the blanks
    // that fill its field.
    return Text(TrimText(b.Wert.Sicht()), zeichensatz);
}

// The digits of a value (an optional sign and digits) with its decimal places
// applied, as the viewer shows it: "-0012" with one place is "-1,2".
std::string MitNachkomma(std::string_view wert, std::uint64_t nachkomma) {
    // Traced for "-0012" with one decimal place: the sign is noted and cut off, the zeros in front
    // go, "12" is left, the comma goes in before the last digit, and the sign comes back: "-1,2".
    // A plus sign is dropped. The last digit stays even if it is 0, so "0000" becomes "0" before
    // the places are applied.
    wert = TrimText(wert);
    const bool negativ = !wert.empty() && wert.front() == '-';
    if (!wert.empty() && (wert.front() == '-' || wert.front() == '+')) wert.remove_prefix(1);
    while (wert.size() > 1 && wert.front() == '0') wert.remove_prefix(1);
    std::string ziffern(wert);
    // Fills up so that at least one digit stands before the comma: "5" with two places becomes
    // "005" and then "0,05". Without this the place to insert the comma would lie before the start
    // of the string. An empty value with no places becomes "0".
    if (ziffern.size() <= nachkomma) ziffern.insert(0, nachkomma + 1 - ziffern.size(), '0');
    if (nachkomma) ziffern.insert(ziffern.size() - nachkomma, 1, ',');
    return (negativ ? "-" : "") + ziffern;
}

// How many line numbers a list "2, 5, 9" names.
std::uint64_t Genannt(std::string_view liste) {
    // Counts by commas: "2, 5, 9" has two and names three lines. The empty list needs its own
    // answer, as it would otherwise count as one. S27 compares the result with the number of
    // comment lines to see whether the list was cut short.
    return liste.empty()
               ? 0
               : 1 + static_cast<std::uint64_t>(std::count(liste.begin(), liste.end(), ','));
}

// The lengths of a line too short or too long, as the detail of its message.
std::string Laengen(const TBefund& b) {
    // Ist is the length found and Soll the one the definition asks for: 47 and 50 give "Wertzeile
    // mit 47 statt 50 Zeichen". S14 and S15 put the result into their own message, so it is
    // translated as a text of its own.
    return M(Uebersetzt("Befund", "Wertzeile mit %1 statt %2 Zeichen"),
             {Zahl(b.Ist), Zahl(b.Soll)});
}

std::string PflichtArt(const TBefund& b) {
    // The blank at the end belongs to the text: L06 and L07 set the item number right behind it as
    // "%1%2". A translation that drops it would join word and number.
    return b.Zeichen == 'K' ? Uebersetzt("Befund", "Schlüsselitem ")
                            : Uebersetzt("Befund", "Pflichtitem ");
}

// Where a line outside a block stands: before the first definition, after a
// "Z", or after a "DN" that no "DH" opened.
std::string Ausserhalb(const TBefund& b) {
    // Ist is no count here but the case: 1 for after "Z", 2 for after "DN", else before the first
    // definition. Soll is the number of the line meant and is not used in the last case. S10, S11,
    // S12 and S18 rely on this.
    switch (b.Ist) {
        case 1:
            return M(Uebersetzt("Befund", "nach dem Blockende \"Z\" in Zeile %1"), {Zahl(b.Soll)});
        case 2:
            return M(Uebersetzt("Befund",
                                "nach \"DN\" in Zeile %1, das ohne \"DH\" keinen Block öffnet"),
                     {Zahl(b.Soll)});
        default:
            return Uebersetzt("Befund", "vor der ersten Definition \"DH\"");
    }
}

}  // namespace

// Returns the German source text, marked but not translated: a caller that shows it in the chosen
// language must pass it through the context "Befund" itself.
const char* StufenName(TStufe stufe) {
    switch (stufe) {
        case TStufe::Fehler:
            return QT_TRANSLATE_NOOP("Befund", "Fehler");
        case TStufe::Warnung:
            return QT_TRANSLATE_NOOP("Befund", "Warnung");
        default:
            return QT_TRANSLATE_NOOP("Befund", "Hinweis");
    }
}

// Fixed words without a mark for translation, so they stay the same whatever language is chosen.
const char* StufenNameEnglisch(TStufe stufe) {
    switch (stufe) {
        case TStufe::Fehler:
            return "error";
        case TStufe::Warnung:
            return "warning";
        default:
            return "note";
    }
}

// regel must be one of the rules of the table, as the index is not checked.
const TRegelInfo& RegelInfo(TRegel regel) { return kRegeln[RegelIndex(regel)]; }

// Builds the full sentence for a finding, with the file's bytes converted from zs. The same field
// means different things from rule to rule: Zeichen 'Z' is the line's kind in S03, a missing digit
// in S05 and a time of day in L10. Whoever fills a finding for a rule and whoever changes its case
// here must therefore agree on the fields.
std::string Meldung(const TBefund& b, TZeichensatz zs) {
    // The item in quotes, as the S rules show it. The L rules use Roh instead and show the bare
    // number.
    const std::string item = Text(b.Item.Sicht(), zs);
    // Without a default on purpose of the check it allows: a compiler that warns about enumerators
    // without a case points to a rule added without a message.
    switch (b.Regel) {
        case TRegel::S01:
            return M(Uebersetzt("Befund",
                                "Die Zeile ist von unbekannter Art und wird nicht gelesen; beim "
                                "Absender nachfragen, was sie enthalten soll (Zeilenart %1 gibt es "
                                "in ADIS nicht, erwartet D, V, Z, C, E, S, R, F, I, O oder T)"),
                     {Zeichen(b.Zeichen, zs)});
        case TRegel::S02:
            // 0 stands for a line that has no status character. It needs a sentence of its own,
            // since Zeichen would print it as "0x00" as if such a byte stood in the file.
            if (b.Zeichen == 0)
                return Uebersetzt(
                    "Befund",
                    "Der Zeile fehlt die Angabe, ob sie Kopf, neue, gesuchte, fehlerhafte oder "
                    "zu löschende Daten enthält; beim Absender nachfragen (Statuszeichen fehlt, "
                    "erwartet H, N, S, F oder D)");
            return M(Uebersetzt("Befund",
                                "Die Zeile ist mit einem unbekannten Status gekennzeichnet; beim "
                                "Absender nachfragen (Statuszeichen %1 gibt es in ADIS nicht, "
                                "erwartet H, N, S, F oder D)"),
                     {Zeichen(b.Zeichen, zs)});
        case TRegel::S03:
            // Zeichen is the kind of the line, and anything but 'Z' is worded as the end of a part
            // file. The text has its own quotes around %1, so the bare letter goes in; the status
            // in %2 gets its quotes from Text.
            return M(b.Zeichen == 'Z'
                         ? Uebersetzt("Befund",
                                      "Das Blockende ist ungewöhnlich gekennzeichnet: es wird "
                                      "trotzdem erkannt; beim Absender nachfragen (Zeile '%1' mit "
                                      "Status %2, erlaubt ist nur N)")
                         : Uebersetzt("Befund",
                                      "Das Ende der Teildatei ist ungewöhnlich gekennzeichnet: es "
                                      "wird trotzdem erkannt; beim Absender nachfragen (Zeile '%1' "
                                      "mit Status %2, erlaubt ist nur N)"),
                     {std::string(1, b.Zeichen), Text(b.Wert.Sicht(), zs)});
        case TRegel::S04:
            return M(Uebersetzt("Befund",
                                "Eine Entitätsnummer ist ungültig: die Zeile wird womöglich falsch "
                                "zugeordnet; die Datei beim Absender berichtigen lassen "
                                "(Entitätsnummer %1 hat nicht 6 Ziffern)"),
                     {Text(b.Wert.Sicht(), zs)});
        case TRegel::S05:
            // Comes first, as a line under 8 characters has no field groups at all, so the guesses
            // about groups below have nothing to work on.
            if (b.Ist < 8)
                return M(Uebersetzt("Befund",
                                    "Die Beschreibung der Felder ist zu kurz, ihre Werte werden "
                                    "nicht gelesen (Definitionszeile mit %1 Zeichen, erwartet "
                                    "mindestens 8: Zeilenart, Status, 6 Ziffern Entität)"),
                         {Zahl(b.Ist)});
            // Soll is the number of groups of 8 here, not a length.
            if (b.Zeichen == '8')
                return M(Uebersetzt("Befund",
                                    "Die Felder sind vermutlich in Gruppen zu 8 statt 11 Zeichen "
                                    "beschrieben (Item, Länge, Nachkommastellen): der Betrachter "
                                    "ordnet die Werte falsch zu; die Datei beim Absender in der "
                                    "üblichen Form neu erstellen lassen (Definitionszeile mit %1 "
                                    "Zeichen: %2 Gruppen zu 8 Zeichen, erwartet 8 + 11·k)"),
                         {Zahl(b.Ist), Zahl(b.Soll)});
            // Feld counts from 0 and the message from 1, so Feld 2 is named as group 3. It is
            // widened before the 1 is added.
            if (b.Zeichen == 'Z')
                return M(Uebersetzt("Befund",
                                    "In der %1. Feldgruppe (Item %2) fehlt vermutlich eine Ziffer: "
                                    "die Felder ab dort sind verschoben und ihre Werte falsch "
                                    "zugeordnet; die Definition beim Absender berichtigen lassen "
                                    "(Definitionszeile mit %3 Zeichen, die Gruppe hat 10 statt "
                                    "11)"),
                         {Zahl(static_cast<std::uint64_t>(b.Feld) + 1), item, Zahl(b.Ist)});
            // Soll is what is left over for the last group. A line of 35 characters has 27 after
            // the first 8, that is two groups of 11 and 5 more: "5 statt 11".
            return M(Uebersetzt("Befund",
                                "Die letzte Feldgruppe ist unvollständig (%1 statt 11 Zeichen): "
                                "ihr Feld wird nicht gelesen; die Definition beim Absender "
                                "berichtigen lassen (Definitionszeile mit %2 Zeichen, erwartet 8 "
                                "+ 11·k)"),
                     {Zahl(b.Soll), Zahl(b.Ist)});
        case TRegel::S06:
            // Wert holds the group as written: 8 digits item, 2 length, 1 decimals. So substr(8,
            // 2) cuts out the length, and Wert must have at least 8 bytes, as substr throws on a
            // start past the end. Ist is the length read to base 36: "1A" is 1 * 36 + 10 = 46.
            if (b.Zeichen == 'B')
                return M(Uebersetzt("Befund",
                                    "Die Länge %1 von Item %2 ist vermutlich zur Basis 36 "
                                    "geschrieben (%3): der Betrachter liest Länge 0 und ordnet die "
                                    "Werte danach falsch zu; den Absender bitten, Längen als zwei "
                                    "Dezimalziffern zu schreiben (Feldgruppe %4)"),
                         {Text(b.Wert.Sicht().substr(8, 2), zs), item, Zahl(b.Ist),
                          Text(b.Wert.Sicht(), zs)});
            return M(Uebersetzt("Befund",
                                "In der Beschreibung eines Felds steht ein Zeichen, das keine "
                                "Ziffer ist: das Feld und die Werte danach werden womöglich falsch "
                                "gelesen; die Definition beim Absender berichtigen lassen "
                                "(Feldgruppe %1, erwartet 8 Ziffern Item, 2 Ziffern Länge und 1 "
                                "Ziffer Nachkommastellen)"),
                     {Text(b.Wert.Sicht(), zs)});
        case TRegel::S07:
            // The text names %1 twice and gets one value for both places.
            return M(
                Uebersetzt("Befund",
                           "Feld %1 ist ohne Platz für einen Wert beschrieben: es bleibt immer "
                           "leer; die Definition beim Absender berichtigen lassen (Feld %1 hat "
                           "die Länge 0)"),
                {item});
        case TRegel::S08:
            // Ist is the number of decimals and Soll the field's length. Equal numbers break the
            // rule too, as the table's title says: 5 decimals in a field of length 5 leave no
            // digit before the comma.
            return M(Uebersetzt("Befund",
                                "Feld %1 hat mehr Stellen nach dem Komma als Platz: seine Werte "
                                "werden womöglich falsch angezeigt; die Definition beim Absender "
                                "berichtigen lassen (%2 Nachkommastellen bei Länge %3, erwartet "
                                "weniger Nachkommastellen als Zeichen)"),
                     {item, Zahl(b.Ist), Zahl(b.Soll)});
        case TRegel::S09:
            // The number comes from Wert, not from item, and Soll is the number of the field where
            // it stood first.
            return M(Uebersetzt("Befund",
                                "Item %1 ist zweimal beschrieben; die Definition beim Absender "
                                "berichtigen lassen (Item steht zweimal in der Definition, schon "
                                "als Feld %2)"),
                     {Text(b.Wert.Sicht(), zs), Zahl(b.Soll)});
        case TRegel::S10:
        case TRegel::S11:
        case TRegel::S12:
            // One sentence serves the three rules. What tells them apart in the text is
            // Ausserhalb, and that goes by Ist, not by the rule, so a finding must carry the Ist
            // that fits its rule.
            return M(Uebersetzt("Befund",
                                "Werte ohne zugehörige Beschreibung: der Betrachter zeigt sie "
                                "nicht; beim Absender nachfragen, wozu sie gehören (Wertzeile %1)"),
                     {Ausserhalb(b)});
        case TRegel::S13:
            // Wert is the entity number written in the value line, Nummer the one of the
            // definition above it, and Soll the line of that definition. Swapping the two numbers
            // would turn the statement round.
            return M(Uebersetzt("Befund",
                                "Werte der Entität %1 stehen unter der Beschreibung einer anderen: "
                                "der Betrachter zeigt sie dort, womöglich falsch zugeordnet; beim "
                                "Absender nachfragen (Wertzeile unter der Definition von %2 in "
                                "Zeile %3)"),
                     {Text(b.Wert.Sicht(), zs), Text(b.Nummer.Sicht(), zs), Zahl(b.Soll)});
        case TRegel::S14:
            // 'U' marks a definition that is itself faulty. The line's length says little then, so
            // the message points to the definition instead of explaining blanks that may not be
            // missing.
            if (b.Zeichen == 'U')
                return M(Uebersetzt("Befund",
                                    "Zeile passt nicht zur fehlerhaften Definition, siehe dort "
                                    "(%1)"),
                         {Laengen(b)});
            // Soll less Ist is the number of missing characters, so Ist must be the smaller: 50
            // and 47 give 3. One missing character has its own sentence, as verb and noun change
            // with the number.
            if (b.Soll - b.Ist == 1)
                return M(Uebersetzt("Befund",
                                    "Am Zeilenende fehlt ein Zeichen: die Zeile wird gelesen, als "
                                    "stünden dort Leerzeichen; meist hat der Absender Leerzeichen "
                                    "am Ende weggelassen, nichts zu tun (%1)"),
                         {Laengen(b)});
            return M(Uebersetzt("Befund",
                                "Am Zeilenende fehlen %1 Zeichen: die Zeile wird gelesen, als "
                                "stünden dort Leerzeichen; meist hat der Absender Leerzeichen am "
                                "Ende weggelassen, nichts zu tun (%2)"),
                     {Zahl(b.Soll - b.Ist), Laengen(b)});
        case TRegel::S15:
            if (b.Zeichen == 'U')
                return M(Uebersetzt("Befund",
                                    "Zeile passt nicht zur fehlerhaften Definition, siehe dort "
                                    "(%1)"),
                         {Laengen(b)});
            // 'G' marks a line whose end is missing, so that the next one hangs on to it. Wert
            // holds the start of that next line. If it begins with "Z", the end of the block is
            // lost as well, and the message says so. substr(0, 1) also works on an empty Wert.
            if (b.Zeichen == 'G')
                return M(b.Wert.Sicht().substr(0, 1) == "Z"
                             ? Uebersetzt("Befund",
                                          "Am Ende der Zeile beginnt vermutlich eine weitere Zeile "
                                          "%1, deren Zeilenende fehlt: der Betrachter liest sie "
                                          "nicht und erkennt das Blockende nicht; die Datei beim "
                                          "Absender neu erstellen lassen (%2)")
                             : Uebersetzt("Befund",
                                          "Am Ende der Zeile beginnt vermutlich eine weitere Zeile "
                                          "%1, deren Zeilenende fehlt: der Betrachter liest sie "
                                          "nicht; die Datei beim Absender neu erstellen lassen "
                                          "(%2)"),
                         {Text(b.Wert.Sicht(), zs), Laengen(b)});
            // Soll is the last character that is shown, so the rest begins one later: with Soll 50
            // the message says from character 51 on.
            return M(Uebersetzt("Befund",
                                "Die Zeile ist länger als festgelegt: den Rest ab Zeichen %1 zeigt "
                                "der Betrachter nicht; beim Absender nachfragen, was dort steht "
                                "(%2)"),
                     {Zahl(b.Soll + 1), Laengen(b)});
        case TRegel::S16:
            // Soll is the line of the earlier definition, as the place of the finding itself
            // already is that of the new one.
            return M(Uebersetzt("Befund",
                                "Entität %1 wird ein zweites Mal mit anderen Feldern beschrieben: "
                                "die Werte danach gelten der neuen Beschreibung; meist nichts zu "
                                "tun (schon in Zeile %2 mit anderen Feldern definiert)"),
                     {Text(b.Nummer.Sicht(), zs), Zahl(b.Soll)});
        case TRegel::S17:
            return M(Uebersetzt("Befund",
                                "Die Datei endet ohne Abschluss: vermutlich ist sie unvollständig; "
                                "beim Absender die vollständige Datei anfordern (keine Zeile \"Z\" "
                                "im Block der Definition in Zeile %1)"),
                     {Zahl(b.Soll)});
        case TRegel::S18:
            // Wert begins with the line's kind and status. A "DN" out of place is worth its own
            // sentence, since the value lines under it are lost too. A Wert shorter than two
            // characters simply does not match.
            if (b.Wert.Sicht().substr(0, 2) == "DN")
                return M(Uebersetzt("Befund",
                                    "Eine Beschreibung ohne Blockanfang wird nicht gelesen, ihre "
                                    "Werte auch nicht; die Datei beim Absender berichtigen lassen "
                                    "(\"DN\" %1, öffnet keinen Block, das tut nur \"DH\")"),
                         {Ausserhalb(b)});
            return M(Uebersetzt("Befund",
                                "Eine Zeile außerhalb der Daten wird nicht gelesen; beim Absender "
                                "nachfragen, wozu sie gehört (Zeile %1)"),
                     {Ausserhalb(b)});
        case TRegel::S19:
            return M(Uebersetzt("Befund",
                                "Nach dem Dateiende-Zeichen folgt noch etwas: es wird nicht "
                                "gelesen; meist Reste, nichts zu tun (%1 nach Strg-Z, das die "
                                "Datei beendet)"),
                     {Zahl(b.Ist, QT_TRANSLATE_NOOP("Befund", "Byte"),
                           QT_TRANSLATE_NOOP("Befund", "Bytes"))});
        // The braces are needed: zeilen is initialised inside the case, and C++ does not let the
        // later cases jump past that into its scope.
        case TRegel::S20: {
            const std::string zeilen = Zahl(b.Ist, QT_TRANSLATE_NOOP("Befund", "Zeile"),
                                            QT_TRANSLATE_NOOP("Befund", "Zeilen"));
            // Zeichen is a letter where the whole file has one kind of line end (L, C or W) and
            // Ist then counts the lines. These three must be asked before the mixed case, which
            // reads Zeichen as a digit for ZeilenendeName.
            if (b.Zeichen == 'L')
                return M(Uebersetzt("Befund", "Zeilenenden nur LF (%1); ADIS verlangt CR LF"),
                         {zeilen});
            if (b.Zeichen == 'C')
                return M(Uebersetzt("Befund", "Zeilenenden nur CR (%1); ADIS verlangt CR LF"),
                         {zeilen});
            if (b.Zeichen == 'W')
                return M(Uebersetzt("Befund",
                                    "Zeilenenden CR CR LF (%1, von Windows im Textmodus "
                                    "geschrieben), je als ein Zeilenende gelesen; ADIS verlangt "
                                    "CR LF"),
                         {zeilen});
            // Wert names this line's end, Zeichen the first line's, and Ist counts the lines that
            // differ from the first. Wert "LF", Zeichen '1' and Ist 3 give: this one ends with LF,
            // the first with CR LF, three lines differ. The verb is part of the counted words, as
            // it changes with the number.
            return M(Uebersetzt("Befund",
                                "Gemischte Zeilenenden: diese Zeile endet mit %1, die erste mit "
                                "%2; %3 anders als die erste"),
                     {b.Wert.Sicht(), ZeilenendeName(b.Zeichen),
                      Zahl(b.Ist, QT_TRANSLATE_NOOP("Befund", "Zeile endet"),
                           QT_TRANSLATE_NOOP("Befund", "Zeilen enden"))});
        }
        case TRegel::S21:
            // 'D' is the finding for the file as a whole: Ist counts its LF and the text names the
            // option to read it with. Otherwise Ist counts the LF inside one line.
            if (b.Zeichen == 'D')
                return M(Uebersetzt("Befund", "%1 (%2 LF): mit --lf lesen"),
                         {LfOhneCrText(), Zahl(b.Ist)});
            return M(Uebersetzt("Befund",
                                "LF ohne CR (%1-mal in dieser Zeile) beendet keine Zeile und zählt "
                                "als Zeichen; eine Datei mit LF-Zeilenenden mit LF als Zeilenende "
                                "lesen"),
                     {Zahl(b.Ist)});
        case TRegel::S22:
            return M(Uebersetzt("Befund",
                                "In der Zeile steht ein unsichtbares Nullzeichen, meist ein Fehler "
                                "beim Schreiben der Datei; beim Absender nachfragen (NUL-Byte, "
                                "%1-mal in dieser Zeile)"),
                     {Zahl(b.Ist)});
        // Zeichen is given Utf8, whatever zs is, so that a byte from 0x80 up comes out as its
        // code, such as 0x81. A byte the set does not assign has no character that could be shown.
        case TRegel::S23:
            // The set judged by, where one was chosen.
            return M(Uebersetzt("Befund", "Byte %1 ist in %2 nicht belegt (%3 in dieser Zeile)"),
                     {Zeichen(b.Zeichen, TZeichensatz::Utf8),
                      b.Erwartet.Leer() ? std::string_view("Windows-1252") : b.Erwartet.Sicht(),
                      Zahl(b.Ist, QT_TRANSLATE_NOOP("Befund", "solches Byte"),
                           QT_TRANSLATE_NOOP("Befund", "solche Bytes"))});
        case TRegel::S24:
            // 'N' is the case with a way out, the option named in the text. The other one is a
            // file without an entity.
            if (b.Zeichen == 'N')
                return M(Uebersetzt("Befund", "%1; mit --ohne-kopf lesen"), {OhneKopfText(b.Ist)});
            return Uebersetzt("Befund", "Die Datei enthält keine Entität (keine Zeile \"DH\")");
        case TRegel::S25:
            return Uebersetzt("Befund",
                              "Diese Daten sind zum Löschen markiert: ein Import löscht sie; "
                              "prüfen, ob das gewollt ist (Wertzeile mit Status D)");
        case TRegel::S26:
            return Uebersetzt("Befund",
                              "Der Absender hat diese Daten als fehlerhaft markiert; vor der "
                              "Übernahme beim Absender nachfragen (Wertzeile mit Status F)");
        case TRegel::S27:
            // Ist counts the comment lines and Erwartet lists line numbers, possibly not all of
            // them. The dots are added where the list names fewer than there are: Ist 12 with "2,
            // 5, 9" names 3 of 12 and gets " …". The singular and plural texts differ in the word
            // for line, too.
            return M(b.Ist == 1 ? Uebersetzt("Befund",
                                             "%1 (Zeile %2%3): der Betrachter zeigt sie nicht; "
                                             "nichts zu tun")
                                : Uebersetzt("Befund",
                                             "%1 (Zeilen %2%3): der Betrachter zeigt sie nicht; "
                                             "nichts zu tun"),
                     {Zahl(b.Ist, QT_TRANSLATE_NOOP("Befund", "Kommentarzeile"),
                           QT_TRANSLATE_NOOP("Befund", "Kommentarzeilen")),
                      b.Erwartet.Sicht(), b.Ist > Genannt(b.Erwartet.Sicht()) ? " …" : ""});
        case TRegel::S28:
            // The name is translated here because ZeilenartName returns the source text. The
            // letter goes in bare, as the text has the quotes around %2.
            return M(Uebersetzt("Befund",
                                "Eine Zeile der Art \"%1\" wird übergangen; nichts zu tun (Zeile "
                                "'%2' wird nicht gelesen)"),
                     {Uebersetzt("Befund", ZeilenartName(b.Zeichen)), std::string(1, b.Zeichen)});
        case TRegel::S29:
            return M(Uebersetzt("Befund",
                                "Eine Beschreibung wird übergangen: die Werte danach werden der "
                                "Beschreibung davor zugeordnet, womöglich falsch; beim Absender "
                                "nachfragen (Definitionszeile mit Status %1 liest der Betrachter "
                                "nicht)"),
                     {Zeichen(b.Zeichen, zs)});
        case TRegel::S30:
            return M(Uebersetzt("Befund",
                                "Feld %1 ist leer, der Wert ist dem Absender unbekannt; nichts zu "
                                "tun (ganz mit '|' gefüllt)"),
                     {item});
        case TRegel::S31:
            // Wert is shown as it stands, without trimming, so that the place of the '|' within
            // the field can be seen.
            return M(Uebersetzt("Befund",
                                "Im Wert von Feld %1 steht ein Zeichen für \"unbekannt\": der Wert "
                                "ist womöglich unvollständig; beim Absender nachfragen ('|' mitten "
                                "im Wert %2)"),
                     {item, Text(b.Wert.Sicht(), zs)});
        case TRegel::L01:
            return M(Uebersetzt("Befund",
                                "Unbekannte Entität: ein passendes Datenlexikon laden oder beim "
                                "Absender nachfragen (Entität %1 steht nicht im Datenlexikon)"),
                     {Roh(b.Nummer.Sicht(), zs)});
        case TRegel::L02:
            return M(Uebersetzt("Befund",
                                "Unbekanntes Item: seine Werte bleiben ungeprüft; ein passendes "
                                "Datenlexikon laden oder beim Absender nachfragen (Item %1 steht "
                                "nicht im Datenlexikon)"),
                     {Roh(b.Item.Sicht(), zs)});
        case TRegel::L03:
            return M(Uebersetzt("Befund",
                                "Ein Item steht in einer Entität, zu der es nicht gehört; beim "
                                "Absender nachfragen (Item %1 gehört laut Datenlexikon nicht zur "
                                "Entität %2)"),
                     {Roh(b.Item.Sicht(), zs), Roh(b.Nummer.Sicht(), zs)});
        case TRegel::L04:
            // Ist is the length in the file and Soll the dictionary's. L05 uses the two in the
            // same way for the decimals.
            return M(Uebersetzt("Befund",
                                "Ein Feld ist anders lang als üblich; Absender dürfen abweichen, "
                                "meist nichts zu tun (Feld %1 mit Länge %2: das Datenlexikon "
                                "erwartet %3)"),
                     {Roh(b.Item.Sicht(), zs), Zahl(b.Ist), Zahl(b.Soll)});
        case TRegel::L05:
            return M(Uebersetzt("Befund",
                                "Ein Feld hat andere Nachkommastellen als üblich: Zahlen werden "
                                "womöglich mit dem Komma an anderer Stelle gelesen; beim Absender "
                                "nachfragen (Feld %1 mit %2 Nachkommastellen: das Datenlexikon "
                                "erwartet %3)"),
                     {Roh(b.Item.Sicht(), zs), Zahl(b.Ist), Zahl(b.Soll)});
        case TRegel::L06:
            // 'K' is asked twice: here for the sentence and in PflichtArt for the word before the
            // number. Both go by the same field, so they agree.
            return M(b.Zeichen == 'K'
                         ? Uebersetzt("Befund",
                                      "Ein Schlüsselfeld fehlt ganz; die Datei beim Absender "
                                      "vervollständigen lassen (%1%2 (%3) fehlt in der Definition "
                                      "der Entität %4)")
                         : Uebersetzt("Befund",
                                      "Eine Pflichtangabe fehlt ganz; die Datei beim Absender "
                                      "vervollständigen lassen (%1%2 (%3) fehlt in der Definition "
                                      "der Entität %4)"),
                     {PflichtArt(b), Roh(b.Item.Sicht(), zs), Roh(b.Erwartet.Sicht(), zs),
                      Roh(b.Nummer.Sicht(), zs)});
        case TRegel::L07:
            // Ist is a yes or no here: not 0 means the field is filled with '|', which %4 then
            // adds. For a blank field %4 is empty, and the text closes right after "ohne Wert".
            return M(b.Zeichen == 'K' ? Uebersetzt("Befund",
                                                   "Ein Schlüsselfeld ist leer; beim Absender "
                                                   "nachfragen (%1%2 (%3) ohne Wert%4)")
                                      : Uebersetzt("Befund",
                                                   "Eine Pflichtangabe ist leer; beim Absender "
                                                   "nachfragen (%1%2 (%3) ohne Wert%4)"),
                     {PflichtArt(b), Roh(b.Item.Sicht(), zs), Roh(b.Erwartet.Sicht(), zs),
                      b.Ist ? Uebersetzt("Befund", ": nur '|', dem Absender unbekannt")
                            : std::string()});
        case TRegel::L08:
            return M(Uebersetzt("Befund",
                                "Eine Zahl enthält andere Zeichen als Ziffern; beim Absender "
                                "berichtigen lassen (Wert %1 von Item %2 ist keine Zahl, erwartet "
                                "ein Vorzeichen und Ziffern)"),
                     {WertText(b, zs), Roh(b.Item.Sicht(), zs)});
        case TRegel::L09:
            // '<' means below the minimum, anything else above the maximum. The value is given
            // twice, as written and with its decimals, for which Ist carries their number: '-0012'
            // with Ist 1 appears as "'-0012' (-1,2)". The limit is printed as the dictionary
            // writes it.
            return M(b.Zeichen == '<'
                         ? Uebersetzt("Befund",
                                      "Ein Wert ist kleiner als erlaubt; beim Absender nachfragen "
                                      "(Wert %1 (%2) von Item %3 unter dem Minimum %4 laut "
                                      "Datenlexikon)")
                         : Uebersetzt("Befund",
                                      "Ein Wert ist größer als erlaubt; beim Absender nachfragen "
                                      "(Wert %1 (%2) von Item %3 über dem Maximum %4 laut "
                                      "Datenlexikon)"),
                     {WertText(b, zs), MitNachkomma(b.Wert.Sicht(), b.Ist), Roh(b.Item.Sicht(), zs),
                      Roh(b.Erwartet.Sicht(), zs)});
        case TRegel::L10:
            // 'Z' is a time of day, anything else a date. Erwartet is the format the value was
            // held against, so the reader of the message can see what was wanted.
            return M(b.Zeichen == 'Z'
                         ? Uebersetzt("Befund",
                                      "Eine Uhrzeit ist ungültig; beim Absender berichtigen lassen "
                                      "(Wert %1 von Item %2 ist keine gültige Uhrzeit im Format "
                                      "%3)")
                         : Uebersetzt("Befund",
                                      "Ein Datum ist ungültig; beim Absender berichtigen lassen "
                                      "(Wert %1 von Item %2 ist kein gültiges Datum im Format %3)"),
                     {WertText(b, zs), Roh(b.Item.Sicht(), zs), Roh(b.Erwartet.Sicht(), zs)});
        case TRegel::L11:
            // Erwartet is the code list that was searched, not a code that would have fitted.
            return M(Uebersetzt("Befund",
                                "Ein Code ist unbekannt; beim Absender nachfragen oder ein neueres "
                                "Datenlexikon laden (Code %1 nicht im Codeverzeichnis %2 von Item "
                                "%3)"),
                     {WertText(b, zs), Roh(b.Erwartet.Sicht(), zs), Roh(b.Item.Sicht(), zs)});
        case TRegel::L12:
            return Uebersetzt("Befund",
                              "Die Kopfentität 990001 fehlt: die Datei nennt die Version ihres "
                              "Datenlexikons nicht");
        case TRegel::L13:
            // Three cases in this order: 'F' where the file names no version, an empty Erwartet
            // where the loaded dictionary has none, and else two versions that differ. The empty
            // one must be caught before the last, or the message would name version '' as loaded.
            if (b.Zeichen == 'F')
                return Uebersetzt("Befund",
                                  "Die Kopfentität 990001 nennt keine Version des Datenlexikons "
                                  "(Item 900009)");
            if (b.Erwartet.Leer())
                return M(Uebersetzt("Befund",
                                    "Die Datei nennt das Datenlexikon in Version %1, das geladene "
                                    "nennt keine Version"),
                         {WertText(b, zs)});
            return M(Uebersetzt("Befund",
                                "Die Datei nennt das Datenlexikon in Version %1, geladen ist "
                                "Version %2"),
                     {WertText(b, zs), Text(b.Erwartet.Sicht(), zs)});
        case TRegel::L14:
            return M(
                Uebersetzt("Befund",
                           "Datenlexikon: Mitgliedschaft %1 von Item %2 in Entität %3 ist "
                           "unbekannt und gilt als optional"),
                {Text(b.Erwartet.Sicht(), zs), Roh(b.Item.Sicht(), zs), Roh(b.Nummer.Sicht(), zs)});
        case TRegel::S32:
            // One finding speaks for many lines: Ist is their number and Soll the line of the
            // first. Whole sentences are kept for one and for many, because the verb and the
            // pronoun change along with the noun.
            return M(b.Ist == 1 ? Uebersetzt("Befund",
                                             "%1 Wertzeile passt nur in Zeichen gezählt zu ihrer "
                                             "Definition, nicht in Bytes (aufgefüllt wie von "
                                             "Python): ihre Felder werden nach Zeichen "
                                             "geschnitten; die erste ist Zeile %2")
                                : Uebersetzt("Befund",
                                             "%1 Wertzeilen passen nur in Zeichen gezählt zu ihrer "
                                             "Definition, nicht in Bytes (aufgefüllt wie von "
                                             "Python): ihre Felder werden nach Zeichen "
                                             "geschnitten; die erste ist Zeile %2"),
                     {Zahl(b.Ist), Zahl(b.Soll)});
        case TRegel::S33:
            // Wert is the group as in S06, so the length again stands at offset 8. Ist is the
            // length as read: " 8" gives 8.
            return M(
                Uebersetzt("Befund",
                           "Die Länge %1 von Item %2 hat ein Leerzeichen statt einer führenden "
                           "Null: gelesen als %3, nichts zu tun (Feldgruppe %4)"),
                {Text(b.Wert.Sicht().substr(8, 2), zs), item, Zahl(b.Ist),
                 Text(b.Wert.Sicht(), zs)});
        case TRegel::L15:
            return M(Uebersetzt("Befund",
                                "Das Datenlexikon nennt Item %1 als Mitglied der Entität %2, "
                                "beschreibt es aber nicht: seine Werte bleiben ungeprüft; eine "
                                "Lücke des Datenlexikons, nicht der Datei"),
                     {Roh(b.Item.Sicht(), zs), Roh(b.Nummer.Sicht(), zs)});
        case TRegel::S34:
            // Wert is the number as written and item the one shown, which has lost what stands
            // before its digits 3 to 8. Both are needed, since the shown one alone looks like
            // another item's.
            return M(Uebersetzt("Befund",
                                "Item %1 wird als %2 angezeigt, wie ein Item, das mit \"00\" "
                                "beginnt: leicht zu verwechseln; beim Absender nachfragen "
                                "(Itemnummer beginnt nicht mit \"00\")"),
                     {Text(b.Wert.Sicht(), zs), item});
        case TRegel::Anzahl:
            break;
    }
    return Uebersetzt("Befund", RegelInfo(b.Regel).Titel);
}

// Gives the finding its place in characters, from Spalte and Breite, which count from 1. Without a
// column (0) the finding stays as it is. With inZeichen the columns already count characters and
// are copied. Otherwise zeile must be the line the columns were taken in, as its bytes decide the
// result.
void SetzeZeichenSpalten(TBefund& b, std::string_view zeile, bool inZeichen) {
    if (b.Spalte == 0) return;
    if (inZeichen) {
        b.ZeichenSpalte = b.Spalte;
        b.ZeichenBreite = b.Breite;
        return;
    }
    // Counts the characters that begin among n bytes from offset von. Bytes of the form 10xxxxxx
    // continue a UTF-8 character and are not counted.
    auto zeichen = [&](std::uint64_t von, std::uint64_t n) {
        // The part of the range inside the line. The comparison must come before the subtraction,
        // which would wrap round for an offset past the end.
        const std::uint64_t da =
            von < zeile.size() ? std::min<std::uint64_t>(n, zeile.size() - von) : 0;
        // Columns past the end of a short line count as one character apiece: a field at offset 9
        // with 3 bytes in a line of 8 gives 3.
        std::uint64_t z = n - da;
        for (std::uint64_t i = von; i < von + da; ++i)
            if ((static_cast<unsigned char>(zeile[i]) & 0xC0) != 0x80) ++z;
        return z;
    };
    // A column inside a character (a byte-cut field) names that character.
    const bool drin = b.Spalte - 1 < zeile.size() &&
                      (static_cast<unsigned char>(zeile[b.Spalte - 1]) & 0xC0) == 0x80;
    // In "Mär 1" the "ä" takes bytes 2 and 3. Byte column 5, the blank, has M, ä and r before it:
    // 3 + 1 = column 4. Byte column 3 lies inside the "ä", which is already counted among the
    // bytes before it, so nothing is added and the result is column 2.
    b.ZeichenSpalte = zeichen(0, b.Spalte - 1) + (drin ? 0 : 1);
    // At least 1: a range that holds nothing but the rest of a character counts 0 and would
    // otherwise leave nothing to mark.
    b.ZeichenBreite = std::max<std::uint64_t>(zeichen(b.Spalte - 1, b.Breite), 1);
}

// The counter goes up in any case, but the finding is kept only while its rule has fewer than
// max_. So the numbers stay exact while memory is bounded, and a rule broken on a million lines
// does not push out the findings of another. Those kept are the first to arrive.
void TBefundSammlung::Befund(const TBefund& befund) {
    const std::size_t i = RegelIndex(befund.Regel);
    ++anzahl_[i];
    if (behalten_[i].size() < max_) behalten_[i].push_back(befund);
}

// Keeps a count per index e, apart from the counters of Befund: neither call does the other's
// work. A negative e belongs to no slot and is passed over.
void TBefundSammlung::FehlerBei(std::int64_t e, std::uint64_t anzahl) {
    if (e < 0) return;
    const auto i = static_cast<std::size_t>(e);
    // Grows on demand, with 0 for the slots skipped: e = 3 on an empty vector makes four of them.
    if (i >= fehlerJe_.size()) fehlerJe_.resize(i + 1, 0);
    fehlerJe_[i] += anzahl;
}

// Sums the counters of the rules whose row in kRegeln has this severity. Findings that were
// counted but not kept are included.
std::uint64_t TBefundSammlung::Anzahl(TStufe stufe) const {
    std::uint64_t n = 0;
    for (std::size_t i = 0; i < kRegelAnzahl; ++i)
        if (kRegeln[i].Stufe == stufe) n += anzahl_[i];
    return n;
}

// May be more than Befunde returns, as it goes by the counters and not by what was kept.
std::uint64_t TBefundSammlung::Gesamt() const {
    std::uint64_t n = 0;
    for (const std::uint64_t a : anzahl_) n += a;
    return n;
}

// Tells whether Befunde lists everything that was found: a rule with more findings than max_ has a
// higher count than it has entries.
bool TBefundSammlung::Vollstaendig() const {
    for (std::size_t i = 0; i < kRegelAnzahl; ++i)
        if (anzahl_[i] != behalten_[i].size()) return false;
    return true;
}

// Returns copies, so a caller may change or keep them without touching the collection. They are
// gathered rule by rule and must be sorted to follow the file.
std::vector<TBefund> TBefundSammlung::Befunde() const {
    std::vector<TBefund> alle;
    for (const auto& regel : behalten_) alle.insert(alle.end(), regel.begin(), regel.end());
    // Ordered by line, then column, then rule. Being stable, the sort leaves findings that agree
    // in the three in the order they arrived, so the same input gives the same list.
    std::stable_sort(alle.begin(), alle.end(), [](const TBefund& a, const TBefund& b) {
        if (a.Zeile != b.Zeile) return a.Zeile < b.Zeile;
        if (a.Spalte != b.Spalte) return a.Spalte < b.Spalte;
        return a.Regel < b.Regel;
    });
    return alle;
}

#include "Talvo_Befund.h"

#include <algorithm>
#include <cstdio>

#include "Talvo_Leser.h"
#include "TextRoutines.h"

namespace {

constexpr std::array<TRegelInfo, kRegelAnzahl> kRegeln = {{
    {"S01", TStufe::Fehler, "Zeilenart, die ADIS nicht kennt"},
    {"S02", TStufe::Fehler, "Statuszeichen, das ADIS nicht kennt (H, N, S, F, D)"},
    {"S03", TStufe::Fehler, "Zeile \"E\" oder \"Z\" mit einem anderen Status als N"},
    {"S04", TStufe::Fehler, "Entitätsnummer nicht aus 6 Ziffern"},
    {"S05", TStufe::Fehler, "Definitionszeile nicht 8 + 11·k Zeichen lang"},
    {"S06", TStufe::Fehler, "Feldgruppe nicht 8 Ziffern Item, 2 Ziffern Länge, 1 Ziffer Nachkomma"},
    {"S07", TStufe::Fehler, "Feldlänge 0"},
    {"S08", TStufe::Fehler, "Nachkommastellen nicht kleiner als die Feldlänge"},
    {"S09", TStufe::Fehler, "dasselbe Item zweimal in einer Definition"},
    {"S10", TStufe::Fehler, "Wertzeile vor der ersten Definition (nicht angezeigt)"},
    {"S11", TStufe::Fehler, "Wertzeile nach \"Z\" (nicht angezeigt)"},
    {"S12", TStufe::Fehler,
     "Wertzeile nach \"DN\", das kein \"DH\" geöffnet hat (nicht angezeigt)"},
    {"S13", TStufe::Fehler, "Wertzeile einer anderen Entität als ihre Definition"},
    // Read as meant, with the blanks its writer left out filled in.
    {"S14", TStufe::Warnung, "Wertzeile kürzer als ihre Definition"},
    {"S15", TStufe::Warnung, "Wertzeile länger als ihre Definition (nicht nur Leerzeichen)"},
    {"S16", TStufe::Warnung, "Entität in der Datei erneut mit anderen Feldern definiert"},
    {"S17", TStufe::Warnung, "keine Zeile \"Z\" am Ende"},
    {"S18", TStufe::Warnung, "Zeile außerhalb eines Blocks (nicht gelesen)"},
    {"S19", TStufe::Warnung, "Bytes nach Strg-Z"},
    {"S20", TStufe::Warnung, "Zeilenenden nur LF, nur CR oder gemischt"},
    {"S21", TStufe::Fehler, "LF ohne CR mitten in einer Zeile, Zeilenenden nur LF ohne --lf"},
    {"S22", TStufe::Warnung, "NUL-Byte"},
    {"S23", TStufe::Warnung, "Byte, das Windows-1252 nicht belegt"},
    {"S24", TStufe::Warnung, "Datei ohne Entität oder ohne \"DH\" am Anfang"},
    {"S25", TStufe::Hinweis, "Wertzeile mit Status D (Löschung)"},
    {"S26", TStufe::Hinweis, "Wertzeile mit Status F (fehlerhaft)"},
    {"S27", TStufe::Hinweis, "Kommentarzeilen (ein Hinweis je Datei)"},
    {"S28", TStufe::Hinweis, "Zeilenart, die der Betrachter übergeht (S, R, F, I, O, T)"},
    {"S29", TStufe::Warnung, "Definitionszeile mit Status S, F oder D (nicht gelesen)"},
    {"S30", TStufe::Hinweis, "Feld ohne Wert (ganz mit \"|\" gefüllt)"},
    {"S31", TStufe::Warnung, "\"|\" mitten in einem Wert"},
    {"L01", TStufe::Fehler, "Entität, die das Datenlexikon nicht kennt"},
    {"L02", TStufe::Fehler, "Item, das das Datenlexikon nicht kennt"},
    {"L03", TStufe::Warnung, "Item laut Datenlexikon kein Mitglied der Entität (190004)"},
    {"L04", TStufe::Warnung, "Feldlänge anders als im Datenlexikon"},
    {"L05", TStufe::Warnung, "Nachkommastellen anders als im Datenlexikon"},
    {"L06", TStufe::Fehler, "Pflicht- oder Schlüsselitem fehlt in der Definition"},
    {"L07", TStufe::Fehler, "Pflicht- oder Schlüsselitem ohne Wert"},
    {"L08", TStufe::Fehler, "Keine Zahl in einem numerischen Item"},
    {"L09", TStufe::Fehler, "Zahl außerhalb von Minimum und Maximum des Datenlexikons"},
    {"L10", TStufe::Fehler, "Kein gültiges Datum oder keine gültige Uhrzeit im Format des Items"},
    {"L11", TStufe::Fehler, "Code nicht im Codeverzeichnis des Items"},
    {"L12", TStufe::Warnung, "Kopfentität 990001 fehlt"},
    {"L13", TStufe::Warnung,
     "Version des Datenlexikons im Kopf (900009) fehlt oder ist eine andere"},
    {"L14", TStufe::Hinweis, "Mitgliedschaft, die das Datenlexikon nicht erklärt"},
    {"S32", TStufe::Hinweis, "Wertzeilen in Zeichen statt in Bytes aufgefüllt (UTF-8)"},
    // Read as meant: " 8" is 8, as for the reader.
    {"S33", TStufe::Warnung, "Feldlänge mit Leerzeichen statt führender Null"},
    {"L15", TStufe::Hinweis, "Mitglied, das das Datenlexikon nicht beschreibt"},
    // The viewer shows digits 3 to 8: "09000001" looks like "00000001".
    {"S34", TStufe::Warnung, "Itemnummer, die nicht mit \"00\" beginnt"},
}};

std::string Zahl(std::uint64_t n) { return std::to_string(n); }

std::string Zahl(std::uint64_t n, const char* eins, const char* mehr) {
    return std::to_string(n) + ' ' + (n == 1 ? eins : mehr);
}

// A character of a line as the message names it: 'V', or its code where it
// would not show.
std::string Zeichen(char c, TZeichensatz zeichensatz) {
    const auto b = static_cast<unsigned char>(c);
    if (b > 0x20 && b < 0x7F) return std::string("'") + c + "'";
    if (b >= 0xA0 && EinByte(zeichensatz)) {
        std::string text = "'";
        AlsUtf8Anhaengen(text, std::string_view(&c, 1), zeichensatz);
        return text + "'";
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", b);
    return hex;
}

// Bytes of the file in quotes, control characters as their pictures, as a
// cell shows them: a line end in a value must not break a report's line.
std::string Text(std::string_view bytes, TZeichensatz zeichensatz) {
    QString text;
    DekodiereAngezeigtIn(text, bytes, zeichensatz);
    return "'" + text.toStdString() + "'";
}

const char* ZeilenartName(char art) {
    switch (art) {
        case 'S':
            return "Suche";
        case 'R':
            return "Anforderung";
        case 'F':
            return "Datei";
        case 'I':
            return "Einbinden";
        case 'O':
            return "Ausgabe";
        case 'T':
            return "Abschluss";
        default:
            return "?";
    }
}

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
    return Text(TrimText(b.Wert.Sicht()), zeichensatz);
}

// The digits of a value (an optional sign and digits) with its decimal places
// applied, as the viewer shows it: "-0012" with one place is "-1,2".
std::string MitNachkomma(std::string_view wert, std::uint64_t nachkomma) {
    wert = TrimText(wert);
    const bool negativ = !wert.empty() && wert.front() == '-';
    if (!wert.empty() && (wert.front() == '-' || wert.front() == '+')) wert.remove_prefix(1);
    while (wert.size() > 1 && wert.front() == '0') wert.remove_prefix(1);
    std::string ziffern(wert);
    if (ziffern.size() <= nachkomma) ziffern.insert(0, nachkomma + 1 - ziffern.size(), '0');
    if (nachkomma) ziffern.insert(ziffern.size() - nachkomma, 1, ',');
    return (negativ ? "-" : "") + ziffern;
}

// How many line numbers a list "2, 5, 9" names.
std::uint64_t Genannt(std::string_view liste) {
    return liste.empty()
               ? 0
               : 1 + static_cast<std::uint64_t>(std::count(liste.begin(), liste.end(), ','));
}

// The lengths of a line too short or too long, as the detail of its message.
std::string Laengen(const TBefund& b) {
    return "Wertzeile mit " + Zahl(b.Ist) + " statt " + Zahl(b.Soll) + " Zeichen";
}

const char* PflichtArt(const TBefund& b) {
    return b.Zeichen == 'K' ? "Schlüsselitem " : "Pflichtitem ";
}

// Where a line outside a block stands: before the first definition, after a
// "Z", or after a "DN" that no "DH" opened.
std::string Ausserhalb(const TBefund& b) {
    switch (b.Ist) {
        case 1:
            return "nach dem Blockende \"Z\" in Zeile " + Zahl(b.Soll);
        case 2:
            return "nach \"DN\" in Zeile " + Zahl(b.Soll) + ", das ohne \"DH\" keinen Block öffnet";
        default:
            return "vor der ersten Definition \"DH\"";
    }
}

}  // namespace

const char* StufenName(TStufe stufe) {
    switch (stufe) {
        case TStufe::Fehler:
            return "Fehler";
        case TStufe::Warnung:
            return "Warnung";
        default:
            return "Hinweis";
    }
}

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

const TRegelInfo& RegelInfo(TRegel regel) { return kRegeln[RegelIndex(regel)]; }

std::string Meldung(const TBefund& b, TZeichensatz zs) {
    const std::string item = Text(b.Item.Sicht(), zs);
    switch (b.Regel) {
        case TRegel::S01:
            return "Die Zeile ist von unbekannter Art und wird nicht gelesen; beim Absender "
                   "nachfragen, was sie enthalten soll (Zeilenart " +
                   Zeichen(b.Zeichen, zs) +
                   " gibt es in ADIS nicht, erwartet D, V, Z, C, E, S, R, F, I, O oder T)";
        case TRegel::S02:
            if (b.Zeichen == 0)
                return "Der Zeile fehlt die Angabe, ob sie Kopf, neue, gesuchte, fehlerhafte oder "
                       "zu löschende Daten enthält; beim Absender nachfragen (Statuszeichen fehlt, "
                       "erwartet H, N, S, F oder D)";
            return "Die Zeile ist mit einem unbekannten Status gekennzeichnet; beim Absender "
                   "nachfragen (Statuszeichen " +
                   Zeichen(b.Zeichen, zs) + " gibt es in ADIS nicht, erwartet H, N, S, F oder D)";
        case TRegel::S03:
            return std::string(b.Zeichen == 'Z' ? "Das Blockende" : "Das Ende der Teildatei") +
                   " ist ungewöhnlich gekennzeichnet: es wird trotzdem erkannt; beim Absender "
                   "nachfragen (Zeile '" +
                   std::string(1, b.Zeichen) + "' mit Status " + Text(b.Wert.Sicht(), zs) +
                   ", erlaubt ist nur N)";
        case TRegel::S04:
            return "Eine Entitätsnummer ist ungültig: die Zeile wird womöglich falsch "
                   "zugeordnet; die Datei beim Absender berichtigen lassen (Entitätsnummer " +
                   Text(b.Wert.Sicht(), zs) + " hat nicht 6 Ziffern)";
        case TRegel::S05:
            if (b.Ist < 8)
                return "Die Beschreibung der Felder ist zu kurz, ihre Werte werden nicht gelesen "
                       "(Definitionszeile mit " +
                       Zahl(b.Ist) +
                       " Zeichen, erwartet mindestens 8: Zeilenart, Status, 6 Ziffern Entität)";
            if (b.Zeichen == '8')
                return "Die Felder sind vermutlich in Gruppen zu 8 statt 11 Zeichen beschrieben "
                       "(Item, Länge, Nachkommastellen): der Betrachter ordnet die Werte falsch "
                       "zu; die Datei beim Absender in der üblichen Form neu erstellen lassen "
                       "(Definitionszeile mit " +
                       Zahl(b.Ist) + " Zeichen: " + Zahl(b.Soll) +
                       " Gruppen zu 8 Zeichen, erwartet 8 + 11·k)";
            if (b.Zeichen == 'Z')
                return "In der " + Zahl(static_cast<std::uint64_t>(b.Feld) + 1) +
                       ". Feldgruppe (Item " + item +
                       ") fehlt vermutlich eine Ziffer: die Felder ab dort sind verschoben und "
                       "ihre Werte falsch zugeordnet; die Definition beim Absender berichtigen "
                       "lassen (Definitionszeile mit " +
                       Zahl(b.Ist) + " Zeichen, die Gruppe hat 10 statt 11)";
            return "Die letzte Feldgruppe ist unvollständig (" + Zahl(b.Soll) +
                   " statt 11 Zeichen): ihr Feld wird nicht gelesen; die Definition beim "
                   "Absender berichtigen lassen (Definitionszeile mit " +
                   Zahl(b.Ist) + " Zeichen, erwartet 8 + 11·k)";
        case TRegel::S06:
            if (b.Zeichen == 'B')
                return "Die Länge " + Text(b.Wert.Sicht().substr(8, 2), zs) + " von Item " + item +
                       " ist vermutlich zur Basis 36 geschrieben (" + Zahl(b.Ist) +
                       "): der Betrachter liest Länge 0 und ordnet die Werte danach falsch zu; "
                       "den Absender bitten, Längen als zwei Dezimalziffern zu schreiben "
                       "(Feldgruppe " +
                       Text(b.Wert.Sicht(), zs) + ")";
            return "In der Beschreibung eines Felds steht ein Zeichen, das keine Ziffer ist: das "
                   "Feld und die Werte danach werden womöglich falsch gelesen; die Definition "
                   "beim Absender berichtigen lassen (Feldgruppe " +
                   Text(b.Wert.Sicht(), zs) +
                   ", erwartet 8 Ziffern Item, 2 Ziffern Länge und 1 Ziffer Nachkommastellen)";
        case TRegel::S07:
            return "Feld " + item +
                   " ist ohne Platz für einen Wert beschrieben: es bleibt immer leer; die "
                   "Definition beim Absender berichtigen lassen (Feld " +
                   item + " hat die Länge 0)";
        case TRegel::S08:
            return "Feld " + item +
                   " hat mehr Stellen nach dem Komma als Platz: seine Werte werden womöglich "
                   "falsch angezeigt; die Definition beim Absender berichtigen lassen (" +
                   Zahl(b.Ist) + " Nachkommastellen bei Länge " + Zahl(b.Soll) +
                   ", erwartet weniger Nachkommastellen als Zeichen)";
        case TRegel::S09:
            return "Item " + Text(b.Wert.Sicht(), zs) +
                   " ist zweimal beschrieben; die Definition beim Absender berichtigen lassen "
                   "(Item steht zweimal in der Definition, schon als Feld " +
                   Zahl(b.Soll) + ")";
        case TRegel::S10:
        case TRegel::S11:
        case TRegel::S12:
            return "Werte ohne zugehörige Beschreibung: der Betrachter zeigt sie nicht; beim "
                   "Absender nachfragen, wozu sie gehören (Wertzeile " +
                   Ausserhalb(b) + ")";
        case TRegel::S13:
            return "Werte der Entität " + Text(b.Wert.Sicht(), zs) +
                   " stehen unter der Beschreibung einer anderen: der Betrachter zeigt sie dort, "
                   "womöglich falsch zugeordnet; beim Absender nachfragen (Wertzeile unter der "
                   "Definition von " +
                   Text(b.Nummer.Sicht(), zs) + " in Zeile " + Zahl(b.Soll) + ")";
        case TRegel::S14:
            if (b.Zeichen == 'U')
                return "Zeile passt nicht zur fehlerhaften Definition, siehe dort (" + Laengen(b) +
                       ")";
            return "Am Zeilenende " +
                   (b.Soll - b.Ist == 1 ? std::string("fehlt ein Zeichen")
                                        : "fehlen " + Zahl(b.Soll - b.Ist) + " Zeichen") +
                   ": die Zeile wird gelesen, als stünden dort Leerzeichen; meist hat der "
                   "Absender Leerzeichen am Ende weggelassen, nichts zu tun (" +
                   Laengen(b) + ")";
        case TRegel::S15:
            if (b.Zeichen == 'U')
                return "Zeile passt nicht zur fehlerhaften Definition, siehe dort (" + Laengen(b) +
                       ")";
            if (b.Zeichen == 'G')
                return "Am Ende der Zeile beginnt vermutlich eine weitere Zeile " +
                       Text(b.Wert.Sicht(), zs) +
                       ", deren Zeilenende fehlt: der Betrachter liest sie nicht" +
                       (b.Wert.Sicht().substr(0, 1) == "Z" ? " und erkennt das Blockende nicht"
                                                           : "") +
                       "; die Datei beim Absender neu erstellen lassen (" + Laengen(b) + ")";
            return "Die Zeile ist länger als festgelegt: den Rest ab Zeichen " + Zahl(b.Soll + 1) +
                   " zeigt der Betrachter nicht; beim Absender nachfragen, was dort steht (" +
                   Laengen(b) + ")";
        case TRegel::S16:
            return "Entität " + Text(b.Nummer.Sicht(), zs) +
                   " wird ein zweites Mal mit anderen Feldern beschrieben: die Werte danach "
                   "gelten der neuen Beschreibung; meist nichts zu tun (schon in Zeile " +
                   Zahl(b.Soll) + " mit anderen Feldern definiert)";
        case TRegel::S17:
            return "Die Datei endet ohne Abschluss: vermutlich ist sie unvollständig; beim "
                   "Absender die vollständige Datei anfordern (keine Zeile \"Z\" im Block der "
                   "Definition in Zeile " +
                   Zahl(b.Soll) + ")";
        case TRegel::S18:
            if (b.Wert.Sicht().substr(0, 2) == "DN")
                return "Eine Beschreibung ohne Blockanfang wird nicht gelesen, ihre Werte "
                       "auch nicht; die Datei beim Absender berichtigen lassen (\"DN\" " +
                       Ausserhalb(b) + ", öffnet keinen Block, das tut nur \"DH\")";
            return "Eine Zeile außerhalb der Daten wird nicht gelesen; beim Absender nachfragen, "
                   "wozu sie gehört (Zeile " +
                   Ausserhalb(b) + ")";
        case TRegel::S19:
            return "Nach dem Dateiende-Zeichen folgt noch etwas: es wird nicht gelesen; meist "
                   "Reste, nichts zu tun (" +
                   Zahl(b.Ist, "Byte", "Bytes") + " nach Strg-Z, das die Datei beendet)";
        case TRegel::S20:
            if (b.Zeichen == 'L')
                return "Zeilenenden nur LF (" + Zahl(b.Ist, "Zeile", "Zeilen") +
                       "); ADIS verlangt CR LF";
            if (b.Zeichen == 'C')
                return "Zeilenenden nur CR (" + Zahl(b.Ist, "Zeile", "Zeilen") +
                       "); ADIS verlangt CR LF";
            if (b.Zeichen == 'W')
                return "Zeilenenden CR CR LF (" + Zahl(b.Ist, "Zeile", "Zeilen") +
                       ", von Windows im Textmodus geschrieben), je als ein Zeilenende gelesen; "
                       "ADIS verlangt CR LF";
            return "Gemischte Zeilenenden: diese Zeile endet mit " + std::string(b.Wert.Sicht()) +
                   ", die erste mit " + ZeilenendeName(b.Zeichen) + "; " +
                   Zahl(b.Ist, "Zeile endet", "Zeilen enden") + " anders als die erste";
        case TRegel::S21:
            if (b.Zeichen == 'D')
                return LfOhneCrText() + " (" + Zahl(b.Ist) + " LF): mit --lf lesen";
            return "LF ohne CR (" + Zahl(b.Ist) +
                   "-mal in dieser Zeile) beendet keine Zeile und zählt als Zeichen; eine Datei "
                   "mit LF-Zeilenenden mit LF als Zeilenende lesen";
        case TRegel::S22:
            return "In der Zeile steht ein unsichtbares Nullzeichen, meist ein Fehler beim "
                   "Schreiben der Datei; beim Absender nachfragen (NUL-Byte, " +
                   Zahl(b.Ist) + "-mal in dieser Zeile)";
        case TRegel::S23:
            // The set judged by, where one was chosen.
            return "Byte " + Zeichen(b.Zeichen, TZeichensatz::Utf8) + " ist in " +
                   (b.Erwartet.Leer() ? std::string("Windows-1252")
                                      : std::string(b.Erwartet.Sicht())) +
                   " nicht belegt (" + Zahl(b.Ist, "solches Byte", "solche Bytes") +
                   " in dieser Zeile)";
        case TRegel::S24:
            if (b.Zeichen == 'N') return OhneKopfText(b.Ist) + "; mit --ohne-kopf lesen";
            return "Die Datei enthält keine Entität (keine Zeile \"DH\")";
        case TRegel::S25:
            return "Diese Daten sind zum Löschen markiert: ein Import löscht sie; prüfen, ob "
                   "das gewollt ist (Wertzeile mit Status D)";
        case TRegel::S26:
            return "Der Absender hat diese Daten als fehlerhaft markiert; vor der Übernahme "
                   "beim Absender nachfragen (Wertzeile mit Status F)";
        case TRegel::S27:
            return Zahl(b.Ist, "Kommentarzeile", "Kommentarzeilen") + " (" +
                   (b.Ist == 1 ? "Zeile " : "Zeilen ") + std::string(b.Erwartet.Sicht()) +
                   (b.Ist > Genannt(b.Erwartet.Sicht()) ? " …" : "") +
                   "): der Betrachter zeigt sie nicht; nichts zu tun";
        case TRegel::S28:
            return std::string("Eine Zeile der Art \"") + ZeilenartName(b.Zeichen) +
                   "\" wird übergangen; nichts zu tun (Zeile '" + std::string(1, b.Zeichen) +
                   "' wird nicht gelesen)";
        case TRegel::S29:
            return "Eine Beschreibung wird übergangen: die Werte danach werden der Beschreibung "
                   "davor zugeordnet, womöglich falsch; beim Absender nachfragen "
                   "(Definitionszeile mit Status " +
                   Zeichen(b.Zeichen, zs) + " liest der Betrachter nicht)";
        case TRegel::S30:
            return "Feld " + item +
                   " ist leer, der Wert ist dem Absender unbekannt; nichts zu tun (ganz mit '|' "
                   "gefüllt)";
        case TRegel::S31:
            return "Im Wert von Feld " + item +
                   " steht ein Zeichen für \"unbekannt\": der Wert ist womöglich unvollständig; "
                   "beim Absender nachfragen ('|' mitten im Wert " +
                   Text(b.Wert.Sicht(), zs) + ")";
        case TRegel::L01:
            return "Unbekannte Entität: ein passendes Datenlexikon laden oder beim Absender "
                   "nachfragen (Entität " +
                   Roh(b.Nummer.Sicht(), zs) + " steht nicht im Datenlexikon)";
        case TRegel::L02:
            return "Unbekanntes Item: seine Werte bleiben ungeprüft; ein passendes Datenlexikon "
                   "laden oder beim Absender nachfragen (Item " +
                   Roh(b.Item.Sicht(), zs) + " steht nicht im Datenlexikon)";
        case TRegel::L03:
            return "Ein Item steht in einer Entität, zu der es nicht gehört; beim Absender "
                   "nachfragen (Item " +
                   Roh(b.Item.Sicht(), zs) + " gehört laut Datenlexikon nicht zur Entität " +
                   Roh(b.Nummer.Sicht(), zs) + ")";
        case TRegel::L04:
            return "Ein Feld ist anders lang als üblich; Absender dürfen abweichen, meist nichts "
                   "zu tun (Feld " +
                   Roh(b.Item.Sicht(), zs) + " mit Länge " + Zahl(b.Ist) +
                   ": das Datenlexikon erwartet " + Zahl(b.Soll) + ")";
        case TRegel::L05:
            return "Ein Feld hat andere Nachkommastellen als üblich: Zahlen werden womöglich mit "
                   "dem Komma an anderer Stelle gelesen; beim Absender nachfragen (Feld " +
                   Roh(b.Item.Sicht(), zs) + " mit " + Zahl(b.Ist) +
                   " Nachkommastellen: das Datenlexikon erwartet " + Zahl(b.Soll) + ")";
        case TRegel::L06:
            return std::string(b.Zeichen == 'K' ? "Ein Schlüsselfeld" : "Eine Pflichtangabe") +
                   " fehlt ganz; die Datei beim Absender vervollständigen lassen (" +
                   PflichtArt(b) + Roh(b.Item.Sicht(), zs) + " (" + Roh(b.Erwartet.Sicht(), zs) +
                   ") fehlt in der Definition der Entität " + Roh(b.Nummer.Sicht(), zs) + ")";
        case TRegel::L07:
            return std::string(b.Zeichen == 'K' ? "Ein Schlüsselfeld" : "Eine Pflichtangabe") +
                   " ist leer; beim Absender nachfragen (" + PflichtArt(b) +
                   Roh(b.Item.Sicht(), zs) + " (" + Roh(b.Erwartet.Sicht(), zs) + ") ohne Wert" +
                   (b.Ist ? ": nur '|', dem Absender unbekannt" : "") + ")";
        case TRegel::L08:
            return "Eine Zahl enthält andere Zeichen als Ziffern; beim Absender berichtigen lassen "
                   "(Wert " +
                   WertText(b, zs) + " von Item " + Roh(b.Item.Sicht(), zs) +
                   " ist keine Zahl, erwartet ein Vorzeichen und Ziffern)";
        case TRegel::L09:
            return std::string(b.Zeichen == '<' ? "Ein Wert ist kleiner als erlaubt"
                                                : "Ein Wert ist größer als erlaubt") +
                   "; beim Absender nachfragen (Wert " + WertText(b, zs) + " (" +
                   MitNachkomma(b.Wert.Sicht(), b.Ist) + ") von Item " + Roh(b.Item.Sicht(), zs) +
                   (b.Zeichen == '<' ? " unter dem Minimum " : " über dem Maximum ") +
                   Roh(b.Erwartet.Sicht(), zs) + " laut Datenlexikon)";
        case TRegel::L10:
            return std::string(b.Zeichen == 'Z' ? "Eine Uhrzeit" : "Ein Datum") +
                   " ist ungültig; beim Absender berichtigen lassen (Wert " + WertText(b, zs) +
                   " von Item " + Roh(b.Item.Sicht(), zs) +
                   (b.Zeichen == 'Z' ? " ist keine gültige Uhrzeit" : " ist kein gültiges Datum") +
                   " im Format " + Roh(b.Erwartet.Sicht(), zs) + ")";
        case TRegel::L11:
            return "Ein Code ist unbekannt; beim Absender nachfragen oder ein neueres Datenlexikon "
                   "laden (Code " +
                   WertText(b, zs) + " nicht im Codeverzeichnis " + Roh(b.Erwartet.Sicht(), zs) +
                   " von Item " + Roh(b.Item.Sicht(), zs) + ")";
        case TRegel::L12:
            return "Die Kopfentität 990001 fehlt: die Datei nennt die Version ihres Datenlexikons "
                   "nicht";
        case TRegel::L13:
            if (b.Zeichen == 'F')
                return "Die Kopfentität 990001 nennt keine Version des Datenlexikons (Item 900009)";
            if (b.Erwartet.Leer())
                return "Die Datei nennt das Datenlexikon in Version " + WertText(b, zs) +
                       ", das geladene nennt keine Version";
            return "Die Datei nennt das Datenlexikon in Version " + WertText(b, zs) +
                   ", geladen ist Version " + Text(b.Erwartet.Sicht(), zs);
        case TRegel::L14:
            return "Datenlexikon: Mitgliedschaft " + Text(b.Erwartet.Sicht(), zs) + " von Item " +
                   Roh(b.Item.Sicht(), zs) + " in Entität " + Roh(b.Nummer.Sicht(), zs) +
                   " ist unbekannt und gilt als optional";
        case TRegel::S32:
            return Zahl(b.Ist) + (b.Ist == 1 ? " Wertzeile passt" : " Wertzeilen passen") +
                   " nur in Zeichen gezählt zu ihrer Definition, nicht in Bytes (aufgefüllt wie "
                   "von Python): ihre Felder werden nach Zeichen geschnitten; die erste ist "
                   "Zeile " +
                   Zahl(b.Soll);
        case TRegel::S33:
            return "Die Länge " + Text(b.Wert.Sicht().substr(8, 2), zs) + " von Item " + item +
                   " hat ein Leerzeichen statt einer führenden Null: gelesen als " + Zahl(b.Ist) +
                   ", nichts zu tun (Feldgruppe " + Text(b.Wert.Sicht(), zs) + ")";
        case TRegel::L15:
            return "Das Datenlexikon nennt Item " + Roh(b.Item.Sicht(), zs) +
                   " als Mitglied der Entität " + Roh(b.Nummer.Sicht(), zs) +
                   ", beschreibt es aber nicht: seine Werte bleiben ungeprüft; eine Lücke des "
                   "Datenlexikons, nicht der Datei";
        case TRegel::S34:
            return "Item " + Text(b.Wert.Sicht(), zs) + " wird als " + item +
                   " angezeigt, wie ein Item, das mit \"00\" beginnt: leicht zu verwechseln; "
                   "beim Absender nachfragen (Itemnummer beginnt nicht mit \"00\")";
        case TRegel::Anzahl:
            break;
    }
    return RegelInfo(b.Regel).Titel;
}

void SetzeZeichenSpalten(TBefund& b, std::string_view zeile, bool inZeichen) {
    if (b.Spalte == 0) return;
    if (inZeichen) {
        b.ZeichenSpalte = b.Spalte;
        b.ZeichenBreite = b.Breite;
        return;
    }
    auto zeichen = [&](std::uint64_t von, std::uint64_t n) {
        const std::uint64_t da =
            von < zeile.size() ? std::min<std::uint64_t>(n, zeile.size() - von) : 0;
        std::uint64_t z = n - da;
        for (std::uint64_t i = von; i < von + da; ++i)
            if ((static_cast<unsigned char>(zeile[i]) & 0xC0) != 0x80) ++z;
        return z;
    };
    // A column inside a character (a byte-cut field) names that character.
    const bool drin = b.Spalte - 1 < zeile.size() &&
                      (static_cast<unsigned char>(zeile[b.Spalte - 1]) & 0xC0) == 0x80;
    b.ZeichenSpalte = zeichen(0, b.Spalte - 1) + (drin ? 0 : 1);
    b.ZeichenBreite = std::max<std::uint64_t>(zeichen(b.Spalte - 1, b.Breite), 1);
}

void TBefundSammlung::Befund(const TBefund& befund) {
    const std::size_t i = RegelIndex(befund.Regel);
    ++anzahl_[i];
    if (behalten_[i].size() < max_) behalten_[i].push_back(befund);
}

void TBefundSammlung::FehlerBei(std::int64_t e, std::uint64_t anzahl) {
    if (e < 0) return;
    const auto i = static_cast<std::size_t>(e);
    if (i >= fehlerJe_.size()) fehlerJe_.resize(i + 1, 0);
    fehlerJe_[i] += anzahl;
}

std::uint64_t TBefundSammlung::Anzahl(TStufe stufe) const {
    std::uint64_t n = 0;
    for (std::size_t i = 0; i < kRegelAnzahl; ++i)
        if (kRegeln[i].Stufe == stufe) n += anzahl_[i];
    return n;
}

std::uint64_t TBefundSammlung::Gesamt() const {
    std::uint64_t n = 0;
    for (const std::uint64_t a : anzahl_) n += a;
    return n;
}

bool TBefundSammlung::Vollstaendig() const {
    for (std::size_t i = 0; i < kRegelAnzahl; ++i)
        if (anzahl_[i] != behalten_[i].size()) return false;
    return true;
}

std::vector<TBefund> TBefundSammlung::Befunde() const {
    std::vector<TBefund> alle;
    for (const auto& regel : behalten_) alle.insert(alle.end(), regel.begin(), regel.end());
    std::stable_sort(alle.begin(), alle.end(), [](const TBefund& a, const TBefund& b) {
        if (a.Zeile != b.Zeile) return a.Zeile < b.Zeile;
        if (a.Spalte != b.Spalte) return a.Spalte < b.Spalte;
        return a.Regel < b.Regel;
    });
    return alle;
}

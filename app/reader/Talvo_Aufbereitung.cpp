#include "Talvo_Aufbereitung.h"

#include "Talvo_Leser.h"
#include "Talvo_Lexikon.h"
#include "TextRoutines.h"

TAufbereitungsZiel CsvZiel(char trenner) {
    return trenner == ';' ? TAufbereitungsZiel::Anzeige : TAufbereitungsZiel::AnzeigePunkt;
}

namespace {

constexpr std::string_view kKeineZahl = "Keine Zahl";
constexpr std::string_view kKeinDatum = "Kein gültiges Datum";
constexpr std::string_view kKeineZeit = "Keine gültige Uhrzeit";
constexpr std::string_view kUnbekannterCode = "Code nicht im Codeverzeichnis";
constexpr std::string_view kGedankenstrich = " \x96 ";  // an en dash in Windows-1252

enum class TFormat { Keins, Datum8, Datum6, Zeit6, Zeit4 };

bool GleichGross(std::string_view text, std::string_view gross) {
    if (text.size() != gross.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 32) : text[i];
        if (c != gross[i]) return false;
    }
    return true;
}

TFormat FormatVon(std::string_view format) {
    format = TrimText(format);
    if (GleichGross(format, "CCYYMMDD")) return TFormat::Datum8;
    if (GleichGross(format, "YYMMDD")) return TFormat::Datum6;
    if (GleichGross(format, "HHMMSS")) return TFormat::Zeit6;
    if (GleichGross(format, "HHMM")) return TFormat::Zeit4;
    return TFormat::Keins;
}

bool NurZiffern(std::string_view s) {
    if (s.empty()) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

int Zahl2(std::string_view s, std::size_t i) { return (s[i] - '0') * 10 + (s[i + 1] - '0'); }

bool GueltigesDatum(int jahr, int monat, int tag) {
    static constexpr int kTage[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (monat < 1 || monat > 12 || tag < 1 || tag > kTage[monat - 1]) return false;
    const bool schaltjahr = jahr % 4 == 0 && (jahr % 100 != 0 || jahr % 400 == 0);
    return monat != 2 || tag <= 28 || schaltjahr;
}

// wert is trimmed. Shown as 05.11.2013, 05.11.13, 20:22:46 or 20:22.
TAufbereitet DatumZeit(std::string_view wert, std::string_view roh, TFormat format,
                       TAufbereitungsZiel ziel, std::string& text) {
    const bool datum = format == TFormat::Datum8 || format == TFormat::Datum6;
    const std::size_t laenge = format == TFormat::Datum8 ? 8 : format == TFormat::Zeit4 ? 4 : 6;
    bool gut = wert.size() == laenge && NurZiffern(wert);
    if (gut && datum) {
        // Two-digit years count from 2000, so that 29.02.00 is a valid date.
        const int jahr = format == TFormat::Datum8 ? Zahl2(wert, 0) * 100 + Zahl2(wert, 2)
                                                   : 2000 + Zahl2(wert, 0);
        gut = GueltigesDatum(jahr, Zahl2(wert, laenge - 4), Zahl2(wert, laenge - 2));
    } else if (gut) {
        gut = Zahl2(wert, 0) < 24 && Zahl2(wert, 2) < 60 && (laenge == 4 || Zahl2(wert, 4) < 60);
    }
    if (!gut) {
        text.assign(roh);
        return {TWertArt::Text, datum ? kKeinDatum : kKeineZeit};
    }
    if (ziel == TAufbereitungsZiel::Json) {
        text.assign(roh);
    } else if (datum) {
        const std::size_t tag = laenge - 2, monat = laenge - 4;
        text.assign(wert, tag, 2);
        text.append(".").append(wert, monat, 2).append(".").append(wert, 0, laenge - 4);
    } else {
        text.assign(wert, 0, 2).append(":").append(wert, 2, 2);
        if (laenge == 6) text.append(":").append(wert, 4, 2);
    }
    return {datum ? TWertArt::Datum : TWertArt::Zeit, {}};
}

// An optional sign and digits; wert is trimmed.
bool IstZahl(std::string_view wert) {
    if (!wert.empty() && (wert.front() == '+' || wert.front() == '-')) wert.remove_prefix(1);
    return NurZiffern(wert);
}

// wert passed IstZahl. "-0012" with one decimal place is "-1,2", "5" with two "0,05".
void Zahl(std::string_view wert, std::int32_t nachkomma, char komma, std::string& text) {
    const bool negativ = wert.front() == '-';
    if (wert.front() == '+' || negativ) wert.remove_prefix(1);
    while (!wert.empty() && wert.front() == '0') wert.remove_prefix(1);
    const auto stellen = static_cast<std::size_t>(nachkomma > 0 ? nachkomma : 0);
    text.clear();
    if (negativ && !wert.empty()) text += '-';
    if (wert.size() > stellen) {
        text.append(wert, 0, wert.size() - stellen);
    } else {
        text += '0';
    }
    if (stellen == 0) return;
    text += komma;
    if (wert.size() < stellen) text.append(stellen - wert.size(), '0');
    text.append(wert.size() > stellen ? wert.substr(wert.size() - stellen) : wert);
}

TAufbereitet CodeMitBedeutung(std::string_view wert, std::string_view roh, const TLexItem& item,
                              TAufbereitungsZiel ziel, std::string& text) {
    text.assign(roh);
    // Without its code set the dictionary cannot tell a good code from a bad one.
    if (!item.Codes) return {};
    const auto it = item.Codes->find(wert);
    if (it == item.Codes->end()) return {TWertArt::Text, kUnbekannterCode};
    const std::string_view bedeutung = it->second.Bedeutung;
    if (ziel != TAufbereitungsZiel::Json && !bedeutung.empty())
        text.assign(wert).append(kGedankenstrich).append(bedeutung);
    return {TWertArt::Code, {}};
}

}  // namespace

TAufbereitet Aufbereiten(std::string_view roh, const TAnzeigeObj& feld, const TLexItem* item,
                         TAufbereitungsZiel ziel, std::string& text) {
    const std::string_view wert = TrimText(roh);
    if (wert.find_first_not_of('?') == std::string_view::npos) {
        text.clear();
        return {TWertArt::Leer, {}};
    }
    bool numerisch = false;
    if (item) {
        const TFormat format = FormatVon(item->Format);
        if (format != TFormat::Keins) return DatumZeit(wert, roh, format, ziel, text);
        if (item->HatCodes) return CodeMitBedeutung(wert, roh, *item, ziel, text);
        const std::string_view typ = TrimText(item->Typ);
        if (typ == "N" || typ == "n") {
            if (!IstZahl(wert)) {
                text.assign(roh);
                return {TWertArt::Text, kKeineZahl};
            }
            numerisch = true;
        }
        // An item the dictionary names but does not define falls to the file's rule.
        if (!typ.empty() && !numerisch) {
            text.assign(roh);
            return {};
        }
    }
    if (numerisch || (feld.Nachkomma > 0 && IstZahl(wert))) {
        Zahl(wert, feld.Nachkomma, ziel == TAufbereitungsZiel::Anzeige ? ',' : '.', text);
        return {TWertArt::Zahl, {}};
    }
    text.assign(roh);
    return {};
}

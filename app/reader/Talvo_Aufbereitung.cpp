#include "Talvo_Aufbereitung.h"

#include <algorithm>
#include <array>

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
constexpr std::string_view kUnterMinimum = "Kleiner als das Minimum laut Datenlexikon";
constexpr std::string_view kUeberMaximum = "Größer als das Maximum laut Datenlexikon";
constexpr std::string_view kDemAbsenderUnbekannt = "Dem Absender unbekannt („|“)";

// " – " between a code and its meaning, in the data file's set.
std::string_view Gedankenstrich(TZeichensatz datei) {
    return datei == TZeichensatz::Utf8 ? " \xE2\x80\x93 " : " \x96 ";
}

// As TrimText (bytes up to 0x20 on both ends), inline: it runs for every value.
inline std::string_view Getrimmt(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 0x20) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20) --e;
    return s.substr(b, e - b);
}

bool Nur(std::string_view s, char c) {
    if (s.empty()) return false;
    for (const char z : s)
        if (z != c) return false;
    return true;
}

bool NurZiffern(std::string_view s) {
    if (s.empty()) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

int Ziffern(std::string_view s) {
    int n = 0;
    for (const char c : s) n = n * 10 + (c - '0');
    return n;
}

bool GueltigesDatum(int jahr, int monat, int tag) {
    static constexpr int kTage[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (monat < 1 || monat > 12 || tag < 1 || tag > kTage[monat - 1]) return false;
    const bool schaltjahr = jahr % 4 == 0 && (jahr % 100 != 0 || jahr % 400 == 0);
    return monat != 2 || tag <= 28 || schaltjahr;
}

// wert is trimmed. Shown in German order whatever the file's: 05.11.2013,
// 05.11.13, 11.2013, 20:22:46, 20:22, 05.11.2013 20:22.
TAufbereitet DatumZeit(std::string_view wert, std::string_view roh, const TLexZeitformat& format,
                       TAufbereitungsZiel ziel, std::string& text) {
    const bool datum = format.HatDatum(), zeit = format.HatZeit();
    bool gut = wert.size() == format.Laenge && NurZiffern(wert);
    // Not the format's digits: no date and no time, whatever the parts would
    // say. Decided before the parts are set up, as most such values are.
    if (!gut) {
        if (ziel != TAufbereitungsZiel::Urteil) text.assign(roh);
        if (datum) return {TWertArt::Text, TWertFehler::KeinDatum, kKeinDatum, {}};
        return {TWertArt::Text, TWertFehler::KeineZeit, kKeineZeit, {}};
    }
    // The digits of each part, by TZeitTeil; empty where the format has none.
    std::array<std::string_view, 6> teile{};
    for (std::size_t i = 0, p = 0; gut && i < format.Anzahl; ++i) {
        const TLexZeitformat::TTeil& teil = format.Teile[i];
        teile[static_cast<std::size_t>(teil.Art)] = wert.substr(p, teil.Stellen);
        p += teil.Stellen;
    }
    auto teil = [&](TZeitTeil t) { return teile[static_cast<std::size_t>(t)]; };
    auto zahl = [&](TZeitTeil t, int ohne) { return teil(t).empty() ? ohne : Ziffern(teil(t)); };
    bool datumGut = gut, zeitGut = gut;
    if (gut && datum) {
        // Two-digit years count from 2000, so that 29.02.00 is a valid date;
        // without a year, 29.02. is one too.
        const std::string_view jahr = teil(TZeitTeil::Jahr);
        const int j = jahr.size() == 2 ? 2000 + Ziffern(jahr) : zahl(TZeitTeil::Jahr, 2000);
        const int monat = zahl(TZeitTeil::Monat, 1);
        datumGut = teil(TZeitTeil::Tag).empty() ? monat >= 1 && monat <= 12
                                                : GueltigesDatum(j, monat, zahl(TZeitTeil::Tag, 1));
    }
    if (gut && zeit) {
        zeitGut = zahl(TZeitTeil::Stunde, 0) < 24 && zahl(TZeitTeil::Minute, 0) < 60 &&
                  zahl(TZeitTeil::Sekunde, 0) < 60;
    }
    if (!datumGut || !zeitGut) {
        if (ziel != TAufbereitungsZiel::Urteil) text.assign(roh);
        if (datum && !datumGut) return {TWertArt::Text, TWertFehler::KeinDatum, kKeinDatum, {}};
        return {TWertArt::Text, TWertFehler::KeineZeit, kKeineZeit, {}};
    }
    const TWertArt art = datum && zeit ? TWertArt::DatumZeit
                         : datum       ? TWertArt::Datum
                                       : TWertArt::Zeit;
    if (ziel == TAufbereitungsZiel::Json || ziel == TAufbereitungsZiel::Urteil) {
        if (ziel == TAufbereitungsZiel::Json) text.assign(roh);
        return {art, TWertFehler::Keiner, {}, {}};
    }
    text.clear();
    for (const TZeitTeil t : {TZeitTeil::Tag, TZeitTeil::Monat})
        if (!teil(t).empty()) text.append(teil(t)).append(".");
    text.append(teil(TZeitTeil::Jahr));
    if (zeit) {
        if (datum) text += ' ';
        const std::size_t anfang = text.size();
        for (const TZeitTeil t : {TZeitTeil::Stunde, TZeitTeil::Minute, TZeitTeil::Sekunde}) {
            if (teil(t).empty()) continue;
            if (text.size() > anfang) text += ':';
            text.append(teil(t));
        }
        // An hour alone would read as a number.
        if (teil(TZeitTeil::Minute).empty()) text.append(" Uhr");
    }
    return {art, TWertFehler::Keiner, {}, {}};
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

// The number wert (it passed IstZahl) stands for with the decimal places.
double Zahlwert(std::string_view wert, std::int32_t nachkomma) {
    const bool negativ = wert.front() == '-';
    if (wert.front() == '+' || negativ) wert.remove_prefix(1);
    double z = 0;
    for (const char c : wert) z = z * 10 + (c - '0');
    // Powers of ten up to 1e22 are exact doubles: the quotient rounds as the
    // dictionary's "-999,99" does when read.
    static constexpr double kZehner[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (nachkomma > 0) z /= kZehner[std::min<std::int32_t>(nachkomma, 22)];
    return negativ ? -z : z;
}

// The meaning appended in the data file's set.
void Anhaengen(std::string& text, std::string_view bytes, TZeichensatz von, TZeichensatz nach) {
    if (von == nach) {
        text.append(bytes);
    } else {
        Umkodieren(text, bytes, von, nach);
    }
}

}  // namespace

TAufbereitet Aufbereiten(std::string_view roh, const TAnzeigeObj& feld, const TLexItem* item,
                         TAufbereitungsZiel ziel, std::string& text, TZeichensatz datei) {
    const std::string_view wert = Getrimmt(roh);
    if (wert.find_first_not_of('?') == std::string_view::npos) {
        text.clear();
        return {TWertArt::Leer, TWertFehler::Keiner, {}, {}};
    }
    if (Nur(wert, '|')) {
        text.clear();
        return {TWertArt::Unbekannt, TWertFehler::Keiner, {}, kDemAbsenderUnbekannt};
    }
    bool numerisch = false;
    bool code = false;  // a code of the set without a meaning
    if (item) {
        if (!item->Zeitformat.Leer()) return DatumZeit(wert, roh, item->Zeitformat, ziel, text);
        // Without its code set the dictionary cannot tell a good code from a
        // bad one, nor say what it means: the type decides.
        if (item->HatCodes && item->Codes) {
            const auto it = item->Codes->find(wert);
            if (it == item->Codes->end()) {
                if (ziel != TAufbereitungsZiel::Urteil) text.assign(roh);
                return {TWertArt::Text, TWertFehler::CodeUnbekannt, kUnbekannterCode, {}};
            }
            const std::string_view bedeutung = it->second.Bedeutung;
            if (!bedeutung.empty()) {
                if (ziel == TAufbereitungsZiel::Json) {
                    text.assign(roh);
                } else if (ziel != TAufbereitungsZiel::Urteil) {
                    text.assign(wert).append(Gedankenstrich(datei));
                    Anhaengen(text, bedeutung, item->Zeichensatz, datei);
                }
                return {TWertArt::Code, TWertFehler::Keiner, {}, {}};
            }
            code = true;
        }
        const std::string_view typ = TrimText(item->Typ);
        if (typ == "N" || typ == "n") {
            if (!IstZahl(wert)) {
                if (ziel != TAufbereitungsZiel::Urteil) text.assign(roh);
                // A code the set lists is good, whatever the type says.
                if (code) return {TWertArt::Code, TWertFehler::Keiner, {}, {}};
                return {TWertArt::Text, TWertFehler::KeineZahl, kKeineZahl, {}};
            }
            numerisch = true;
        }
        // An item the dictionary names but does not define falls to the file's rule.
        if (!typ.empty() && !numerisch) {
            if (ziel != TAufbereitungsZiel::Urteil) text.assign(roh);
            return {code ? TWertArt::Code : TWertArt::Text, TWertFehler::Keiner, {}, {}};
        }
    }
    if (numerisch || (feld.Nachkomma > 0 && IstZahl(wert))) {
        if (ziel != TAufbereitungsZiel::Urteil)
            Zahl(wert, feld.Nachkomma, ziel == TAufbereitungsZiel::Anzeige ? ',' : '.', text);
        // A code is no quantity: its set says what is allowed.
        if (item && !code && (item->MinimumWert || item->MaximumWert)) {
            const double z = Zahlwert(wert, feld.Nachkomma);
            if (item->MinimumWert && z < *item->MinimumWert)
                return {TWertArt::Zahl, TWertFehler::AusserhalbBereich, kUnterMinimum, {}};
            if (item->MaximumWert && z > *item->MaximumWert)
                return {TWertArt::Zahl, TWertFehler::AusserhalbBereich, kUeberMaximum, {}};
        }
        return {TWertArt::Zahl, TWertFehler::Keiner, {}, {}};
    }
    if (ziel != TAufbereitungsZiel::Urteil) text.assign(roh);
    return {code ? TWertArt::Code : TWertArt::Text, TWertFehler::Keiner, {}, {}};
}

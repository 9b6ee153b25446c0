#include "Talvo_Aufbereitung.h"

#include <QtGlobal>
#include <algorithm>
#include <array>

#include "AnzeigeSitte.h"
#include "Talvo_Leser.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Platzhalter.h"
#include "TextRoutines.h"

TAufbereitungsForm CsvForm(char trenner) {
    return trenner == ';' ? TAufbereitungsForm::Anzeige : TAufbereitungsForm::AnzeigePunkt;
}

namespace {

constexpr std::string_view kKeineZahl = QT_TRANSLATE_NOOP("Aufbereitung", "Keine Zahl");
constexpr std::string_view kKeinDatum = QT_TRANSLATE_NOOP("Aufbereitung", "Kein gültiges Datum");
constexpr std::string_view kKeineZeit = QT_TRANSLATE_NOOP("Aufbereitung", "Keine gültige Uhrzeit");
constexpr std::string_view kUnbekannterCode =
    QT_TRANSLATE_NOOP("Aufbereitung", "Code nicht im Codeverzeichnis");
constexpr std::string_view kUnterMinimum =
    QT_TRANSLATE_NOOP("Aufbereitung", "Kleiner als das Minimum laut Datenlexikon");
constexpr std::string_view kUeberMaximum =
    QT_TRANSLATE_NOOP("Aufbereitung", "Größer als das Maximum laut Datenlexikon");
constexpr std::string_view kDemAbsenderUnbekannt =
    QT_TRANSLATE_NOOP("Aufbereitung", "Dem Absender unbekannt („|“)");

// The conventions of the form: the reader's for the grid, German for CSV
// with ";", German with a decimal point for other CSV.
const TAnzeigeSitte& Sitte(TAufbereitungsForm form) {
    static const TAnzeigeSitte deutsch{};
    static const TAnzeigeSitte punkt = [] {
        TAnzeigeSitte s;
        s.Komma = '.';
        s.Tausender = ',';
        return s;
    }();
    return form == TAufbereitungsForm::Ansicht   ? AnzeigeSitte()
           : form == TAufbereitungsForm::Anzeige ? deutsch
                                                 : punkt;
}

// " – " between a code and its meaning, in the data file's set; " - " in a
// set without the dash (ISO-8859).
std::string_view Gedankenstrich(TZeichensatz datei) {
    if (datei == TZeichensatz::Utf8) return " \xE2\x80\x93 ";
    return datei == TZeichensatz::Cp1252 || ByteVon(0x2013, datei) == 0x96 ? " \x96 " : " - ";
}

// As TrimText (bytes up to 0x20 on both ends), inline: it runs for every value.
inline std::string_view Getrimmt(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 0x20) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20) --e;
    return s.substr(b, e - b);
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

// The digits of each part of a value in the format, by TZeitTeil; empty
// where the format has none. wert has the format's length.
std::array<std::string_view, 6> Teile(std::string_view wert, const TLexZeitformat& format) {
    std::array<std::string_view, 6> teile{};
    for (std::size_t i = 0, p = 0; i < format.Anzahl; ++i) {
        const TLexZeitformat::TTeil& teil = format.Teile[i];
        teile[static_cast<std::size_t>(teil.Art)] = wert.substr(p, teil.Stellen);
        p += teil.Stellen;
    }
    return teile;
}

// wert is trimmed.
TUrteil DatumZeit(std::string_view wert, const TLexZeitformat& format) {
    const bool datum = format.HatDatum(), zeit = format.HatZeit();
    const TUrteil keinDatum{TWertArt::Text, TWertFehler::KeinDatum};
    const TUrteil keineZeit{TWertArt::Text, TWertFehler::KeineZeit};
    // Not the format's digits: no date and no time, whatever the parts would
    // say. Decided before the parts are set up, as most such values are.
    if (wert.size() != format.Laenge || !NurZiffern(wert)) return datum ? keinDatum : keineZeit;
    const std::array<std::string_view, 6> teile = Teile(wert, format);
    auto teil = [&](TZeitTeil t) { return teile[static_cast<std::size_t>(t)]; };
    auto zahl = [&](TZeitTeil t, int ohne) { return teil(t).empty() ? ohne : Ziffern(teil(t)); };
    if (datum) {
        // Two-digit years count from 2000, so that 29.02.00 is a valid date;
        // without a year, 29.02. is one too.
        const std::string_view jahr = teil(TZeitTeil::Jahr);
        const int j = jahr.size() == 2 ? 2000 + Ziffern(jahr) : zahl(TZeitTeil::Jahr, 2000);
        const int monat = zahl(TZeitTeil::Monat, 1);
        const bool gut = teil(TZeitTeil::Tag).empty()
                             ? monat >= 1 && monat <= 12
                             : GueltigesDatum(j, monat, zahl(TZeitTeil::Tag, 1));
        if (!gut) return keinDatum;
    }
    if (zeit && (zahl(TZeitTeil::Stunde, 0) >= 24 || zahl(TZeitTeil::Minute, 0) >= 60 ||
                 zahl(TZeitTeil::Sekunde, 0) >= 60))
        return keineZeit;
    return {datum && zeit ? TWertArt::DatumZeit : datum ? TWertArt::Datum : TWertArt::Zeit};
}

// A valid date or time (wert, trimmed) in the reader's order whatever the
// file's; by German custom 05.11.2013, 05.11.13, 11.2013, 05.11., 20:22:46,
// 20:22, 05.11.2013 20:22, 07 Uhr.
void DatumZeitText(std::string_view wert, const TLexZeitformat& format, const TAnzeigeSitte& sitte,
                   std::string& text) {
    const std::array<std::string_view, 6> teile = Teile(wert, format);
    auto teil = [&](TZeitTeil t) { return teile[static_cast<std::size_t>(t)]; };
    text.clear();
    const TZeitTeil jmt[] = {TZeitTeil::Jahr, TZeitTeil::Monat, TZeitTeil::Tag};
    const TZeitTeil mtj[] = {TZeitTeil::Monat, TZeitTeil::Tag, TZeitTeil::Jahr};
    const TZeitTeil tmj[] = {TZeitTeil::Tag, TZeitTeil::Monat, TZeitTeil::Jahr};
    const TZeitTeil* folge = sitte.Folge == TDatumFolge::JahrMonatTag   ? jmt
                             : sitte.Folge == TDatumFolge::MonatTagJahr ? mtj
                                                                        : tmj;
    bool letzterIstJahr = false;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string_view t = teil(folge[i]);
        if (t.empty()) continue;
        if (!text.empty()) text += sitte.DatumTrenner;
        text.append(t);
        letzterIstJahr = folge[i] == TZeitTeil::Jahr;
    }
    // A day and month without a year: "05.11." as German writes the ordinals.
    if (!text.empty() && !letzterIstJahr && sitte.DatumTrenner == '.' &&
        sitte.Folge == TDatumFolge::TagMonatJahr)
        text += '.';
    if (!format.HatZeit()) return;
    if (format.HatDatum()) text += ' ';
    const std::size_t anfang = text.size();
    for (const TZeitTeil t : {TZeitTeil::Stunde, TZeitTeil::Minute, TZeitTeil::Sekunde}) {
        if (teil(t).empty()) continue;
        if (text.size() > anfang) text += ':';
        text.append(teil(t));
    }
    // An hour alone would read as a number.
    if (teil(TZeitTeil::Minute).empty()) {
        text.insert(anfang, sitte.StundeVor);
        text.append(sitte.StundeNach);
    }
}

std::string_view FehlerText(const TUrteil& u) {
    switch (u.Grund) {
        case TWertFehler::Keiner:
            break;
        case TWertFehler::KeineZahl:
            return kKeineZahl;
        case TWertFehler::KeinDatum:
            return kKeinDatum;
        case TWertFehler::KeineZeit:
            return kKeineZeit;
        case TWertFehler::CodeUnbekannt:
            return kUnbekannterCode;
        case TWertFehler::AusserhalbBereich:
            return u.UnterMinimum ? kUnterMinimum : kUeberMaximum;
    }
    return {};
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

// The digits of a number without its sign and leading zeros ("0" for zero),
// and whether it is negative; wert passed IstZahl.
std::string_view Betrag(std::string_view wert, bool& negativ) {
    negativ = wert.front() == '-';
    if (wert.front() == '+' || negativ) wert.remove_prefix(1);
    while (wert.size() > 1 && wert.front() == '0') wert.remove_prefix(1);
    if (wert == "0") negativ = false;
    return wert;
}

// The code of a numeric item's set that is the same number as wert (it passed
// IstZahl): "06" is the code "6", and "6" the code "06". Asked only where the
// set has not the value as written.
TCodeverzeichnis::const_iterator GleicheZahl(const TCodeverzeichnis& codes, std::string_view wert) {
    bool negativ = false;
    const std::string_view betrag = Betrag(wert, negativ);
    if (!negativ) {
        const auto it = codes.find(betrag);
        if (it != codes.end()) return it;
    }
    for (auto it = codes.begin(); it != codes.end(); ++it) {
        const std::string_view code = Getrimmt(it->first);
        if (!IstZahl(code)) continue;
        bool minus = false;
        if (Betrag(code, minus) == betrag && minus == negativ) return it;
    }
    return codes.end();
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
                         TAufbereitungsForm form, std::string& text, TZeichensatz datei) {
    return TWertRegel(feld, item).Aufbereiten(roh, form, text, datei);
}

TWertRegel::TWertRegel(const TAnzeigeObj& feld, const TLexItem* item)
    : item_(item), nachkomma_(feld.Nachkomma) {
    if (!item) return;
    if (!item->Zeitformat.Leer()) zeitformat_ = &item->Zeitformat;
    // Without its code set the dictionary cannot tell a good code from a
    // bad one, nor say what it means: the type decides.
    if (item->HatCodes) codes_ = item->Codes;
    const std::string_view typ = TrimText(item->Typ);
    typ_ = typ == "N" || typ == "n" ? TTyp::Zahl : typ.empty() ? TTyp::Ohne : TTyp::Anderer;
    grenzen_ = item->MinimumWert || item->MaximumWert;
}

bool TWertRegel::KannAblehnen() const {
    if (zeitformat_ || codes_ || typ_ == TTyp::Zahl) return true;
    return item_ && typ_ == TTyp::Ohne && nachkomma_ > 0 && grenzen_;
}

TAufbereitet TWertRegel::Aufbereiten(std::string_view roh, TAufbereitungsForm form,
                                     std::string& text, TZeichensatz datei) const {
    // The verdict is the rule; what follows only writes the text.
    const TUrteil u = Urteil(roh);
    TAufbereitet a{u.Art, u.Grund, FehlerText(u), {}};
    if (u.Art == TWertArt::Unbekannt) a.Hinweis = kDemAbsenderUnbekannt;
    if (form == TAufbereitungsForm::Urteil) return a;
    const std::string_view wert = Getrimmt(roh);
    switch (u.Art) {
        case TWertArt::Leer:
        case TWertArt::Unbekannt:
            text.clear();
            break;
        case TWertArt::Datum:
        case TWertArt::Zeit:
        case TWertArt::DatumZeit:
            if (form == TAufbereitungsForm::Json) {
                text.assign(wert);
            } else {
                DatumZeitText(wert, *zeitformat_, Sitte(form), text);
            }
            break;
        case TWertArt::Code:
            if (u.Code && form != TAufbereitungsForm::Json) {
                text.assign(wert).append(Gedankenstrich(datei));
                Anhaengen(text, u.Code->Bedeutung, item_->Zeichensatz, datei);
            } else {
                text.assign(wert);
            }
            break;
        case TWertArt::Zahl:
            Zahl(wert, nachkomma_, Sitte(form).Komma, text);
            break;
        case TWertArt::Text:
            // The blanks that only pad the field go, as a reader sees it.
            text.assign(wert);
            break;
    }
    return a;
}

TUrteil TWertRegel::Urteil(std::string_view roh) const {
    const std::string_view wert = Getrimmt(roh);
    if (WertFehlt(wert)) return {TWertArt::Leer};
    if (WertUnbekannt(wert)) return {TWertArt::Unbekannt};
    if (zeitformat_) return DatumZeit(wert, *zeitformat_);
    bool code = false;  // a code of the set without a meaning
    if (codes_) {
        auto it = codes_->find(wert);
        // Codes of a numeric item are numbers: "06" is the code "6".
        if (it == codes_->end() && typ_ == TTyp::Zahl && IstZahl(wert))
            it = GleicheZahl(*codes_, wert);
        if (it == codes_->end()) return {TWertArt::Text, TWertFehler::CodeUnbekannt};
        if (!it->second.Bedeutung.empty())
            return {TWertArt::Code, TWertFehler::Keiner, false, &it->second};
        code = true;
    }
    const TWertArt sonst = code ? TWertArt::Code : TWertArt::Text;
    if (typ_ == TTyp::Zahl) {
        // A code the set lists is good, whatever the type says.
        if (!IstZahl(wert)) return code ? TUrteil{sonst} : TUrteil{sonst, TWertFehler::KeineZahl};
    } else if (typ_ == TTyp::Anderer || nachkomma_ <= 0 || !IstZahl(wert)) {
        // An item the dictionary names but does not define falls to the file's rule.
        return {sonst};
    }
    // A code is no quantity: its set says what is allowed.
    if (item_ && !code && grenzen_) {
        const double z = Zahlwert(wert, nachkomma_);
        if (item_->MinimumWert && z < *item_->MinimumWert)
            return {TWertArt::Zahl, TWertFehler::AusserhalbBereich, true};
        if (item_->MaximumWert && z > *item_->MaximumWert)
            return {TWertArt::Zahl, TWertFehler::AusserhalbBereich, false};
    }
    return {TWertArt::Zahl};
}

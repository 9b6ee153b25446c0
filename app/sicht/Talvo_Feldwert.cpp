/*
 * Puts the raw values of a field and the text a user types for it on one numeric scale, so that
 * the two can be compared. The constructor of TFeldwertRegel settles once, from field and
 * dictionary item, how values are to be read; Lies then judges each raw value by that rule and
 * fills in number and sort key. EingabeZahl reads typed text by the same rule, but in the reader's
 * own notation. Dates count as days since 1970-01-01 with the time as a fraction of a day, on both
 * paths.
 */
#include "Talvo_Feldwert.h"

#include <array>
#include <charconv>
#include <string>

#include "AnzeigeSitte.h"
#include "Talvo_Leser.h"
#include "TextRoutines.h"

namespace {

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

// An optional sign and digits.
bool IstZahl(std::string_view wert) {
    if (!wert.empty() && (wert.front() == '+' || wert.front() == '-')) wert.remove_prefix(1);
    // A sign alone is no number; ZahlLesen relies on at least one digit being there.
    if (wert.empty()) return false;
    for (const char c : wert)
        if (!IstZiffer(c)) return false;
    return true;
}

// wert passed IstZahl: its value with the decimals into w.
void ZahlLesen(std::string_view wert, std::int32_t nachkomma, TFeldwert& w) {
    const bool negativ = wert.front() == '-';
    if (wert.front() == '+' || negativ) wert.remove_prefix(1);
    while (wert.size() > 1 && wert.front() == '0') wert.remove_prefix(1);
    double z = 0;
    std::int64_t s = 0;
    for (const char c : wert) {
        z = z * 10 + (c - '0');
        s = s * 10 + (c - '0');
        // Capping after each digit keeps the next s * 10 + 9 within 64 bits, however long the
        // value is.
        if (s >= 100'000'000'000'000'000) s = 100'000'000'000'000'000;  // no longer read
    }
    // Powers of ten up to 1e22 are exact doubles: the quotient rounds as the
    // value written with its decimal comma would when read.
    static constexpr double kZehner[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // The decimals are implied, not written: "-00125" with two of them gives Zahl -1.25, while
    // Schluessel stays the unscaled -125. The index is held at 22, the table's last entry.
    if (nachkomma > 0) z /= kZehner[nachkomma < 22 ? nachkomma : 22];
    w.Zahl = negativ ? -z : z;
    w.Schluessel = negativ ? -s : s;
    w.Exakt = wert.size() <= 18;
    w.Numerisch = true;
}

// Days from 1970-01-01 to the date (proleptic Gregorian).
std::int64_t Tage(std::int64_t jahr, unsigned monat, unsigned tag) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end. 1970-01-01 becomes year 1969 with era 4, yoe 369, doy 306 and
    // doe 135080; 4 * 146097 + 135080 - 719468 is 0.
    jahr -= monat <= 2 ? 1 : 0;
    // Division truncates towards zero; subtracting 399 first makes it round down for negative
    // years, so yoe stays within 0 to 399.
    const std::int64_t era = (jahr >= 0 ? jahr : jahr - 399) / 400;
    const auto yoe = static_cast<unsigned>(jahr - era * 400);
    const unsigned doy = (153 * (monat > 2 ? monat - 3 : monat + 9) + 2) / 5 + tag - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// A value the rule found a valid date or time in the format: its day and second.
void DatumLesen(std::string_view wert, const TLexZeitformat& format, TFeldwert& w) {
    // Both arrays are indexed by the TZeitTeil value, so the parts may stand in any order in the
    // format.
    std::array<int, 6> teil{};
    std::array<bool, 6> da{};
    for (std::size_t i = 0, p = 0; i < format.Anzahl; ++i) {
        const TLexZeitformat::TTeil& t = format.Teile[i];
        int n = 0;
        for (std::size_t k = 0; k < t.Stellen && p + k < wert.size(); ++k)
            n = n * 10 + (wert[p + k] - '0');
        const auto a = static_cast<std::size_t>(t.Art);
        teil[a] = n;
        da[a] = true;
        // Two-digit years: 70 to 99 are the last century's, the rest this one's.
        if (t.Art == TZeitTeil::Jahr && t.Stellen == 2) teil[a] += n >= 70 ? 1900 : 2000;
        p += t.Stellen;
    }
    // A part the format lacks gets a neutral value: a format without a year counts in 2000, one
    // without a day on the first of the month.
    auto wert_ = [&](TZeitTeil t, int ohne) {
        const auto a = static_cast<std::size_t>(t);
        return da[a] ? teil[a] : ohne;
    };
    std::int64_t tage = 0;
    if (format.HatDatum())
        tage = Tage(wert_(TZeitTeil::Jahr, 2000), static_cast<unsigned>(wert_(TZeitTeil::Monat, 1)),
                    static_cast<unsigned>(wert_(TZeitTeil::Tag, 1)));
    const std::int64_t sekunden = wert_(TZeitTeil::Stunde, 0) * 3600 +
                                  wert_(TZeitTeil::Minute, 0) * 60 + wert_(TZeitTeil::Sekunde, 0);
    // Noon on 2013-11-05 is day 16014: Zahl 16014.5 and Schluessel 16014 * 86400 + 43200 =
    // 1383652800. A format with a time only leaves tage at 0, so Zahl is just the fraction of a
    // day.
    w.Zahl = static_cast<double>(tage) + static_cast<double>(sekunden) / 86400.0;
    w.Schluessel = tage * 86400 + sekunden;
    w.Numerisch = w.Exakt = true;
}

bool IstDatumsTyp(std::string_view typ) {
    typ = TrimText(typ);
    return typ == "D" || typ == "d" || typ == "DT" || typ == "dt";
}

}  // namespace

// Any other length gives an empty format, which the constructor below takes as a sign to leave the
// item as it is.
TLexZeitformat ZeitformatNachLaenge(std::int32_t laenge) {
    switch (laenge) {
        case 6:
            return LexZeitformat("YYMMDD");
        case 8:
            return LexZeitformat("CCYYMMDD");
        case 10:
            return LexZeitformat("YYMMDDhhmm");
        case 12:
            return LexZeitformat("CCYYMMDDhhmm");
        case 14:
            return LexZeitformat("CCYYMMDDhhmmss");
        default:
            return {};
    }
}

TFeldwertRegel::TFeldwertRegel(const TAnzeigeObj& feld, const TLexItem* item, bool datumNachLaenge)
    : nachkomma_(feld.Nachkomma) {
    // A date type without a format is read by length in any case; a field about which the
    // dictionary says nothing (offen) only if the caller asked for it with datumNachLaenge.
    const bool datumsTyp = item && item->Zeitformat.Leer() && IstDatumsTyp(item->Typ);
    const bool offen = !item || (TrimText(item->Typ).empty() && item->Zeitformat.Leer() &&
                                 !(item->HatCodes && item->Codes));
    if (datumsTyp || (datumNachLaenge && offen)) {
        // The rule of values as meant reads a date from an item's format:
        // the field gets an item of its own with the format its length says.
        auto eigenes = std::make_shared<TLexItem>(item ? *item : TLexItem{});
        eigenes->Zeitformat = ZeitformatNachLaenge(feld.Laenge);
        if (!eigenes->Zeitformat.Leer()) {
            eigenes->Typ = {};
            // The member keeps the copied item alive, since regel_ is built from the pointer to
            // it. From here on item means the copy, so the choices below see its new format and
            // empty type.
            eigenes_ = std::move(eigenes);
            item = eigenes_.get();
        }
    }
    regel_ = TWertRegel(feld, item);
    // Without type and format the content decides: Lies takes such a value as a number if it looks
    // like one.
    jedeZahl_ = item == nullptr || (TrimText(item->Typ).empty() && item->Zeitformat.Leer());
    // The order sets the precedence: a time format wins over codes, and codes win over a numeric
    // type or decimal places.
    if (item && !item->Zeitformat.Leer()) {
        zeitformat_ = item->Zeitformat;
        art_ = TFeldwertArt::Datum;
        jedeZahl_ = false;
    } else if (item && item->HatCodes && item->Codes) {
        art_ = TFeldwertArt::Code;
    } else if (item ? TrimText(item->Typ) == "N" || TrimText(item->Typ) == "n" ||
                          (TrimText(item->Typ).empty() && feld.Nachkomma > 0)
                    : feld.Nachkomma > 0) {
        art_ = TFeldwertArt::Zahl;
    }
}

TFeldwert TFeldwertRegel::Lies(std::string_view roh) const {
    TFeldwert w;
    const std::string_view wert = TrimText(roh);
    w.Text = wert;
    // The rule judges the value untrimmed; the parsing below works on the trimmed text.
    const TUrteil u = regel_.Urteil(roh);
    w.Grund = u.Grund;
    switch (u.Art) {
        case TWertArt::Leer:
            // Among the values judged empty, those that begin with '?' are kept apart as Fehlend.
            w.Art =
                !wert.empty() && wert.front() == '?' ? TFeldwertArt::Fehlend : TFeldwertArt::Leer;
            break;
        case TWertArt::Unbekannt:
            w.Art = TFeldwertArt::Unbekannt;
            break;
        case TWertArt::Datum:
        case TWertArt::Zeit:
        case TWertArt::DatumZeit:
            w.Art = TFeldwertArt::Datum;
            DatumLesen(wert, zeitformat_, w);
            break;
        case TWertArt::Code:
            w.Art = TFeldwertArt::Code;
            w.Eintrag = u.Code;
            // Codes that are numbers order as numbers: "2" before "10".
            if (IstZahl(wert)) ZahlLesen(wert, 0, w);
            break;
        case TWertArt::Zahl:
            w.Art = TFeldwertArt::Zahl;
            ZahlLesen(wert, nachkomma_, w);
            break;
        case TWertArt::Text:
            w.Art = TFeldwertArt::Text;
            // A value the rule found fault with stays text even if it is all digits. Otherwise
            // "0012" in a field without item and decimals becomes the number 12.
            if (jedeZahl_ && u.Grund == TWertFehler::Keiner && IstZahl(wert)) {
                w.Art = TFeldwertArt::Zahl;
                ZahlLesen(wert, nachkomma_, w);
            }
            break;
    }
    return w;
}

namespace {

// Digits from p on as a number; false where there are none or more than n.
bool Zahlteil(std::string_view s, std::size_t& p, std::size_t n, int& wert) {
    // Reading stops after n digits; a further digit stays at p as the rest of the text for the
    // caller to deal with.
    const std::size_t anfang = p;
    wert = 0;
    while (p < s.size() && IstZiffer(s[p]) && p - anfang < n) wert = wert * 10 + (s[p++] - '0');
    return p > anfang;
}

// Moves p only on a match, so a caller can try an optional character and go on from the same
// place.
bool Zeichen(std::string_view s, std::size_t& p, char c) {
    if (p >= s.size() || s[p] != c) return false;
    ++p;
    return true;
}

// "hh:mm" or "hh:mm:ss" from p on, to the text's end: seconds of the day.
std::optional<int> UhrzeitText(std::string_view s, std::size_t p) {
    int h = 0, m = 0, sek = 0;
    if (!Zahlteil(s, p, 2, h) || !Zeichen(s, p, ':') || !Zahlteil(s, p, 2, m)) return {};
    // Seconds may be missing, but a second colon must be followed by digits.
    if (Zeichen(s, p, ':') && !Zahlteil(s, p, 2, sek)) return {};
    // Hour 24 is let through, so "24:00" gives 86400, the start of the next day.
    if (p != s.size() || h > 24 || m > 59 || sek > 59) return {};
    return h * 3600 + m * 60 + sek;
}

bool Gueltig(int jahr, int monat, int tag) {
    static constexpr int kTage[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked first because it indexes the table. February stands there with 29 days;
    // the last line takes the 29th back outside leap years, as in 1900 but not in 2000.
    if (monat < 1 || monat > 12 || tag < 1 || tag > kTage[monat - 1]) return false;
    const bool schaltjahr = jahr % 4 == 0 && (jahr % 100 != 0 || jahr % 400 == 0);
    return monat != 2 || tag <= 28 || schaltjahr;
}

}  // namespace

// Gives the typed text on the scale of TFeldwert::Zahl, or nothing if it cannot be read. Decimals
// are taken as typed: "12,5" matches a stored "125" with one decimal place. With bis the value is
// an upper limit, so a date without a time means the end of that day.
std::optional<double> EingabeZahl(const TFeldwertRegel& regel, std::string_view text, bool bis) {
    text = TrimText(text);
    if (text.empty()) return {};
    const TAnzeigeSitte& sitte = AnzeigeSitte();
    if (regel.Art() != TFeldwertArt::Datum) {
        std::string zahl;
        // A decimal point where the reader writes one: "1,234.5" in English.
        const bool punkt = sitte.Komma == '.';
        // With a decimal comma, dots separate thousands only if a comma is there too: "1.234,5"
        // becomes 1234.5, but "1.234" alone is read as 1.234.
        const bool komma = !punkt && text.find(',') != std::string_view::npos;
        for (const char c : text) {
            if (punkt && c == ',') {
                continue;
            } else if (c == ',') {
                zahl += '.';
            } else if (c == '.' && komma) {
                continue;  // the dots of thousands
            } else if (c != ' ' && c != '+') {
                zahl += c;
            }
        }
        double z = 0;
        const auto [ende, fehler] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), z);
        // from_chars stops at the first character it cannot use, so the end is compared to refuse
        // text such as "12abc".
        if (fehler != std::errc() || ende != zahl.data() + zahl.size()) return {};
        return z;
    }
    const TLexZeitformat& format = regel.Zeitformat();
    if (!format.HatDatum()) {
        const std::optional<int> sek = UhrzeitText(text, 0);
        if (!sek) return {};
        // "06:00" gives 0.25; bis makes no difference for a format without a date.
        return *sek / 86400.0;
    }
    int jahr = 0, monat = 0, tag = 0;
    std::size_t p = 0;
    // The compact form YYYYMMDD, alone or with a time after a space, is tried before the forms
    // with separators.
    if (text.size() >= 8 && IstZahl(text.substr(0, 8)) && (text.size() == 8 || text[8] == ' ')) {
        jahr =
            (text[0] - '0') * 1000 + (text[1] - '0') * 100 + (text[2] - '0') * 10 + text[3] - '0';
        monat = (text[4] - '0') * 10 + text[5] - '0';
        tag = (text[6] - '0') * 10 + text[7] - '0';
        p = 8;
    } else if (text.find('-') != std::string_view::npos) {
        if (!Zahlteil(text, p, 4, jahr) || !Zeichen(text, p, '-') || !Zahlteil(text, p, 2, monat) ||
            !Zeichen(text, p, '-') || !Zahlteil(text, p, 2, tag))
            return {};
    } else {
        // Day and month in the reader's order and with their separator
        // ("05.11.2013", in English "11/05/2013"), the year last.
        const bool monatZuerst = sitte.Folge == TDatumFolge::MonatTagJahr;
        // A reader whose order puts the year first still gets day, month and year here, separated
        // by dots; the form with hyphens is handled above.
        const char trenner = sitte.Folge == TDatumFolge::JahrMonatTag ? '.' : sitte.DatumTrenner;
        // The references let one parse serve both orders: the first number lands in monat or tag
        // as the reader writes it.
        int& erstes = monatZuerst ? monat : tag;
        int& zweites = monatZuerst ? tag : monat;
        if (!Zahlteil(text, p, 2, erstes) || !Zeichen(text, p, trenner) ||
            !Zahlteil(text, p, 2, zweites) || !Zeichen(text, p, trenner))
            return {};
        // Remembers where the year starts, so that its digits can be counted: "13" becomes 2013
        // and "85" becomes 1985, while "2013" stays.
        const std::size_t j = p;
        if (!Zahlteil(text, p, 4, jahr)) return {};
        // Two-digit years as the field's values read them.
        if (p - j == 2) jahr += jahr >= 70 ? 1900 : 2000;
    }
    // Tage does not check its arguments; 31 April would silently become 1 May.
    if (!Gueltig(jahr, monat, tag)) return {};
    // The last second of the day serves as the upper limit; a time typed after the date replaces
    // it, with bis or without.
    int sekunden = bis ? 86399 : 0;
    if (p < text.size()) {
        while (p < text.size() && text[p] == ' ') ++p;
        const std::optional<int> sek = UhrzeitText(text, p);
        if (!sek) return {};
        sekunden = *sek;
    }
    return static_cast<double>(
               Tage(jahr, static_cast<unsigned>(monat), static_cast<unsigned>(tag))) +
           sekunden / 86400.0;
}

#include "AnzeigeSitte.h"

#include <QLocale>
#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>

#include "Uebersetzt.h"

namespace {

const TAnzeigeSitte kDeutsch{};

std::atomic<const TAnzeigeSitte*>& Aktiv() {
    static std::atomic<const TAnzeigeSitte*> aktiv{&kDeutsch};
    return aktiv;
}

// Every convention set up once stays, so that a reference handed out before
// a change never dangles; there are as many as the user switched languages.
const TAnzeigeSitte* Behalten(TAnzeigeSitte sitte) {
    static std::mutex schloss;
    static std::deque<TAnzeigeSitte> alle;
    const std::lock_guard<std::mutex> halten(schloss);
    for (const TAnzeigeSitte& s : alle)
        if (s.Komma == sitte.Komma && s.Tausender == sitte.Tausender &&
            s.DatumTrenner == sitte.DatumTrenner && s.Folge == sitte.Folge &&
            s.StundeVor == sitte.StundeVor && s.StundeNach == sitte.StundeNach)
            return &s;
    return &alle.emplace_back(std::move(sitte));
}

// One byte for a separator; where the locale's is none (a non-breaking
// space, an Arabic comma) the German one stays.
char Ascii(const QString& text, char sonst) {
    return text.size() == 1 && text[0].unicode() > 0x20 && text[0].unicode() < 0x7F
               ? static_cast<char>(text[0].unicode())
               : sonst;
}

}  // namespace

const TAnzeigeSitte& AnzeigeSitte() { return *Aktiv().load(std::memory_order_acquire); }

void AnzeigeSitteSetzen(const QLocale& locale) {
    TAnzeigeSitte sitte;
    sitte.Komma = Ascii(locale.decimalPoint(), ',');
    sitte.Tausender = Ascii(locale.groupSeparator(), sitte.Komma == ',' ? '.' : ',');
    if (sitte.Tausender == sitte.Komma) sitte.Tausender = sitte.Komma == ',' ? '.' : ',';
    // The short date says the order and the separator: "dd.MM.yy", "M/d/yy",
    // "yyyy-MM-dd".
    const QString kurz = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype tag = kurz.indexOf(u'd'), monat = kurz.indexOf(u'M'), jahr = kurz.indexOf(u'y');
    if (tag >= 0 && monat >= 0 && jahr >= 0) {
        sitte.Folge = jahr < monat  ? TDatumFolge::JahrMonatTag
                      : monat < tag ? TDatumFolge::MonatTagJahr
                                    : TDatumFolge::TagMonatJahr;
        const qsizetype erstes = std::min({tag, monat, jahr});
        qsizetype i = erstes;
        while (i < kurz.size() && kurz[i].isLetter()) ++i;
        if (i < kurz.size()) sitte.DatumTrenner = Ascii(kurz.mid(i, 1), '.');
    }
    //: An hour shown alone, that it does not read as a number: "07 Uhr".
    const QString stunde = Tr("Aufbereitung", "%1 Uhr");
    const qsizetype platz = stunde.indexOf(QLatin1String("%1"));
    if (platz >= 0) {
        sitte.StundeVor = stunde.left(platz).toStdString();
        sitte.StundeNach = stunde.mid(platz + 2).toStdString();
    }
    QLocale::setDefault(locale);
    Aktiv().store(Behalten(std::move(sitte)), std::memory_order_release);
}

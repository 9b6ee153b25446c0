/*
 * Turns finished field statistics into bars and turns a chosen bar back into rows. Each chart
 * function walks a part of the statistics and gives every bar a label, a value and a
 * TStatistikAuswahl that describes the same rows as the bar. WaehleZeilen later takes such a
 * selection, reads the view row by row and keeps what Passt accepts. The two directions have to
 * agree on bounds and character set, or a click would show other rows than the bar counted.
 */
#include "Talvo_StatistikDiagramm.h"

#include <cmath>

#include "AnzeigeSitte.h"
#include "TArbeit.h"
#include "Talvo_Leser.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Sicht.h"
#include "Talvo_StatistikAusgabe.h"
#include "Talvo_ZeilenLeser.h"
#include "Uebersetzt.h"

namespace {

// Rows between two progress calls: with 10000 rows WaehleZeilen asks at row 4096 and at 8192, and
// not at row 0.
constexpr std::size_t kFortschrittAlle = 4096;

QString Dekodiert(std::string_view bytes, TZeichensatz zeichensatz) {
    return Dekodiere(bytes, zeichensatz);
}

}  // namespace

// Decides by the kind of the value first, then by its content. The three kinds without a value
// match OhneWert alone, so an empty Wert does not catch blank fields.
bool TStatistikAuswahl::Passt(const TFeldwert& w) const {
    switch (Art) {
        case TArt::OhneWert:
            return w.Art == TFeldwertArt::Leer || w.Art == TFeldwertArt::Fehlend ||
                   w.Art == TFeldwertArt::Unbekannt;
        case TArt::Wert:
            // Compares bytes without any conversion, so Wert has to be in the file's character set
            // already.
            return w.Art != TFeldwertArt::Leer && w.Art != TFeldwertArt::Fehlend &&
                   w.Art != TFeldwertArt::Unbekannt && w.Text == Wert;
        case TArt::Bereich:
            if (w.Art != TFeldwertArt::Zahl && w.Art != TFeldwertArt::Datum) return false;
            // With Von 10, Bis 20 and BisMit false, 10 belongs to the bar and 20 to the next one;
            // with BisMit true, 20 belongs here.
            return w.Zahl >= Von && (BisMit ? w.Zahl <= Bis : w.Zahl < Bis);
    }
    return false;
}

QString LageAnzeige(TStatistikArt art, double x) {
    const TAnzeigeSitte& sitte = AnzeigeSitte();
    if (art == TStatistikArt::Datum) {
        // "2024-03-01" or "2024-03-01 06:30" in the reader's order: 01.03.2024.
        const std::string iso = DatumText(x);
        const std::string jahr = iso.substr(0, 4), monat = iso.substr(5, 2), tag = iso.substr(8, 2);
        const std::string t(1, sitte.DatumTrenner);
        const std::string datum =
            sitte.Folge == TDatumFolge::JahrMonatTag   ? jahr + t + monat + t + tag
            : sitte.Folge == TDatumFolge::MonatTagJahr ? monat + t + tag + t + jahr
                                                       : tag + t + monat + t + jahr;
        // What follows the ten characters of the date is the time with its leading blank; it is
        // kept as it is.
        return QString::fromLatin1(datum + (iso.size() > 10 ? iso.substr(10) : std::string()));
    }
    // ZahlText is asked for the point form here, and the point is then replaced by the reader's
    // own decimal sign.
    std::string text = ZahlText(x);
    for (char& c : text)
        if (c == '.') c = sitte.Komma;
    return QString::fromStdString(text);
}

// Label and selection come from the same class bounds. Classes 1 to 5 and 6 to 10 count as whole,
// since 6 is 5 + 1, so both include their end. With 0 to 2.5 and 2.5 to 5, the value 2.5 falls
// into the second class alone, and 5 is still in because that class is the last.
TDiagrammDaten HistogrammDiagramm(const TEntitaetsSicht& sicht, const TFeldStatistik& feld) {
    TDiagrammDaten d;
    d.Titel = Tr("Statistik", "Verteilung von ") + sicht.SpaltenName(feld.Feld);
    d.Achse = Tr("Statistik", "Anzahl");
    if (feld.LageGenau == false) d.Titel += Tr("Statistik", " (aus einer Stichprobe)");
    const auto& klassen = feld.Histogramm;
    for (std::size_t i = 0; i < klassen.size(); ++i) {
        const THistogrammKlasse& k = klassen[i];
        TBalken b;
        // Whole values end their class at Bis inclusive; others before the
        // next class starts, the last one at the maximum.
        const bool ganz = k.Von == std::floor(k.Von) && k.Bis == std::floor(k.Bis) &&
                          (i + 1 == klassen.size() || klassen[i + 1].Von == k.Bis + 1);
        // A class of a single value gets one number as its label instead of a range.
        b.Beschriftung = k.Von == k.Bis ? LageAnzeige(feld.Art, k.Von)
                                        : LageAnzeige(feld.Art, k.Von) + QStringLiteral(" – ") +
                                              LageAnzeige(feld.Art, k.Bis);
        b.Wert = static_cast<double>(k.Anzahl);
        b.Auswahl.Art = TStatistikAuswahl::TArt::Bereich;
        b.Auswahl.Feld = feld.Feld;
        b.Auswahl.Von = k.Von;
        b.Auswahl.Bis = k.Bis;
        b.Auswahl.BisMit = ganz || i + 1 == klassen.size();
        d.Balken.push_back(std::move(b));
    }
    return d;
}

TDiagrammDaten HaeufigkeitsDiagramm(const TEntitaetsSicht& sicht, const TFeldStatistik& feld) {
    TDiagrammDaten d;
    d.Achse = Tr("Statistik", "Anzahl");
    const TZeichensatz datei = sicht.Regel().zeichensatz;
    auto balken = [&](const QString& text, std::uint64_t anzahl, std::string wert) {
        TBalken b;
        b.Beschriftung = text;
        b.Wert = static_cast<double>(anzahl);
        b.Auswahl.Art = TStatistikAuswahl::TArt::Wert;
        b.Auswahl.Feld = feld.Feld;
        b.Auswahl.Wert = std::move(wert);
        d.Balken.push_back(std::move(b));
    };
    if (feld.HatCodes) {
        d.Titel = Tr("Statistik", "Codes von ") + sicht.SpaltenName(feld.Feld);
        const TLexItem* item = sicht.Item(feld.Feld);
        // Without a lexicon item the codes are taken as Cp1252.
        const TZeichensatz lex = item ? item->Zeichensatz : TZeichensatz::Cp1252;
        for (const TCodeAnzahl& c : feld.Codes) {
            // The code as the file writes it: in the file's character set.
            std::string code;
            Umkodieren(code, c.Code, lex, datei);
            // The label is decoded from the lexicon's bytes, while the selection gets the recoded
            // ones, because Passt compares with bytes of the file.
            balken(Dekodiert(c.Code, lex) + QStringLiteral(" – ") + Dekodiert(c.Bedeutung, lex),
                   c.Anzahl, code);
        }
        return d;
    }
    d.Titel = Tr("Statistik", "Häufigste Werte von ") + sicht.SpaltenName(feld.Feld);
    if (!feld.HaeufigkeitGenau) d.Titel += Tr("Statistik", " (geschätzt)");
    // These values already are bytes of the file, so they go into the selection unchanged.
    for (const TWertAnzahl& w : feld.Haeufigste) balken(Dekodiert(w.Wert, datei), w.Anzahl, w.Wert);
    return d;
}

TDiagrammDaten FehlendDiagramm(const TEntitaetsSicht& sicht, const TEntitaetsStatistik& st) {
    TDiagrammDaten d;
    d.Titel = Tr("Statistik", "Anteil fehlender Werte je Feld von ") + sicht.EntitaetsName();
    d.Achse = Tr("Statistik", "Anteil ohne Wert (\"?\", \"|\" oder leer)");
    d.Anteil = true;
    for (const TFeldStatistik& f : st.Felder) {
        TBalken b;
        b.Beschriftung = QString::fromStdString(sicht.Felder()[f.Feld].Nummer);
        b.Wert = f.AnteilFehlend();
        b.Auswahl.Art = TStatistikAuswahl::TArt::OhneWert;
        b.Auswahl.Feld = f.Feld;
        d.Balken.push_back(std::move(b));
    }
    return d;
}

TAuswahlErgebnis WaehleZeilen(const TEntitaetsSicht& sicht, const TStatistikAuswahl& auswahl,
                              TArbeit* arbeit) {
    TAuswahlErgebnis ergebnis;
    if (!sicht.HatEntitaet() || auswahl.Feld >= sicht.Felder().size()) return ergebnis;
    // The result holds 32-bit value lines. All rows are counted here, not just those in the view,
    // since a short view may still point to a high line.
    if (sicht.AlleZeilen() > UINT32_MAX) {
        ergebnis.zuGross = true;
        return ergebnis;
    }
    const TAnzeigeObj& feld = sicht.Felder()[auswahl.Feld];
    const TFeldwertRegel regel(feld, sicht.Item(auswahl.Feld));
    const std::size_t n = sicht.Zeilen();
    for (std::size_t r = 0; r < n; ++r) {
        if (r % kFortschrittAlle == 0 && r > 0 && arbeit && !arbeit->Weiter(r, n)) {
            // A stopped or failed run gives back no rows, so a partial list cannot pass for the
            // whole selection.
            ergebnis.abgebrochen = true;
            ergebnis.zeilen.clear();
            return ergebnis;
        }
        const TWertzeile z = sicht.Zeile(r);
        if (z.Empty()) {
            // An empty row may be a blank line or a failed read. The reader's state tells them
            // apart: if it is still readable, the row is judged like the others.
            const TZeilenLeser* leser = sicht.Leser();
            if (!leser || !leser->Lesbar()) {
                ergebnis.lesefehler = true;
                ergebnis.zeilen.clear();
                return ergebnis;
            }
        }
        // r counts within the view; Wertzeile turns it into the value line that the result
        // promises.
        if (auswahl.Passt(regel.Lies(FeldBytes(z, feld))))
            ergebnis.zeilen.push_back(static_cast<std::uint32_t>(sicht.Wertzeile(r)));
    }
    return ergebnis;
}

#include "Talvo_LexikonPruefung.h"

#include <algorithm>
#include <charconv>
#include <span>

#include "Talvo_Aufbereitung.h"
#include "Talvo_Lexikon.h"
#include "Talvo_LexikonWahl.h"
#include "TextRoutines.h"

namespace {

constexpr std::uint64_t kKopf = 990001;
constexpr std::uint64_t kVersionItem = 900009;

bool SechsZiffern(std::string_view text) {
    if (text.size() != 6) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The rule a value breaks, by Aufbereiten's reason.
constexpr std::array<TRegel, 6> kRegelVonGrund = {
    TRegel::L08,  // Keiner: not asked for
    TRegel::L08,  // KeineZahl
    TRegel::L10,  // KeinDatum
    TRegel::L10,  // KeineZeit
    TRegel::L11,  // CodeUnbekannt
    TRegel::L09,  // AusserhalbBereich
};

// The dictionary defines the item (190003), not only its name.
bool Definiert(const TLexItem& item) { return !item.Typ.empty() || item.Laenge > 0; }

void SetzeNummer(TKurzText<6>& ziel, std::uint64_t nummer) {
    char text[24];
    const auto [ende, fehler] = std::to_chars(text, text + sizeof text, nummer);
    (void)fehler;  // 24 characters hold any 64-bit number
    // Items are six digits; fewer are written with zeros as the file has them.
    const auto n = static_cast<std::size_t>(ende - text);
    char sechs[6] = {'0', '0', '0', '0', '0', '0'};
    if (n <= 6) {
        std::copy(text, ende, sechs + 6 - n);
        ziel.Setze(std::string_view(sechs, 6));
    } else {
        ziel.Setze(std::string_view(text, n));
    }
}

void SetzeZahl(TKurzText<24>& ziel, std::uint64_t nummer) {
    char text[24];
    const auto [ende, fehler] = std::to_chars(text, text + sizeof text, nummer);
    (void)fehler;
    ziel.Setze(std::string_view(text, static_cast<std::size_t>(ende - text)));
}

char PflichtZeichen(const TLexZuordnung& z) {
    return z.Art == TMitgliedschaft::Schluessel ? 'K' : 'P';
}

}  // namespace

TLexikonPruefung::TLexikonPruefung(const TLexikon& lexikon) : lexikon_(lexikon) {}

void TRegelZaehler::ZaehleFehler(TBefundZiel& ziel, std::int64_t e) {
    if (fehler_) ziel.FehlerBei(fehlerEntitaet_, fehler_);
    fehler_ = 0;
    fehlerEntitaet_ = e;
}

void TRegelZaehler::Zaehle(TBefundZiel& ziel) {
    ZaehleFehler(ziel, -1);
    for (std::size_t r = 0; r < kRegelAnzahl; ++r)
        if (gezaehlt_[r]) ziel.Zaehle(static_cast<TRegel>(r), gezaehlt_[r]);
    gezaehlt_ = {};
    voll_ = {};
}

void TLexikonPruefung::Definition(const TPruefDefinition& d, TBefundZiel& ziel) {
    zaehler_.Zaehle(ziel);
    auto neueRegeln = std::make_shared<TLexZeilenRegeln>();
    TLexZeilenRegeln& zr = *neueRegeln;
    zr.Felder = d.Felder;
    zr.Items.resize(d.Felder.size());
    for (std::size_t i = 0; i < d.Felder.size(); ++i) zr.Items[i].Setze(d.Felder[i].Nummer);
    zr.Ort.Entitaet = d.Index;
    zr.Ort.DefinitionOffset = static_cast<std::int64_t>(d.Offset);
    zr.Ort.Nummer.Setze(d.Nummer);
    zr.felder_.assign(d.Felder.size(), TLexZeilenRegeln::TFeld{});
    regeln_ = neueRegeln;
    inKopf_ = false;
    if (!SechsZiffern(d.Nummer)) return;  // S04 says so; no number to look up
    auto neu = [&](TRegel regel, std::uint64_t spalte, std::uint64_t breite) {
        TBefund b;
        b.Regel = regel;
        b.Zeile = d.ZeilenNr;
        b.Spalte = spalte;
        b.Breite = breite;
        b.Offset = d.Offset;
        b.Entitaet = d.Index;
        b.DefinitionOffset = static_cast<std::int64_t>(d.Offset);
        b.Nummer.Setze(d.Nummer);
        return b;
    };
    const std::uint64_t entitaet = LexNummer(d.Nummer).value_or(0);
    const std::span<const TLexMitglied> mitglieder = lexikon_.Mitglieder(d.Nummer);
    const bool bekannt = lexikon_.Entitaet(d.Nummer) || !mitglieder.empty();

    bool versionFeld = false;
    const bool ersterKopf = entitaet == kKopf && !kopf_;
    if (entitaet == kKopf) kopf_ = true;
    // A dictionary that does not describe the header has nothing to say of
    // its entity and items; its version is looked at all the same.
    const bool regeln = bekannt || entitaet != kKopf;
    if (!bekannt && regeln) Melde(ziel, neu(TRegel::L01, 3, 6));

    for (std::size_t i = 0; i < d.Felder.size(); ++i) {
        const TAnzeigeObj& feld = d.Felder[i];
        TLexZeilenRegeln::TFeld& f = zr.felder_[i];
        // A group that is not all digits, or of length 0, has its S rule.
        if (!SechsZiffern(feld.Nummer) || feld.Laenge <= 0) continue;
        const std::uint64_t spalte = 9 + 11 * static_cast<std::uint64_t>(i);
        if (ersterKopf && !versionFeld && LexNummer(feld.Nummer) == kVersionItem) {
            versionFeld_ = i;
            versionFeld = true;
        }
        if (!regeln) continue;
        auto feldBefund = [&](TRegel regel, std::uint64_t s, std::uint64_t breite) {
            TBefund b = neu(regel, s, breite);
            b.Feld = static_cast<std::int64_t>(i);
            b.Item.Setze(feld.Nummer);
            return b;
        };
        f.item = lexikon_.Item(feld.Nummer);
        const TLexZuordnung* zuordnung = lexikon_.Zuordnung(d.Nummer, feld.Nummer);
        if (!f.item) {
            // A member the dictionary lists but never describes is its own gap,
            // said once, not a fault of every file that has the item.
            if (!zuordnung) {
                Melde(ziel, feldBefund(TRegel::L02, spalte, 8));
            } else if (unbeschrieben_.insert({entitaet, LexNummer(feld.Nummer).value_or(0)})
                           .second) {
                Melde(ziel, feldBefund(TRegel::L15, spalte, 8));
            }
            continue;
        }
        // Only a dictionary that lists the entity's items can say one is not among them.
        if (!zuordnung && !mitglieder.empty()) Melde(ziel, feldBefund(TRegel::L03, spalte, 8));
        if (zuordnung && zuordnung->Pflicht()) f.zuordnung = zuordnung;
        if (Definiert(*f.item)) {
            if (f.item->Laenge > 0 && feld.Laenge != f.item->Laenge) {
                TBefund b = feldBefund(TRegel::L04, spalte + 8, 2);
                b.Ist = static_cast<std::uint64_t>(feld.Laenge);
                b.Soll = static_cast<std::uint64_t>(f.item->Laenge);
                Melde(ziel, b);
            }
            if (feld.Nachkomma != f.item->Nachkomma && f.item->Nachkomma >= 0 &&
                feld.Nachkomma >= 0) {
                TBefund b = feldBefund(TRegel::L05, spalte + 10, 1);
                b.Ist = static_cast<std::uint64_t>(feld.Nachkomma);
                b.Soll = static_cast<std::uint64_t>(f.item->Nachkomma);
                Melde(ziel, b);
            }
        }
        f.regel = TWertRegel(feld, f.item);
        f.werte = f.regel.KannAblehnen();
    }

    if (regeln) {
        // The definition's items sorted, so that a large entity costs no
        // product of its members and fields.
        nummern_.clear();
        for (const TAnzeigeObj& feld : d.Felder)
            if (SechsZiffern(feld.Nummer)) nummern_.push_back(LexNummer(feld.Nummer).value_or(0));
        std::sort(nummern_.begin(), nummern_.end());
        for (const TLexMitglied& m : mitglieder) {
            if (!m.Zuordnung->Pflicht() ||
                std::binary_search(nummern_.begin(), nummern_.end(), m.Item))
                continue;
            TBefund b = neu(TRegel::L06, 0, 1);
            SetzeNummer(b.Item, m.Item);
            b.Erwartet.Setze(m.Zuordnung->Text);
            b.Zeichen = PflichtZeichen(*m.Zuordnung);
            Melde(ziel, b);
        }
        // A membership the dictionary writes in a word of its own is read as
        // optional; said once per entity, as it is the dictionary's matter.
        if (erklaert_.insert(entitaet).second) {
            for (const TLexMitglied& m : mitglieder) {
                if (m.Zuordnung->Art != TMitgliedschaft::Unbekannt || m.Zuordnung->Text.empty())
                    continue;
                TBefund b = neu(TRegel::L14, 0, 1);
                SetzeNummer(b.Item, m.Item);
                b.Erwartet.Setze(m.Zuordnung->Text);
                Melde(ziel, b);
            }
        }
    }

    for (std::size_t i = 0; i < zr.felder_.size(); ++i) {
        const TAnzeigeObj& feld = d.Felder[i];
        // Fields a rule looks at have a length (see above).
        if ((!zr.felder_[i].werte && !zr.felder_[i].zuordnung) || feld.Position < 1) continue;
        const auto von = static_cast<std::size_t>(feld.Position - 1);
        const auto laenge = static_cast<std::size_t>(feld.Laenge);
        zr.pruefFelder_.push_back({von, laenge, i});
        zr.Bedarf = std::max(zr.Bedarf, von + laenge);
    }

    if (ersterKopf) {
        kopfBefund_ = neu(TRegel::L13, 0, 1);
        kopfBefund_.Zeichen = 'F';
        inKopf_ = versionFeld;
        // Without the item the header names no version; with it, its first
        // value line does, or Ende says it has none.
        if (!versionFeld) {
            versionGelesen_ = true;
            Melde(ziel, kopfBefund_);
        }
    }
}

// The hot path: most values either pass or break a rule that is past its
// cap. A value's place and its findings are made only where a finding is
// wanted, out of line.
void TLexZeilenRegeln::Pruefe(const TPruefZeile& zeile, TRegelZaehler& zaehler,
                              TBefundZiel& ziel) const {
    const std::size_t laenge = zeile.Zeile.size();
    const bool inZeichen = zeile.Schnitt.InZeichen();
    for (const TPruefFeld& p : pruefFelder_) {
        // Counted in characters, the line's fields are found by walking it.
        std::string_view wert;
        if (inZeichen) {
            wert = zeile.Schnitt.Teil(static_cast<std::int64_t>(p.von) + 1,
                                      static_cast<std::int64_t>(p.laenge));
        } else {
            if (p.von >= laenge) continue;
            wert = std::string_view(zeile.Zeile.data() + p.von, std::min(p.laenge, laenge - p.von));
        }
        const TFeld& f = felder_[p.index];
        // A field without a rule for its values still tells an empty one.
        const TUrteil a = f.regel.Urteil(wert);
        if (a.Art == TWertArt::Leer || a.Art == TWertArt::Unbekannt) {
            if (f.zuordnung && zaehler.Will(ziel, TRegel::L07, zeile.Ort.Entitaet))
                OhneWert(zeile.WertVon(p.index), f, a.Art, ziel);
            continue;
        }
        if (a.Gueltig()) continue;
        const TRegel regel = kRegelVonGrund[static_cast<std::size_t>(a.Grund)];
        if (zaehler.Will(ziel, regel, zeile.Ort.Entitaet))
            Abgelehnt(zeile.WertVon(p.index), f, regel, a, ziel);
    }
}

void TLexikonPruefung::Folge(const TPruefZeile& zeile, TBefundZiel& ziel) {
    if (inKopf_ && !versionGelesen_ && versionFeld_ < zeile.Felder.size() &&
        zeile.Felder[versionFeld_].Position >= 1 && zeile.Hat(versionFeld_))
        Version(zeile.WertVon(versionFeld_), ziel);
}

void TLexikonPruefung::Wertzeile(const TPruefZeile& zeile, TBefundZiel& ziel) {
    Folge(zeile, ziel);
    if (regeln_) regeln_->Pruefe(zeile, zaehler_, ziel);
}

void TLexikonPruefung::Version(const TPruefWert& w, TBefundZiel& ziel) {
    versionGelesen_ = true;
    // By the rule that chooses a dictionary for the file (TLexikonWahl).
    dateiVersion_ = VersionAusWert(w.Wert);
    TBefund b = w.Befund(TRegel::L13);
    if (dateiVersion_.empty()) {
        b.Zeichen = 'F';
        Melde(ziel, b);
        return;
    }
    if (dateiVersion_ == lexikon_.Version()) return;
    b.Zeichen = 'A';
    b.Wert.Setze(dateiVersion_);
    b.Erwartet.Setze(lexikon_.Version());
    Melde(ziel, b);
}

void TLexZeilenRegeln::OhneWert(const TPruefWert& w, const TFeld& f, TWertArt art,
                                TBefundZiel& ziel) {
    TBefund b = w.Befund(TRegel::L07);
    b.Wert.Setze(w.Wert);
    b.Erwartet.Setze(f.zuordnung->Text);
    b.Zeichen = PflichtZeichen(*f.zuordnung);
    b.Ist = art == TWertArt::Unbekannt;
    ziel.Befund(b);
}

void TLexZeilenRegeln::Abgelehnt(const TPruefWert& w, const TFeld& f, TRegel regel,
                                 const TUrteil& a, TBefundZiel& ziel) {
    TBefund b = w.Befund(regel);
    b.Wert.Setze(w.Wert);
    if (regel == TRegel::L09) {
        // Aufbereiten names the limit in its text; the check names the
        // dictionary's own spelling of it.
        const bool unten = a.UnterMinimum;
        b.Zeichen = unten ? '<' : '>';
        b.Erwartet.Setze(unten ? f.item->Minimum : f.item->Maximum);
        b.Ist = static_cast<std::uint64_t>(std::max(w.Feld.Nachkomma, 0));
    } else if (regel == TRegel::L10) {
        b.Zeichen = a.Grund == TWertFehler::KeineZeit ? 'Z' : 'D';
        b.Erwartet.Setze(f.item->Format);
    } else if (regel == TRegel::L11 && f.item->Codeverzeichnis) {
        SetzeZahl(b.Erwartet, *f.item->Codeverzeichnis);
    }
    ziel.Befund(b);
}

void TLexikonPruefung::Ende(TBefundZiel& ziel) {
    zaehler_.Zaehle(ziel);
    if (!kopf_) {
        TBefund b;
        b.Regel = TRegel::L12;
        Melde(ziel, b);
    } else if (!versionGelesen_) {
        Melde(ziel, kopfBefund_);
    }
}

#include "Talvo_Mitschrift.h"

#include "Talvo_Aufbereitung.h"
#include "Talvo_Modell.h"

namespace {

// The rule of the pass: the set given, or Windows-1252 until the file says
// more; rows that would differ in UTF-8 are not kept before it is decided.
TEntitaetsSicht SichtDesDurchgangs(const TEntitaetsSicht& vorlage, bool gegeben) {
    TEntitaetsSicht sicht = vorlage;
    if (!gegeben) sicht.SetZeichensatz(TZeichensatz::Cp1252);
    return sicht;
}

}  // namespace

TMitschrift::TMitschrift(std::ostream& out, const TEntitaetsSicht& vorlage, bool zeichensatzGegeben,
                         const TMitschriftForm& form)
    : p_(out),
      sicht_(SichtDesDurchgangs(vorlage, zeichensatzGegeben)),
      form_(form),
      csvRegel_(sicht_.Regel()),
      entschieden_(zeichensatzGegeben) {
    csvRegel_.ziel = CsvZiel(form.trenner);
    teil_.sicht = &sicht_;
}

template <class F>
bool TMitschrift::Versuche(F schreibe) {
    if (entschieden_) {
        schreibe();
        return true;
    }
    const std::uint64_t marke = p_.Halte();
    schreibe();
    if (p_.NurAsciiSeit(marke)) {
        p_.Freigeben();
        return true;
    }
    p_.Zuruecknehmen(marke);
    return false;
}

void TMitschrift::Stoppe(std::size_t zeile, bool ohneKopf) {
    gestoppt_ = true;
    schreibt_ = false;
    stoppEntitaet_ = entitaet_;
    stoppZeile_ = zeile;
    ohneKopf_ = ohneKopf;
}

void TMitschrift::Entitaet(std::string_view /*nummer*/) {
    ++entitaet_;
    zeilen_ = 0;
    schreibt_ = false;
}

void TMitschrift::FelderEnde(std::int64_t /*next*/) {
    // From where the pass stopped on, everything is read back.
    if (gestoppt_) return;
    if (form_.format == TMitschriftForm::Format::Csv) {
        if (entitaet_ != form_.entitaet) return;
        // The model's sink came first: the entity is there with its fields.
        sicht_.Zeige(entitaet_);
        schreibt_ = true;
        p_ << kBom;
        if (!Versuche([this] { SchreibeCsvKopf(p_, teil_, form_.trenner); })) Stoppe(0, true);
        return;
    }
    sicht_.Zeige(entitaet_);
    objekte_.emplace(sicht_, form_.jsonLines, sicht_.Regel().zeichensatz);
    schreibt_ = true;
}

void TMitschrift::Wertzeile(std::string_view zeile, std::uint64_t /*offset*/,
                            std::uint64_t zeilenNr) {
    const std::size_t i = zeilen_++;
    if (!schreibt_) return;
    const bool gut = form_.format == TMitschriftForm::Format::Csv
                         ? Versuche([&] {
                               SchreibeCsvZeile(p_, zeile, teil_, csvRegel_, form_.trenner, value_);
                           })
                         : Versuche([&] { objekte_->Schreibe(p_, zeile, zeilenNr); });
    if (!gut) {
        Stoppe(i, false);
        return;
    }
    p_.Zeile();
}

bool TMitschrift::Rest(const TEntitaetsSicht& vorlage) {
    bool gut = true;
    if (gestoppt_) {
        TEntitaetsSicht sicht = vorlage;
        if (form_.format == TMitschriftForm::Format::Csv) {
            sicht.Zeige(stoppEntitaet_);
            TExportAusschnitt teil;
            teil.sicht = &sicht;
            teil.bereich.ersteZeile = stoppZeile_;
            if (ohneKopf_) SchreibeCsvKopf(p_, teil, form_.trenner);
            gut = SchreibeCsvZeilen(p_, teil, form_.trenner);
        } else {
            const std::size_t n = sicht.Modell().Anzahl();
            for (std::size_t e = stoppEntitaet_; e < n && gut; ++e) {
                sicht.Zeige(e);
                gut = SchreibeJsonLinesEntitaet(p_, sicht, form_.jsonLines, nullptr, 0, 0,
                                                e == stoppEntitaet_ ? stoppZeile_ : 0);
            }
        }
    }
    p_.Flush();
    return gut;
}

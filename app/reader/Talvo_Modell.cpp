#include "Talvo_Modell.h"

#include <algorithm>
#include <cstring>

#include "TFileSource.h"
#include "Talvo_ZeilenLeser.h"

TAdisModell::TAdisModell() = default;
TAdisModell::~TAdisModell() = default;

TLeseErgebnis TAdisModell::Lies(const std::string& pfad, TFileLayer& dateien,
                                const TLeseOptionen& optionen) {
    lfEndetZeile_ = optionen.lfEndetZeile;
    return LiesAdis(pfad, *this, dateien, optionen);
}

void TAdisModell::Datei(const std::shared_ptr<const TFileSource>& datei) {
    leser_ = std::make_unique<TZeilenLeser>(datei);
    leser_->SetLfEndetZeile(lfEndetZeile_);
}

void TAdisModell::Entitaet(std::string_view nummer) {
    TEntitaet e;
    e.Nummer = nummer;
    e.ErstesFeld = felder_.size();
    e.ErsteZeile = werte_.Count();
    entitaeten_.push_back(std::move(e));
}

void TAdisModell::Feld(const TAnzeigeObj& feld) {
    felder_.push_back(feld);
    ++entitaeten_.back().Felder;
}

void TAdisModell::FelderEnde(std::int64_t next) { entitaeten_.back().Next = next; }

void TAdisModell::Wertzeile(std::string_view, std::uint64_t offset, std::uint64_t zeilenNr) {
    werte_.Add(offset, zeilenNr);
    ++entitaeten_.back().Zeilen;
}

std::string_view TAdisModell::Zeile(const TEntitaet& e, std::size_t i) {
    if (!leser_ || e.Next <= 0) return {};
    return leser_->Zeile(werte_.Offset(e.ErsteZeile + i), static_cast<std::size_t>(e.Next));
}

std::uint64_t TAdisModell::DateiZeile(const TEntitaet& e, std::size_t i) {
    if (!leser_) return 0;
    const std::size_t index = e.ErsteZeile + i;
    auto [erste, nummer] = werte_.GruppenAnfang(index);
    // Line ends between the group's first line and this one, counted by the
    // reader's rules: CR, CR LF as one, LF where LF ends lines.
    std::uint64_t pos = werte_.Offset(erste);
    const std::uint64_t ziel = werte_.Offset(index);
    bool nachCr = false;
    while (pos < ziel) {
        const std::string_view stueck = leser_->Bereich(
            pos,
            static_cast<std::size_t>(std::min<std::uint64_t>(ziel - pos, TZeilenLeser::kWindow)));
        if (stueck.empty()) return 0;
        for (const char c : stueck) {
            if (c == '\r') {
                ++nummer;
            } else if (c == '\n' && lfEndetZeile_ && !nachCr) {
                ++nummer;
            }
            nachCr = c == '\r';
        }
        pos += stueck.size();
    }
    return nummer;
}

/*
 * Fills the model from the file and answers questions about it, even while the reading goes on.
 * LiesAdis drives a TZiel, which appends entities, fields, offsets of value lines and comment
 * positions, then passes the events on to the Mitleser. Veroeffentliche copies the counts into
 * stand_ under its mutex at each block and at the end, and lookups go by these counts. Text is not
 * kept: Zeile, Kommentare and DateiZeile go back to the file through a TZeilenLeser at the stored
 * offsets. Oeffne has to come before Lies, as it creates the source that is read.
 */
#include "Talvo_Modell.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "TFileSource.h"
#include "TZeilenZaehler.h"
#include "Talvo_Wertzeile.h"
#include "Talvo_ZeilenLeser.h"

// Fills the model as the reader goes, and hands everything on to the
// model's Mitleser.
class TAdisModell::TZiel final : public TLeserZiel {
  public:
    explicit TZiel(TAdisModell& m) : m_(m), mit_(m.mitleser_) {}

    void Datei(const std::shared_ptr<const TFileSource>& datei) override {
        if (mit_) mit_->Datei(datei);
    }
    void Definitionszeile(std::uint64_t offset, std::uint64_t zeilenNr) override {
        // Kept until Entitaet takes it and sets it back to 0, so an entity without a reported
        // definition line gets 0.
        definitionZeile_ = zeilenNr;
        if (mit_) mit_->Definitionszeile(offset, zeilenNr);
    }
    void Entitaet(std::string_view nummer) override {
        // Has to run before the new entity is appended, since it closes whichever entity is last
        // in the list.
        SchliesseLetzte();
        TEntitaet e;
        e.Nummer = nummer;
        e.DefinitionZeile = std::exchange(definitionZeile_, 0);
        // The count before the increment: 0 for the first definition of a number, 1 for the
        // second.
        e.Wiederholung = definitionen_[e.Nummer]++;
        e.ErsteZeile = m_.werte_.Count();
        m_.entitaeten_.Anhaengen(std::move(e));
        felder_.clear();
        if (mit_) mit_->Entitaet(nummer);
    }
    void Feld(const TAnzeigeObj& feld) override {
        // Collected here first, because their count is known only at FelderEnde and they must lie
        // in one piece.
        felder_.push_back(feld);
        if (mit_) mit_->Feld(feld);
    }
    void FelderEnde(std::int64_t next) override {
        // Needs an Entitaet call before it: in an empty list the index would wrap around.
        TEntitaet& e = m_.entitaeten_[m_.entitaeten_.Anzahl() - 1];
        e.Next = next;
        e.Felder = felder_.size();
        e.FeldDaten = Ablegen();
        if (mit_) mit_->FelderEnde(next);
    }
    void Wertzeile(std::string_view zeile, std::uint64_t offset, std::uint64_t zeilenNr) override {
        m_.werte_.Add(offset, zeilenNr);
        if (mit_) mit_->Wertzeile(zeile, offset, zeilenNr);
    }
    void Kommentar(std::uint64_t offset) override {
        // A comment before the first value line has no line to belong to and is not stored.
        if (m_.werte_.Count() > 0) {
            const std::lock_guard lock(m_.kommentarMutex_);
            m_.kommentare_.emplace_back(m_.werte_.Count() - 1, offset);
        }
        if (mit_) mit_->Kommentar(offset);
    }
    void Block(TZeichensatz bisher) override {
        // Published before the Mitleser hears of the block, so the counts it finds there already
        // include it.
        m_.Veroeffentliche(false, bisher);
        if (mit_) mit_->Block(bisher);
    }
    void KeinUtf8() override {
        if (mit_) mit_->KeinUtf8();
    }
    // Lines are read back when they are shown; a Mitleser may want them now.
    [[nodiscard]] bool BrauchtText() const override { return mit_ && mit_->BrauchtText(); }

    // The last entity's lines are all there.
    void SchliesseLetzte() {
        const std::size_t n = m_.entitaeten_.Anzahl();
        if (n == 0) return;
        TEntitaet& e = m_.entitaeten_[n - 1];
        // With ErsteZeile 500 and 620 lines in the list, the entity gets 120.
        e.Zeilen = m_.werte_.Count() - e.ErsteZeile;
    }

  private:
    // The fields of the entity just defined, in one piece that never moves.
    const TAnzeigeObj* Ablegen() {
        const std::size_t n = felder_.size();
        if (n == 0) return nullptr;
        // A block too short for all n fields is left with its rest unused: 10 fields with room for
        // 4 start a new block of 4096. An entity with 5000 fields gets a block of exactly 5000.
        if (n > m_.feldFrei_) {
            constexpr std::size_t kBlock = 4096;
            const std::size_t groesse = std::max(kBlock, n);
            m_.feldBloecke_.push_back(std::make_unique<TAnzeigeObj[]>(groesse));
            m_.feldFrei_ = groesse;
            bloeckGroesse_ = groesse;
        }
        // The free room is at the block's end: with 4096 places and 4000 free, the fields go to
        // place 96.
        TAnzeigeObj* platz = m_.feldBloecke_.back().get() + (bloeckGroesse_ - m_.feldFrei_);
        std::move(felder_.begin(), felder_.end(), platz);
        m_.feldFrei_ -= n;
        return platz;
    }

    TAdisModell& m_;
    // Taken when the reading starts; a later SetMitleser does not reach a reading already under
    // way.
    TLeserZiel* const mit_;
    std::vector<TAnzeigeObj> felder_;
    std::size_t bloeckGroesse_ = 0;
    std::uint64_t definitionZeile_ = 0;
    // Definitions so far by entity number, to tell a repeated one.
    std::unordered_map<std::string, std::uint32_t> definitionen_;
};

// Defined here because the header only declares TZeilenLeser, and destroying the unique_ptr to it
// needs the full type.
TAdisModell::TAdisModell() = default;
TAdisModell::~TAdisModell() = default;

void TAdisModell::Oeffne(const std::string& pfad, TFileLayer& dateien, bool lfEndetZeile,
                         bool ohneKopf) {
    quelle_ = std::make_shared<TFileSource>(pfad, dateien);
    lfEndetZeile_ = lfEndetZeile;
    ohneKopf_ = ohneKopf;
    // Comes last, as NeuerLeser needs quelle_ and copies lfEndetZeile_ into the reader.
    leser_ = NeuerLeser();
}

TLeseErgebnis TAdisModell::Lies(const std::string& pfad, TFileLayer& dateien,
                                const TLeseOptionen& optionen) {
    Oeffne(pfad, dateien, optionen.lfEndetZeile, optionen.ohneKopf);
    stoppBeiLfOhneCr_ = optionen.stoppBeiLfOhneCr;
    return Lies(optionen.arbeit);
}

TLeseErgebnis TAdisModell::Lies(TArbeit* arbeit) {
    TLeseOptionen optionen;
    optionen.lfEndetZeile = lfEndetZeile_;
    optionen.ohneKopf = ohneKopf_;
    optionen.stoppBeiLfOhneCr = stoppBeiLfOhneCr_;
    optionen.arbeit = arbeit;
    TZiel ziel(*this);
    TLeseErgebnis ergebnis;
    try {
        ergebnis = LiesAdis(quelle_, ziel, optionen);
    } catch (...) {
        // What was read before the failure stays usable: the last entity gets its line count, and
        // the state is published as finished. The character set is the last published one, since
        // ergebnis was not assigned.
        ziel.SchliesseLetzte();
        Veroeffentliche(true, Stand().zeichensatz);
        throw;
    }
    ziel.SchliesseLetzte();
    Veroeffentliche(true, ergebnis.zeichensatz);
    return ergebnis;
}

void TAdisModell::Veroeffentliche(bool fertig, TZeichensatz zeichensatz) {
    const std::lock_guard lock(standMutex_);
    stand_.entitaeten = entitaeten_.Anzahl();
    stand_.zeilen = werte_.Count();
    stand_.fertig = fertig;
    stand_.zeichensatz = zeichensatz;
}

TAdisModell::TStand TAdisModell::Stand() const {
    const std::lock_guard lock(standMutex_);
    return stand_;
}

std::size_t TAdisModell::Zeilen(std::size_t e) const {
    const TStand s = Stand();
    const TEntitaet& ent = Entitaet(e);
    // The last published entity may still be growing, so its Zeilen field is not read until the
    // end. With 3 entities published, 0 and 1 use their field, while 2 counts from its ErsteZeile
    // to the published line count.
    if (s.fertig || e + 1 < s.entitaeten) return ent.Zeilen;
    return s.zeilen - ent.ErsteZeile;
}

std::optional<std::size_t> TAdisModell::WertzeileBei(std::size_t e, std::uint64_t offset) const {
    const std::size_t erste = Entitaet(e).ErsteZeile;
    const std::size_t i = werte_.Finde(offset, erste, erste + Zeilen(e));
    if (i == SIZE_MAX) return std::nullopt;
    return i - erste;
}

std::int64_t TAdisModell::EntitaetBei(std::uint64_t offset) const {
    const TStand s = Stand();
    const std::size_t i = werte_.Finde(offset, 0, s.zeilen);
    if (i == SIZE_MAX) return -1;
    // The last entity whose lines begin at or before line i: entities without
    // lines before it share its first line and come first.
    std::size_t von = 0, bis = s.entitaeten;
    while (von < bis) {
        const std::size_t mitte = von + (bis - von) / 2;
        if (Entitaet(mitte).ErsteZeile <= i) {
            von = mitte + 1;
        } else {
            bis = mitte;
        }
    }
    return von == 0 ? -1 : static_cast<std::int64_t>(von - 1);
}

std::vector<std::string> TAdisModell::Kommentare(TZeilenLeser& leser, const TEntitaet& e,
                                                 std::size_t i) const {
    std::vector<std::string> texte;
    std::uint64_t pos = 0;
    {
        // The reading thread may be adding entries and so moving the vector. The lock ends before
        // the file is read.
        const std::lock_guard lock(kommentarMutex_);
        const std::size_t index = e.ErsteZeile + i;
        // Offset 0 sorts before any real entry of this line, so the search lands on its first one.
        const auto it = std::lower_bound(kommentare_.begin(), kommentare_.end(),
                                         std::pair<std::size_t, std::uint64_t>(index, 0));
        if (it == kommentare_.end() || it->first != index) return texte;
        pos = it->second;
    }
    const std::string_view enden =
        lfEndetZeile_ ? std::string_view("\r\n\x1A", 3) : std::string_view("\r\x1A", 2);
    while (texte.size() < kMaxKommentare) {
        // The 4 extra bytes are "CF" and a CR LF, so a comment of full length still shows its line
        // end.
        const std::string_view b = leser.Bereich(pos, kKommentarLaenge + 4);
        if (b.substr(0, 2) != "CF") break;
        const std::size_t ende = b.find_first_of(enden);
        // Starting with "CF", ende is at least 2. If no end was found, the minimum is 1002 and
        // 1000 bytes of text remain; the loop then stops, as the next line's start is unknown.
        texte.emplace_back(b.substr(2, std::min(ende, kKommentarLaenge + 2) - 2));
        // The next line, where this one ends in what was read.
        if (ende == std::string_view::npos || b[ende] == '\x1A') break;
        pos += ende + 1;
        if (b[ende] == '\r' && ende + 1 < b.size() && b[ende + 1] == '\n') ++pos;
    }
    return texte;
}

std::unique_ptr<TZeilenLeser> TAdisModell::NeuerLeser() const {
    if (!quelle_) return nullptr;
    auto leser = std::make_unique<TZeilenLeser>(quelle_);
    leser->SetLfEndetZeile(lfEndetZeile_);
    leser->SetWachsenIstAenderung(wachsenIstAenderung_);
    return leser;
}

void TAdisModell::SetWachsenIstAenderung(bool value) {
    wachsenIstAenderung_ = value;
    if (leser_) leser_->SetWachsenIstAenderung(value);
}

std::string_view TAdisModell::Zeile(TZeilenLeser& leser, const TEntitaet& e, std::size_t i) const {
    // An entity that keeps no characters has empty lines, so nothing is read from the file.
    if (e.Next <= 0) return {};
    return leser.Zeile(werte_.Offset(e.ErsteZeile + i), ZeilenBedarf(e.Next));
}

std::string_view TAdisModell::Zeile(const TEntitaet& e, std::size_t i) {
    return leser_ ? Zeile(*leser_, e, i) : std::string_view();
}

std::uint64_t TAdisModell::DateiZeile(const TEntitaet& e, std::size_t i) {
    return leser_ ? DateiZeile(*leser_, e, i) : 0;
}

std::uint64_t TAdisModell::DateiZeile(TZeilenLeser& leser, const TEntitaet& e,
                                      std::size_t i) const {
    const std::size_t index = e.ErsteZeile + i;
    auto [erste, nummer] = werte_.GruppenAnfang(index);
    return ZaehleZeilenEnden(leser, werte_.Offset(erste), werte_.Offset(index), nummer) ? nummer
                                                                                        : 0;
}

std::uint64_t TAdisModell::DateiZeileNach(TZeilenLeser& leser, const TEntitaet& e, std::size_t i,
                                          std::uint64_t vorige) const {
    const std::size_t index = e.ErsteZeile + i;
    // A vorige of 0 means the line before could not be counted, so this one starts afresh from its
    // group.
    if (i == 0 || vorige == 0) return DateiZeile(leser, e, i);
    return ZaehleZeilenEnden(leser, werte_.Offset(index - 1), werte_.Offset(index), vorige) ? vorige
                                                                                            : 0;
}

bool TAdisModell::ZaehleZeilenEnden(TZeilenLeser& leser, std::uint64_t pos, std::uint64_t ziel,
                                    std::uint64_t& nummer) const {
    // Line ends between the two offsets, counted by the reader's rules (CR,
    // CR LF and CR CR LF as one, an LF where a line starts, LF where LF ends
    // lines). Both offsets start lines, so no line end is cut in two.
    TZeilenZaehler zaehler(lfEndetZeile_);
    while (pos < ziel) {
        const std::string_view stueck = leser.Bereich(
            pos,
            static_cast<std::size_t>(std::min<std::uint64_t>(ziel - pos, TZeilenLeser::kWindow)));
        // Without this an unreadable stretch would loop forever, as pos would stay where it is.
        // nummer is still unchanged then.
        if (stueck.empty()) return false;
        zaehler.Weiter(stueck);
        pos += stueck.size();
    }
    nummer += zaehler.Ende();
    return true;
}

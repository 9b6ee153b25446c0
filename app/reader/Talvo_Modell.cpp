/*
 * Keeps an ADIS file as flat lists of entities, fields and value line offsets, not as text. While
 * Lies runs, the sink appends to the lists, and each entity records where its share begins and how
 * much it has. Shown lines are read back from the file by offset, and line numbers are worked out
 * on demand by counting line ends.
 */
#include "Talvo_Modell.h"

#include <algorithm>
#include <cstring>

#include "TFileSource.h"
#include "Talvo_ZeilenLeser.h"

// Fills the model as the reader goes.
class TAdisModell::TZiel final : public TLeserZiel {
  public:
    explicit TZiel(TAdisModell& m) : m_(m) {}

    void Datei(const std::shared_ptr<const TFileSource>& datei) override {
        m_.leser_ = std::make_unique<TZeilenLeser>(datei);
        m_.leser_->SetLfEndetZeile(m_.lfEndetZeile_);
    }
    void Entitaet(std::string_view nummer) override {
        TEntitaet e;
        e.Nummer = nummer;
        // The current sizes are the indices of what comes next: after 3 fields in all, this
        // entity's first field is number 3.
        e.ErstesFeld = m_.felder_.size();
        e.ErsteZeile = m_.werte_.Count();
        m_.entitaeten_.push_back(std::move(e));
    }
    void Feld(const TAnzeigeObj& feld) override {
        m_.felder_.push_back(feld);
        ++m_.entitaeten_.back().Felder;
    }
    void FelderEnde(std::int64_t next) override { m_.entitaeten_.back().Next = next; }
    void Wertzeile(std::string_view, std::uint64_t offset, std::uint64_t zeilenNr) override {
        m_.werte_.Add(offset, zeilenNr);
        ++m_.entitaeten_.back().Zeilen;
    }
    void Block() override {
        if (m_.beiBlock_) m_.beiBlock_();
    }
    // Lines are read back when they are shown.
    [[nodiscard]] bool BrauchtText() const override { return false; }

  private:
    TAdisModell& m_;
};

TAdisModell::TAdisModell() = default;
TAdisModell::~TAdisModell() = default;

TLeseErgebnis TAdisModell::Lies(const std::string& pfad, TFileLayer& dateien,
                                const TLeseOptionen& optionen) {
    // Must be set before reading starts, as Datei passes it to the line reader; DateiZeile counts
    // by it later.
    lfEndetZeile_ = optionen.lfEndetZeile;
    TZiel ziel(*this);
    return LiesAdis(pfad, ziel, dateien, optionen);
}

std::string_view TAdisModell::Zeile(const TEntitaet& e, std::size_t i) {
    // Nothing can be read before Lies has opened a file, and a length of 0 or less must not reach
    // the unsigned cast. i is not checked and must be below e.Zeilen.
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
    // Lives outside the loop because a CR may end one piece and its LF begin the next; the pair
    // still counts once. With LF ending lines, CR LF LF makes two.
    bool nachCr = false;
    while (pos < ziel) {
        const std::string_view stueck = leser_->Bereich(
            pos,
            static_cast<std::size_t>(std::min<std::uint64_t>(ziel - pos, TZeilenLeser::kWindow)));
        // An empty piece would never move pos on; 0 stands for an unknown line number, as it does
        // without a file.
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

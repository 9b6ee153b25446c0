#include "Talvo_VergleichsSeite.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "TFileSource.h"
#include "Talvo_Aufbereitung.h"
#include "Talvo_Lexikon.h"
#include "Talvo_SchluesselSammlung.h"
#include "TextRoutines.h"

namespace {

// splitmix64's finisher: spreads every bit of x over the whole word.
std::uint64_t Mische(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

// A value's hash, eight bytes a step: values are short and many. Each step is
// a bijection of its eight bytes, so that values of one step never collide.
inline std::uint64_t TextHash(std::string_view text) {
    const char* p = text.data();
    std::size_t n = text.size();
    std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ (n * 0xff51afd7ed558ccdULL);
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0xbf58476d1ce4e5b9ULL;
        h ^= h >> 31;
    }
    // The rest of fewer than eight bytes in at most two loads that may
    // overlap, as a copy byte by byte would stall the multiplication after
    // it: from 4 bytes on its first and last four, below that its first,
    // middle and last byte; either way every byte of it, for its length.
    std::uint64_t w = 0;
    if (n >= 4) {
        std::uint32_t vorn, hinten;
        std::memcpy(&vorn, p, 4);
        std::memcpy(&hinten, p + n - 4, 4);
        w = vorn | (std::uint64_t{hinten} << 32);
    } else if (n > 0) {
        w = static_cast<unsigned char>(p[0]) |
            (std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8) |
            (std::uint64_t{static_cast<unsigned char>(p[n - 1])} << 16);
    }
    h = (h ^ w) * 0x94d049bb133111ebULL;
    return h ^ (h >> 29);
}

// The field of n bytes from column von (from 1) of a line cut by bytes,
// without the blanks that pad it: CopyText and TrimText in one, inline, as
// every field of every row comes here.
inline std::string_view RohWert(std::string_view zeile, std::int64_t von, std::int64_t n) {
    if (von < 1) von = 1;
    const auto groesse = static_cast<std::int64_t>(zeile.size());
    if (n <= 0 || von > groesse) return {};
    const char* a = zeile.data() + (von - 1);
    const char* e = a + std::min(n, groesse - von + 1);
    while (a < e && static_cast<unsigned char>(*a) <= 0x20) ++a;
    while (e > a && static_cast<unsigned char>(e[-1]) <= 0x20) --e;
    return {a, static_cast<std::size_t>(e - a)};
}

}  // namespace

const TVergleichsFeld* TVergleichsDefinition::Feld(std::uint64_t item) const {
    for (const TVergleichsFeld& f : Felder)
        if (f.Item == item) return &f;
    return nullptr;
}

std::string_view VergleichsWert(const TWertzeile& zeile, const TVergleichsFeld& feld,
                                const TWertSicht& sicht, std::string& text) {
    const std::string_view roh = FeldBytes(zeile, feld.Feld);
    if (!sicht.aufbereitet) return TrimText(roh);
    const TAufbereitet a =
        Aufbereiten(roh, feld.Feld, feld.Lex, TAufbereitungsForm::Anzeige, text, sicht.zeichensatz);
    // A key's numbers name rather than count: they stay as written, as in the grid.
    if (feld.Schluessel && a.Art == TWertArt::Zahl) return TrimText(roh);
    return TrimText(text);
}

// The reader's sink: makes definitions and reduces value lines.
class TVergleichsSeite::TZiel final : public TLeserZiel {
  public:
    explicit TZiel(TVergleichsSeite& seite) : seite_(seite) {
        sicht_ = seite.optionen_.sicht;
        if (seite.optionen_.zeichensatz) {
            sicht_.zeichensatz = *seite.optionen_.zeichensatz;
            fest_ = true;
        } else {
            // Cut as UTF-8 until a byte says otherwise; a line cut otherwise
            // than at the end is read again when it seems to differ.
            sicht_.zeichensatz = TZeichensatz::Utf8;
        }
    }

    void Entitaet(std::string_view nummer) override {
        Abschliessen();
        def_ = std::make_shared<TVergleichsDefinition>();
        def_->Nummer.assign(nummer);
        def_->Kennung.assign(TrimText(nummer));
        offen_ = true;
    }
    void Feld(const TAnzeigeObj& feld) override {
        if (!def_) return;
        TVergleichsFeld f;
        f.Feld = feld;
        f.Item = LexNummer(FeldKennung(feld)).value_or(0);
        if (const TLexikon* lex = seite_.optionen_.lexikon.get()) {
            f.Lex = lex->Item(feld.Nummer);
            const TLexZuordnung* z = lex->Zuordnung(def_->Nummer, feld.Nummer);
            f.Schluessel = z && z->Art == TMitgliedschaft::Schluessel;
        }
        def_->Felder.push_back(std::move(f));
    }
    void FelderEnde(std::int64_t next) override {
        if (def_) def_->Next = next;
        Abschliessen();
    }
    void Wertzeile(std::string_view zeile, std::uint64_t offset, std::uint64_t zeilenNr) override {
        Abschliessen();
        if (!aktuell_) return;
        const TVergleichsDefinition& d = *aktuell_;
        const TWertzeile w(zeile, d.Next, sicht_.zeichensatz);
        std::uint64_t werte = 0;
        hashes_.resize(d.Felder.size());
        if (!sicht_.aufbereitet && !w.InZeichen()) {
            // Raw values of a line cut by bytes: each field straight from the
            // line's bytes, as FeldBytes and TrimText would cut it.
            const std::string_view b = w.Bytes();
            for (std::size_t i = 0; i < d.Felder.size(); ++i) {
                const TVergleichsFeld& f = d.Felder[i];
                const std::string_view v = RohWert(b, f.Feld.Position, f.Feld.Laenge);
                hashes_[i] = TextHash(v);
                if (!v.empty()) werte += Mische(f.Item * 0x9e3779b97f4a7c15ULL + hashes_[i]);
            }
        } else {
            for (std::size_t i = 0; i < d.Felder.size(); ++i) {
                const TVergleichsFeld& f = d.Felder[i];
                const std::string_view v = VergleichsWert(w, f, sicht_, text_);
                hashes_[i] = TextHash(v);
                if (!v.empty()) werte += Mische(f.Item * 0x9e3779b97f4a7c15ULL + hashes_[i]);
            }
        }
        std::uint64_t schluessel = 0;
        for (const int i : d.SchluesselFeld) {
            const std::uint64_t v = i < 0 ? TextHash({}) : hashes_[static_cast<std::size_t>(i)];
            schluessel = Mische(schluessel + v) + 0x632be59bd9b4e019ULL;
        }
        if (sammlung_) sammlung_->Lege(schluessel);
        paket_.Zeilen.push_back({schluessel, werte, zeilenNr, offset});
        if (paket_.Zeilen.size() >= kPaketZeilen) Weiter();
    }
    void KeinUtf8() override {
        if (!fest_) sicht_.zeichensatz = TZeichensatz::Cp1252;
    }

    void Weiter() {
        if (paket_.Zeilen.empty() && !paket_.Definition) return;
        seite_.Gib(std::move(paket_));
        paket_ = {};
        paket_.Zeilen = seite_.Raum();
    }

    // Per entity whose keys were gathered, those that stand twice.
    std::map<std::string, std::vector<std::uint64_t>> Doppelte() {
        std::map<std::string, std::vector<std::uint64_t>> aus;
        for (auto& [kennung, sammlung] : sammlungen_)
            if (sammlung) aus[kennung] = sammlung->Doppelte();
        sammlungen_.clear();
        sammlung_ = nullptr;
        return aus;
    }

  private:
    // The definition read is complete: it goes with the packet of its lines.
    void Abschliessen() {
        if (!offen_) return;
        offen_ = false;
        Weiter();
        WaehleSchluessel(*def_);
        if (seite_.optionen_.schluesselSammeln) {
            // An entity's first definition says whether its keys are gathered.
            const auto [it, neu] = sammlungen_.try_emplace(def_->Kennung);
            if (neu && !def_->Schluessel.empty())
                it->second = std::make_unique<TSchluesselSammlung>();
            sammlung_ = it->second.get();
        }
        aktuell_ = def_;
        paket_.Definition = std::move(def_);
    }

    void WaehleSchluessel(TVergleichsDefinition& d) const {
        const std::uint64_t ent = LexNummer(d.Kennung).value_or(~0ULL);
        if (const auto* wahl = seite_.optionen_.schluessel) {
            for (const TSchluesselNummern& s : *wahl)
                if (s.Entitaet == ent) d.Schluessel = s.Items;
            // A key the definition lacks a part of would make every row the same key.
            if (std::any_of(d.Schluessel.begin(), d.Schluessel.end(),
                            [&](std::uint64_t item) { return !d.Feld(item); }))
                d.Schluessel.clear();
        }
        if (d.Schluessel.empty()) {
            for (const TVergleichsFeld& f : d.Felder)
                if (f.Schluessel) d.Schluessel.push_back(f.Item);
            d.SchluesselAusLexikon = !d.Schluessel.empty();
        }
        for (const std::uint64_t item : d.Schluessel) {
            const auto it = std::find_if(d.Felder.begin(), d.Felder.end(),
                                         [&](const TVergleichsFeld& f) { return f.Item == item; });
            d.SchluesselFeld.push_back(
                it == d.Felder.end() ? -1 : static_cast<int>(it - d.Felder.begin()));
        }
    }

    TVergleichsSeite& seite_;
    TWertSicht sicht_;
    bool fest_ = false;
    std::shared_ptr<TVergleichsDefinition> def_;
    bool offen_ = false;
    std::shared_ptr<const TVergleichsDefinition> aktuell_;
    TVergleichsPaket paket_;
    std::string text_;
    std::vector<std::uint64_t> hashes_;  // of the line's values, by field
    std::map<std::string, std::unique_ptr<TSchluesselSammlung>> sammlungen_;
    TSchluesselSammlung* sammlung_ = nullptr;  // the current entity's, where gathered
};

TVergleichsSeite::TVergleichsSeite(std::shared_ptr<TFileSource> datei, TSeitenOptionen optionen)
    : datei_(std::move(datei)), optionen_(std::move(optionen)) {}

TVergleichsSeite::~TVergleichsSeite() {
    if (!faden_.joinable()) return;
    arbeit_.Stoppe();
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        schlange_.clear();
    }
    geaendert_.notify_all();
    faden_.join();
}

void TVergleichsSeite::Starte() {
    faden_ = std::thread([this] { Lies(); });
}

void TVergleichsSeite::Lies() {
    TZiel ziel(*this);
    TLeseOptionen lesen = optionen_.lesen;
    lesen.arbeit = &arbeit_;
    try {
        const TLeseErgebnis e = LiesAdis(datei_, ziel, lesen);
        ziel.Weiter();
        std::map<std::string, std::vector<std::uint64_t>> doppelte;
        if (!arbeit_.StoppGewuenscht()) doppelte = ziel.Doppelte();
        const std::lock_guard<std::mutex> lock(mutex_);
        ergebnis_ = e;
        doppelte_ = std::move(doppelte);
    } catch (...) {
        const std::lock_guard<std::mutex> lock(mutex_);
        fehler_ = std::current_exception();
    }
    TVergleichsPaket ende;
    ende.Ende = true;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        schlange_.push_back(std::move(ende));
        fertig_ = true;
    }
    geaendert_.notify_all();
}

void TVergleichsSeite::Gib(TVergleichsPaket paket) {
    std::unique_lock<std::mutex> lock(mutex_);
    geaendert_.wait(lock,
                    [&] { return schlange_.size() < kWarteschlange || arbeit_.StoppGewuenscht(); });
    if (arbeit_.StoppGewuenscht()) return;
    schlange_.push_back(std::move(paket));
    lock.unlock();
    geaendert_.notify_all();
}

void TVergleichsSeite::Zurueck(std::vector<TVergleichsZeile> zeilen) {
    if (zeilen.capacity() < kPaketZeilen) return;
    zeilen.clear();
    const std::lock_guard<std::mutex> lock(mutex_);
    if (frei_.size() < 2) frei_.push_back(std::move(zeilen));
}

std::vector<TVergleichsZeile> TVergleichsSeite::Raum() {
    std::vector<TVergleichsZeile> zeilen;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!frei_.empty()) {
            zeilen = std::move(frei_.back());
            frei_.pop_back();
        }
    }
    zeilen.reserve(kPaketZeilen);
    return zeilen;
}

TVergleichsPaket TVergleichsSeite::Naechstes() {
    std::unique_lock<std::mutex> lock(mutex_);
    geaendert_.wait(lock, [&] { return !schlange_.empty(); });
    TVergleichsPaket p = std::move(schlange_.front());
    if (p.Ende) return p;  // stays for the next call
    schlange_.pop_front();
    lock.unlock();
    geaendert_.notify_all();
    return p;
}

bool TVergleichsSeite::Bereit() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return !schlange_.empty();
}

const TLeseErgebnis& TVergleichsSeite::Ergebnis() const {
    if (fehler_) std::rethrow_exception(fehler_);
    return ergebnis_;
}

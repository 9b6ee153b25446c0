/*
 * Hands the check's lines to the wrapped extension on a second thread. The check's thread fills
 * paket_; full packets go through voll_ to the worker, which replays them in order and gives them
 * back emptied through frei_. mutex_ guards both queues and the two stop flags, and one condition
 * variable serves both directions. The worker starts with the first definition or value line. The
 * check's thread reads privat_ and fehler_ only when no worker runs any more, so they need no
 * lock.
 */
#include "Talvo_PruefungNebenher.h"

#include <algorithm>

#include "TextRoutines.h"

namespace {

// A packet goes to the worker at this size; so many of them exist at most,
// so that a worker that falls behind holds the check up instead of memory.
constexpr std::size_t kPaketBytes = 1 << 20;
constexpr std::size_t kPaketEintraege = 1 << 14;
constexpr std::size_t kPakete = 4;

}  // namespace

TPruefungNebenher::TPruefungNebenher(TPruefErweiterung& innen, std::size_t maxJeRegel)
    : innen_(innen), werte_(innen.BrauchtWerte()), privat_(maxJeRegel) {
    for (std::size_t i = 0; i < kPakete; ++i) {
        auto paket = std::make_unique<TPaket>();
        paket->eintraege = std::make_unique<TEintrag[]>(kPaketEintraege);
        paket->text.reserve(kPaketBytes);
        frei_.push_back(std::move(paket));
    }
}

TPruefungNebenher::~TPruefungNebenher() {
    // A std::thread destroyed while joinable ends the program, so a check that left without Ende
    // or Abgebrochen still joins here; packets still queued are dropped.
    if (faden_.joinable()) Warte(false);
}

void TPruefungNebenher::Starte() {
    std::unique_lock lock(mutex_);
    paket_ = std::move(frei_.front());
    frei_.pop_front();
    lock.unlock();
    faden_ = std::thread([this] { Arbeite(); });
}

void TPruefungNebenher::Abschicken() {
    std::unique_lock lock(mutex_);
    // The full packet must be queued before the wait: when the other three are queued or being
    // worked on, only the worker can free one.
    voll_.push_back(std::move(paket_));
    wechsel_.notify_all();
    wechsel_.wait(lock, [this] { return !frei_.empty(); });
    paket_ = std::move(frei_.front());
    frei_.pop_front();
}

void TPruefungNebenher::Definition(const TPruefDefinition& d, TBefundZiel& /*ziel*/) {
    if (!faden_.joinable()) Starte();
    TEintrag& e = paket_->eintraege[paket_->anzahl++];
    e.von = paket_->text.size();
    e.laenge = d.Zeile.size();
    e.zeilenNr = d.ZeilenNr;
    e.offset = d.Offset;
    // Entries are reused without being reset, so status and zeichensatz may be stale here; Spiele
    // reads them for value lines only.
    e.definition = true;
    paket_->text.append(d.Zeile);
    paket_->definitionen.push_back({d.Index, d.Felder});
    // Positions count from 1: fields at 10 with length 5 and at 20 with length 8 need max(14, 27)
    // = 27 bytes.
    bedarf_ = 0;
    for (const TAnzeigeObj& f : d.Felder)
        if (f.Laenge > 0 && f.Position > 0)
            bedarf_ = std::max(bedarf_, static_cast<std::size_t>(f.Position + f.Laenge - 1));
    if (paket_->anzahl == kPaketEintraege) Abschicken();
}

void TPruefungNebenher::Wertzeile(const TPruefZeile& z, TBefundZiel& /*ziel*/) {
    if (!faden_.joinable()) Starte();
    // The fields are all a value line is looked at for.
    const std::string_view bytes = z.Zeile.substr(0, bedarf_);
    TEintrag& e = paket_->eintraege[paket_->anzahl++];
    e.von = paket_->text.size();
    e.laenge = bytes.size();
    e.zeilenNr = z.Ort.Zeile;
    e.offset = z.Ort.Offset;
    e.status = z.Status;
    e.definition = false;
    e.zeichensatz = z.Zeichensatz;
    paket_->text.append(bytes);
    if (paket_->text.size() >= kPaketBytes || paket_->anzahl == kPaketEintraege) Abschicken();
}

void TPruefungNebenher::Arbeite() {
    for (;;) {
        std::unique_ptr<TPaket> paket;
        {
            std::unique_lock lock(mutex_);
            wechsel_.wait(lock, [this] { return !voll_.empty() || fertig_ || halt_; });
            // fertig_ alone ends the worker only once voll_ is empty; halt_ ends it with packets
            // left.
            if (halt_ || voll_.empty()) return;
            paket = std::move(voll_.front());
            voll_.pop_front();
        }
        try {
            // After an error the packets must keep going round, or the check would wait in
            // Abschicken for ever.
            if (!fehler_) Spiele(*paket);
        } catch (...) {
            // Raised in Ende, on the check's thread; the rest is only taken off.
            fehler_ = std::current_exception();
        }
        paket->Leeren();
        std::lock_guard lock(mutex_);
        frei_.push_back(std::move(paket));
        wechsel_.notify_all();
    }
}

void TPruefungNebenher::Spiele(const TPaket& paket) {
    std::size_t definition = 0;
    for (std::size_t n = 0; n < paket.anzahl; ++n) {
        const TEintrag& e = paket.eintraege[n];
        const std::string_view bytes(paket.text.data() + e.von, e.laenge);
        if (e.definition) {
            const TDefinition& d = paket.definitionen[definition++];
            // Copied, because the packet is emptied after the replay while value lines in later
            // packets still fall under this definition.
            felder_ = d.felder;
            items_.resize(felder_.size());
            for (std::size_t i = 0; i < felder_.size(); ++i) items_[i].Setze(felder_[i].Nummer);
            const std::string_view nummer = CopyText(bytes, 3, 6);
            nummer_.Setze(nummer);
            definitionOffset_ = e.offset;
            entitaet_ = d.index;
            innen_.Definition({bytes, nummer, felder_, d.index, e.zeilenNr, e.offset}, privat_);
            continue;
        }
        // The place as the check makes it for a value line.
        TBefund ort;
        ort.Zeile = e.zeilenNr;
        ort.Offset = e.offset;
        ort.Entitaet = entitaet_;
        ort.DefinitionOffset = static_cast<std::int64_t>(definitionOffset_);
        ort.Nummer = nummer_;
        innen_.Wertzeile({bytes, felder_, items_, e.status, ort, e.zeichensatz}, privat_);
    }
}

void TPruefungNebenher::Warte(bool weiter) {
    {
        std::lock_guard lock(mutex_);
        // Abschicken sends full packets only, so the lines of the last, partly filled one would be
        // lost without this.
        if (weiter && paket_ && paket_->anzahl) voll_.push_back(std::move(paket_));
        fertig_ = true;
        halt_ = !weiter;
        wechsel_.notify_all();
    }
    faden_.join();
}

void TPruefungNebenher::Uebergib(TBefundZiel& ziel) {
    for (const TBefund& b : privat_.Befunde()) Melde(ziel, b);
    for (std::size_t r = 0; r < kRegelAnzahl; ++r) {
        const auto regel = static_cast<TRegel>(r);
        // With a cap of 100 and 250 findings of a rule, 100 go through Melde above and 150 are
        // counted here.
        const std::uint64_t mehr = privat_.Anzahl(regel) - privat_.Befunde(regel).size();
        if (mehr) ziel.Zaehle(regel, mehr);
    }
}

void TPruefungNebenher::Ende(TBefundZiel& ziel) {
    if (faden_.joinable()) Warte(true);
    // Raised before innen_.Ende and Uebergib, so after an error the sink gets none of the
    // findings.
    if (fehler_) std::rethrow_exception(fehler_);
    innen_.Ende(privat_);
    Uebergib(ziel);
}

void TPruefungNebenher::Abgebrochen(TBefundZiel& ziel) {
    if (faden_.joinable()) Warte(false);
    innen_.Abgebrochen(privat_);
    Uebergib(ziel);
}

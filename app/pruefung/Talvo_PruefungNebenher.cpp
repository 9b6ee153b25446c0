/*
 * Value lines are copied into packets, queued in file order, judged without the lock and handed to
 * the sink from the front of the queue. A packet moves from Fuellen through Voll and InArbeit to
 * Fertig, is emptied and then filled again. mutex_ guards the queue, the states of queued packets,
 * halt_ and fehler_; paket_, pakete_ and frei_ are touched by the check's thread alone.
 */
#include "Talvo_PruefungNebenher.h"

#include <algorithm>

namespace {

// A packet is sent at this size; a few of them per thread exist at most, so
// that workers that fall behind get help instead of memory.
constexpr std::size_t kPaketBytes = 1 << 19;
// Short lines reach this limit first: 524288 bytes over 8192 entries is 64 bytes a line.
constexpr std::size_t kPaketEintraege = 1 << 13;
constexpr unsigned kPaketeJeFaden = 3;
// Judging the values of a file that breaks a rule nearly everywhere costs
// about three times reading it: more workers would only wait, each with
// packets of its own.
constexpr unsigned kMaxFaeden = 3;

}  // namespace

TPruefungNebenher::TPaket::TPaket(std::size_t max, const TVoll& voll)
    : eintraege(std::make_unique<TEintrag[]>(kPaketEintraege)), befunde(max, voll) {
    // The line that crosses kPaketBytes is still appended whole; the extra room spares a
    // reallocation for lines up to 4096 bytes.
    text.reserve(kPaketBytes + 4096);
}

// One core, or an unknown number, gives 0 workers: Einsammeln then judges each packet on the
// check's thread. Eight cores give min(3, 7) = 3.
TPruefungNebenher::TPruefungNebenher(TLexikonPruefung& innen, std::size_t maxJeRegel,
                                     unsigned faeden)
    : innen_(innen),
      max_(maxJeRegel),
      faeden_(faeden
                  ? faeden
                  : std::min(kMaxFaeden, std::max(1U, std::thread::hardware_concurrency()) - 1)) {}

TPruefungNebenher::~TPruefungNebenher() { Halte(); }

void TPruefungNebenher::Halte() {
    {
        std::lock_guard lock(mutex_);
        halt_ = true;
        wechsel_.notify_all();
    }
    // Joined without the lock, since a worker needs it to see halt_. The cleared list makes a
    // second call harmless.
    for (std::thread& t : arbeiter_) t.join();
    arbeiter_.clear();
}

void TPruefungNebenher::Definition(const TPruefDefinition& d, TBefundZiel& ziel) {
    innen_.Definition(d, ziel);
}

void TPruefungNebenher::Wertzeile(const TPruefZeile& z, TBefundZiel& ziel) {
    innen_.Folge(z, ziel);
    const std::shared_ptr<const TLexZeilenRegeln>& regeln = innen_.Regeln();
    if (!regeln || regeln->Leer()) return;
    if (!paket_) Nimm(ziel);
    // The shared pointer keeps the rules alive until the packet is handed over. Lines under rules
    // A, A, B, A give the list A, B, A and the indices 0, 0, 1, 2.
    if (paket_->regeln.empty() || paket_->regeln.back() != regeln) paket_->regeln.push_back(regeln);
    // The fields are all a value line is looked at for; counted in
    // characters, their bytes are further on.
    const bool inZeichen = z.Schnitt.InZeichen();
    const std::string_view bytes = inZeichen ? z.Zeile : z.Zeile.substr(0, regeln->Bedarf);
    TEintrag& e = paket_->eintraege[paket_->anzahl++];
    e.von = paket_->text.size();
    e.laenge = bytes.size();
    e.zeilenNr = z.Ort.Zeile;
    e.offset = z.Ort.Offset;
    e.regeln = static_cast<std::uint32_t>(paket_->regeln.size() - 1);
    e.status = z.Status;
    e.zeichensatz = z.Zeichensatz;
    e.inZeichen = inZeichen;
    paket_->text.append(bytes);
    // Sending as soon as a limit is reached leaves room for one more entry at the next call.
    if (paket_->text.size() >= kPaketBytes || paket_->anzahl == kPaketEintraege) Abschicken(ziel);
}

void TPruefungNebenher::Nimm(TBefundZiel& ziel) {
    while (!paket_) {
        // Three workers allow (3 + 1) * 3 = 12 packets; until then nothing is collected. After
        // that the loop repeats, as one pass may free none while the front packet is still being
        // judged.
        if (pakete_.size() < static_cast<std::size_t>(faeden_ + 1) * kPaketeJeFaden) {
            pakete_.push_back(std::make_unique<TPaket>(max_, voll_));
            paket_ = pakete_.back().get();
            break;
        }
        Einsammeln(ziel, frei_.empty());
        if (!frei_.empty()) {
            paket_ = frei_.back();
            frei_.pop_back();
        }
    }
    paket_->zustand = TPaketZustand::Fuellen;
}

void TPruefungNebenher::Abschicken(TBefundZiel& ziel) {
    // Workers start with the first packet, so that a small file needs none.
    if (arbeiter_.empty())
        for (unsigned i = 0; i < faeden_; ++i) arbeiter_.emplace_back([this] { Arbeite(); });
    {
        std::lock_guard lock(mutex_);
        paket_->zustand = TPaketZustand::Voll;
        reihe_.push_back(paket_);
        // One wake-up is enough: the check's thread is here, so only workers can be waiting.
        wechsel_.notify_one();
    }
    paket_ = nullptr;
    Nimm(ziel);
}

TPruefungNebenher::TPaket* TPruefungNebenher::NaechstesVolles() {
    for (TPaket* p : reihe_)
        if (p->zustand == TPaketZustand::Voll) return p;
    return nullptr;
}

void TPruefungNebenher::Einsammeln(TBefundZiel& ziel, bool warten) {
    std::unique_lock lock(mutex_);
    if (warten && !reihe_.empty() && reihe_.front()->zustand != TPaketZustand::Fertig) {
        // The oldest packet not yet begun is judged here rather than waited for.
        if (TPaket* p = NaechstesVolles()) {
            // Set under the lock, so that no worker takes the same packet.
            p->zustand = TPaketZustand::InArbeit;
            lock.unlock();
            Beurteile(*p);
            lock.lock();
            p->zustand = TPaketZustand::Fertig;
        } else {
            wechsel_.wait(lock, [this] {
                // A worker that failed leaves its packet InArbeit for good; without fehler_ this
                // wait might never end.
                return fehler_ || reihe_.front()->zustand == TPaketZustand::Fertig;
            });
        }
    }
    if (fehler_) std::rethrow_exception(fehler_);
    // Stops at the first unfinished packet: with 1 and 3 done and 2 in work, only 1 is handed
    // over.
    while (!reihe_.empty() && reihe_.front()->zustand == TPaketZustand::Fertig) {
        TPaket& p = *reihe_.front();
        reihe_.pop_front();
        lock.unlock();
        for (std::size_t r = 0; r < kRegelAnzahl; ++r) {
            const auto regel = static_cast<TRegel>(r);
            const std::vector<TBefund>& behalten = p.befunde.sammlung.Befunde(regel);
            for (const TBefund& b : behalten) Melde(ziel, b);
            // With 250 counted and 100 kept, the sink gets 100 findings and a count of 150.
            const std::uint64_t mehr = p.befunde.sammlung.Anzahl(regel) - behalten.size();
            if (mehr) ziel.Zaehle(regel, mehr);
            if (!ziel.Nimmt(regel)) voll_[r].store(true, std::memory_order_relaxed);
        }
        const std::vector<std::uint64_t>& fehler = p.befunde.sammlung.GezaehlteFehler();
        for (std::size_t e = 0; e < fehler.size(); ++e)
            if (fehler[e]) ziel.FehlerBei(static_cast<std::int64_t>(e), fehler[e]);
        p.text.clear();
        p.anzahl = 0;
        p.regeln.clear();
        p.befunde.sammlung = TBefundSammlung(max_);
        lock.lock();
        frei_.push_back(&p);
    }
}

void TPruefungNebenher::Arbeite() {
    std::unique_lock lock(mutex_);
    for (;;) {
        TPaket* p = nullptr;
        wechsel_.wait(lock, [&] { return halt_ || (p = NaechstesVolles()) != nullptr; });
        // Must come before p is used: on a halt the predicate skips the search and p stays null.
        if (halt_) return;
        p->zustand = TPaketZustand::InArbeit;
        lock.unlock();
        try {
            Beurteile(*p);
        } catch (...) {
            // Raised on the check's thread at its next hand-over.
            lock.lock();
            if (!fehler_) fehler_ = std::current_exception();
            wechsel_.notify_all();
            return;
        }
        lock.lock();
        p->zustand = TPaketZustand::Fertig;
        // Wakes all, because workers and the check's thread share wechsel_ and a single wake-up
        // could reach the wrong one.
        wechsel_.notify_all();
    }
}

void TPruefungNebenher::Beurteile(TPaket& paket) {
    TRegelZaehler zaehler;
    TBefund ort;
    const TLexZeilenRegeln* regeln = nullptr;
    for (std::size_t n = 0; n < paket.anzahl; ++n) {
        const TEintrag& e = paket.eintraege[n];
        const TLexZeilenRegeln& r = *paket.regeln[e.regeln];
        // The place is copied only when the rules change; line number and offset are set anew for
        // each entry.
        if (&r != regeln) {
            regeln = &r;
            ort = r.Ort;
        }
        ort.Zeile = e.zeilenNr;
        ort.Offset = e.offset;
        const std::string_view bytes(paket.text.data() + e.von, e.laenge);
        r.Pruefe({bytes, r.Felder, r.Items, e.status, ort, e.zeichensatz,
                  TWertzeile(bytes, e.inZeichen)},
                 zaehler, paket.befunde);
    }
    zaehler.Zaehle(paket.befunde);
}

void TPruefungNebenher::Ende(TBefundZiel& ziel) {
    if (paket_ && paket_->anzahl) {
        // No worker is woken for this last packet, as the loop below judges it itself if none has
        // taken it.
        std::lock_guard lock(mutex_);
        paket_->zustand = TPaketZustand::Voll;
        reihe_.push_back(paket_);
        paket_ = nullptr;
    }
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (reihe_.empty()) break;
        }
        Einsammeln(ziel, true);
    }
    // The workers are joined before innen_ finishes, so none still uses its rules.
    Halte();
    innen_.Ende(ziel);
}

void TPruefungNebenher::Abgebrochen(TBefundZiel& ziel) {
    // Packets still queued are dropped without handing over their findings.
    Halte();
    innen_.Abgebrochen(ziel);
}

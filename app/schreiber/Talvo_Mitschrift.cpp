/*
 * Encodes value lines while the file is still being read, on a second thread. The reading thread
 * copies the lines into batches, which travel through voll_ to the encoder and back through frei_.
 * Where the character set is still open and a line's output would depend on it, the encoder takes
 * that line back, notes its place and stops; Rest then waits for the thread and writes what is
 * missing from the file into the same buffer. Rest or Beende must follow the reading, as the
 * destructor alone drops batches still queued.
 */
#include "Talvo_Mitschrift.h"

#include "TArbeit.h"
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
                         const TMitschriftForm& form, TArbeit* lesen)
    : p_(out),
      sicht_(SichtDesDurchgangs(vorlage, zeichensatzGegeben)),
      form_(form),
      csvRegel_(sicht_.Regel()),
      gegeben_(zeichensatzGegeben),
      lesen_(lesen) {
    csvRegel_.form = CsvForm(form.trenner);
    teil_.sicht = &sicht_;
    // The fixed number of batches bounds the memory. stapel_Besitz_ owns them, the two lists only
    // pass pointers around.
    for (std::size_t i = 0; i < kStapel; ++i) {
        stapel_Besitz_.push_back(std::make_unique<TStapel>());
        frei_.push_back(stapel_Besitz_.back().get());
    }
    // Started last, because Lauf uses the members set up above at once.
    faden_ = std::thread([this] { Lauf(); });
}

// Ends the thread without waiting for the queue to empty. After Beende it is joined already, and
// this does nothing more.
TMitschrift::~TMitschrift() {
    {
        const std::lock_guard lock(mutex_);
        abbruch_ = true;
    }
    geaendert_.notify_all();
    if (faden_.joinable()) faden_.join();
}

// Reading thread --------------------------------------------------------------

void TMitschrift::Beginne(std::size_t entitaet, std::size_t ersteZeile, bool anfang) {
    std::unique_lock lock(mutex_);
    // Where the encoder is behind, the reader waits here for a batch to come back. An abort wakes
    // it too and leaves stapel_ null, so lines are then dropped.
    geaendert_.wait(lock, [this] { return !frei_.empty() || abbruch_; });
    if (abbruch_) {
        stapel_ = nullptr;
        return;
    }
    stapel_ = frei_.back();
    frei_.pop_back();
    // The batch is now in neither list and belongs to this thread, so it can be filled without the
    // lock until Gib.
    lock.unlock();
    stapel_->entitaet = entitaet;
    stapel_->ersteZeile = ersteZeile;
    stapel_->anfang = anfang;
    stapel_->bytes.clear();
    stapel_->ende.clear();
    stapel_->nummern.clear();
}

void TMitschrift::Gib() {
    if (!stapel_) return;
    {
        const std::lock_guard lock(mutex_);
        voll_.push_back(stapel_);
    }
    stapel_ = nullptr;
    geaendert_.notify_all();
}

void TMitschrift::Entitaet(std::string_view /*nummer*/) {
    // Hands over the last batch of the entity before, so that a batch holds lines of one entity
    // only.
    Gib();
    ++entitaet_;
    zeilen_ = 0;
    schreibt_ = false;
}

void TMitschrift::FelderEnde(std::int64_t /*next*/) {
    // From where the pass stopped on, everything is read back.
    if (gestoppt_) return;
    // JSON Lines takes each entity, CSV just the one asked for. The first batch is begun even if
    // no line follows, so that an empty entity still gets its CSV header.
    schreibt_ = form_.format == TMitschriftForm::Format::JsonLines || entitaet_ == form_.entitaet;
    if (schreibt_) Beginne(entitaet_, 0, true);
}

void TMitschrift::Wertzeile(std::string_view zeile, std::uint64_t /*offset*/,
                            std::uint64_t zeilenNr) {
    // Counted before the early return, so that the number stays the line's place in its entity.
    const std::size_t i = zeilen_++;
    if (!schreibt_ || gestoppt_.load(std::memory_order_relaxed)) return;
    // The size is checked before the line is added: a batch may pass the limit by one line, and no
    // line is split. The new batch records i as its first line.
    if (!stapel_ || stapel_->bytes.size() >= kStapelBytes) {
        Gib();
        Beginne(entitaet_, i, false);
        if (!stapel_) return;
    }
    stapel_->bytes.append(zeile);
    stapel_->ende.push_back(static_cast<std::uint32_t>(stapel_->bytes.size()));
    stapel_->nummern.push_back(zeilenNr);
}

// Encoding thread -------------------------------------------------------------

void TMitschrift::Lauf() {
    try {
        for (;;) {
            TStapel* stapel = nullptr;
            {
                std::unique_lock lock(mutex_);
                geaendert_.wait(lock, [this] { return !voll_.empty() || ende_ || abbruch_; });
                // The end alone does not stop the loop while batches wait; an abort does, and
                // leaves them unwritten.
                if (abbruch_ || voll_.empty()) return;
                stapel = voll_.front();
                voll_.pop_front();
            }
            // After a stop the rest is read back: what still comes goes back unread.
            if (!gestoppt_) Kodiere(*stapel);
            {
                const std::lock_guard lock(mutex_);
                frei_.push_back(stapel);
            }
            geaendert_.notify_all();
        }
    } catch (...) {
        // The stop first: once woken, the reader no longer waits for room and
        // would read on at full speed until it sees it.
        if (lesen_) lesen_->Stoppe();
        {
            const std::lock_guard lock(mutex_);
            // An exception that left the thread's function would end the program, so it is kept
            // for Beende to raise on the caller's thread.
            fehler_ = std::current_exception();
            abbruch_ = true;
        }
        geaendert_.notify_all();
    }
}

// Runs schreibe and keeps its output only if it is certain. While the set is open, the output is
// held back from a mark on: pure ASCII reads the same in Windows-1252 and UTF-8 and is released,
// anything else is taken back and gives false.
template <class F>
bool TMitschrift::Versuche(F schreibe) {
    if (gegeben_ || keinUtf8_) {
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

// The place is plain data, because Rest reads it only after the thread is joined; the reading
// thread looks at gestoppt_ alone.
void TMitschrift::Stoppe(std::size_t entitaet, std::size_t zeile, bool ohneKopf) {
    stoppEntitaet_ = entitaet;
    stoppZeile_ = zeile;
    ohneKopf_ = ohneKopf;
    gestoppt_ = true;
}

void TMitschrift::Kodiere(const TStapel& stapel) {
    const bool csv = form_.format == TMitschriftForm::Format::Csv;
    if (stapel.anfang) {
        // The entity came before its lines, with its fields, in the model.
        sicht_.Zeige(stapel.entitaet);
        if (csv) {
            // Written before the mark that Versuche sets, so it stays when the header is taken
            // back. That is why Rest adds only the header then.
            p_ << kBom;
            if (!Versuche([this] { SchreibeCsvKopf(p_, teil_, form_.trenner); })) {
                Stoppe(stapel.entitaet, 0, true);
                return;
            }
        } else {
            // Built anew for each entity, since the keys inside belong to its fields.
            objekte_.emplace(sicht_, form_.jsonLines, sicht_.Regel().zeichensatz);
        }
    }
    const std::string_view bytes = stapel.bytes;
    const std::int64_t next = sicht_.Entitaet().Next;
    const TZeichensatz zeichensatz = sicht_.Regel().zeichensatz;
    std::uint32_t von = 0;
    for (std::size_t z = 0; z < stapel.ende.size(); ++z) {
        const std::string_view roh = bytes.substr(von, stapel.ende[z] - von);
        von = stapel.ende[z];
        // A line that UTF-8 would cut by characters differs from the
        // pass's cut in every field after the first such character, even
        // where those fields are ASCII: it waits for the set too.
        if (!gegeben_ && !keinUtf8_ && InZeichenGezaehlt(roh, next, TZeichensatz::Utf8)) {
            Stoppe(stapel.entitaet, stapel.ersteZeile + z, false);
            return;
        }
        const TWertzeile zeile(roh, next, zeichensatz);
        const bool gut = csv ? Versuche([&] {
            SchreibeCsvZeile(p_, zeile, teil_, csvRegel_, form_.trenner, value_);
        })
                             : Versuche([&] { objekte_->Schreibe(p_, zeile, stapel.nummern[z]); });
        if (!gut) {
            Stoppe(stapel.entitaet, stapel.ersteZeile + z, false);
            return;
        }
        p_.Zeile();
    }
}

// After the reading -----------------------------------------------------------

void TMitschrift::Beende() {
    // The batch still being filled must be queued before ende_ is set, or the encoder could leave
    // without it.
    Gib();
    {
        const std::lock_guard lock(mutex_);
        ende_ = true;
    }
    geaendert_.notify_all();
    if (faden_.joinable()) faden_.join();
    // Read without the lock, which the join before it allows.
    if (fehler_) std::rethrow_exception(fehler_);
}

// vorlage must carry the decided character set by now, as its rule governs the remainder. False
// means that a line could not be read back.
bool TMitschrift::Rest(const TEntitaetsSicht& vorlage) {
    Beende();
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
    // Flushed even where reading back failed, so the output then ends early but holds what was
    // written.
    p_.Flush();
    return gut;
}

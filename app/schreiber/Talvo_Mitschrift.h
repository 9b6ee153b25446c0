// Writing while the file is read: one entity as CSV, or the whole file as JSON
// Lines, from the lines the reader hands on, in one pass beside the model's
// load, instead of reading every line back afterwards.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Talvo_AusgabePuffer.h"
#include "Talvo_JsonLines.h"
#include "Talvo_Leser.h"
#include "Talvo_Schreiber.h"
#include "Talvo_Sicht.h"

class TArbeit;

struct TMitschriftForm {
    enum class Format { Csv, JsonLines };
    Format format = Format::Csv;
    std::size_t entitaet = 0;  // CSV: the entity, from 0
    char trenner = ';';        // CSV
    TJsonLinesForm jsonLines{};
};

// The model's Mitleser (TAdisModell::SetMitleser). The reading thread only
// gathers the lines to be written; a thread of its own encodes them, while
// the output buffer's thread writes, so that reading, encoding and writing
// overlap. Bytes are the same as SchreibeCsv and SchreibeJsonLinesEntitaet write
// after the load: each row comes from the same function. A file's character
// set is decided only at its end (UTF-8 where all of it is UTF-8), so until a
// byte that is no UTF-8 has come (or the set was given), a row is kept only
// where its output is ASCII, the same in either set; the first that is not
// stops the pass, and Rest writes from there once the file is read.
class TMitschrift final : public TLeserZiel {
  public:
    // vorlage: the rule and the model being read; zeichensatzGegeben: its
    // character set is the user's and holds from the start. lesen: the
    // reading's work, stopped when the encoding fails (a write above all), so
    // that no more of the file is read for output that is lost.
    TMitschrift(std::ostream& out, const TEntitaetsSicht& vorlage, bool zeichensatzGegeben,
                const TMitschriftForm& form, TArbeit* lesen = nullptr);
    // Ends the encoding thread; what it had not written stays unwritten.
    ~TMitschrift() override;
    TMitschrift(const TMitschrift&) = delete;
    TMitschrift& operator=(const TMitschrift&) = delete;

    void Entitaet(std::string_view nummer) override;
    void Feld(const TAnzeigeObj& /*feld*/) override {}
    void FelderEnde(std::int64_t next) override;
    void Wertzeile(std::string_view zeile, std::uint64_t offset, std::uint64_t zeilenNr) override;
    void KeinUtf8() override { keinUtf8_ = true; }

    // Once the file is read: waits for the encoding, then writes what the
    // pass left, read back through sicht (the rule with the file's character
    // set, the model's reader), and hands everything on. False where a line
    // could not be read back; raises what the encoding raised.
    bool Rest(const TEntitaetsSicht& sicht);
    // Whether the pass wrote everything (after Rest).
    [[nodiscard]] bool Ganz() const { return !gestoppt_; }
    // Waits for the encoding to end; raises what it raised. Rest begins so;
    // after a stopped read it tells why.
    void Beende();

  private:
    // Lines of one entity, one after the other, as the reader gave them.
    struct TStapel {
        std::size_t entitaet = 0;
        std::size_t ersteZeile = 0;  // the entity's value line (from 0) of the first
        bool anfang = false;         // the entity starts here
        std::string bytes;
        std::vector<std::uint32_t> ende;  // per line its end in bytes
        std::vector<std::uint64_t> nummern;
    };
    static constexpr std::size_t kStapel = 4;
    static constexpr std::size_t kStapelBytes = 1 << 18;

    // Reading thread.
    void Beginne(std::size_t entitaet, std::size_t ersteZeile, bool anfang);
    void Gib();
    // Encoding thread.
    void Lauf();
    void Kodiere(const TStapel& stapel);
    // Writes through schreibe; false, with nothing of it kept, where the set
    // is not decided and the output is not ASCII.
    template <class F>
    bool Versuche(F schreibe);
    void Stoppe(std::size_t entitaet, std::size_t zeile, bool ohneKopf);

    TAusgabePuffer p_;
    TEntitaetsSicht sicht_;  // the entity being encoded
    TExportAusschnitt teil_;
    TMitschriftForm form_;
    TZellRegel csvRegel_;
    std::string value_;
    std::optional<TJsonLinesObjekte> objekte_;
    const bool gegeben_;
    TArbeit* const lesen_;
    std::atomic<bool> keinUtf8_{false};
    // Set by the encoding thread: the reader stops gathering.
    std::atomic<bool> gestoppt_{false};
    // Where the pass stopped: entity, its value line, whether before the CSV header.
    std::size_t stoppEntitaet_ = 0, stoppZeile_ = 0;
    bool ohneKopf_ = false;

    // The reading thread's place.
    std::size_t entitaet_ = SIZE_MAX;  // being read, from 0
    std::size_t zeilen_ = 0;           // its value lines so far
    bool schreibt_ = false;            // its lines are written
    TStapel* stapel_ = nullptr;        // being filled

    std::vector<std::unique_ptr<TStapel>> stapel_Besitz_;
    std::mutex mutex_;
    std::condition_variable geaendert_;
    std::vector<TStapel*> frei_;
    std::deque<TStapel*> voll_;
    bool ende_ = false, abbruch_ = false;
    std::exception_ptr fehler_;
    std::thread faden_;
};

// Writing while the file is read: one entity as CSV, or the whole file as JSON
// Lines, from the lines the reader hands on, in one pass beside the model's
// load, instead of reading every line back afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "Talvo_AusgabePuffer.h"
#include "Talvo_JsonLines.h"
#include "Talvo_Leser.h"
#include "Talvo_Schreiber.h"
#include "Talvo_Sicht.h"

struct TMitschriftForm {
    enum class Format { Csv, JsonLines };
    Format format = Format::Csv;
    std::size_t entitaet = 0;  // CSV: the entity, from 0
    char trenner = ';';        // CSV
    TJsonLinesForm jsonLines{};
};

// The model's Mitleser (TAdisModell::SetMitleser). Bytes are the same as
// SchreibeCsv and SchreibeJsonLines write after the load: each row comes from
// the same function. A file's character set is decided only at its end
// (UTF-8 where all of it is UTF-8), so until a byte that is no UTF-8 has come
// (or the set was given), a row is kept only where its output is ASCII, the
// same in either set; the first that is not stops the pass, and Rest writes
// from there once the file is read.
class TMitschrift final : public TLeserZiel {
  public:
    // vorlage: the rule and the model being read; zeichensatzGegeben: its
    // character set is the user's and holds from the start.
    TMitschrift(std::ostream& out, const TEntitaetsSicht& vorlage, bool zeichensatzGegeben,
                const TMitschriftForm& form);
    TMitschrift(const TMitschrift&) = delete;
    TMitschrift& operator=(const TMitschrift&) = delete;

    void Entitaet(std::string_view nummer) override;
    void Feld(const TAnzeigeObj& /*feld*/) override {}
    void FelderEnde(std::int64_t next) override;
    void Wertzeile(std::string_view zeile, std::uint64_t offset, std::uint64_t zeilenNr) override;
    void KeinUtf8() override { entschieden_ = true; }

    // Once the file is read: what the pass left, read back through sicht (the
    // rule with the file's character set, the model's reader), then
    // everything handed on. False where a line could not be read back.
    bool Rest(const TEntitaetsSicht& sicht);
    // Whether the pass wrote everything (for tests and the benchmark's notes).
    [[nodiscard]] bool Ganz() const { return !gestoppt_; }

  private:
    // Writes through schreibe; false, with nothing of it kept, where the set
    // is not decided and the output is not ASCII.
    template <class F>
    bool Versuche(F schreibe);
    void Stoppe(std::size_t zeile, bool ohneKopf);

    TAusgabePuffer p_;
    TEntitaetsSicht sicht_;  // the entity being read
    TExportAusschnitt teil_;
    TMitschriftForm form_;
    TZellRegel csvRegel_;
    std::string value_;
    std::optional<TJsonLinesObjekte> objekte_;
    std::size_t entitaet_ = SIZE_MAX;  // being read, from 0
    std::size_t zeilen_ = 0;           // its value lines so far
    bool schreibt_ = false;            // its lines are written
    bool entschieden_;                 // the set of the pass is the file's
    bool gestoppt_ = false;
    // Where the pass stopped: entity, its value line, whether before the CSV header.
    std::size_t stoppEntitaet_ = 0, stoppZeile_ = 0;
    bool ohneKopf_ = false;
};

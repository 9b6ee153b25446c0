// The content of one ADIS file as the viewer, the export tool and the tests
// see it: its entities in file order, each with its fields and its value
// lines, without widgets. Value lines stay in the file and are read back.
// One thread reads the file into the model; while it does, any thread may look
// at what it has published so far, block by block, and nothing shown moves.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Talvo_Leser.h"
#include "Talvo_StabileListe.h"
#include "Talvo_Werte.h"

class TArbeit;
class TFileLayer;
class TFileSource;
class TZeilenLeser;

// An entity as its definition line declares it; its value lines follow each
// other among the model's.
struct TEntitaet {
    std::string Nummer;
    const TAnzeigeObj* FeldDaten = nullptr;  // its fields, in the model's storage
    std::size_t Felder = 0;
    std::size_t ErsteZeile = 0;
    // Final once the next entity began or the reading ended; while the file is
    // read, TAdisModell::Zeilen tells how many there are so far.
    std::size_t Zeilen = 0;
    std::int64_t Next = 9;  // a value line keeps its first Next characters
    // The definition line's number in the file (from 1), and how many
    // definitions of the same number came before it.
    std::uint64_t DefinitionZeile = 0;
    std::uint32_t Wiederholung = 0;
};

class TAdisModell {
  public:
    TAdisModell();
    ~TAdisModell();
    TAdisModell(const TAdisModell&) = delete;
    TAdisModell& operator=(const TAdisModell&) = delete;

    // Opens the file for reading, before anything is read; raises EInOutError.
    // lfEndetZeile: LF ends a line too; ohneKopf: "DN" opens a block as "DH"
    // does (TLeseOptionen).
    void Oeffne(const std::string& pfad, TFileLayer& dateien, bool lfEndetZeile = false,
                bool ohneKopf = false);
    // Reads the opened file, on any thread, with its progress and stop; raises
    // EInOutError, keeping what was read before.
    TLeseErgebnis Lies(TArbeit* arbeit = nullptr);
    // Both at once.
    TLeseErgebnis Lies(const std::string& pfad, TFileLayer& dateien,
                       const TLeseOptionen& optionen = {});

    // What is there to see: entities, value lines, whether the reading ended,
    // and the character set of what was read so far.
    struct TStand {
        std::size_t entitaeten = 0, zeilen = 0;
        bool fertig = false;
        TZeichensatz zeichensatz = TZeichensatz::Cp1252;
    };
    [[nodiscard]] TStand Stand() const;
    [[nodiscard]] std::size_t Anzahl() const { return Stand().entitaeten; }
    [[nodiscard]] const TEntitaet& Entitaet(std::size_t e) const {
        return std::as_const(entitaeten_)[e];
    }
    // The value lines of entity e there are so far.
    [[nodiscard]] std::size_t Zeilen(std::size_t e) const;
    [[nodiscard]] std::span<const TAnzeigeObj> Felder(const TEntitaet& e) const {
        return {e.FeldDaten, e.Felder};
    }
    // The value line (from 0) of entity e that starts at this offset of the
    // file; none where the entity has no line there. The lines' offsets ascend,
    // so it is found by halving.
    [[nodiscard]] std::optional<std::size_t> WertzeileBei(std::size_t e,
                                                          std::uint64_t offset) const;
    // The entity one of whose value lines starts at offset, or -1.
    [[nodiscard]] std::int64_t EntitaetBei(std::uint64_t offset) const;
    // The comment lines "CF" right after value line i of the entity (as a
    // check's reply has them), read back through leser without their "CF":
    // at most kMaxKommentare, each cut to kKommentarLaenge bytes; none where
    // the line has none or the file cannot be read.
    [[nodiscard]] std::vector<std::string> Kommentare(TZeilenLeser& leser, const TEntitaet& e,
                                                      std::size_t i) const;
    static constexpr std::size_t kMaxKommentare = 20;
    static constexpr std::size_t kKommentarLaenge = 1000;

    // Value line i (from 0) of the entity through a reader, cut to
    // ZeilenBedarf(Next) bytes (TWertzeile cuts its fields); valid until
    // that reader's next read. Empty when it cannot be read (the reader
    // tells why).
    [[nodiscard]] std::string_view Zeile(TZeilenLeser& leser, const TEntitaet& e,
                                         std::size_t i) const;
    // Line number (from 1) in the file of value line i of the entity; 0 when
    // it cannot be counted.
    [[nodiscard]] std::uint64_t DateiZeile(TZeilenLeser& leser, const TEntitaet& e,
                                           std::size_t i) const;
    // The same for value line i > 0 of the entity, given vorige, the number of
    // line i - 1: counts only the line ends between the two, so that writing
    // the lines in order costs next to nothing more.
    [[nodiscard]] std::uint64_t DateiZeileNach(TZeilenLeser& leser, const TEntitaet& e,
                                               std::size_t i, std::uint64_t vorige) const;
    // The same through the model's own reader, for the thread that shows it.
    [[nodiscard]] std::string_view Zeile(const TEntitaet& e, std::size_t i);
    [[nodiscard]] std::uint64_t DateiZeile(const TEntitaet& e, std::size_t i);
    // The model's own reader, which also knows whether the file still holds
    // what was loaded; none before a file was opened.
    [[nodiscard]] TZeilenLeser* Leser() const { return leser_.get(); }
    // A reader of its own, for work on another thread; none before a file was opened.
    [[nodiscard]] std::unique_ptr<TZeilenLeser> NeuerLeser() const;
    [[nodiscard]] bool LfEndetZeile() const { return lfEndetZeile_; }
    [[nodiscard]] bool OhneKopf() const { return ohneKopf_; }
    // Lines appended to the file after it was opened count as a change for
    // every reader of the model, its own and those made from now on: for an
    // export, whose output would not be the whole file.
    void SetWachsenIstAenderung(bool value);
    // A sink that gets everything the model gets while the file is read, each
    // value line with its text: for output written in the same pass. After
    // the model's own sink, so that it may look at the entity just defined.
    void SetMitleser(TLeserZiel* ziel) { mitleser_ = ziel; }

  private:
    class TZiel;
    friend class TZiel;

    void Veroeffentliche(bool fertig, TZeichensatz zeichensatz);
    // Line ends in the file from offset von to bis, by the reader's rules; false
    // where the file cannot be read there.
    bool ZaehleZeilenEnden(TZeilenLeser& leser, std::uint64_t von, std::uint64_t bis,
                           std::uint64_t& nummer) const;

    std::shared_ptr<TFileSource> quelle_;
    TStabileListe<TEntitaet, 10> entitaeten_;
    // Fields of entity after entity, each entity's in one piece.
    std::vector<std::unique_ptr<TAnzeigeObj[]>> feldBloecke_;
    std::size_t feldFrei_ = 0;  // room left in the last block
    TWerteListe werte_;
    std::unique_ptr<TZeilenLeser> leser_;
    bool lfEndetZeile_ = false;
    bool ohneKopf_ = false;
    bool stoppBeiLfOhneCr_ = false;
    bool wachsenIstAenderung_ = false;
    TLeserZiel* mitleser_ = nullptr;
    mutable std::mutex standMutex_;
    TStand stand_;
    // Value line (its index among all) to the offset of its first "CF" line;
    // only lines that have them, added in order by the reading thread.
    mutable std::mutex kommentarMutex_;
    std::vector<std::pair<std::size_t, std::uint64_t>> kommentare_;
};

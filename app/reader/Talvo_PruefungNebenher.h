// Runs an extension of the check (the dictionary's rules) on a thread of its
// own beside the check, so that a second core judges the values while the
// first reads the file. The findings are the same as without it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Talvo_Befund.h"
#include "Talvo_Pruefung.h"

// Wraps the extension innen: what the check hands over is copied into
// packets (the value lines up to their definition's length) that a worker
// thread hands on to innen in the same order. Its findings are kept in a
// collection of its own with maxJeRegel per rule, and go to the check's sink
// at Ende (or Abgebrochen), kept ones through Melde, the rest as counts; with
// the sink's own cap that gives the sink what innen would have given it. The
// rules of innen must be none the check itself reports. innen is used by the
// worker until Ende or Abgebrochen returns; ask it for what it found after.
//
//     TLexikonPruefung regeln(lexikon);
//     TPruefungNebenher nebenher(regeln, sammlung.MaxJeRegel());
//     optionen.erweiterung = &nebenher;
class TPruefungNebenher final : public TPruefErweiterung {
  public:
    TPruefungNebenher(TPruefErweiterung& innen, std::size_t maxJeRegel);
    ~TPruefungNebenher() override;
    TPruefungNebenher(const TPruefungNebenher&) = delete;
    TPruefungNebenher& operator=(const TPruefungNebenher&) = delete;

    void Definition(const TPruefDefinition& definition, TBefundZiel& ziel) override;
    [[nodiscard]] bool BrauchtWerte() const override { return werte_; }
    void Wertzeile(const TPruefZeile& zeile, TBefundZiel& ziel) override;
    // Waits for the worker; raises what it raised.
    void Ende(TBefundZiel& ziel) override;
    void Abgebrochen(TBefundZiel& ziel) override;

  private:
    // A definition or a value line, its bytes in the packet's text.
    struct TEintrag {
        std::size_t von = 0, laenge = 0;
        std::uint64_t zeilenNr = 0, offset = 0;
        char status = 0;  // of a value line
        bool definition = false;
        TZeichensatz zeichensatz = TZeichensatz::Cp1252;
    };
    // What a definition has beside its line.
    struct TDefinition {
        std::int64_t index = 0;
        std::vector<TAnzeigeObj> felder;
    };
    struct TPaket {
        std::string text;
        // A fixed array, filled up to anzahl: the check writes one per line.
        std::unique_ptr<TEintrag[]> eintraege;
        std::size_t anzahl = 0;
        std::vector<TDefinition> definitionen;  // in order
        void Leeren() {
            text.clear();
            anzahl = 0;
            definitionen.clear();
        }
    };

    void Starte();
    void Abschicken();
    void Arbeite();
    void Spiele(const TPaket& paket);
    // Waits for the worker: with weiter, until it has done everything sent.
    void Warte(bool weiter);
    void Uebergib(TBefundZiel& ziel);

    TPruefErweiterung& innen_;
    const bool werte_;
    TBefundSammlung privat_;  // innen's findings, written by the worker only

    std::mutex mutex_;
    std::condition_variable wechsel_;
    std::deque<std::unique_ptr<TPaket>> voll_, frei_;
    bool fertig_ = false;  // nothing more is sent
    bool halt_ = false;    // the worker drops what is left
    std::exception_ptr fehler_;
    std::thread faden_;

    std::unique_ptr<TPaket> paket_;  // being filled by the check
    std::size_t bedarf_ = 0;         // bytes of a value line the fields take

    // The worker's copy of the definition in force.
    std::vector<TAnzeigeObj> felder_;
    std::vector<TKurzText<6>> items_;
    TKurzText<6> nummer_;
    std::uint64_t definitionOffset_ = 0;
    std::int64_t entitaet_ = -1;
};

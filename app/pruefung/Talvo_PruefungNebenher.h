// Runs the dictionary's rules of the check so that other cores judge the
// values while the check reads the file. The findings are the same as without
// it.
#pragma once

#include <array>
#include <atomic>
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
#include "Talvo_LexikonPruefung.h"
#include "Talvo_Pruefung.h"

// Wraps the dictionary's rules innen: what follows the file's order (its
// definitions, the header) runs on the check's thread, while the values of
// the value lines are copied into packets (each line up to the bytes its
// fields take) that worker threads judge, and the check's thread too where
// the workers fall behind. A packet's findings go to the check's sink in the
// order of the file, kept ones through Melde and the rest as counts, so that
// the sink gets what innen alone would have given it. The sink must not take
// a rule again once it refused it. innen's rules must be none the check
// itself reports; innen is in use until Ende or Abgebrochen returns.
//
//     TLexikonPruefung regeln(lexikon);
//     TPruefungNebenher nebenher(regeln, sammlung.MaxJeRegel());
//     optionen.erweiterung = &nebenher;
class TPruefungNebenher final : public TPruefErweiterung {
  public:
    // faeden: worker threads; 0 for one per core beside the check's own, up to three.
    TPruefungNebenher(TLexikonPruefung& innen, std::size_t maxJeRegel, unsigned faeden = 0);
    ~TPruefungNebenher() override;
    TPruefungNebenher(const TPruefungNebenher&) = delete;
    TPruefungNebenher& operator=(const TPruefungNebenher&) = delete;

    void Definition(const TPruefDefinition& definition, TBefundZiel& ziel) override;
    [[nodiscard]] bool BrauchtWerte() const override { return true; }
    void Wertzeile(const TPruefZeile& zeile, TBefundZiel& ziel) override;
    // Judges what is left; raises what a worker raised.
    void Ende(TBefundZiel& ziel) override;
    void Abgebrochen(TBefundZiel& ziel) override;

  private:
    struct TEintrag {
        std::size_t von = 0, laenge = 0;  // the line's bytes in the packet's text
        std::uint64_t zeilenNr = 0, offset = 0;
        std::uint32_t regeln = 0;  // in the packet's list of rules
        char status = 0;
        TZeichensatz zeichensatz = TZeichensatz::Cp1252;
        bool inZeichen = false;  // the line is counted in characters
    };
    using TVoll = std::array<std::atomic<bool>, kRegelAnzahl>;
    // A packet's findings: none of a rule the check's sink refuses already.
    class TPaketZiel final : public TBefundZiel {
      public:
        TPaketZiel(std::size_t max, const TVoll& voll) : sammlung(max), voll_(voll) {}
        [[nodiscard]] bool Nimmt(TRegel regel) const override {
            return !voll_[RegelIndex(regel)].load(std::memory_order_relaxed) &&
                   sammlung.Nimmt(regel);
        }
        void Befund(const TBefund& befund) override { sammlung.Befund(befund); }
        void Zaehle(TRegel regel, std::uint64_t anzahl) override { sammlung.Zaehle(regel, anzahl); }
        void FehlerBei(std::int64_t e, std::uint64_t anzahl) override {
            sammlung.FehlerBei(e, anzahl);
        }
        TBefundSammlung sammlung;

      private:
        const TVoll& voll_;
    };
    enum class TPaketZustand : std::uint8_t { Fuellen, Voll, InArbeit, Fertig };
    struct TPaket {
        TPaket(std::size_t max, const TVoll& voll);
        std::string text;
        // A fixed array, filled up to anzahl: the check writes one per line.
        std::unique_ptr<TEintrag[]> eintraege;
        std::size_t anzahl = 0;
        std::vector<std::shared_ptr<const TLexZeilenRegeln>> regeln;
        TPaketZiel befunde;
        TPaketZustand zustand = TPaketZustand::Fuellen;
    };

    // Makes sure paket_ is one to fill, handing over what is done meanwhile.
    void Nimm(TBefundZiel& ziel);
    void Abschicken(TBefundZiel& ziel);
    // Hands over the packets done at the front of the file's order; then
    // with warten, waits for one to be done or judges one itself.
    void Einsammeln(TBefundZiel& ziel, bool warten);
    void Arbeite();
    void Beurteile(TPaket& paket);
    TPaket* NaechstesVolles();  // under mutex_
    void Halte();

    TLexikonPruefung& innen_;
    const std::size_t max_;
    const unsigned faeden_;
    TVoll voll_{};

    std::mutex mutex_;
    std::condition_variable wechsel_;
    std::vector<std::unique_ptr<TPaket>> pakete_;
    std::deque<TPaket*> reihe_;  // sent, in the file's order, until handed over
    std::vector<TPaket*> frei_;
    bool halt_ = false;  // the workers stop
    std::exception_ptr fehler_;
    std::vector<std::thread> arbeiter_;

    TPaket* paket_ = nullptr;  // being filled by the check
};

// The content of one ADIS file as the viewer, the export tool and the tests
// see it: its entities in file order, each with its fields and its value
// lines, without widgets. Value lines stay in the file and are read back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Talvo_Leser.h"
#include "Talvo_Werte.h"

class TFileLayer;
class TZeilenLeser;

// An entity as its definition line declares it; its fields and value lines
// are ranges of the model's, as they follow each other in the file.
struct TEntitaet {
    std::string Nummer;
    std::size_t ErstesFeld = 0, Felder = 0;
    std::size_t ErsteZeile = 0, Zeilen = 0;
    std::int64_t Next = 9;  // a value line keeps its first Next characters
};

class TAdisModell {
  public:
    TAdisModell();
    ~TAdisModell();
    TAdisModell(const TAdisModell&) = delete;
    TAdisModell& operator=(const TAdisModell&) = delete;

    // Reads the file; raises EInOutError, keeping what was read before.
    TLeseErgebnis Lies(const std::string& pfad, TFileLayer& dateien,
                       const TLeseOptionen& optionen = {});

    [[nodiscard]] std::size_t Anzahl() const { return entitaeten_.size(); }
    [[nodiscard]] const TEntitaet& Entitaet(std::size_t e) const { return entitaeten_[e]; }
    [[nodiscard]] std::span<const TAnzeigeObj> Felder(const TEntitaet& e) const {
        return {felder_.data() + e.ErstesFeld, e.Felder};
    }
    // Value line i (from 0) of the entity, cut to its Next characters; valid
    // until the next read. Empty when it cannot be read (see Leser()).
    [[nodiscard]] std::string_view Zeile(const TEntitaet& e, std::size_t i);
    // Line number (from 1) in the file of value line i of the entity; 0 when
    // it cannot be counted.
    [[nodiscard]] std::uint64_t DateiZeile(const TEntitaet& e, std::size_t i);
    // Reads lines back and knows whether the file still holds what was loaded;
    // none before a file was opened.
    [[nodiscard]] TZeilenLeser* Leser() const { return leser_.get(); }
    // Runs after every block read.
    void SetBeiBlock(std::function<void()> beiBlock) { beiBlock_ = std::move(beiBlock); }

  private:
    class TZiel;
    friend class TZiel;

    std::vector<TEntitaet> entitaeten_;
    std::vector<TAnzeigeObj> felder_;
    TWerteListe werte_;
    std::unique_ptr<TZeilenLeser> leser_;
    bool lfEndetZeile_ = false;
    std::function<void()> beiBlock_;
};

// One side of a comparison: its file read on a thread of its own, each value
// line reduced to a hash of its key, a hash of its values and its place, and
// handed on in packets through a short queue, so that the comparison holds
// neither side's values and neither reader runs far ahead of the other.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "TArbeit.h"
#include "Talvo_Leser.h"
#include "Talvo_Wertzeile.h"
#include "Zeichensatz.h"

class TFileSource;
class TLexikon;
struct TLexItem;

// A field of a definition as the comparison needs it.
struct TVergleichsFeld {
    TAnzeigeObj Feld;
    std::uint64_t Item = 0;         // the item's number (all 8 digits), to match fields
    const TLexItem* Lex = nullptr;  // the dictionary's entry, where there is one
    bool Schluessel = false;        // a key member by the dictionary
};

// An entity's definition as one side read it.
struct TVergleichsDefinition {
    std::string Nummer;   // as written
    std::string Kennung;  // trimmed, what entities are matched by
    std::vector<TVergleichsFeld> Felder;
    std::int64_t Next = 9;                  // the column after the last field
    std::vector<std::uint64_t> Schluessel;  // key items in order; empty: by content
    std::vector<int> SchluesselFeld;        // each key item's index in Felder, -1 where none
    bool SchluesselAusLexikon = false;

    // The field of an item; nullptr where the definition has none.
    [[nodiscard]] const TVergleichsFeld* Feld(std::uint64_t item) const;
};

// The value of a field as the comparison sees it: raw or prepared, without
// padding blanks. text is the storage the result may view.
struct TWertSicht {
    bool aufbereitet = false;
    TZeichensatz zeichensatz = TZeichensatz::Cp1252;
};
[[nodiscard]] std::string_view VergleichsWert(const TWertzeile& zeile, const TVergleichsFeld& feld,
                                              const TWertSicht& sicht, std::string& text);

// A value line reduced.
struct TVergleichsZeile {
    std::uint64_t Schluessel = 0;  // hash of the key's values; 0 by content
    std::uint64_t Werte = 0;       // hash of all values by item
    std::uint64_t Zeile = 0;       // line number of the file
    std::uint64_t Offset = 0;      // where the line starts
};

// What the reader hands on at once: where a definition starts, the
// definition and the lines after it.
struct TVergleichsPaket {
    std::shared_ptr<const TVergleichsDefinition> Definition;  // set: the lines that follow are its
    std::vector<TVergleichsZeile> Zeilen;
    bool Ende = false;  // the last packet
};

// Key items the caller named, by entity number.
struct TSchluesselNummern {
    std::uint64_t Entitaet = 0;
    std::vector<std::uint64_t> Items;
};

struct TSeitenOptionen {
    TWertSicht sicht;
    std::shared_ptr<const TLexikon> lexikon;
    const std::vector<TSchluesselNummern>* schluessel = nullptr;
    std::optional<TZeichensatz> zeichensatz;
    TLeseOptionen lesen;  // arbeit is the side's own
    // Gathers every key of an entity matched by key, to find those that stand twice.
    bool schluesselSammeln = false;
};

class TVergleichsSeite {
  public:
    TVergleichsSeite(std::shared_ptr<TFileSource> datei, TSeitenOptionen optionen);
    ~TVergleichsSeite();  // stops the reader and waits for it
    TVergleichsSeite(const TVergleichsSeite&) = delete;
    TVergleichsSeite& operator=(const TVergleichsSeite&) = delete;

    void Starte();
    // The next packet; waits for it. After the one with Ende, Ende again.
    [[nodiscard]] TVergleichsPaket Naechstes();
    // A packet is there: Naechstes does not wait.
    [[nodiscard]] bool Bereit();
    // A packet's rows taken: their room serves the next packet.
    void Zurueck(std::vector<TVergleichsZeile> zeilen);
    // Asks the reader to stop.
    void Stoppe() { arbeit_.Stoppe(); }
    [[nodiscard]] TArbeit::TStand Stand() const { return arbeit_.Stand(); }
    // After the last packet: how the reading went; raises what the reader raised.
    [[nodiscard]] const TLeseErgebnis& Ergebnis() const;
    // After the last packet, with TSeitenOptionen::schluesselSammeln: per
    // entity (TVergleichsDefinition::Kennung) whose first definition has a
    // key, the hashes of the keys that stand twice on this side, rising.
    [[nodiscard]] const std::map<std::string, std::vector<std::uint64_t>>& Doppelte() const {
        return doppelte_;
    }

    static constexpr std::size_t kPaketZeilen = 8192;
    // Packets at most on their way: enough that a reader seldom waits for the
    // comparison on a busy machine, few enough that neither side runs far ahead.
    static constexpr std::size_t kWarteschlange = 32;

  private:
    class TZiel;
    void Lies();
    std::vector<TVergleichsZeile> Raum();  // room for a packet's rows
    void Gib(TVergleichsPaket paket);

    std::shared_ptr<TFileSource> datei_;
    TSeitenOptionen optionen_;
    TArbeit arbeit_;
    std::mutex mutex_;
    std::condition_variable geaendert_;
    std::deque<TVergleichsPaket> schlange_;
    std::vector<std::vector<TVergleichsZeile>> frei_;  // room given back
    bool fertig_ = false;
    TLeseErgebnis ergebnis_;
    std::map<std::string, std::vector<std::uint64_t>> doppelte_;
    std::exception_ptr fehler_;
    std::thread faden_;
};

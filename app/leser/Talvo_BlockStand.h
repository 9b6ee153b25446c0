// Where a line of an ADIS file stands among its blocks.
#pragma once

#include <cstdint>

// Where a line stands among the blocks, one rule for the reader, the check
// and the header scan: "DH" opens a block, "DN" opens one inside a block (or
// anywhere where the file is read without its header line), "Z" closes it;
// outside a block every other line is passed over.
class TBlockStand {
  public:
    enum class TRolle : std::uint8_t {
        Definition,  // "DH", or a "DN" that opens a block
        Wertzeile,   // "V" inside a block: shown
        Schluss,     // "Z"
        Sonstige,    // any other line, inside a block or not
    };
    explicit TBlockStand(bool ohneKopf) : ohneKopf_(ohneKopf) {}

    // The line that starts with art and status: its role; the state follows.
    TRolle Zeile(char art, char status) {
        if (art == 'Z') {
            inBlock_ = nachDn_ = false;
            return TRolle::Schluss;
        }
        const bool dn = art == 'D' && status == 'N';
        if ((art == 'D' && status == 'H') || (dn && (inBlock_ || ohneKopf_))) {
            inBlock_ = definiert_ = true;
            nachDn_ = false;
            return TRolle::Definition;
        }
        if (dn) {
            if (!definiert_) beginntOhneDh_ = true;
            nachDn_ = definiert_ = true;
        } else if (art == 'V') {
            if (inBlock_) return TRolle::Wertzeile;
            if (nachDn_) ++zeilenOhneKopf_;
        }
        return TRolle::Sonstige;
    }
    [[nodiscard]] bool InBlock() const { return inBlock_; }
    // After a "DN" that opened no block, before the next "Z" or block.
    [[nodiscard]] bool NachDn() const { return nachDn_; }
    // A "DH" or "DN" came.
    [[nodiscard]] bool Definiert() const { return definiert_; }
    // The first of them is a "DN" that opened no block; value lines passed
    // over after such lines, which reading without the header line would read.
    [[nodiscard]] bool BeginntOhneDh() const { return beginntOhneDh_; }
    [[nodiscard]] std::uint64_t ZeilenOhneKopf() const { return zeilenOhneKopf_; }

  private:
    bool ohneKopf_;
    bool inBlock_ = false, nachDn_ = false, definiert_ = false, beginntOhneDh_ = false;
    std::uint64_t zeilenOhneKopf_ = 0;
};

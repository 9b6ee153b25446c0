// Reads an ADIS file in one pass and hands its entities, fields and value lines
// to a sink: the viewer's tree, the export tool or a test.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "TObject.h"

class TFileLayer;
class TFileSource;

// One field of an entity, as its definition line declares it.
class TAnzeigeObj final : public TObject {
  public:
    TAnzeigeObj() = default;
    TAnzeigeObj(const TAnzeigeObj& o)
        : TObject(),
          Nummer(o.Nummer),
          Laenge(o.Laenge),
          Nachkomma(o.Nachkomma),
          Position(o.Position) {}

    std::string Nummer;          // item number as shown: digits 3 to 8, at most 6 characters
    std::int32_t Laenge = 0;     // field length in characters
    std::int32_t Nachkomma = 0;  // decimal places, shown in the caption only
    std::int64_t Position = 0;   // 1-based start in a value line; 64 bits, as long
                                 // definition lines would overflow 32
};

class TLeserZiel {
  public:
    virtual ~TLeserZiel() = default;
    // The open file, once, before anything else; keep it to read lines back.
    virtual void Datei(const std::shared_ptr<const TFileSource>& /*datei*/) {}
    // A new entity; the fields and value lines that follow belong to it.
    virtual void Entitaet(std::string_view nummer) = 0;
    virtual void Feld(const TAnzeigeObj& feld) = 0;
    // The fields are done: a value line keeps its first next characters.
    virtual void FelderEnde(std::int64_t /*next*/) {}
    // zeile, already cut to next characters, starts at this offset of the file.
    virtual void Wertzeile(std::string_view zeile, std::uint64_t offset) = 0;
};

// The caption of a field node, "800105,5,2".
[[nodiscard]] std::string FeldTitel(const TAnzeigeObj& feld);

// Raises EInOutError when the file cannot be opened or read; what was handed
// to the sink before a read error stays there. fortschritt runs after every
// block read.
void LiesAdis(const std::string& pfad, TLeserZiel& ziel, TFileLayer& dateien,
              const std::function<void()>& fortschritt = {});

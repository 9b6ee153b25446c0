// What a dataset holds, entity by entity: fields with item number, length,
// decimal places and the dictionary's name, type and unit, merged over every
// source written into it (_schema.json of a folder; the columns of SQLite).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Talvo_Zellausgabe.h"

class TEntitaetsSicht;

// Texts are UTF-8; empty where nothing is known.
struct TSchemaFeld {
    std::string item, name, beschreibung, typ, einheit;
    std::int32_t laenge = 0, nachkomma = 0;
    TSpaltenArt art = TSpaltenArt::Text;
};

struct TSchemaEntitaet {
    std::string nummer, name, beschreibung;
    std::vector<TSchemaFeld> felder;  // in the order they first came
    [[nodiscard]] const TSchemaFeld* Feld(std::string_view item) const;
};

class TSchema {
  public:
    // What the model of vorlage defines, by its rule (dictionary, character set).
    void Nimm(const TEntitaetsSicht& vorlage);
    // Merges: entities by number, fields by item number; a field that comes
    // with other lengths or decimal places takes the largest, its kind the
    // widest (text over numbers with decimals over whole numbers), each text
    // the first that is not empty.
    void Nimm(const TSchema& andere);
    void Nimm(const TSchemaEntitaet& entitaet);
    // A source written into the dataset: the name its outputs carry
    // ("kuehe.ads.1f0c9a2e") and its absolute path, both as their bytes (in
    // JSON as JsonNamensFelder writes them).
    void NimmQuelle(const std::string& name, const std::string& pfad);
    // A schema as SchreibeJson writes it; false where text is none. An entry
    // of "entities" or "sources" it cannot read is kept as it is (SchreibeJson
    // writes it again) and added to unlesbar: the list's name and the entry
    // as compact JSON.
    bool LiesJson(std::string_view text,
                  std::vector<std::pair<std::string, std::string>>* unlesbar = nullptr);
    // format names the files' format ("jsonl", "csv").
    void SchreibeJson(std::ostream& out, std::string_view format) const;

    // By number, in byte order.
    [[nodiscard]] const std::map<std::string, TSchemaEntitaet>& Entitaeten() const {
        return entitaeten_;
    }
    // Output name to path, by name.
    [[nodiscard]] const std::map<std::string, std::string>& Quellen() const { return quellen_; }

  private:
    std::map<std::string, TSchemaEntitaet> entitaeten_;
    std::map<std::string, std::string> quellen_;
    // Entries read that could not be taken apart, as compact JSON.
    std::vector<std::string> fremdeEntitaeten_, fremdeQuellen_;
};

// The words of the schema for a kind: "integer", "real", "text".
[[nodiscard]] const char* ArtName(TSpaltenArt art);

// A SQLite database as a dataset: a table per entity (named by its number, a
// column per field, _datei and _zeile on every row), a table of the sources
// written into it, and the dictionary's names as views. The one unit that
// speaks to SQLite.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

class TArbeit;
class TEntitaetsSicht;
class TSchema;
struct sqlite3;

// What SQLite refused, with the database's name; or a database that does not
// fit the call (Aufruf()).
class ESqliteFehler : public std::runtime_error {
  public:
    ESqliteFehler(std::string datei, const std::string& text, bool aufruf = false)
        : std::runtime_error(text), datei_(std::move(datei)), aufruf_(aufruf) {}
    [[nodiscard]] const std::string& Datei() const { return datei_; }
    [[nodiscard]] bool Aufruf() const { return aufruf_; }

  private:
    std::string datei_;
    bool aufruf_;
};

// A source as the database knows it: by its absolute path (bytes), with what
// tells whether it is still the same file.
struct TSqliteQuelle {
    std::string pfad;     // absolute, as bytes
    std::string anzeige;  // the same as UTF-8 text
    std::uint64_t groesse = 0;
    std::int64_t geaendertNs = 0;  // modification time
    std::string lexikon;           // the dictionary's absolute path, empty without one
    std::string optionen;          // how it was read: "lf=0 zeichensatz=auto underscore=0 ..."
};

class TSqliteDatenbank {
  public:
    // Opens or makes the database. aufbereitet: its tables take values as
    // meant, in columns of the kind the dictionary or the decimals give; a
    // database made one way is not written the other. Raises ESqliteFehler.
    TSqliteDatenbank(const std::string& pfad, bool aufbereitet);
    ~TSqliteDatenbank();
    TSqliteDatenbank(const TSqliteDatenbank&) = delete;
    TSqliteDatenbank& operator=(const TSqliteDatenbank&) = delete;

    enum class TBekannt { Neu, Gleich, Geaendert };
    // Whether the database has the source already, as it is now.
    [[nodiscard]] TBekannt Bekannt(const TSqliteQuelle& quelle);
    // Writes the value lines of every entity of vorlage's model, the source's
    // row in _quellen and what it defines (MischeSchema) in one
    // transaction, in place of what the source had there before. False, with
    // nothing changed, where a line could not be read back, the file changed
    // or the work's stop ended it. Raises ESqliteFehler, nothing changed.
    bool Schreibe(const TEntitaetsSicht& vorlage, const TSqliteQuelle& quelle, TArbeit* arbeit);
    // What the writes since the last call left out and say so (a view whose
    // name is taken), each once per database object; German.
    [[nodiscard]] std::vector<std::string> Hinweise();

  private:
    class TAnweisung;
    struct TEinfuegen;
    void Fuehre(const std::string& sql);
    [[noreturn]] void Wirf() const;
    // The columns the entity's table has (as SQLite compares names), making
    // it or adding what is missing; fields beyond about 1990 columns go into
    // its column _weitere as a JSON object.
    std::set<std::string> Tabelle(const TEntitaetsSicht& sicht);
    // The columns of the table of an entity number, as SQLite compares names.
    std::set<std::string> Spaltennamen(const std::string& nummer);
    // The source's row in _quellen, its rows before gone: its id.
    std::int64_t QuellZeile(const TSqliteQuelle& quelle, std::size_t zeilen);
    // The rows of source id in the tables of _entitaeten.
    void EntferneZeilen(std::int64_t id);
    // The INSERT statements for the entity sicht shows, its table made.
    void Bereite(TEinfuegen& e, const TEntitaetsSicht& sicht, std::int64_t id);
    // Every value line of vorlage's model; gut: each was read back.
    void SchreibeZeilen(const TEntitaetsSicht& vorlage, std::int64_t id, TArbeit* arbeit,
                        std::size_t gesamt, bool& gut);
    // Whether a table, view, index or trigger has the name, as SQLite compares names.
    bool Vergeben(const std::string& name);
    // Tables _entitaeten and _felder merged with what neu defines, and a
    // view per entity the dictionary names; within the open transaction.
    void MischeSchema(const TSchema& neu);
    // What _entitaeten and _felder hold (made where missing); sichten: the
    // view of each entity, by number.
    TSchema GespeichertesSchema(std::map<std::string, std::string>& sichten);

    std::string pfad_;
    bool aufbereitet_;
    sqlite3* db_ = nullptr;
    std::vector<std::string> hinweise_;
    std::set<std::string> gesagt_;
};

// Reads an ADIS file in one pass and hands its entities, fields and value lines
// to a sink: the entity model, the data dictionary or a test.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "TextRoutines.h"
#include "Zeichensatz.h"

class TArbeit;
class TFileLayer;
class TFileSource;

// One field of an entity, as its definition line declares it.
struct TAnzeigeObj {
    std::string Nummer;          // item number as shown: digits 3 to 8, at most 6 characters
    std::int32_t Laenge = 0;     // field length in characters
    std::int32_t Nachkomma = 0;  // decimal places
    std::int64_t Position = 0;   // 1-based start in a value line; 64 bits, as long
                                 // definition lines would overflow 32
    std::string Voll{};          // all 8 digits where the first two are not "00", else empty
};

// How a definition line (trimmed) splits into field groups, one rule for the
// reader, the check and the header's version scan: from character 9 on, 11
// characters each (8 of the item, of which the viewer shows the last 6; 2 of
// the length; 1 of the decimals). A group is made while at least two
// characters are left; its field starts where the one before ends.
class TDefinitionsGruppen {
  public:
    explicit TDefinitionsGruppen(std::string_view definition) : def_(definition) {}

    // The next group's field; false after the last.
    [[nodiscard]] bool Naechste(TAnzeigeObj& feld) {
        q_ = naechste_;
        if (q_ + 1 >= def_.size()) return false;
        naechste_ += 11;
        const auto p = static_cast<std::int64_t>(q_) + 1;
        feld.Nummer.assign(CopyText(def_, p + 2, 6));
        const std::string_view vorne = CopyText(def_, p, 2);
        feld.Voll.clear();
        if (!vorne.empty() && vorne != "00") feld.Voll.assign(CopyText(def_, p, 8));
        feld.Laenge = TextToIntDef(CopyText(def_, p + 8, 2), 0);
        feld.Nachkomma = TextToIntDef(CopyText(def_, p + 10, 1), 0);
        feld.Position = next_;
        next_ += feld.Laenge;
        return true;
    }
    // Where the group just read starts in the line, from 0, and its
    // characters (fewer than 11 at the line's end).
    [[nodiscard]] std::size_t Anfang() const { return q_; }
    [[nodiscard]] std::string_view Gruppe() const { return def_.substr(q_, 11); }
    // The position after the fields so far: the length of a value line + 1.
    [[nodiscard]] std::int64_t Next() const { return next_; }

  private:
    std::string_view def_;
    std::size_t q_ = 8, naechste_ = 8;
    std::int64_t next_ = 9;
};

class TLeserZiel {
  public:
    virtual ~TLeserZiel() = default;
    // The open file, once, before anything else; keep it to read lines back.
    virtual void Datei(const std::shared_ptr<const TFileSource>& /*datei*/) {}
    // Where the definition line of the entity that Entitaet names next
    // starts, and its number (from 1).
    virtual void Definitionszeile(std::uint64_t /*offset*/, std::uint64_t /*zeilenNr*/) {}
    // A new entity; the fields and value lines that follow belong to it.
    virtual void Entitaet(std::string_view nummer) = 0;
    virtual void Feld(const TAnzeigeObj& feld) = 0;
    // The fields are done: a value line keeps its first ZeilenBedarf(next)
    // bytes, enough to cut it by bytes or by characters (TWertzeile).
    virtual void FelderEnde(std::int64_t /*next*/) {}
    // zeile, already cut so, starts at this offset of the file and is line
    // zeilenNr (from 1) of it; TWertzeile cuts it to what the fields take. A sink that reads lines
    // back later says so, and then gets only the line's first character here.
    virtual void Wertzeile(std::string_view zeile, std::uint64_t offset,
                           std::uint64_t zeilenNr) = 0;
    [[nodiscard]] virtual bool BrauchtText() const { return true; }
    // Comment lines "CF" right after a value line, as a check's reply writes
    // what is wrong with it: they belong to the value line just handed over,
    // and the first of them starts at this offset. Once per value line.
    virtual void Kommentar(std::uint64_t /*offset*/) {}
    // A block of the file is done; what came so far may be shown. bisher: the
    // character set of the bytes so far.
    virtual void Block(TZeichensatz /*bisher*/) {}
    // A byte so far is no UTF-8: the file is Windows-1252, whatever follows.
    // Called once, before the value lines of the block that showed it.
    virtual void KeinUtf8() {}
};

struct TLeseOptionen {
    // LF ends a line too (a file written with LF line ends).
    bool lfEndetZeile = false;
    // "DN" outside a block opens one as "DH" would: for files whose writer
    // leaves out the header line "DH" (--ohne-kopf, "Ohne Kopf lesen").
    bool ohneKopf = false;
    // Reads nothing where the file's lines end in LF alone and LF does not end
    // lines: the command-line tools refuse such a file rather than give an
    // output of one long line.
    bool stoppBeiLfOhneCr = false;
    // Progress in bytes of the file after every block, and the stop; without
    // it the file is read to its end.
    TArbeit* arbeit = nullptr;
};

struct TLeseErgebnis {
    bool abgebrochen = false;  // stopped through the work's stop
    bool lfOhneCr = false;     // the file's start has LF line ends without CR
    bool crCrLf = false;       // lines ended with CR CR LF (Windows text mode), read as one end
    // The file's first definition is a "DN" that opens no block (no "DH"
    // before it); zeilenOhneKopf value lines were passed over after such "DN"
    // lines, which ohneKopf would read. Both stay empty with ohneKopf.
    bool beginntOhneDh = false;
    std::uint64_t zeilenOhneKopf = 0;
    // The character set of what was read: UTF-8 where all of it is valid
    // UTF-8 with at least one character of several bytes.
    TZeichensatz zeichensatz = TZeichensatz::Cp1252;
};

// What the tools say of a file whose lines end in LF alone, read without LF
// as a line end, and of one that starts without "DH" (zeilen value lines not
// read): German, UTF-8, without the option that helps.
[[nodiscard]] std::string LfOhneCrText();
[[nodiscard]] std::string OhneKopfText(std::uint64_t zeilen);

// The caption of a field node, "800105,5,2".
[[nodiscard]] std::string FeldTitel(const TAnzeigeObj& feld);
// The field's key in datasets (JSON, CSV, SQLite columns): the number as
// shown, or all its digits where the shown ones would hide the first two, so
// that "09000001" and "00000001" do not meet as "000001".
[[nodiscard]] inline std::string_view FeldKennung(const TAnzeigeObj& feld) {
    return feld.Voll.empty() ? std::string_view(feld.Nummer) : std::string_view(feld.Voll);
}

// Reads the open file from its start. Raises EInOutError when it cannot be
// read; what was handed to the sink before a read error stays there.
TLeseErgebnis LiesAdis(const std::shared_ptr<TFileSource>& quelle, TLeserZiel& ziel,
                       const TLeseOptionen& optionen = {});
// Opens the file first; raises EInOutError where it cannot be opened.
TLeseErgebnis LiesAdis(const std::string& pfad, TLeserZiel& ziel, TFileLayer& dateien,
                       const TLeseOptionen& optionen = {});

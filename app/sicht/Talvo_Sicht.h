// One entity of a file as a table, without widgets: the rows it shows (all its
// value lines, or those a filter kept, in file order or sorted by a field, each
// keeping its own number) and the one
// rule for what each cell shows. The grid, copies, find, filter, the viewer's
// export and talvo-export's writers all ask it; so do the status bar and going
// to a line. While the file is still read, the rows grow with what has come.
#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Talvo_Zelle.h"

class TAdisModell;
class TArbeit;
class TLexikon;
class TZeilenLeser;
struct TAnzeigeObj;
struct TEntitaet;
struct TLexItem;

// A rectangle of a view: rows and fields, each counted from 0.
struct TSichtBereich {
    std::size_t ersteZeile = 0, zeilen = SIZE_MAX;
    std::size_t erstesFeld = 0, felder = SIZE_MAX;
};

// How a view's rows are sorted: by one field's values, rising or falling.
struct TSortierung {
    bool aktiv = false;  // else in file order
    std::size_t feld = 0;
    bool absteigend = false;
    bool nachBedeutung = false;  // codes by their meaning, else by the code
};

class TEntitaetsSicht {
  public:
    // Value lines by number, 4 bytes a line: those a filter kept, or all of
    // an entity's in the order of a sort.
    using TFilter = std::shared_ptr<const std::vector<std::uint32_t>>;

    // Shows nothing yet; reads lines through leser (the model's own for the
    // window that shows it, one of its own for work on another thread). Copies
    // share their readers: a copy for another thread takes its own reader
    // through the second constructor.
    TEntitaetsSicht(const TAdisModell& modell, TZeilenLeser* leser);
    // The same entity, rows and rule, read through another reader, which the
    // view keeps alive: for work on another thread.
    TEntitaetsSicht(const TEntitaetsSicht& andere, std::shared_ptr<TZeilenLeser> leser);
    TEntitaetsSicht(const TEntitaetsSicht&) = default;
    TEntitaetsSicht& operator=(const TEntitaetsSicht&) = default;

    // All value lines of entity e (from 0), no filter.
    void Zeige(std::size_t e);
    void Leere();
    [[nodiscard]] bool HatEntitaet() const { return ent_ != nullptr; }
    [[nodiscard]] std::size_t EntitaetsIndex() const { return index_; }
    [[nodiscard]] const TEntitaet& Entitaet() const { return *ent_; }
    [[nodiscard]] std::span<const TAnzeigeObj> Felder() const { return felder_; }
    [[nodiscard]] const TAdisModell& Modell() const { return *modell_; }
    [[nodiscard]] TZeilenLeser* Leser() const { return leser_; }

    // Rows shown now, and the entity's value lines there are so far.
    [[nodiscard]] std::size_t Zeilen() const;
    [[nodiscard]] std::size_t AlleZeilen() const;
    // The value line (from 0) row zeile shows.
    [[nodiscard]] std::size_t Wertzeile(std::size_t zeile) const {
        return zeilen_ ? (*zeilen_)[zeile] : zeile;
    }
    // The row showing value line w, or none where a filter left it out.
    [[nodiscard]] bool ZeileVon(std::size_t w, std::size_t& zeile) const;
    // The value lines a filter kept, in any order; the rows show them in file
    // order or in the sort's.
    void SetFilter(TFilter zeilen);
    [[nodiscard]] const TFilter& Filter() const { return filter_; }
    [[nodiscard]] bool Gefiltert() const { return filter_ != nullptr; }
    // The order of all the entity's value lines a sort made (Sortiere), and
    // how; nullptr for file order. A filter keeps its lines in this order.
    void SetOrdnung(TFilter ordnung, const TSortierung& wie);
    [[nodiscard]] const TFilter& Ordnung() const { return ordnung_; }
    [[nodiscard]] const TSortierung& Sortierung() const { return sortierung_; }
    [[nodiscard]] bool Sortiert() const { return ordnung_ != nullptr; }
    // "Sortiert nach 800105 absteigend"; empty in file order.
    [[nodiscard]] QString SortierText() const;

    // The rule: values as they are or as meant, blanks as underscores, the
    // file's character set, names and types from a data dictionary.
    void SetAufbereitet(bool value) { regel_.aufbereitet = value; }
    void SetUnterstrich(bool value) { regel_.unterstrich = value; }
    void SetZeichensatz(TZeichensatz value) { regel_.zeichensatz = value; }
    void SetLexikon(std::shared_ptr<const TLexikon> lexikon);
    [[nodiscard]] const TZellRegel& Regel() const { return regel_; }
    [[nodiscard]] const TLexikon* Lexikon() const { return lexikon_.get(); }
    // The dictionary's entry for field f, or nullptr.
    [[nodiscard]] const TLexItem* Item(std::size_t f) const;
    // Field f is a key of the entity by the dictionary (ZellText).
    [[nodiscard]] bool Schluessel(std::size_t f) const {
        return f < schluessel_.size() && schluessel_[f] != 0;
    }

    // The value line row zeile shows, as read back and cut by the view's
    // character set; empty when it cannot be read.
    [[nodiscard]] TWertzeile Zeile(std::size_t zeile) const;
    // The cell's bytes as in the file.
    [[nodiscard]] std::string_view Roh(std::size_t zeile, std::size_t feld) const;
    // The cell as shown, or by another rule (for copies, CSV, JSON).
    TAufbereitet Zelle(std::size_t zeile, std::size_t feld, std::string& text) const;
    TAufbereitet Zelle(std::size_t zeile, std::size_t feld, const TZellRegel& regel,
                       std::string& text) const;
    // The rule for copies: what is shown, blanks as they are.
    [[nodiscard]] TZellRegel KopierRegel() const;
    // Whether copies of every view leave out the blanks at a value's end
    // ("Bearbeiten › Ohne Leerzeichen am Ende kopieren"); read by copies on
    // any thread.
    static void SetKopieOhneLeerAmEnde(bool value);
    [[nodiscard]] static bool KopieOhneLeerAmEnde();
    // A data cell's tooltip: why its value does not fit, or what it means;
    // empty for most cells.
    [[nodiscard]] QString Hinweis(std::size_t zeile, std::size_t feld) const;
    // What the comment lines "CF" after row zeile's value line say (as in a
    // check's reply), one line each, without the marks under the place;
    // empty where it has none.
    [[nodiscard]] QString Kommentar(std::size_t zeile) const;

    // The title row: item numbers, with a dictionary their names as a second
    // line ("800105;Nummer der Kalbung"), in the file's character set.
    [[nodiscard]] int TitelZeilen() const;
    [[nodiscard]] std::string Titel(std::size_t feld) const;
    // The characters a column needs for its widest text: the field's length
    // (at least 6), with values as meant their widest form (dates, codes with
    // their meaning, numbers with sign and comma), with a dictionary its name;
    // at most kMaxBreite.
    [[nodiscard]] std::size_t Spaltenbreite(std::size_t feld) const;
    static constexpr std::size_t kMaxBreite = 48;

    // Names as the status bar, the find bar and the dialogs show them: the
    // number, with the dictionary's name after it.
    [[nodiscard]] QString EntitaetsName() const;
    [[nodiscard]] QString SpaltenName(std::size_t feld) const;
    // Text of the file's bytes, in its character set.
    [[nodiscard]] QString Text(std::string_view bytes) const;
    // The status bar's parts for row zeile and field feld (below 0: none): entity,
    // line of lines, field, file line, the row's first comment, filter, character set.
    [[nodiscard]] QStringList Ort(std::size_t zeile, int feld) const;
    // Line number in the file of row zeile's value line; 0 where it cannot be
    // counted. Counts through a reader of its own, so that it does not move
    // what painting reads.
    [[nodiscard]] std::uint64_t DateiZeile(std::size_t zeile) const;

    // Going to a value line (from 1) or a line of the file.
    struct TGeheZu {
        bool gefunden = false;
        std::size_t zeile = 0;  // the row, from 0
        QString fehler;         // why not, for the user
    };
    [[nodiscard]] TGeheZu GeheZu(std::uint64_t nr, bool dateiZeile) const;

    // The cells of bereich as tab-separated lines, as copied to the
    // clipboard; with titles, the columns' titles in one line first; with
    // numbers, the rows' numbers as the first column. False when the work's
    // stop ended it.
    bool KopierText(const TSichtBereich& bereich, bool mitTiteln, bool mitNummern, TArbeit* arbeit,
                    QString& text) const;

  private:
    // The rows from the filter and the order.
    void Zusammenstellen();

    const TAdisModell* modell_;
    TZeilenLeser* leser_;
    std::shared_ptr<TZeilenLeser> eigenerLeser_;
    mutable std::shared_ptr<TZeilenLeser> zaehler_;  // for file line numbers, made when needed
    std::size_t index_ = 0;
    const TEntitaet* ent_ = nullptr;
    std::span<const TAnzeigeObj> felder_;
    TFilter filter_;
    TFilter ordnung_;
    TSortierung sortierung_;
    TFilter zeilen_;  // the rows: the filter's lines in the sort's order; nullptr for all
    TZellRegel regel_;
    std::shared_ptr<const TLexikon> lexikon_;
    std::vector<const TLexItem*> items_;
    std::vector<std::uint8_t> schluessel_;
};

// A check of a viewer window's file as the window keeps it, and the marks it
// leaves: entities with errors in the tree, cells and lines of the shown
// entity in the grid, and where in the viewer a finding is to be seen. Without
// widgets. The grid asks for every cell it paints, so a lookup neither
// allocates nor walks the findings: those of the shown entity are indexed by
// value line once, when the entity is shown or the check ends.
#pragma once

#include <QColor>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "Talvo_Befund.h"
#include "Talvo_Bericht.h"
#include "Talvo_Pruefung.h"

class TAdisModell;
class TFileSource;

// One check of the window's file, kept until the file is read again.
struct TBefundLage {
    explicit TBefundLage(std::size_t maxJeRegel = 1000) : befunde(maxJeRegel) {}

    TBefundSammlung befunde;
    TPruefErgebnis ergebnis;
    // The file as it was checked: the ADIS reply copies its lines.
    std::shared_ptr<const TFileSource> datei;
    // The reading options the file was loaded with.
    bool lfEndetZeile = false;
    bool ohneKopf = false;
    // The dictionary the check used, as the report names it.
    std::optional<TBerichtLexikon> lexikon;
};

// Where a finding is to be seen in the viewer.
struct TBefundOrt {
    enum class TArt : std::uint8_t {
        Wertzeile,     // a value line the grid shows
        Definition,    // an entity's definition line
        Datei,         // the file as a whole
        NichtGezeigt,  // a line the viewer does not show
    };
    TArt art = TArt::NichtGezeigt;
    std::int64_t entitaet = -1;
    std::size_t wertzeile = 0;  // among the entity's value lines, from 0
    std::int64_t feld = -1;     // the field the place lies in, from 0; -1 for none
};

// The fields (from 0) that bytes spalte to spalte + breite - 1 of a value line
// touch, first and last; -1 and -1 where they touch none (the line's type,
// status and entity number, or what lies past the last field).
[[nodiscard]] std::pair<std::int64_t, std::int64_t> BefundFelder(
    std::span<const TAnzeigeObj> felder, std::uint64_t spalte, std::uint64_t breite);

// The tint of a cell or line with findings, by the worst level, alike in the
// grid and in the file's lines; red text stays the mark of a value that breaks
// its dictionary's rule.
[[nodiscard]] QColor BefundGrund(TStufe stufe);

class TPruefMarken {
  public:
    // The findings of a check of the model's file; none takes every mark away.
    void Setze(std::shared_ptr<const TBefundLage> lage, const TAdisModell* modell);
    [[nodiscard]] const std::shared_ptr<const TBefundLage>& Lage() const { return lage_; }
    // Indexes the findings on the value lines of entity e; -1: none is shown.
    void Zeige(std::int64_t e);

    // Findings of level Fehler of entity e (its definition and value lines),
    // kept or only counted.
    [[nodiscard]] std::uint64_t Fehler(std::size_t e) const;
    // Some Fehler only counted named no entity (a line outside its value
    // lines): the counts above are lower bounds.
    [[nodiscard]] bool FehlerGekuerzt() const { return fehlerGekuerzt_; }

    // The worst level of the findings on field f of the shown entity's value
    // line w; none where there is none.
    [[nodiscard]] std::optional<TStufe> Zelle(std::size_t w, std::size_t f) const;
    // The same for the findings of value line w that lie in no field.
    [[nodiscard]] std::optional<TStufe> Zeile(std::size_t w) const;
    // The shown entity's value lines with any finding, ascending.
    [[nodiscard]] std::vector<std::uint32_t> Wertzeilen() const;
    // Their messages, one line each ("Fehler S14: ..."); f below 0 for those
    // in no field. Empty where there is none.
    [[nodiscard]] QString Hinweis(std::size_t w, int f, TZeichensatz zeichensatz) const;

    // The same by line of the file (from 1), for the view of the file's
    // lines: the worst level of all the line's findings, and their messages.
    [[nodiscard]] std::optional<TStufe> DateiZeile(std::uint64_t zeile) const;
    [[nodiscard]] QString DateiHinweis(std::uint64_t zeile, TZeichensatz zeichensatz) const;

    // Where the finding is to be seen in the model.
    [[nodiscard]] TBefundOrt Ort(const TBefund& befund) const;

  private:
    struct TEintrag {
        std::size_t wertzeile;
        std::int64_t vonFeld, bisFeld;  // -1, -1: in no field
        const TBefund* befund;
    };
    // The entries of value line w: a range of index_.
    [[nodiscard]] std::span<const TEintrag> Eintraege(std::size_t w) const;

    std::shared_ptr<const TBefundLage> lage_;
    const TAdisModell* modell_ = nullptr;
    std::vector<std::uint64_t> fehler_;  // per entity
    bool fehlerGekuerzt_ = false;
    std::vector<TEintrag> index_;  // of the shown entity, by value line
    // Every finding kept that has a line, by line of the file.
    std::vector<std::pair<std::uint64_t, const TBefund*>> dateiIndex_;
    [[nodiscard]] std::span<const std::pair<std::uint64_t, const TBefund*>> DateiEintraege(
        std::uint64_t zeile) const;
};

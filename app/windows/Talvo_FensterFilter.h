// The filter of a viewer window: its dialog, the conditions it narrows the
// shown entity's lines by, one after the other, as the window's entity-bound
// work, and what they say in the filter's list. A part of the viewer window
// (TTalvoBetrachter), which forwards its commands here.
#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>

#include "Talvo_Dialoge.h"
#include "Talvo_Suche.h"

class TTalvoBetrachter;

class TFensterFilter {
  public:
    explicit TFensterFilter(TTalvoBetrachter& fenster) : f_(fenster) {}

    // See TTalvoBetrachter::FilterDialog and the commands after it.
    void FilterDialog();
    bool FilterHinzu(std::size_t feld, const QString& text, bool gleich, bool grossKlein, bool roh);
    QString FilterNach(std::size_t feld, TFilterVergleich art, const QString& text,
                       const QString& bis, bool grossKlein, bool roh);
    bool FilterBedingung(TFilterBedingung bedingung, const QString& beschreibung, bool roh);
    void FilterAufheben();
    [[nodiscard]] const QStringList& FilterTexte() const { return filterTexte_; }
    // Another entity or file is shown: its filter is gone.
    void FilterVergessen() { filterTexte_.clear(); }

  private:
    // A range of field feld from text to bis, with what it says; empty, or
    // why the values given do not make one.
    QString Bereich(std::size_t feld, const QString& text, const QString& bis, TFilterBedingung& b,
                    QString& beschreibung) const;

    TTalvoBetrachter& f_;
    QStringList filterTexte_;  // what the filter's conditions say, in their order
};

// The commands of a viewer window: find, filter, go to, export and copy, on
// the shown entity or on the file's lines. They read the view of the shown
// entity; what takes long runs as the window's work, and its end comes back
// here. A part of the window (TTalvoBetrachter), which forwards its commands
// here.
#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Talvo_Dialoge.h"
#include "Talvo_Sortierung.h"
#include "Talvo_Suche.h"

class TTalvoBetrachter;

class TFensterBefehle {
  public:
    explicit TFensterBefehle(TTalvoBetrachter& fenster) : f_(fenster) {}

    // See TTalvoBetrachter::ZeigeSuche and the commands after it.
    void ZeigeSuche();
    bool SucheWeiter(bool vorwaerts);
    void FilterDialog();
    bool FilterHinzu(std::size_t feld, const QString& text, bool gleich, bool grossKlein, bool roh);
    QString FilterNach(std::size_t feld, TFilterVergleich art, const QString& text,
                       const QString& bis, bool grossKlein, bool roh);
    bool FilterBedingung(TFilterBedingung bedingung, const QString& beschreibung, bool roh);
    void FilterAufheben();
    [[nodiscard]] const QStringList& FilterTexte() const { return filterTexte_; }
    // Another entity or file is shown: its filter is gone.
    void FilterVergessen() { filterTexte_.clear(); }
    void GeheZuDialog();
    QString GeheZu(std::uint64_t nr, bool dateiZeile);
    bool Sortieren(std::size_t feld, TSortWahl wahl);
    void Exportieren();
    QString ExportiereNach(const std::string& pfad, bool json, bool nurAuswahl);
    void Kopieren(bool mitSpaltentiteln);

  private:
    // Find and go to in the view of the file's lines.
    bool ZeilenSucheWeiter(bool vorwaerts);
    void ZeilenGeheZuDialog();

    TTalvoBetrachter& f_;
    QStringList filterTexte_;  // what the filter's conditions say, in their order
};

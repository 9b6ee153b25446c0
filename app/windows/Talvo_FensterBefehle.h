// The commands of a viewer window that order and write out the shown
// entity: sort, export and copy. They read the view of the shown entity;
// what takes long runs as the window's work, and its end comes back here.
// Finding and going to are its search (TFensterSuche), filtering its filter
// (TFensterFilter). A part of the window (TTalvoBetrachter), which forwards
// its commands here.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Talvo_Dialoge.h"
#include "Talvo_Sortierung.h"

class TTalvoBetrachter;

class TFensterBefehle {
  public:
    explicit TFensterBefehle(TTalvoBetrachter& fenster) : f_(fenster) {}

    // See TTalvoBetrachter::Sortiere, Exportieren, ExportiereNach and Kopieren.
    bool Sortieren(std::size_t feld, TSortWahl wahl);
    void Exportieren();
    QString ExportiereNach(const std::string& pfad, bool json, bool nurAuswahl);
    void Kopieren(bool mitSpaltentiteln);

  private:
    TTalvoBetrachter& f_;
};

// What a viewer window shows in the grid's place: the grid, the sentence for
// a file without an entity, or the file's lines ("Ansicht › Zeilen der
// Datei"); switching to the lines and back, and what the status bar says of
// them. Finding and going to in the lines are the window's search
// (TFensterSuche). A part of the viewer window (TTalvoBetrachter), which
// forwards here.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class TTalvoBetrachter;

class TFensterFlaeche {
  public:
    explicit TFensterFlaeche(TTalvoBetrachter& fenster) : f_(fenster) {}

    // See TTalvoBetrachter::SetZeilenAnsicht, ZeigeDateiZeile and OhneEntitaetText.
    void SetZeilenAnsicht(bool value);
    QString ZeigeDateiZeile(std::uint64_t nr);
    [[nodiscard]] static QString OhneEntitaetText();
    // Shows the grid, the sentence for a file without an entity, or the lines.
    void Zeige();
    // The status bar's parts in the lines.
    [[nodiscard]] QStringList ZeilenOrt() const;

  private:
    TTalvoBetrachter& f_;
};

// The field statistics of a viewer window, a part of it: computed for the
// shown entity (its rows as filtered) as the window's work on the entity, with
// progress and Esc, then shown in a TStatistikDialog; a bar clicked there
// filters the grid to the rows it stands for.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "Talvo_StatistikAnsicht.h"

class TTalvoBetrachter;

class TStatistikSteuerung : public QObject {
    Q_OBJECT
  public:
    explicit TStatistikSteuerung(TTalvoBetrachter& fenster);

    // The statistics of field feld of the shown entity, or (below 0) of all
    // its fields. False, and the status bar says why, where none could start.
    bool Zeige(int feld);
    // The open statistics window, or nullptr.
    [[nodiscard]] TStatistikDialog* Dialog() const { return dialog_; }
    // Narrows the grid to the rows a bar stands for.
    bool Filtere(const TStatistikAuswahl& auswahl, const QString& beschreibung);

  private:
    TTalvoBetrachter& f_;
    QPointer<TStatistikDialog> dialog_;
};

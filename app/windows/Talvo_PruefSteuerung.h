// The check of a viewer window: runs it on the window's file as talvo-pruefen
// does, as the file's work; shows what it found in the report pane and as
// marks in the tree and the grid; goes to a finding; saves the report in
// talvo-pruefen's formats. A part of the window (TTalvoBetrachter), which
// forwards its commands here.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "Talvo_Dialoge.h"
#include "Talvo_PruefMarken.h"

struct TBefund;
class TTalvoBetrachter;

class TPruefSteuerung {
  public:
    explicit TPruefSteuerung(TTalvoBetrachter& fenster) : f_(fenster) {}

    // See TTalvoBetrachter::Pruefen and the commands beside it.
    bool Pruefen();
    QString GeheZuBefund(const TBefund& befund);
    void BerichtSpeichern();
    QString SpeichereBericht(const std::string& pfad, TBerichtFormat format);
    // A check ended (or none is kept any more): pane, tree and grid follow.
    void ZeigeBefunde(std::shared_ptr<const TBefundLage> lage);
    [[nodiscard]] TPruefMarken& Marken() { return marken_; }
    // A check's reply says in "CF" lines what is wrong with each line it
    // copies; opened here and checked, the pane shows that beside the finding.
    [[nodiscard]] std::function<QString(const TBefund&)> Kommentare();

  private:
    TTalvoBetrachter& f_;
    TPruefMarken marken_;
};

// The report pane under a viewer window's grid: a line that sums up the check,
// the rules that found anything, each unfolding to its findings, a button that
// saves the report and one that closes the pane. It only shows and asks: going
// to a finding and saving are the window's.
#pragma once

#include <QWidget>
#include <memory>

#include "Zeichensatz.h"

class QLabel;
class QPushButton;
class QToolButton;
class TBefundModell;
class TLexikon;
class TTreeView;
struct TBefund;
struct TBefundLage;

class TPruefAnsicht : public QWidget {
    Q_OBJECT
  public:
    explicit TPruefAnsicht(QWidget* parent = nullptr);

    // The findings shown, their bytes in the file's set; none empties the pane.
    void SetLage(std::shared_ptr<const TBefundLage> lage, TZeichensatz zeichensatz);
    void SetZeichensatz(TZeichensatz zeichensatz);
    void SetLexikon(std::shared_ptr<const TLexikon> lexikon);

    [[nodiscard]] TTreeView* Liste() const { return liste_; }
    [[nodiscard]] TBefundModell* Modell() const { return modell_; }
    [[nodiscard]] QPushButton* SpeichernKnopf() const { return speichern_; }
    [[nodiscard]] QToolButton* SchliessenKnopf() const { return schliessen_; }
    // "3 Fehler, 1 Warnung, 2 Hinweise (13 Zeilen, 3 Entitäten, Windows-1252)".
    [[nodiscard]] QString Zusammenfassung() const;

  signals:
    // A finding was chosen with a double click or Enter.
    void BefundGewaehlt(const TBefund& befund);
    void SpeichernGewuenscht();
    // The pane was closed with its button.
    void Geschlossen();

  private:
    void Gewaehlt(const QModelIndex& index);

    QLabel* titel_;
    QPushButton* speichern_;
    QToolButton* schliessen_;
    TTreeView* liste_;
    TBefundModell* modell_;
};

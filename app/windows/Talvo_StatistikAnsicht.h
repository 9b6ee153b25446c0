// The field statistics of an entity as a window: a table of every field's
// figures and, for the field chosen in it, a chart (its histogram, its codes
// or most frequent values) or the share of missing values of every field.
// A click on a bar asks for the rows it stands for (Auswahl); the chart can
// be saved as PNG or SVG.
#pragma once

#include <QDialog>
#include <memory>

#include "Talvo_Sicht.h"
#include "Talvo_Statistik.h"
#include "Talvo_StatistikDiagramm.h"

class QChartView;
class QComboBox;
class QLabel;
class QTableWidget;

class TStatistikDialog : public QDialog {
    Q_OBJECT
  public:
    enum class TBild { Verteilung, Haeufigkeit, Fehlend };

    // sicht: the entity the statistics are of (names, character set); the
    // dialog keeps its own copy.
    TStatistikDialog(const TEntitaetsSicht& sicht, TEntitaetsStatistik statistik,
                     QWidget* parent = nullptr);

    [[nodiscard]] const TEntitaetsStatistik& Statistik() const { return statistik_; }
    [[nodiscard]] QTableWidget* Tabelle() const { return tabelle_; }
    // The field's row of the table (index into Statistik().Felder) and the
    // chart shown.
    void Waehle(std::size_t index, TBild bild);
    [[nodiscard]] const TDiagrammDaten& Diagramm() const { return daten_; }
    [[nodiscard]] QChartView* DiagrammAnsicht() const { return ansicht_; }
    // Writes the chart as PNG or, for a name ending in ".svg", as SVG; false
    // where it cannot be written.
    bool SpeichereBild(const QString& pfad);
    // What a click on bar i does.
    void KlickeBalken(std::size_t i);

  signals:
    void Auswahl(const TStatistikAuswahl& auswahl, const QString& beschreibung);

  private:
    void FuelleTabelle();
    void ZeigeDiagramm();
    void BildSpeichern();

    TEntitaetsSicht sicht_;
    TEntitaetsStatistik statistik_;
    TDiagrammDaten daten_;
    QLabel* kopf_;
    QTableWidget* tabelle_;
    QComboBox* bildWahl_;
    QChartView* ansicht_;
};

/*
 * Puts finished statistics into a table and draws one chart at a time under it. The constructor
 * builds the widgets, fills the table, connects the signals and then lets Waehle draw the first
 * chart. From then on a change of the table's row or of the chosen picture runs ZeigeDiagramm,
 * which computes daten_ and builds a new chart from it. daten_ has to match the chart on screen,
 * because KlickeBalken looks up a clicked bar in it by index and SpeichereBild takes the title
 * from it.
 */
#include "Talvo_StatistikAnsicht.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include "TApplication.h"
#include "TextRoutines.h"
#include "Uebersetzt.h"

namespace {

QString Zahl(std::uint64_t n) { return QString::fromStdString(TausenderText(n)); }

// Cells can be selected but not edited, as the flag for editing is left out. Figures stand to the
// right so that their digits line up; texts pass false for rechts.
QTableWidgetItem* Zelle(const QString& text, bool rechts = true) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (rechts) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

TStatistikDialog::TStatistikDialog(const TEntitaetsSicht& sicht, TEntitaetsStatistik statistik,
                                   QWidget* parent)
    : QDialog(parent), sicht_(sicht), statistik_(std::move(statistik)) {
    setWindowTitle(Tr("TStatistikDialog", "Feldstatistik – ") + sicht_.EntitaetsName());
    // close() also deletes the dialog, so it has to be created with new, and whoever keeps a
    // pointer to it needs one that notices the deletion, such as QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    kopf_ = new QLabel(this);
    kopf_->setText(Tr("TStatistikDialog", "Entität %1: %2 Zeilen%3")
                       .arg(sicht_.EntitaetsName(), Zahl(statistik_.Zeilen),
                            statistik_.Gefiltert ? Tr("TStatistikDialog", " (nur die gefilterten)")
                                                 : QString()));
    layout->addWidget(kopf_);
    auto* teiler = new QSplitter(Qt::Vertical, this);
    tabelle_ = new QTableWidget(teiler);
    tabelle_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabelle_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* unten = new QWidget(teiler);
    auto* diagrammTeil = new QVBoxLayout(unten);
    diagrammTeil->setContentsMargins(0, 0, 0, 0);
    auto* wahlZeile = new QHBoxLayout;
    wahlZeile->addWidget(new QLabel(Tr("TStatistikDialog", "&Bild:"), unten));
    bildWahl_ = new QComboBox(unten);
    // The entries stand in the order of TBild: Waehle casts a TBild to the index and ZeigeDiagramm
    // casts the index back. A new picture needs its entry and its enumerator at the same position.
    bildWahl_->addItem(Tr("TStatistikDialog", "Verteilung des Felds"));
    bildWahl_->addItem(Tr("TStatistikDialog", "Codes oder häufigste Werte des Felds"));
    bildWahl_->addItem(Tr("TStatistikDialog", "Anteil fehlender Werte je Feld"));
    // Item 0 is the label added above, which must stay first in the row; its buddy can be set only
    // now that the combo box exists.
    qobject_cast<QLabel*>(wahlZeile->itemAt(0)->widget())->setBuddy(bildWahl_);
    wahlZeile->addWidget(bildWahl_, 1);
    diagrammTeil->addLayout(wahlZeile);
    ansicht_ = new QChartView(unten);
    ansicht_->setRenderHint(QPainter::Antialiasing);
    ansicht_->setMinimumHeight(260);
    diagrammTeil->addWidget(ansicht_, 1);
    layout->addWidget(teiler, 1);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* speichern = knoepfe->addButton(Tr("TStatistikDialog", "Bild &speichern…"),
                                                QDialogButtonBox::ActionRole);
    layout->addWidget(knoepfe);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(speichern, &QPushButton::clicked, this, [this] { BildSpeichern(); });
    FuelleTabelle();
    connect(tabelle_, &QTableWidget::currentCellChanged, this, [this] { ZeigeDiagramm(); });
    connect(bildWahl_, &QComboBox::currentIndexChanged, this, [this] { ZeigeDiagramm(); });
    // A field with numbers or dates shows its distribution first, others
    // their codes or frequent values.
    const bool zahlen = !statistik_.Felder.empty() && !statistik_.Felder[0].Histogramm.empty();
    // One field without a histogram opens with Haeufigkeit, several fields of which the first has
    // none with Fehlend, and a first field with a histogram with Verteilung, however many follow.
    Waehle(0, statistik_.Felder.size() > 1 && !zahlen ? TBild::Fehlend
              : zahlen                                ? TBild::Verteilung
                                                      : TBild::Haeufigkeit);
    resize(900, 640);
}

// Row r holds Felder[r]. ZeigeDiagramm and Waehle use the row as an index into Felder, so the rows
// must not be sorted or moved. c counts the cells of a row from left to right, hence the calls
// below have to keep the order of the headings.
void TStatistikDialog::FuelleTabelle() {
    const QStringList spalten = {Tr("TStatistikDialog", "Feld"),
                                 Tr("TStatistikDialog", "Zeilen"),
                                 Tr("TStatistikDialog", "vorhanden"),
                                 QStringLiteral("„?“"),
                                 QStringLiteral("„|“"),
                                 Tr("TStatistikDialog", "leer"),
                                 Tr("TStatistikDialog", "verschieden"),
                                 Tr("TStatistikDialog", "Minimum"),
                                 Tr("TStatistikDialog", "Maximum"),
                                 Tr("TStatistikDialog", "Mittel"),
                                 Tr("TStatistikDialog", "1. Quartil"),
                                 Tr("TStatistikDialog", "Median"),
                                 Tr("TStatistikDialog", "3. Quartil"),
                                 Tr("TStatistikDialog", "außerhalb"),
                                 Tr("TStatistikDialog", "unpassend"),
                                 Tr("TStatistikDialog", "häufigste Werte")};
    tabelle_->setColumnCount(static_cast<int>(spalten.size()));
    tabelle_->setHorizontalHeaderLabels(spalten);
    tabelle_->setRowCount(static_cast<int>(statistik_.Felder.size()));
    tabelle_->verticalHeader()->hide();
    const TZeichensatz datei = sicht_.Regel().zeichensatz;
    for (std::size_t i = 0; i < statistik_.Felder.size(); ++i) {
        const TFeldStatistik& f = statistik_.Felder[i];
        const int r = static_cast<int>(i);
        int c = 0;
        tabelle_->setItem(r, c++, Zelle(sicht_.SpaltenName(f.Feld), false));
        for (const std::uint64_t n : {f.Zeilen, f.Vorhanden, f.Fehlend, f.Unbekannt, f.Leer})
            tabelle_->setItem(r, c++, Zelle(Zahl(n)));
        tabelle_->setItem(
            r, c++,
            Zelle((f.HaeufigkeitGenau ? QString() : QStringLiteral("≈ ")) + Zahl(f.Verschieden)));
        // A field of no kind or without a single number has no minimum, mean or quartile to show;
        // its six cells stay empty rather than read 0.
        const bool lage = f.Art != TStatistikArt::Keine && f.Zahlen != 0;
        const QString ungefaehr = f.LageGenau ? QString() : QStringLiteral("≈ ");
        for (const double x : {f.Minimum, f.Maximum, f.Mittel})
            tabelle_->setItem(r, c++, Zelle(lage ? LageAnzeige(f.Art, x) : QString()));
        // Only the quartiles and the median carry the "≈" when LageGenau is false; the three
        // figures above are shown without it.
        for (const double x : {f.Q1, f.Median, f.Q3})
            tabelle_->setItem(r, c++, Zelle(lage ? ungefaehr + LageAnzeige(f.Art, x) : QString()));
        tabelle_->setItem(r, c++, Zelle(Zahl(f.AusserhalbBereich)));
        tabelle_->setItem(r, c++, Zelle(Zahl(f.Unpassend)));
        QStringList haeufig;
        // At most three values are listed, fewer where the field has fewer. They are decoded with
        // the file's character set; a value A found 12 times reads "A (12)".
        for (std::size_t k = 0; k < f.Haeufigste.size() && k < 3; ++k)
            haeufig << QStringLiteral("%1 (%2)").arg(Dekodiere(f.Haeufigste[k].Wert, datei),
                                                     Zahl(f.Haeufigste[k].Anzahl));
        tabelle_->setItem(r, c++, Zelle(haeufig.join(QStringLiteral(", ")), false));
    }
    tabelle_->resizeColumnsToContents();
}

void TStatistikDialog::Waehle(std::size_t index, TBild bild) {
    // Without the blockers the change of row would draw a chart with the old picture still chosen,
    // and the change of picture a second one. An index past the end leaves the row as it is, while
    // the picture still changes.
    const QSignalBlocker a(tabelle_), b(bildWahl_);
    if (index < statistik_.Felder.size()) tabelle_->setCurrentCell(static_cast<int>(index), 0);
    bildWahl_->setCurrentIndex(static_cast<int>(bild));
    ZeigeDiagramm();
}

void TStatistikDialog::ZeigeDiagramm() {
    // currentRow() is -1 while no cell is current, and row 0 is taken then. Statistics without
    // fields fail the check below and give an empty chart.
    const int zeile = std::max(tabelle_->currentRow(), 0);
    daten_ = {};
    if (static_cast<std::size_t>(zeile) < statistik_.Felder.size()) {
        const TFeldStatistik& f = statistik_.Felder[static_cast<std::size_t>(zeile)];
        switch (static_cast<TBild>(bildWahl_->currentIndex())) {
            case TBild::Verteilung:
                daten_ = HistogrammDiagramm(sicht_, f);
                if (daten_.Balken.empty())
                    daten_.Titel = sicht_.SpaltenName(f.Feld) +
                                   Tr("TStatistikDialog", ": keine Zahlen und kein Datum");
                break;
            case TBild::Haeufigkeit:
                daten_ = HaeufigkeitsDiagramm(sicht_, f);
                break;
            case TBild::Fehlend:
                daten_ = FehlendDiagramm(sicht_, statistik_);
                break;
        }
    }
    auto* chart = new QChart;
    chart->setTitle(daten_.Titel);
    chart->legend()->hide();
    auto* satz = new QBarSet(daten_.Achse);
    QStringList namen;
    // Shares are fractions and are drawn as percent: 0.25 becomes 25 on the axis fixed to 0 to 100
    // below. Bars and labels are appended in step, so bar i is daten_.Balken[i], which
    // KlickeBalken relies on.
    for (const TBalken& b : daten_.Balken) {
        *satz << (daten_.Anteil ? b.Wert * 100 : b.Wert);
        namen << b.Beschriftung;
    }
    // Long labels (codes with meanings, field names) read better beside
    // horizontal bars; a histogram stands upright.
    const bool quer = static_cast<TBild>(bildWahl_->currentIndex()) != TBild::Verteilung;
    QAbstractBarSeries* reihe = quer ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                     : static_cast<QAbstractBarSeries*>(new QBarSeries);
    reihe->append(satz);
    reihe->setBarWidth(0.9);
    chart->addSeries(reihe);
    auto* kategorien = new QBarCategoryAxis;
    kategorien->append(namen);
    auto* werte = new QValueAxis;
    werte->setTitleText(daten_.Anteil ? Tr("TStatistikDialog", "Prozent ohne Wert") : daten_.Achse);
    werte->setLabelFormat(QStringLiteral("%.0f"));
    if (daten_.Anteil) werte->setRange(0, 100);
    // An axis has to belong to the chart before the series can be attached to it. The names stand
    // on the left of horizontal bars and below upright ones.
    chart->addAxis(kategorien, quer ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(werte, quer ? Qt::AlignBottom : Qt::AlignLeft);
    reihe->attachAxis(kategorien);
    reihe->attachAxis(werte);
    if (!quer) kategorien->setLabelsAngle(-60);
    connect(satz, &QBarSet::clicked, this,
            [this](int i) { RunHandler([&] { KlickeBalken(static_cast<std::size_t>(i)); }); });
    // setChart gives the old chart back to the caller instead of deleting it. It is deleted only
    // once the view shows the new one, and its series and axes go with it.
    QChart* alt = ansicht_->chart();
    ansicht_->setChart(chart);
    delete alt;
}

void TStatistikDialog::KlickeBalken(std::size_t i) {
    if (i >= daten_.Balken.size()) return;
    const TBalken& b = daten_.Balken[i];
    // The field comes from the bar and not from the table's current row, since the bars of the
    // missing values each stand for a field of their own.
    const QString feld = sicht_.SpaltenName(b.Auswahl.Feld);
    QString beschreibung;
    switch (b.Auswahl.Art) {
        case TStatistikAuswahl::TArt::Bereich:
            beschreibung = feld + Tr("TStatistikDialog", " von ") + b.Beschriftung;
            break;
        case TStatistikAuswahl::TArt::Wert:
            beschreibung =
                feld + Tr("TStatistikDialog", " ist „") + b.Beschriftung + QStringLiteral("“");
            break;
        case TStatistikAuswahl::TArt::OhneWert:
            beschreibung = feld + Tr("TStatistikDialog", " ohne Wert");
            break;
    }
    emit Auswahl(b.Auswahl, beschreibung);
}

bool TStatistikDialog::SpeichereBild(const QString& pfad) {
    // The name alone decides the format, so "Bild.SVG" is written as SVG too. Any other name gets
    // PNG data, whatever its ending.
    if (pfad.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(pfad);
        svg.setSize(ansicht_->size());
        svg.setViewBox(QRect(QPoint(0, 0), ansicht_->size()));
        svg.setTitle(daten_.Titel);
        QPainter maler;
        // begin fails where the file cannot be opened. end is called explicitly because its result
        // is the answer to the caller.
        if (!maler.begin(&svg)) return false;
        ansicht_->render(&maler);
        return maler.end();
    }
    return ansicht_->grab().save(pfad, "PNG");
}

void TStatistikDialog::BildSpeichern() {
    QString filter;
    QString pfad = QFileDialog::getSaveFileName(
        this, Tr("TStatistikDialog", "Bild speichern"), QString(),
        Tr("TStatistikDialog", "PNG-Bild (*.png);;SVG-Grafik (*.svg)"), &filter);
    if (pfad.isEmpty()) return;
    if (!pfad.contains(u'.'))
        pfad += filter.contains(QStringLiteral("svg")) ? QStringLiteral(".svg")
                                                       : QStringLiteral(".png");
    if (!SpeichereBild(pfad))
        QMessageBox::warning(
            this, Tr("TStatistikDialog", "Bild speichern"),
            Tr("TStatistikDialog", "Das Bild kann nicht nach „%1“ geschrieben werden.").arg(pfad));
}

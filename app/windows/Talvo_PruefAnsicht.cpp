/*
 * Builds the report pane and fills it from one findings model. SetLage hands the findings to the
 * model and then derives the title and the state of the save button from it. Activating a row goes
 * to Gewaehlt, which folds a rule's row or passes a finding on with BefundGewaehlt; saving and
 * closing leave the pane as signals too. Without findings set, the title is empty and saving is
 * disabled.
 */
#include "Talvo_PruefAnsicht.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "TTreeView.h"
#include "Talvo_BefundModell.h"
#include "Talvo_Dialoge.h"
#include "Talvo_PruefMarken.h"
#include "Uebersetzt.h"

namespace {

// The word after a number is translated as one or many ("1 Fehler", "2 Fehler").
QString Anzahl(std::uint64_t n, const char* eins, const char* mehr) {
    // The number picks both the word and its translation context: 1 gives "1 Warnung", 0 gives "0
    // Warnungen". Two contexts are needed because German "Fehler" is the same in both numbers,
    // while another language may need two words.
    return Tausender(n) + u' ' + Tr(n == 1 ? "Einzahl" : "Mehrzahl", n == 1 ? eins : mehr);
}

}  // namespace

TPruefAnsicht::TPruefAnsicht(QWidget* parent) : QWidget(parent) {
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 2, 0, 0);
    spalte->setSpacing(2);
    auto* kopf = new QHBoxLayout;
    kopf->setContentsMargins(4, 0, 2, 0);
    titel_ = new QLabel(this);
    titel_->setTextFormat(Qt::PlainText);
    kopf->addWidget(titel_, 1);
    speichern_ = new QPushButton(Tr("TPruefAnsicht", "Speichern…"), this);
    speichern_->setToolTip(Tr("TPruefAnsicht",
                              "Den Bericht als Text, JSON, SARIF oder ADIS-Antwort "
                              "speichern, wie talvo-pruefen ihn schreibt"));
    kopf->addWidget(speichern_);
    schliessen_ = new QToolButton(this);
    schliessen_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    schliessen_->setAutoRaise(true);
    schliessen_->setToolTip(Tr("TPruefAnsicht", "Bericht schließen"));
    schliessen_->setAccessibleName(schliessen_->toolTip());
    kopf->addWidget(schliessen_);
    spalte->addLayout(kopf);

    modell_ = new TBefundModell(this);
    liste_ = new TTreeView(this);
    liste_->setAccessibleName(tr("Befunde der Prüfung"));
    liste_->setModel(modell_);
    liste_->setHeaderHidden(false);
    liste_->setUniformRowHeights(true);
    liste_->setAllColumnsShowFocus(true);
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A rule's row unfolds once, on a double click or Enter, through activated.
    liste_->setExpandsOnDoubleClick(false);
    // The columns take the width of their texts and titles, the message the rest.
    liste_->header()->setSectionsMovable(false);
    spalte->addWidget(liste_, 1);
    setFocusProxy(liste_);  // F6 comes to the findings

    // A reset makes the view forget its spanned rows, so they are set again each time. The
    // connection is made after setModel, so the view has handled the reset before this runs.
    connect(modell_, &QAbstractItemModel::modelReset, this, [this] {
        // A rule's row is one line across the pane.
        for (int i = 0; i < modell_->rowCount(); ++i) liste_->setFirstColumnSpanned(i, {}, true);
    });
    connect(liste_, &QAbstractItemView::activated, this, &TPruefAnsicht::Gewaehlt);
    connect(speichern_, &QPushButton::clicked, this, &TPruefAnsicht::SpeichernGewuenscht);
    connect(schliessen_, &QToolButton::clicked, this, [this] {
        hide();
        emit Geschlossen();
    });
}

void TPruefAnsicht::SetLage(std::shared_ptr<const TBefundLage> lage, TZeichensatz zeichensatz) {
    // The set goes first, so that the new findings are not shown in the former one.
    modell_->SetZeichensatz(zeichensatz);
    modell_->SetLage(std::move(lage));
    // The summary reads the model's findings, so it is made after they are set.
    titel_->setText(Zusammenfassung());
    speichern_->setEnabled(modell_->Lage() != nullptr);
    // Gives the keyboard a row to start from; an empty list has none to give.
    if (modell_->rowCount() > 0) liste_->setCurrentIndex(modell_->index(0, 0));
}

// The title stays as it is: it names the set the check worked with, not the one chosen for
// display.
void TPruefAnsicht::SetZeichensatz(TZeichensatz zeichensatz) {
    modell_->SetZeichensatz(zeichensatz);
}

void TPruefAnsicht::SetLexikon(std::shared_ptr<const TLexikon> lexikon) {
    modell_->SetLexikon(std::move(lexikon));
}

QString TPruefAnsicht::Zusammenfassung() const {
    const std::shared_ptr<const TBefundLage>& lage = modell_->Lage();
    if (!lage) return {};
    const TBefundSammlung& s = lage->befunde;
    const TPruefErgebnis& e = lage->ergebnis;
    // With a finding of any level, all three levels are named, zeros too: "3 Fehler, 0 Warnungen,
    // 2 Hinweise".
    const QString befunde =
        s.Gesamt() == 0
            ? Tr("TPruefAnsicht", "keine Befunde")
            : Anzahl(s.Anzahl(TStufe::Fehler), QT_TRANSLATE_NOOP("Einzahl", "Fehler"),
                     QT_TRANSLATE_NOOP("Mehrzahl", "Fehler")) +
                  QStringLiteral(", ") +
                  Anzahl(s.Anzahl(TStufe::Warnung), QT_TRANSLATE_NOOP("Einzahl", "Warnung"),
                         QT_TRANSLATE_NOOP("Mehrzahl", "Warnungen")) +
                  QStringLiteral(", ") +
                  Anzahl(s.Anzahl(TStufe::Hinweis), QT_TRANSLATE_NOOP("Einzahl", "Hinweis"),
                         QT_TRANSLATE_NOOP("Mehrzahl", "Hinweise"));
    // All four texts go into one call of arg, which replaces them in one pass, so a percent sign
    // in one of them is not taken for a placeholder.
    return Tr("TPruefAnsicht", "Prüfung: %1 (%2, %3, %4)")
        .arg(befunde,
             Anzahl(e.zeilen, QT_TRANSLATE_NOOP("Einzahl", "Zeile"),
                    QT_TRANSLATE_NOOP("Mehrzahl", "Zeilen")),
             Anzahl(e.entitaeten, QT_TRANSLATE_NOOP("Einzahl", "Entität"),
                    QT_TRANSLATE_NOOP("Mehrzahl", "Entitäten")),
             QString::fromLatin1(ZeichensatzName(e.zeichensatz)));
}

void TPruefAnsicht::Gewaehlt(const QModelIndex& index) {
    if (TBefundModell::IstRegel(index)) {
        // The view keeps unfolding by the index of column 0, while the activated cell may lie in
        // another column.
        const QModelIndex regel = index.siblingAtColumn(0);
        liste_->setExpanded(regel, !liste_->isExpanded(regel));
        return;
    }
    // A row without a finding gives null and is passed over.
    if (const TBefund* b = modell_->Befund(index)) emit BefundGewaehlt(*b);
}

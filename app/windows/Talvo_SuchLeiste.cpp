/*
 * Holds the search settings in its widgets and turns buttons and keys into the signals Suchen and
 * Geschlossen. The window reads the settings through the getters, searches, and reports back with
 * SetGefunden and SetHinweis. SetGefunden has to come first, because SetHinweis reads gefunden_
 * when it colours the text field.
 */
#include "Talvo_SuchLeiste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "Uebersetzt.h"

TSuchLeiste::TSuchLeiste(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 2, 2);
    layout->setSpacing(4);
    auto* suchen = new QLabel(Tr("TSuchLeiste", "Suchen:"), this);
    layout->addWidget(suchen);
    text_ = new QLineEdit(this);
    suchen->setBuddy(text_);
    text_->setClearButtonEnabled(true);
    text_->setMinimumWidth(100);
    layout->addWidget(text_, 1);
    auto knopf = [this, layout](Qt::ArrowType pfeil, const QString& tip, bool vorwaerts) {
        auto* b = new QToolButton(this);
        b->setArrowType(pfeil);
        b->setToolTip(tip);
        b->setAccessibleName(tip);  // an arrow says nothing to a screen reader
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, vorwaerts] { emit Suchen(vorwaerts); });
        layout->addWidget(b);
    };
    knopf(Qt::DownArrow, Tr("TSuchLeiste", "Weitersuchen (F3)"), true);
    knopf(Qt::UpArrow, Tr("TSuchLeiste", "Rückwärts suchen (Umschalt+F3)"), false);
    auto* in = new QLabel(Tr("TSuchLeiste", "in Spalte"), this);
    layout->addWidget(in);
    spalte_ = new QComboBox(this);
    spalte_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    in->setBuddy(spalte_);
    layout->addWidget(spalte_);
    grossKlein_ = new QCheckBox(Tr("TSuchLeiste", "Groß-/Kleinschreibung beachten"), this);
    layout->addWidget(grossKlein_);
    ganzeZelle_ = new QCheckBox(Tr("TSuchLeiste", "Ganze Zelle"), this);
    layout->addWidget(ganzeZelle_);
    // Without it the search goes on through the file's other entities.
    nurEntitaet_ = new QCheckBox(Tr("TSuchLeiste", "Nur diese Entität"), this);
    nurEntitaet_->setToolTip(
        Tr("TSuchLeiste", "Nur in der angezeigten Entität suchen, nicht in der ganzen Datei"));
    layout->addWidget(nurEntitaet_);
    // Shown only where values are prepared: then the text as shown is compared,
    // unless the file's bytes are asked for.
    roh_ = new QCheckBox(Tr("TSuchLeiste", "Rohtext"), this);
    roh_->setToolTip(
        Tr("TSuchLeiste", "Die Bytes der Datei durchsuchen, nicht die aufbereiteten Werte"));
    roh_->hide();
    layout->addWidget(roh_);
    auto* zu = new QToolButton(this);
    zu->setText(QStringLiteral("✕"));
    zu->setToolTip(Tr("TSuchLeiste", "Suchleiste schließen (Esc)"));
    zu->setAccessibleName(zu->toolTip());
    zu->setAutoRaise(true);
    connect(zu, &QToolButton::clicked, this, &TSuchLeiste::Schliesse);
    layout->addWidget(zu);
    // textEdited comes from typing only, not from SetText, so a text set by the program keeps the
    // last search's hint and colour.
    connect(text_, &QLineEdit::textEdited, this, [this] {
        gefunden_ = true;
        SetHinweis({});
    });
    // Gives the list its first entry, "alle Spalten", so that Feld() is -1 from the start.
    SetSpalten({});
}

void TSuchLeiste::SetSpalten(const QStringList& spalten) {
    // An empty list has index -1, which makes Feld() -2; the lower bound turns that into -1 for
    // all columns. The choice has to be read before clear() takes it away.
    const int feld = std::max(Feld(), -1);
    spalte_->clear();
    spalte_->addItem(Tr("TSuchLeiste", "alle Spalten"));
    spalte_->addItems(spalten);
    // The choice is kept by position, not by name: field 4 falls back to all columns when only 3
    // are offered, while field 2 stays.
    SetFeld(feld < spalten.size() ? feld : -1);
}

void TSuchLeiste::Oeffne() {
    show();
    text_->setFocus();
    text_->selectAll();
}

QString TSuchLeiste::Text() const { return text_->text(); }
void TSuchLeiste::SetText(const QString& text) { text_->setText(text); }
// Entry 0 is "alle Spalten", so fields are shifted by one: entry 3 is field 2.
int TSuchLeiste::Feld() const { return spalte_->currentIndex() - 1; }
void TSuchLeiste::SetFeld(int feld) { spalte_->setCurrentIndex(feld + 1); }
bool TSuchLeiste::GrossKlein() const { return grossKlein_->isChecked(); }
void TSuchLeiste::SetGrossKlein(bool value) { grossKlein_->setChecked(value); }
bool TSuchLeiste::GanzeZelle() const { return ganzeZelle_->isChecked(); }
bool TSuchLeiste::NurEntitaet() const { return nurEntitaet_->isChecked(); }
void TSuchLeiste::SetNurEntitaet(bool value) { nurEntitaet_->setChecked(value); }
void TSuchLeiste::SetGanzeZelle(bool value) { ganzeZelle_->setChecked(value); }
void TSuchLeiste::SetAufbereitet(bool value) { roh_->setVisible(value); }
// isHidden() asks about the box itself. isVisible() would also be false while the whole bar is
// closed, and the choice would be lost. A tick left in a hidden box does not count.
bool TSuchLeiste::Roh() const { return !roh_->isHidden() && roh_->isChecked(); }
void TSuchLeiste::SetRoh(bool value) { roh_->setChecked(value); }
void TSuchLeiste::SetHinweis(const QString& text) {
    // Said in the status bar; the text field turns reddish while nothing is found.
    hinweis_ = text;
    text_->setToolTip(text);
    QPalette p = palette();
    // Starts from the bar's own palette, so an earlier colour goes away. A hint about a search
    // that went round the end comes with a hit and is not coloured.
    if (!text.isEmpty() && !gefunden_) p.setColor(QPalette::Base, QColor(255, 220, 220));
    text_->setPalette(p);
}

QString TSuchLeiste::Hinweis() const { return hinweis_; }

// Gets the keys that the child widgets leave unhandled. Esc and Enter end here; others go to the
// base class, which lets them travel on to the parent.
void TSuchLeiste::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            Schliesse();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit Suchen(!(event->modifiers() & Qt::ShiftModifier));
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void TSuchLeiste::Schliesse() {
    hide();
    emit Geschlossen();
}

// A hit comes first and speaks only if the search went round. Without one, a stop is named before
// a read error, and "nicht gefunden" is left for a search that ran to its end.
QString SuchHinweis(bool gefunden, bool umgelaufen, bool abgebrochen, bool lesefehler,
                    bool vorwaerts, const QString& text) {
    if (gefunden) {
        if (!umgelaufen) return {};
        return vorwaerts ? Tr("TSuchLeiste", "Ende erreicht, Suche am Anfang fortgesetzt")
                         : Tr("TSuchLeiste", "Anfang erreicht, Suche am Ende fortgesetzt");
    }
    if (abgebrochen) return Tr("TSuchLeiste", "Suche abgebrochen");
    if (lesefehler) return {};
    return Tr("TSuchLeiste", "„%1“ nicht gefunden").arg(text);
}

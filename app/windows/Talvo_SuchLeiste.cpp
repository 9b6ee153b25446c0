#include "Talvo_SuchLeiste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TSuchLeiste::TSuchLeiste(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 3, 4, 3);
    layout->addWidget(new QLabel(QStringLiteral("Suchen:"), this));
    text_ = new QLineEdit(this);
    text_->setClearButtonEnabled(true);
    text_->setMinimumWidth(160);
    layout->addWidget(text_, 1);
    auto knopf = [this, layout](const QString& text, const QString& tip, bool vorwaerts) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, vorwaerts] { emit Suchen(vorwaerts); });
        layout->addWidget(b);
    };
    knopf(QStringLiteral("Weiter"), QStringLiteral("Nächster Treffer (F3)"), true);
    knopf(QStringLiteral("Zurück"), QStringLiteral("Vorheriger Treffer (Umschalt+F3)"), false);
    auto* in = new QLabel(QStringLiteral("in Spalte"), this);
    layout->addWidget(in);
    spalte_ = new QComboBox(this);
    spalte_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    in->setBuddy(spalte_);
    layout->addWidget(spalte_);
    grossKlein_ = new QCheckBox(QStringLiteral("Groß-/Kleinschreibung beachten"), this);
    layout->addWidget(grossKlein_);
    ganzeZelle_ = new QCheckBox(QStringLiteral("Ganze Zelle"), this);
    layout->addWidget(ganzeZelle_);
    hinweis_ = new QLabel(this);
    layout->addWidget(hinweis_);
    auto* zu = new QToolButton(this);
    zu->setText(QStringLiteral("✕"));
    zu->setToolTip(QStringLiteral("Suchleiste schließen (Esc)"));
    zu->setAutoRaise(true);
    connect(zu, &QToolButton::clicked, this, &TSuchLeiste::Schliesse);
    layout->addWidget(zu);
    connect(text_, &QLineEdit::textEdited, this, [this] { SetHinweis({}); });
    SetSpalten({});
}

void TSuchLeiste::SetSpalten(const QStringList& spalten) {
    const int feld = Feld();
    spalte_->clear();
    spalte_->addItem(QStringLiteral("alle Spalten"));
    spalte_->addItems(spalten);
    SetFeld(feld < spalten.size() ? feld : -1);
}

void TSuchLeiste::Oeffne() {
    show();
    text_->setFocus();
    text_->selectAll();
}

QString TSuchLeiste::Text() const { return text_->text(); }
void TSuchLeiste::SetText(const QString& text) { text_->setText(text); }
int TSuchLeiste::Feld() const { return spalte_->currentIndex() - 1; }
void TSuchLeiste::SetFeld(int feld) { spalte_->setCurrentIndex(feld + 1); }
bool TSuchLeiste::GrossKlein() const { return grossKlein_->isChecked(); }
void TSuchLeiste::SetGrossKlein(bool value) { grossKlein_->setChecked(value); }
bool TSuchLeiste::GanzeZelle() const { return ganzeZelle_->isChecked(); }
void TSuchLeiste::SetGanzeZelle(bool value) { ganzeZelle_->setChecked(value); }
void TSuchLeiste::SetHinweis(const QString& text) { hinweis_->setText(text); }
QString TSuchLeiste::Hinweis() const { return hinweis_->text(); }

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

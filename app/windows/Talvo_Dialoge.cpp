/*
 * Builds the viewer's questions to the user and turns the widgets' state into plain answers. The
 * two dialog classes lay out their controls in the constructor, and the caller reads the result
 * through the getters. The two Frage functions run their dialogs themselves and return a filled
 * struct, or an empty optional when the user backs out. Knoepfe gives both classes the same row of
 * OK and Cancel, and Tausender the grouped counts in the captions.
 */
#include "Talvo_Dialoge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "AnzeigeSitte.h"
#include "TextRoutines.h"
#include "Uebersetzt.h"

namespace {

// The dialog owns the box as its child, so nobody else deletes it. The captions are set by hand so
// that they come from Tr and not from the toolkit's own translation.
QDialogButtonBox* Knoepfe(QDialog* dialog) {
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    knoepfe->button(QDialogButtonBox::Ok)->setText(Tr("TDialoge", "OK"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(Tr("TDialoge", "Abbrechen"));
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return knoepfe;
}

}  // namespace

QString Tausender(std::uint64_t n) { return QString::fromStdString(TausenderText(n)); }

TFilterDialog::TFilterDialog(const QStringList& spalten, int feld, const QString& text,
                             const QStringList& bisher, bool aufbereitet, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(Tr("TDialoge", "Filter"));
    auto* layout = new QVBoxLayout(this);
    if (!bisher.isEmpty()) {
        auto* schon = new QLabel(Tr("TDialoge", "Es gilt schon:\n") + bisher.join(u'\n'), this);
        layout->addWidget(schon);
    }
    auto* form = new QFormLayout;
    layout->addLayout(form);
    spalte_ = new QComboBox(this);
    spalte_->addItems(spalten);
    spalte_->setCurrentIndex(feld);
    form->addRow(Tr("TDialoge", "&Spalte:"), spalte_);
    // The order of the entries matters: Art() casts the index straight to TFilterVergleich, so an
    // entry added or moved here needs the same change in the enum. The sixth entry has index 5,
    // which is Leer.
    vergleich_ = new QComboBox(this);
    vergleich_->addItems({Tr("TDialoge", "enthält"), Tr("TDialoge", "ist gleich"),
                          Tr("TDialoge", "ist nicht"), Tr("TDialoge", "beginnt mit"),
                          Tr("TDialoge", "von … bis (Zahl oder Datum)"), Tr("TDialoge", "leer"),
                          Tr("TDialoge", "nicht leer"), Tr("TDialoge", "Zeilen mit Befunden")});
    form->addRow(Tr("TDialoge", "&Vergleich:"), vergleich_);
    text_ = new QLineEdit(text, this);
    text_->selectAll();
    text_->setMinimumWidth(240);
    form->addRow(Tr("TDialoge", "&Text:"), text_);
    bis_ = new QLineEdit(this);
    bis_->setToolTip(
        Tr("TDialoge", "Zahlen wie 12,5 oder Daten wie 31.12.2024; leer: ohne Grenze"));
    form->addRow(Tr("TDialoge", "&bis:"), bis_);
    // Connected only after addItems, which has already made the first entry current, so the
    // enabled states are set once by hand at the end of the constructor.
    connect(vergleich_, &QComboBox::currentIndexChanged, this, [this] { VergleichGewaehlt(); });
    grossKlein_ = new QCheckBox(Tr("TDialoge", "Groß-/Kleinschreibung beachten"), this);
    form->addRow(QString(), grossKlein_);
    roh_ = new QCheckBox(Tr("TDialoge", "Rohtext der Datei vergleichen"), this);
    roh_->setToolTip(
        Tr("TDialoge", "Die Bytes der Datei vergleichen, nicht die aufbereiteten Werte"));
    roh_->setVisible(aufbereitet);
    form->addRow(QString(), roh_);
    layout->addWidget(Knoepfe(this));
    VergleichGewaehlt();
    text_->setFocus();
}

// Enables just the inputs the chosen comparison uses: a range takes both texts but no case choice,
// empty and not empty take the column alone, and rows with findings take not even that. Disabled
// fields keep their text, so switching back loses nothing.
void TFilterDialog::VergleichGewaehlt() {
    const TFilterVergleich art = Art();
    const bool bereich = art == TFilterVergleich::Bereich;
    const bool text = !bereich && art != TFilterVergleich::Leer &&
                      art != TFilterVergleich::NichtLeer && art != TFilterVergleich::Befunde;
    text_->setEnabled(text || bereich);
    bis_->setEnabled(bereich);
    grossKlein_->setEnabled(text);
    spalte_->setEnabled(art != TFilterVergleich::Befunde);
}

int TFilterDialog::Feld() const { return spalte_->currentIndex(); }
QString TFilterDialog::Text() const { return text_->text(); }
bool TFilterDialog::Gleich() const { return Art() == TFilterVergleich::IstGleich; }
// An index of -1, a combo box without a current entry, counts as 0 and so as Enthaelt.
TFilterVergleich TFilterDialog::Art() const {
    return static_cast<TFilterVergleich>(std::max(vergleich_->currentIndex(), 0));
}
QString TFilterDialog::Bis() const { return bis_->text(); }
bool TFilterDialog::GrossKlein() const { return grossKlein_->isChecked(); }
bool TFilterDialog::Roh() const { return roh_->isVisible() && roh_->isChecked(); }

TGeheZuDialog::TGeheZuDialog(std::uint64_t zeilen, std::uint64_t aktuell, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(Tr("TDialoge", "Gehe zu Zeile"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    nummer_ = new QLineEdit(aktuell > 0 ? QString::number(aktuell) : QString(), this);
    // Digits, and the thousands dots the status bar shows.
    nummer_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,24}")), this));
    nummer_->selectAll();
    form->addRow(Tr("TDialoge", "&Zeile:"), nummer_);
    wert_ = new QRadioButton(
        Tr("TDialoge", "Wertzeile der Entität (1 bis %1)").arg(Tausender(zeilen)), this);
    wert_->setChecked(true);
    datei_ = new QRadioButton(Tr("TDialoge", "Zeile der &Datei"), this);
    layout->addWidget(wert_);
    layout->addWidget(datei_);
    layout->addWidget(Knoepfe(this));
    nummer_->setFocus();
}

// The thousands separator goes out before parsing, so with a dot as separator 9.485.834 gives
// 9485834. Empty text, which the validator lets through, and a number beyond 64 bits both fail to
// parse and give 0, so a caller can't tell them from a typed 0.
std::uint64_t TGeheZuDialog::Nummer() const {
    bool ok = false;
    const qulonglong n =
        nummer_->text().remove(QChar::fromLatin1(AnzeigeSitte().Tausender)).toULongLong(&ok);
    return ok ? n : 0;
}

bool TGeheZuDialog::DateiZeile() const { return datei_->isChecked(); }

// Radio buttons of one parent exclude each other, so checking datei_ also unchecks the hidden
// wert_, and DateiZeile() then answers true.
void TGeheZuDialog::NurDateiZeilen(std::uint64_t zeilen) {
    wert_->hide();
    datei_->setChecked(true);
    datei_->setText(Tr("TDialoge", "Zeile der &Datei (1 bis %1)").arg(Tausender(zeilen)));
}

// Asks up to two questions in a row; backing out of either drops the whole choice. Without a
// selection the first question is skipped and nurAuswahl stays false.
std::optional<TExportWahl> FrageExport(QWidget* parent, bool auswahl, const QString& vorschlag,
                                       const QString& ordner) {
    TExportWahl wahl;
    if (auswahl) {
        QMessageBox frage(QMessageBox::Question, Tr("TDialoge", "Exportieren"),
                          Tr("TDialoge", "Was soll exportiert werden?"), QMessageBox::NoButton,
                          parent);
        QPushButton* ganz =
            frage.addButton(Tr("TDialoge", "Alle angezeigten Zeilen"), QMessageBox::AcceptRole);
        QPushButton* markiert =
            frage.addButton(Tr("TDialoge", "Markierte Zellen"), QMessageBox::AcceptRole);
        frage.addButton(Tr("TDialoge", "Abbrechen"), QMessageBox::RejectRole);
        frage.setDefaultButton(markiert);
        frage.exec();
        // Both export buttons have the accept role, so the clicked pointer tells them apart.
        // Escape or closing the box counts as neither.
        if (frage.clickedButton() != ganz && frage.clickedButton() != markiert) return {};
        wahl.nurAuswahl = frage.clickedButton() == markiert;
    }
    const QString csv = Tr("TDialoge", "CSV-Dateien (*.csv)");
    const QString json = Tr("TDialoge", "JSON-Dateien (*.json)");
    QFileDialog dialog(parent, Tr("TDialoge", "Exportieren"));
    // The toolkit's own dialog, as for opening files.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({csv, json});
    // The suffix is added to a name typed without one. It starts as csv to match the first filter
    // and follows the filter from then on.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setDirectory(ordner);
    dialog.selectFile(vorschlag);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        dialog.setDefaultSuffix(filter == json ? QStringLiteral("json") : QStringLiteral("csv"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString name = dialog.selectedFiles().first();
    // An ending typed by the user beats the filter: daten.csv stays CSV under the JSON filter,
    // while daten.txt fits neither ending and goes by the filter.
    wahl.json = name.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive) ||
                (!name.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) &&
                 dialog.selectedNameFilter() == json);
    wahl.pfad = QFile::encodeName(name).toStdString();
    return wahl;
}

std::optional<TBerichtWahl> FrageBericht(QWidget* parent, const QString& vorschlag,
                                         const QString& ordner) {
    struct TArt {
        TBerichtFormat format;
        QString filter, endung;
    };
    // One row per format keeps filter caption, ending and enum value together; the name filters,
    // the suffix and the format found below all come from this table. Its first row gives the
    // default suffix.
    const TArt arten[] = {
        {TBerichtFormat::Text, Tr("TDialoge", "Text (*.txt)"), QStringLiteral("txt")},
        {TBerichtFormat::Json, Tr("TDialoge", "JSON (*.json)"), QStringLiteral("json")},
        {TBerichtFormat::Sarif, Tr("TDialoge", "SARIF (*.sarif)"), QStringLiteral("sarif")},
        {TBerichtFormat::Adis, Tr("TDialoge", "ADIS-Antwort (*.ads)"), QStringLiteral("ads")},
    };
    QFileDialog dialog(parent, Tr("TDialoge", "Bericht speichern"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filter;
    for (const TArt& a : arten) filter << a.filter;
    dialog.setNameFilters(filter);
    dialog.setDefaultSuffix(arten[0].endung);
    dialog.setDirectory(ordner);
    dialog.selectFile(vorschlag);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& gewaehlt) {
        for (const TArt& a : arten)
            if (a.filter == gewaehlt) dialog.setDefaultSuffix(a.endung);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString name = dialog.selectedFiles().first();
    TBerichtWahl wahl;
    wahl.pfad = QFile::encodeName(name).toStdString();
    const TArt* art = nullptr;
    // The ending, in upper or lower case, is tried first: befunde.SARIF gives Sarif whatever the
    // filter. Only where no ending fits, as in befunde.log, does the second loop take the filter's
    // format; Text is the fallback if neither matches.
    for (const TArt& a : arten)
        if (name.endsWith(u'.' + a.endung, Qt::CaseInsensitive)) art = &a;
    for (const TArt& a : arten)
        if (!art && a.filter == dialog.selectedNameFilter()) art = &a;
    wahl.format = art ? art->format : TBerichtFormat::Text;
    return wahl;
}

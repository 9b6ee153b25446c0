/*
 * Lists the keyboard shortcuts by reading them from the live menus, so the list follows the menus
 * without upkeep. Tastenkuerzel walks the menu bar, with Sammle going down into the submenus, and
 * then adds the fixed entries of WeitereTasten, which belong to no menu command. The dialog fills
 * its table once, in the constructor, and does not follow later changes of the menus.
 */
#include "Talvo_Tasten.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A menu's caption without its accelerator's "&" (a "&&" stays one "&").
QString OhneKuerzel(const QString& text) {
    QString ohne;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the "&" and takes the character after it unseen: "&Datei" gives "Datei", and "A &&
        // B" gives "A & B". A lone "&" at the end has nothing after it and stays.
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        ohne += text[i];
    }
    return ohne;
}

// pfad is the caption path so far, such as "Ansicht"; an entry below it becomes "Ansicht ›
// Sprache". A submenu only lengthens the path and gets no line of its own. Entries without a
// shortcut are left out, and several shortcuts of one entry share a line.
void Sammle(const QMenu& menu, const QString& pfad, std::vector<TTaste>& tasten) {
    for (const QAction* a : menu.actions()) {
        if (a->isSeparator()) continue;
        const QString name = pfad + QStringLiteral(" › ") + OhneKuerzel(a->text());
        if (a->menu()) {
            Sammle(*a->menu(), name, tasten);
            continue;
        }
        QStringList keys;
        for (const QKeySequence& k : a->shortcuts()) keys << k.toString(QKeySequence::NativeText);
        if (!keys.isEmpty()) tasten.push_back({name, keys.join(QStringLiteral(", "))});
    }
}

}  // namespace

// These keys are handled by the widgets and not by menu actions, so they have to be kept up by
// hand here. The texts are translated at each call.
std::vector<TTaste> WeitereTasten() {
    // Each text marked for translation where it stands.
    auto t = [](const char* text) { return QCoreApplication::translate("TTastenDialog", text); };
    // A standard key is looked up for the platform, as its shortcut may differ between systems; n
    // below writes out a fixed key. Both use the system's names for the keys.
    auto k = [](QKeySequence::StandardKey key) {
        return QKeySequence(key).toString(QKeySequence::NativeText);
    };
    auto n = [](const QKeyCombination& key) {
        return QKeySequence(key).toString(QKeySequence::NativeText);
    };
    const QString pfeile = t(QT_TRANSLATE_NOOP("TTastenDialog", "Pfeiltasten"));
    return {
        {t(QT_TRANSLATE_NOOP("TTastenDialog", "Tabelle: Zelle wechseln")),
         pfeile + QStringLiteral(", ") + n(Qt::Key_PageUp) + QStringLiteral(", ") +
             n(Qt::Key_PageDown)},
        {t(QT_TRANSLATE_NOOP("TTastenDialog", "Tabelle: Auswahl erweitern")),
         t(QT_TRANSLATE_NOOP("TTastenDialog", "Umschalt+Pfeiltasten"))},
        {t(QT_TRANSLATE_NOOP("TTastenDialog", "Tabelle: erste, letzte Spalte")),
         n(Qt::Key_Home) + QStringLiteral(", ") + n(Qt::Key_End)},
        {t(QT_TRANSLATE_NOOP("TTastenDialog", "Tabelle: erste, letzte Zeile")),
         n(Qt::CTRL | Qt::Key_Home) + QStringLiteral(", ") + n(Qt::CTRL | Qt::Key_End)},
        {t(QT_TRANSLATE_NOOP("TTastenDialog", "Tabelle: alles auswählen")),
         k(QKeySequence::SelectAll)},
        {t(QT_TRANSLATE_NOOP("TTastenDialog", "Tabelle: Auswahl kopieren")), k(QKeySequence::Copy)},
        {t(QT_TRANSLATE_NOOP("TTastenDialog", "Kontextmenü")),
         n(Qt::Key_Menu) + QStringLiteral(", ") + n(Qt::SHIFT | Qt::Key_F10)},
        {t(QT_TRANSLATE_NOOP("TTastenDialog",
                             "Nächster, voriger Bereich (Baum, Tabelle, Suchleiste, Bericht)")),
         n(Qt::Key_F6) + QStringLiteral(", ") + n(Qt::SHIFT | Qt::Key_F6)},
        {t(QT_TRANSLATE_NOOP("TTastenDialog", "Nächstes, voriges Bedienelement")),
         n(Qt::Key_Tab) + QStringLiteral(", ") + n(Qt::SHIFT | Qt::Key_Tab)},
        {t(QT_TRANSLATE_NOOP("TTastenDialog", "Suchleiste schließen")), n(Qt::Key_Escape)},
        {t(QT_TRANSLATE_NOOP("TTastenDialog", "Menü öffnen")),
         t(QT_TRANSLATE_NOOP("TTastenDialog", "Alt+unterstrichener Buchstabe, F10"))},
    };
}

std::vector<TTaste> Tastenkuerzel(const QMenuBar& leiste) {
    std::vector<TTaste> tasten;
    // An entry of the bar itself without a menu is passed over.
    for (const QAction* a : leiste.actions())
        if (a->menu()) Sammle(*a->menu(), OhneKuerzel(a->text()), tasten);
    for (TTaste& t : WeitereTasten()) tasten.push_back(std::move(t));
    return tasten;
}

TTastenDialog::TTastenDialog(const QMenuBar& leiste, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Tastenkürzel"));
    auto* layout = new QVBoxLayout(this);
    const std::vector<TTaste> tasten = Tastenkuerzel(leiste);
    auto* tabelle = new QTableWidget(static_cast<int>(tasten.size()), 2, this);
    tabelle->setAccessibleName(tr("Tastenkürzel"));
    tabelle->setHorizontalHeaderLabels({tr("Befehl"), tr("Tasten")});
    tabelle->verticalHeader()->hide();
    tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab then leaves the table for the close button instead of going from cell to cell.
    tabelle->setTabKeyNavigation(false);
    for (std::size_t i = 0; i < tasten.size(); ++i) {
        const int zeile = static_cast<int>(i);
        tabelle->setItem(zeile, 0, new QTableWidgetItem(tasten[i].befehl));
        tabelle->setItem(zeile, 1, new QTableWidgetItem(tasten[i].tasten));
    }
    tabelle->resizeColumnsToContents();
    tabelle->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(tabelle);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(knoepfe);
    // Wide enough for both columns, as high as a screen allows.
    const int breite = tabelle->horizontalHeader()->length() + tabelle->frameWidth() * 2 + 40;
    // The width is at least 420 and the height at most 640: rows of 300 pixels in all give 420,
    // rows of 900 would give 1020 and are cut to 640, where the table scrolls. The columns have to
    // be fitted to their contents before they are measured.
    resize(std::max(breite, 420), std::min(640, tabelle->verticalHeader()->length() + 120));
}

/*
 * Builds the submenu of languages, ticks the one in the settings, and stores a new choice, which
 * takes effect at the next start.
 */
#include "Talvo_SprachMenue.h"

#include <QActionGroup>
#include <QMenu>
#include <QMessageBox>

#include "Orv_ini.h"
#include "TApplication.h"
#include "TIniFile.h"
#include "Talvo_Sprache.h"
#include "Uebersetzt.h"

void SprachMenue(QMenu* menu, QWidget* eltern) {
    QMenu* sprachen = menu->addMenu(Tr("TSprachMenue", "S&prache"));
    auto* gruppe = new QActionGroup(eltern);
    const QString eingestellt =
        QString::fromStdString(IniDatei().ReadString("Setup", "Sprache", ""));
    // The action carries its code as data, which the handler below reads back; the group leaves
    // one entry ticked at a time.
    auto wahl = [&](const QString& text, const QString& code) {
        QAction* a = sprachen->addAction(text);
        a->setCheckable(true);
        a->setData(code);
        gruppe->addAction(a);
        return a;
    };
    // Empty: as the environment says.
    QAction* system = wahl(Tr("TSprachMenue", "Wie das &System"), QString());
    sprachen->addSeparator();
    // Stays false for an empty setting or a code not among the languages offered; the system entry
    // is then ticked.
    bool gewaehlt = false;
    for (const QString& code : Sprachen()) {
        QAction* a = wahl(u'&' + SprachName(code), code);
        if (code == eingestellt) a->setChecked(gewaehlt = true);
    }
    // Ticking by code does not emit triggered, so building the menu writes no setting.
    system->setChecked(!gewaehlt);
    QObject::connect(gruppe, &QActionGroup::triggered, eltern, [eltern](QAction* a) {
        RunHandler([&] {
            const QString code = a->data().toString();
            IniDatei().WriteString("Setup", "Sprache", code.toStdString());
            // The windows are made in one language; a new one needs a new start.
            if (WaehleSprache(code.toStdString(), SprachUmgebung()) != AktiveSprache())
                QMessageBox::information(
                    eltern, Tr("TSprachMenue", "Sprache"),
                    Tr("TSprachMenue", "Die Sprache gilt ab dem nächsten Start von Talvo."));
        });
    });
}

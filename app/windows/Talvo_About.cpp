/*
 * Builds the information dialog completely in its constructor: a sunken panel holding picture,
 * name and version, and below it the button that accepts the dialog. Qt's parent chain owns the
 * widgets, so the raw member pointers are never deleted here.
 */
#include "Talvo_About.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "PixelFont.h"
#include "Talvo_Bilder.h"
#include "Talvo_Version.h"
#include "Uebersetzt.h"

namespace {
const QString kFormSchrift = QStringLiteral("MS Sans Serif");
}  // namespace

TAboutDlg::TAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(Tr("TAboutDlg", "Info"));
    setFont(PixelFont(kFormSchrift, 11));
    setFixedSize(298, 218);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    // The labels are children of this panel, so their coordinates count from its corner, not from
    // the dialog's.
    panel->setGeometry(8, 8, 281, 161);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    ProgramIcon = new QLabel(panel);
    ProgramIcon->setPixmap(TalvoBilder::InfoBild());
    ProgramIcon->setGeometry(21, 40, 239, 113);

    ProductName = new QLabel(Tr("TAboutDlg", "Talvo - Datei - Betrachter"), panel);
    ProductName->setFont(PixelFont(kFormSchrift, 13, true));
    ProductName->move(8, 16);
    ProductName->adjustSize();

    Version = new QLabel(Tr("TAboutDlg", "Version ") + QLatin1String(kTalvoVersion), panel);
    Version->move(208, 16);
    Version->adjustSize();

    OKButton = new QPushButton(Tr("TAboutDlg", "OK"), this);
    OKButton->setGeometry(120, 178, 65, 33);
    OKButton->setDefault(true);
    OKButton->setFocus();
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    // Centres the dialog on the free area of its screen: with 1920 x 1080 free from 0,0 the
    // centres are 959,539 and 148,108, so it moves to 811,431.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

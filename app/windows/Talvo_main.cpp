/*
 * Ties the application's main window together: it builds the MDI area, the status bar and the
 * helper objects, then passes most commands on to those helpers. Files given at start wait until
 * the window is first activated and then go to uebergabe_. OeffneDatei makes the viewer window for
 * one file and gives it the display settings, the shared loading slots and a dictionary before it
 * reads. The view switches go to open viewers and into the settings file, and UpdateMenuItems runs
 * again whenever the active window changes.
 */
#include "Talvo_main.h"

#include <QEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "Cp1252.h"
#include "Orv_dos.h"
#include "Orv_ini.h"
#include "PixelFont.h"
#include "TApplication.h"
#include "TFileLayer.h"
#include "TIniFile.h"
#include "TMdiArea.h"
#include "TOpenDialog.h"
#include "Talvo_About.h"
#include "Talvo_Bilder.h"
#include "Talvo_Fenster.h"
#include "Talvo_FensterLage.h"
#include "Talvo_HauptLexikon.h"
#include "Talvo_HauptMdi.h"
#include "Talvo_HauptMenue.h"
#include "Talvo_HauptUebergabe.h"
#include "Talvo_LeerHinweis.h"
#include "Talvo_OrtAnzeige.h"
#include "Talvo_StatusZeile.h"
#include "Talvo_VergleichsFenster.h"
#include "Talvo_Zuletzt.h"
#include "Uebersetzt.h"

namespace {

// The [Setup] value "Zeichensatz" for the choice by the bytes.
constexpr const char* kZeichensatzAutomatisch = "Automatisch";

const QString kFormSchrift = QStringLiteral("MS Sans Serif");

}  // namespace

// The helpers made in this list get the window before its widgets exist, so they can use those
// only later. idealThreadCount can be 1 and is raised to 2, so that two files can be read at once
// even there.
THauptDlg::THauptDlg(std::vector<std::string> argumente, TFileLayer& dateien, QWidget* parent)
    : QMainWindow(parent),
      argumente_(std::move(argumente)),
      dateien_(dateien),
      menue_(std::make_unique<THauptMenue>(*this)),
      uebergabe_(std::make_unique<THauptUebergabe>(*this)),
      lexikon_(std::make_unique<THauptLexikon>(*this, dateien)),
      ladePlaetze_(std::make_shared<TLadePlaetze>(std::max(2, QThread::idealThreadCount()))) {
    setWindowTitle(Tr("THauptDlg", "Talvo-Betrachter"));
    setWindowIcon(TalvoBilder::ProgrammIcon());
    setFont(PixelFont(kFormSchrift, 11));
    setAcceptDrops(true);
    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mdi_ = new TMdiArea(client);
    menue_->Erzeuge(client);
    layout->addWidget(mdi_, 1);
    setCentralWidget(client);
    status_ = new TStatusZeile(statusBar());
    OpenDialog = std::make_unique<TOpenDialog>(this);
    OpenDialog->Filter = Tr("THauptDlg", "ADIS-Dateien|*.ADS|Text-Dateien|*.TXT|Alle Dateien|*.*");
    OpenDialog->FilterIndex = 1;
    ort_ = new TOrtAnzeige(statusBar());
    // Needs mdi_ and ort_, so it cannot be made in the initializer list like the other parts.
    mdiTeil_ = std::make_unique<THauptMdi>(*this, *mdi_, *ort_);
    lage_ = new TFensterLage(*this);
    new TLeerHinweis(*mdi_);
    FormCreate();
}

// The members, lexikon_ and menue_ among them, are destroyed before the base class deletes the
// child windows; a signal sent by a child then would reach a part already gone.
THauptDlg::~THauptDlg() {
    // FormDestroy: no more notifications while the children go.
    disconnect(mdi_, &TMdiArea::ActiveFormChange, this, nullptr);
    for (TTalvoBetrachter* b : Betrachter()) disconnect(b, nullptr, this, nullptr);
}

void THauptDlg::FormCreate() {
    FErsteAktivierung = true;
    connect(mdi_, &TMdiArea::ActiveFormChange, this, &THauptDlg::UpdateMenuItems);
    // No window has become active yet to signal this, so the commands get their first state here.
    UpdateMenuItems();
}

void THauptDlg::Anzeigen() {
    // A placement that could be restored is left as it is; maximizing is only the fallback.
    if (lage_->Herstellen()) {
        activateWindow();
        return;
    }
    // A window manager maximizes the window; without one it would come up at
    // its smallest size.
    if (const QScreen* s = screen()) setGeometry(s->availableGeometry());
    showMaximized();
    activateWindow();
}

bool THauptDlg::event(QEvent* e) {
    const bool result = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate) RunHandler([this] { FormActivate(); });
    return result;
}

void THauptDlg::FormActivate() {
    if (!FErsteAktivierung) return;
    // Cleared before the work below, so that another activation arriving while files open, say
    // after a message box closes, does not start it again.
    FErsteAktivierung = false;
    if (const std::string& p = IniDatei().Problem(); !p.empty())
        status_->Zeige(DecodeFileName(p), TWichtig::Fehler);
    // Comes before the files are opened, since OeffneDatei asks lexikon_ for each window's
    // dictionary.
    lexikon_->Erinnern();
    std::vector<std::string> argumente = std::exchange(argumente_, {});
    uebergabe_->Oeffne(std::move(argumente));
    UpdateMenuItems();
}

void THauptDlg::LadeLexikon(const std::string& pfad) { lexikon_->Lade(pfad); }

void THauptDlg::FileLexikonItemClick() { lexikon_->Waehlen(); }

void THauptDlg::FileLexikonRemoveItemClick() { lexikon_->Entfernen(); }

void THauptDlg::FileLexikaItemClick() { lexikon_->OrdnerWaehlen(); }

void THauptDlg::FileLexikaRemoveItemClick() { lexikon_->SetOrdner({}); }

void THauptDlg::SetLexikonOrdner(const std::string& ordner) { lexikon_->SetOrdner(ordner); }

const std::string& THauptDlg::LexikonOrdner() const { return lexikon_->Ordner(); }

const std::shared_ptr<const TLexikon>& THauptDlg::Lexikon() const { return lexikon_->Lexikon(); }

void THauptDlg::ViewAufbereitetItemClick() {
    const bool d = ViewAufbereitetItem->isChecked();
    for (TTalvoBetrachter* b : Betrachter()) b->SetAufbereitet(d);
    IniDatei().WriteString("Setup", "WerteAufbereiten", d ? "1" : "0");
}

void THauptDlg::ViewZeichensatzItemClick(QAction* wahl) {
    TTalvoBetrachter* b = AktiverBetrachter();
    if (!b) return;
    // An empty choice leaves the set to be found from the bytes; the other actions carry the set's
    // number as their data.
    const std::optional<TZeichensatz> satz =
        wahl == ViewZeichensatzAutoItem
            ? std::nullopt
            : std::optional(static_cast<TZeichensatz>(wahl->data().toInt()));
    b->SetZeichensatzWahl(satz);
    // Files opened later take the last choice, as the other switches of the menu.
    IniDatei().WriteString("Setup", "Zeichensatz",
                           satz ? ZeichensatzName(*satz) : kZeichensatzAutomatisch);
    mdiTeil_->ZeigeOrt();
}

void THauptDlg::Uebernehmen(std::vector<std::string> namen) {
    uebergabe_->Uebernehmen(std::move(namen));
}

std::vector<std::string> THauptDlg::OeffneDateien(const std::vector<std::string>& namen) {
    return uebergabe_->OeffneDateien(namen);
}

bool THauptDlg::OeffneDatei(const std::string& name) {
    if (!dateien_.IsFile(name)) return false;
    // Owned here until LadeDatei has returned: an exception from it destroys the window on its way
    // to the caller.
    auto fenster = std::make_unique<TTalvoBetrachter>(dateien_);
    fenster->SetTitel(name);
    fenster->SetLadePlaetze(ladePlaetze_);
    fenster->SetUnterstrich(ViewUnderscoreItem->isChecked());
    fenster->SetAufbereitet(ViewAufbereitetItem->isChecked());
    fenster->SetZeichensatzWahl(
        ZeichensatzZuName(IniDatei().ReadString("Setup", "Zeichensatz", kZeichensatzAutomatisch)));
    lexikon_->Gib(fenster.get(), false);
    // A file that cannot be opened leaves no window behind.
    fenster->LadeDatei();
    // No longer owned here; Hinzu gets the bare pointer and puts the window in the MDI area.
    TTalvoBetrachter* f = fenster.release();
    // Once its file is read, its header may name another dictionary.
    connect(f, &TTalvoBetrachter::DateiGelesen, this, [this, f] { lexikon_->Gib(f); });
    mdiTeil_->Hinzu(f);
    return true;
}

QList<TTalvoBetrachter*> THauptDlg::Betrachter() const { return mdiTeil_->Betrachter(); }

void THauptDlg::dragEnterEvent(QDragEnterEvent* event) { uebergabe_->DragEnter(event); }

void THauptDlg::dropEvent(QDropEvent* event) { uebergabe_->Drop(event); }

void THauptDlg::FileOpenItemClick() {
    const std::string dir = IniDatei().ReadString("Setup", "Verzeichnis", "");
    // A remembered folder that no longer exists is not offered; the dialog then keeps the
    // InitialDir it had.
    if (VerzeichnisVorhanden(dir)) OpenDialog->InitialDir = dir;
    if (!OpenDialog->Execute()) return;
    const std::vector<std::string> namen = OpenDialog->Files;
    // Holds only the names that opened: if A of A and B fails, the result is B alone, and its
    // front no longer matches the first name asked for.
    const std::vector<std::string> geoeffnet = OeffneDateien(namen);
    // The folder of the first file is remembered once that file opened.
    if (geoeffnet.empty() || geoeffnet.front() != namen.front()) return;
    const std::string& name = namen.front();
    const auto slash = name.rfind('/');
    // Everything up to and including the last slash: /daten/a.ads gives /daten/, and a name
    // without a slash stores an empty folder.
    IniDatei().WriteString("Setup", "Verzeichnis",
                           slash == std::string::npos ? std::string() : name.substr(0, slash + 1));
}

void THauptDlg::FileReloadItemClick() {
    // The cast yields null for a front window that is no viewer, and for none at all, so the
    // command then does nothing.
    auto* fenster = qobject_cast<TTalvoBetrachter*>(mdi_->ActiveChild());
    if (!fenster) return;
    // Caught here, where the window is still at hand, so that the handler can be given the file's
    // name.
    try {
        fenster->NeuLaden();
    } catch (...) {
        HandleCurrentException(DecodeFileName(fenster->Titel()));
    }
}

void THauptDlg::RecentItemClick(const std::string& name) {
    if (dateien_.IsFile(name)) {
        OeffneDateien({name});
        return;
    }
    TZuletzt(IniDatei()).Entferne(name);
    // No change of the active window follows to refresh the commands, so it is asked for here,
    // after the name has gone from the settings.
    UpdateMenuItems();
    uebergabe_->Notiz(Tr("THauptDlg", "Nicht gefunden, aus der Liste entfernt: ") +
                      DecodeFileName(name));
}

void THauptDlg::HelpAboutItemClick() {
    const auto about = std::make_unique<TAboutDlg>();
    about->exec();
}

void THauptDlg::FileCloseItemClick() {
    if (QMdiSubWindow* active = mdi_->ActiveChild()) active->close();
}

void THauptDlg::FileExitItemClick() { close(); }

void THauptDlg::FileVergleichItemClick() {
    TTalvoBetrachter* b = AktiverBetrachter();
    // The title is the file name OeffneDatei set, so the viewer in front can supply one of the two
    // files.
    const std::vector<std::string> namen = TVergleichsFenster::FrageDateien(
        this, b ? std::optional<std::string>(b->Titel()) : std::nullopt);
    if (namen.size() == 2) OeffneVergleich(namen[0], namen[1]);
}

void THauptDlg::OeffneVergleich(const std::string& alt, const std::string& neu) {
    TVergleichsOptionen optionen;
    optionen.aufbereitet = ViewAufbereitetItem->isChecked();
    // Each side gets a dictionary of its own, since the headers of the two files may name
    // different ones.
    optionen.lexikonAlt = lexikon_->FuerDatei(alt);
    optionen.lexikonNeu = lexikon_->FuerDatei(neu);
    // Read in the set files are opened in, as the window's bar then shows.
    optionen.zeichensatz =
        ZeichensatzZuName(IniDatei().ReadString("Setup", "Zeichensatz", kZeichensatzAutomatisch));
    auto* f = new TVergleichsFenster(dateien_, alt, neu, std::move(optionen));
    mdi_->AddChild(f);
    f->setWindowIcon(TalvoBilder::ProgrammIcon());
    f->showMaximized();
    f->Vergleiche();
}

void THauptDlg::WindowCascadeItemClick() { mdiTeil_->Ueberlappend(); }

void THauptDlg::WindowTileItemClick() { mdiTeil_->Nebeneinander(); }

void THauptDlg::WindowArrangeItemClick() { mdiTeil_->SymboleAnordnen(); }

void THauptDlg::WindowMinimizeItemClick() { mdiTeil_->AlleVerkleinern(); }

TTalvoBetrachter* THauptDlg::AktiverBetrachter() const { return mdiTeil_->Aktiver(); }

void THauptDlg::cbUnterStrichClick() {
    // The action itself holds the state: OeffneDatei reads it for files opened later, while this
    // loop brings the windows already open into line.
    const bool d = ViewUnderscoreItem->isChecked();
    for (TTalvoBetrachter* b : Betrachter()) b->SetUnterstrich(d);
    IniDatei().WriteString("Setup", "Unterstriche", d ? "1" : "0");
}

void THauptDlg::UpdateMenuItems() { menue_->Folgen(); }

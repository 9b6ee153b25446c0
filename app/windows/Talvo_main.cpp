#include "Talvo_main.h"

#include <sys/stat.h>

#include <QDropEvent>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QUrl>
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
#include "Talvo_HauptMenue.h"
#include "Talvo_Lexikon.h"
#include "Talvo_LexikonWahl.h"
#include "Talvo_StatusZeile.h"
#include "Talvo_Zuletzt.h"
#include "Uebersetzt.h"

namespace {

// The [Setup] value "Zeichensatz" for the choice by the bytes.
constexpr const char* kZeichensatzAutomatisch = "Automatisch";

const QString kFormSchrift = QStringLiteral("MS Sans Serif");

bool IstOrdner(const std::string& pfad) {
    struct stat st {};
    return ::stat(pfad.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The path of a dropped local file as bytes: the address carries them
// percent-encoded, also where they are no UTF-8.
std::optional<std::string> LokalerPfad(const QUrl& url) {
    if (!url.isLocalFile() || !(url.host().isEmpty() || url.host() == u"localhost"))
        return std::nullopt;
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

}  // namespace

THauptDlg::THauptDlg(std::vector<std::string> argumente, TFileLayer& dateien, QWidget* parent)
    : QMainWindow(parent),
      argumente_(std::move(argumente)),
      dateien_(dateien),
      menue_(std::make_unique<THauptMenue>(*this)),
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
    ort_ = new QLabel(this);
    statusBar()->addPermanentWidget(ort_);
    FormCreate();
}

THauptDlg::~THauptDlg() {
    // FormDestroy: no more notifications while the children go.
    disconnect(mdi_, &TMdiArea::ActiveFormChange, this, nullptr);
}

void THauptDlg::FormCreate() {
    FErsteAktivierung = true;
    connect(mdi_, &TMdiArea::ActiveFormChange, this, &THauptDlg::UpdateMenuItems);
    UpdateMenuItems();
}

void THauptDlg::Anzeigen() {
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
    FErsteAktivierung = false;
    if (const std::string& p = IniDatei().Problem(); !p.empty())
        status_->Zeige(DecodeFileName(p), TWichtig::Fehler);
    // A remembered dictionary that cannot be read is said once; the viewer
    // goes on without it.
    if (const std::string pfad = IniDatei().ReadString("Setup", "Datenlexikon", "");
        !pfad.empty()) {
        try {
            lexikon_ = std::make_shared<const TLexikon>(pfad, dateien_);
            lexikonPfad_ = pfad;
        } catch (...) {
            HandleCurrentException(DecodeFileName(pfad));
        }
    }
    lexikonOrdner_ = IniDatei().ReadString("Setup", "Datenlexika", "");
    std::vector<std::string> argumente = std::exchange(argumente_, {});
    if (VieleOeffnen(argumente)) OeffneDateien(argumente);
    UpdateMenuItems();
}

void THauptDlg::LadeLexikon(const std::string& pfad) {
    lexikon_ = std::make_shared<const TLexikon>(pfad, dateien_);
    lexikonPfad_ = pfad;
    for (TTalvoBetrachter* b : Betrachter()) GibLexikon(b);
    IniDatei().WriteString("Setup", "Datenlexikon", pfad);
    status_->Zeige(Tr("THauptDlg", "Datenlexikon geladen: %1 (%2 Entitäten, %3 Items)")
                       .arg(DecodeFileName(pfad))
                       .arg(lexikon_->AnzahlEntitaeten())
                       .arg(lexikon_->AnzahlItems()),
                   TWichtig::Hinweis);
    UpdateMenuItems();
}

void THauptDlg::FileLexikonItemClick() {
    const std::string dir = IniDatei().ReadString("Setup", "Verzeichnis", "");
    if (VerzeichnisVorhanden(dir)) OpenDialog->InitialDir = dir;
    if (!OpenDialog->Execute() || OpenDialog->Files.empty()) return;
    const std::string pfad = OpenDialog->Files.front();
    try {
        LadeLexikon(pfad);
    } catch (...) {
        HandleCurrentException(DecodeFileName(pfad));
    }
}

void THauptDlg::FileLexikonRemoveItemClick() {
    lexikon_.reset();
    lexikonPfad_.clear();
    for (TTalvoBetrachter* b : Betrachter()) GibLexikon(b);
    IniDatei().WriteString("Setup", "Datenlexikon", "");
    UpdateMenuItems();
}

void THauptDlg::FileLexikaItemClick() {
    QFileDialog dialog(this, Tr("THauptDlg", "Ordner der Datenlexika"));
    // The toolkit's own dialog, as for opening files.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!lexikonOrdner_.empty()) dialog.setDirectory(QFile::decodeName(lexikonOrdner_.c_str()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    SetLexikonOrdner(QFile::encodeName(dialog.selectedFiles().first()).toStdString());
}

void THauptDlg::FileLexikaRemoveItemClick() { SetLexikonOrdner({}); }

void THauptDlg::SetLexikonOrdner(const std::string& ordner) {
    lexikonOrdner_ = ordner;
    IniDatei().WriteString("Setup", "Datenlexika", ordner);
    if (!ordner.empty()) {
        if (!wahl_) wahl_ = std::make_unique<TLexikonWahl>(dateien_);
        try {
            std::size_t lexika = 0;
            for (const TLexikonDatei& d : wahl_->Liste(ordner)) lexika += d.Fehler.empty();
            status_->Zeige(Tr("THauptDlg", "Ordner der Datenlexika: %1 (%2 Datenlexika)")
                               .arg(DecodeFileName(ordner))
                               .arg(lexika),
                           TWichtig::Hinweis);
        } catch (...) {
            HandleCurrentException(DecodeFileName(ordner));
        }
    }
    for (TTalvoBetrachter* b : Betrachter()) GibLexikon(b);
    UpdateMenuItems();
}

void THauptDlg::GibLexikon(TTalvoBetrachter* b, bool nachKopf) {
    TLexikonAuswahl auswahl = WaehleLexikon(lexikon_, lexikonPfad_, nullptr, {}, std::nullopt);
    // The header is read once the file is; until then the window has the one loaded.
    if (nachKopf && !lexikonOrdner_.empty() && b->Modell() && !b->Laedt()) {
        if (!wahl_) wahl_ = std::make_unique<TLexikonWahl>(dateien_);
        QString notiz;
        try {
            auswahl = WaehleLexikon(lexikon_, lexikonPfad_, wahl_.get(), lexikonOrdner_,
                                    KopfVersion(*b->Modell()));
            const TBerichtLexikon& herkunft = auswahl.Herkunft;
            if (herkunft.Gewaehlt) {
                notiz = Tr("THauptDlg", "%1: Datenlexikon %2 (Version %3)")
                            .arg(b->windowTitle(), DecodeFileName(herkunft.Pfad),
                                 DecodeFileName(herkunft.Version));
            } else {
                notiz = (herkunft.DateiVersion && !herkunft.DateiVersion->empty()
                             ? Tr("THauptDlg", "%1: kein Datenlexikon der Version %2 im Ordner")
                                   .arg(b->windowTitle(), DecodeFileName(*herkunft.DateiVersion))
                             : Tr("THauptDlg",
                                  "%1: die Datei nennt keine Version ihres "
                                  "Datenlexikons")
                                   .arg(b->windowTitle())) +
                        (lexikon_ ? Tr("THauptDlg", "; es gilt das geladene") : QString());
            }
        } catch (...) {
            HandleCurrentException(DecodeFileName(lexikonOrdner_));
        }
        // A note of the dictionary does not wipe out what is wrong with a file.
        if (!notiz.isEmpty()) status_->Zeige(notiz, TWichtig::Hinweis);
    }
    b->SetLexikon(std::move(auswahl.Lexikon), std::move(auswahl.Herkunft));
}

void THauptDlg::ViewAufbereitetItemClick() {
    const bool d = ViewAufbereitetItem->isChecked();
    for (TTalvoBetrachter* b : Betrachter()) b->SetAufbereitet(d);
    IniDatei().WriteString("Setup", "WerteAufbereiten", d ? "1" : "0");
}

void THauptDlg::ViewZeichensatzItemClick(QAction* wahl) {
    TTalvoBetrachter* b = AktiverBetrachter();
    if (!b) return;
    const std::optional<TZeichensatz> satz =
        wahl == ViewZeichensatzAutoItem
            ? std::nullopt
            : std::optional(static_cast<TZeichensatz>(wahl->data().toInt()));
    b->SetZeichensatzWahl(satz);
    // Files opened later take the last choice, as the other switches of the menu.
    IniDatei().WriteString("Setup", "Zeichensatz",
                           satz ? ZeichensatzName(*satz) : kZeichensatzAutomatisch);
    ZeigeOrt();
}

void THauptDlg::Uebernehmen(std::vector<std::string> namen) {
    NachVorn();
    if (VieleOeffnen(namen)) OeffneDateien(namen);
}

void THauptDlg::NachVorn() {
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

bool THauptDlg::VieleOeffnen(std::vector<std::string>& namen) {
    if (namen.size() <= kVieleDateien) return true;
    QMessageBox frage(QMessageBox::Question, Tr("THauptDlg", "Öffnen"),
                      Tr("THauptDlg",
                         "Es sollen %1 Dateien geöffnet werden, jede in einem "
                         "Fenster.")
                          .arg(namen.size()),
                      QMessageBox::NoButton, this);
    QPushButton* alle = frage.addButton(Tr("THauptDlg", "Alle öffnen"), QMessageBox::AcceptRole);
    QPushButton* erste = frage.addButton(Tr("THauptDlg", "Die ersten %1 öffnen").arg(kVieleDateien),
                                         QMessageBox::AcceptRole);
    frage.addButton(Tr("THauptDlg", "Keine öffnen"), QMessageBox::RejectRole);
    frage.setDefaultButton(erste);
    frage.exec();
    if (frage.clickedButton() == erste) namen.resize(kVieleDateien);
    return frage.clickedButton() == alle || frage.clickedButton() == erste;
}

std::vector<std::string> THauptDlg::OeffneDateien(const std::vector<std::string>& namen) {
    warteschlange_.insert(warteschlange_.end(), namen.begin(), namen.end());
    std::vector<std::string> geoeffnet;
    // A load lets events through; files arriving then wait for the running call.
    if (oeffnet_) return geoeffnet;
    oeffnet_ = true;
    while (!warteschlange_.empty()) {
        const std::string name = std::move(warteschlange_.front());
        warteschlange_.pop_front();
        try {
            if (OeffneDatei(name)) {
                geoeffnet.push_back(name);
            } else {
                notizen_.append((IstOrdner(name) ? Tr("THauptDlg", "Ordner nicht geöffnet: ")
                                                 : Tr("THauptDlg", "Nicht gefunden: ")) +
                                DecodeFileName(name));
            }
        } catch (...) {
            HandleCurrentException(DecodeFileName(name));
        }
    }
    oeffnet_ = false;
    NotizenZeigen();
    if (!geoeffnet.empty()) {
        TZuletzt(IniDatei()).Hinzu(geoeffnet);
        UpdateMenuItems();
    }
    return geoeffnet;
}

void THauptDlg::NotizenZeigen() {
    if (oeffnet_ || notizen_.isEmpty()) return;
    status_->Zeige(notizen_.join(QStringLiteral("; ")), TWichtig::Fehler);
    notizen_.clear();
}

bool THauptDlg::OeffneDatei(const std::string& name) {
    if (!dateien_.IsFile(name)) return false;
    auto fenster = std::make_unique<TTalvoBetrachter>(dateien_);
    fenster->SetTitel(name);
    fenster->SetLadePlaetze(ladePlaetze_);
    fenster->SetUnterstrich(ViewUnderscoreItem->isChecked());
    fenster->SetAufbereitet(ViewAufbereitetItem->isChecked());
    fenster->SetZeichensatzWahl(
        ZeichensatzZuName(IniDatei().ReadString("Setup", "Zeichensatz", kZeichensatzAutomatisch)));
    GibLexikon(fenster.get(), false);
    // A file that cannot be opened leaves no window behind.
    fenster->LadeDatei();
    TTalvoBetrachter* f = fenster.release();
    // Once its file is read, its header may name another dictionary.
    connect(f, &TTalvoBetrachter::DateiGelesen, this, [this, f] { GibLexikon(f); });
    mdi_->AddChild(f);
    f->setWindowIcon(TalvoBilder::ProgrammIcon());
    f->showMaximized();
    return true;
}

QList<TTalvoBetrachter*> THauptDlg::Betrachter() const {
    QList<TTalvoBetrachter*> list;
    for (QMdiSubWindow* w : mdi_->Children())
        if (auto* b = qobject_cast<TTalvoBetrachter*>(w)) list.append(b);
    return list;
}

void THauptDlg::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void THauptDlg::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasUrls()) return;
    std::vector<std::string> namen;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (std::optional<std::string> pfad = LokalerPfad(url)) {
            namen.push_back(std::move(*pfad));
        } else {
            notizen_.append(Tr("THauptDlg", "Keine Datei: ") + url.toDisplayString());
        }
    }
    event->acceptProposedAction();
    if (namen.empty()) {
        NotizenZeigen();
        return;
    }
    // The program the files come from waits until the drop returns: open
    // afterwards; the notes above are shown with those of the opening.
    QTimer::singleShot(0, this, [this, namen]() mutable {
        RunHandler([&] {
            if (VieleOeffnen(namen)) OeffneDateien(namen);
        });
    });
}

void THauptDlg::FileOpenItemClick() {
    const std::string dir = IniDatei().ReadString("Setup", "Verzeichnis", "");
    if (VerzeichnisVorhanden(dir)) OpenDialog->InitialDir = dir;
    if (!OpenDialog->Execute()) return;
    const std::vector<std::string> namen = OpenDialog->Files;
    const std::vector<std::string> geoeffnet = OeffneDateien(namen);
    // The folder of the first file is remembered once that file opened.
    if (geoeffnet.empty() || geoeffnet.front() != namen.front()) return;
    const std::string& name = namen.front();
    const auto slash = name.rfind('/');
    IniDatei().WriteString("Setup", "Verzeichnis",
                           slash == std::string::npos ? std::string() : name.substr(0, slash + 1));
}

void THauptDlg::FileReloadItemClick() {
    auto* fenster = qobject_cast<TTalvoBetrachter*>(mdi_->ActiveChild());
    if (!fenster) return;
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
    UpdateMenuItems();
    notizen_.append(Tr("THauptDlg", "Nicht gefunden, aus der Liste entfernt: ") +
                    DecodeFileName(name));
    NotizenZeigen();
}

void THauptDlg::HelpAboutItemClick() {
    const auto about = std::make_unique<TAboutDlg>();
    about->exec();
}

void THauptDlg::FileCloseItemClick() {
    if (QMdiSubWindow* active = mdi_->ActiveChild()) active->close();
}

void THauptDlg::FileExitItemClick() { close(); }

void THauptDlg::WindowCascadeItemClick() { mdi_->Cascade(); }

void THauptDlg::WindowTileItemClick() { mdi_->TileHorizontal(); }

void THauptDlg::WindowArrangeItemClick() { mdi_->ArrangeIcons(); }

void THauptDlg::WindowMinimizeItemClick() { mdi_->MinimizeAll(); }

TTalvoBetrachter* THauptDlg::AktiverBetrachter() const {
    return qobject_cast<TTalvoBetrachter*>(mdi_->ActiveChild());
}

QString THauptDlg::OrtText() const { return ort_->text(); }

void THauptDlg::FolgeBetrachter() {
    TTalvoBetrachter* b = AktiverBetrachter();
    if (b != verbunden_) {
        if (verbunden_) disconnect(verbunden_, nullptr, this, nullptr);
        verbunden_ = b;
        status_->Leere();
        if (b) {
            connect(b, &TTalvoBetrachter::OrtGeaendert, this, &THauptDlg::ZeigeOrt);
            connect(b, &TTalvoBetrachter::ArbeitGeaendert, this, &THauptDlg::ZeigeOrt);
            connect(b, &TTalvoBetrachter::Meldung, this,
                    [this](const QString& text, TWichtig wichtig) {
                        status_->Zeige(text, wichtig, text.isEmpty() ? 0 : 5000);
                    });
        }
    }
    ZeigeOrt();
}

void THauptDlg::ZeigeOrt() {
    TTalvoBetrachter* b = verbunden_;
    ort_->setText(b ? b->Ort().join(QStringLiteral("   ")) : QString());
    menue_->BefehleFolgen(b);
}

void THauptDlg::cbUnterStrichClick() {
    const bool d = ViewUnderscoreItem->isChecked();
    for (TTalvoBetrachter* b : Betrachter()) b->SetUnterstrich(d);
    IniDatei().WriteString("Setup", "Unterstriche", d ? "1" : "0");
}

void THauptDlg::UpdateMenuItems() { menue_->Folgen(); }

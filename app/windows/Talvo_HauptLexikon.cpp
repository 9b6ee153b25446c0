/*
 * Holds the one dictionary loaded by hand and the folder of dictionaries, and hands each viewer
 * window the one that applies to its file. Lade, Entfernen and SetOrdner change this state, record
 * it in the INI file and pass it on through GibAllen; Erinnern only fills it from there. The
 * choice itself is left to WaehleLexikon, which gets the loaded dictionary, the folder and the
 * version named in the file's header. The reader of the folder, wahl_, is created when a folder
 * first needs it.
 */
#include "Talvo_HauptLexikon.h"

#include <QFileDialog>
#include <optional>

#include "Cp1252.h"
#include "Orv_dos.h"
#include "Orv_ini.h"
#include "TApplication.h"
#include "TFileLayer.h"
#include "TIniFile.h"
#include "TOpenDialog.h"
#include "Talvo_Fenster.h"
#include "Talvo_Lexikon.h"
#include "Talvo_LexikonWahl.h"
#include "Talvo_StatusZeile.h"
#include "Talvo_main.h"
#include "Uebersetzt.h"

THauptLexikon::THauptLexikon(THauptDlg& dlg, TFileLayer& dateien) : d_(dlg), dateien_(dateien) {}

// Defined here, where TLexikonWahl is a complete type, as wahl_ needs it to delete its object.
THauptLexikon::~THauptLexikon() = default;

void THauptLexikon::Erinnern() {
    if (const std::string pfad = IniDatei().ReadString("Setup", "Datenlexikon", "");
        !pfad.empty()) {
        try {
            // Assigned only once it is built: if this throws, no dictionary is set, yet the INI
            // entry stays and the next start tries it again.
            lexikon_ = std::make_shared<const TLexikon>(pfad, dateien_);
            pfad_ = pfad;
        } catch (...) {
            HandleCurrentException(DecodeFileName(pfad));
        }
    }
    ordner_ = IniDatei().ReadString("Setup", "Datenlexika", "");
}

// An exception from reading the dictionary goes to the caller, and leaves the former dictionary,
// its path and the INI entry as they were. The path is recorded only after the loading has
// succeeded.
void THauptLexikon::Lade(const std::string& pfad) {
    lexikon_ = std::make_shared<const TLexikon>(pfad, dateien_);
    pfad_ = pfad;
    GibAllen();
    IniDatei().WriteString("Setup", "Datenlexikon", pfad);
    d_.status_->Zeige(Tr("THauptLexikon", "Datenlexikon geladen: %1 (%2 Entitäten, %3 Items)")
                          .arg(DecodeFileName(pfad))
                          .arg(lexikon_->AnzahlEntitaeten())
                          .arg(lexikon_->AnzahlItems()),
                      TWichtig::Hinweis);
    d_.UpdateMenuItems();
}

void THauptLexikon::Waehlen() {
    TOpenDialog& dialog = *d_.OpenDialog;
    const std::string dir = IniDatei().ReadString("Setup", "Verzeichnis", "");
    if (VerzeichnisVorhanden(dir)) dialog.InitialDir = dir;
    // Only the first of the chosen files is used.
    if (!dialog.Execute() || dialog.Files.empty()) return;
    const std::string pfad = dialog.Files.front();
    try {
        Lade(pfad);
    } catch (...) {
        HandleCurrentException(DecodeFileName(pfad));
    }
}

void THauptLexikon::Entfernen() {
    lexikon_.reset();
    pfad_.clear();
    GibAllen();
    // An empty entry is what Erinnern takes as no dictionary.
    IniDatei().WriteString("Setup", "Datenlexikon", "");
    d_.UpdateMenuItems();
}

void THauptLexikon::OrdnerWaehlen() {
    QFileDialog dialog(&d_, Tr("THauptLexikon", "Ordner der Datenlexika"));
    // The toolkit's own dialog, as for opening files.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!ordner_.empty()) dialog.setDirectory(QFile::decodeName(ordner_.c_str()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // The path is kept in the file system's own encoding, the form that decodeName above turns
    // back into text.
    SetOrdner(QFile::encodeName(dialog.selectedFiles().first()).toStdString());
}

void THauptLexikon::SetOrdner(const std::string& ordner) {
    ordner_ = ordner;
    IniDatei().WriteString("Setup", "Datenlexika", ordner);
    if (!ordner.empty()) {
        if (!wahl_) wahl_ = std::make_unique<TLexikonWahl>(dateien_);
        // The list is read here for the count in the message. If that fails, the folder stays set
        // and recorded, and the windows are still served below.
        try {
            std::size_t lexika = 0;
            // Adds 1 for each file without an error: three files, one of them with a Fehler, make
            // 2.
            for (const TLexikonDatei& d : wahl_->Liste(ordner)) lexika += d.Fehler.empty();
            d_.status_->Zeige(Tr("THauptLexikon", "Ordner der Datenlexika: %1 (%2 Datenlexika)")
                                  .arg(DecodeFileName(ordner))
                                  .arg(lexika),
                              TWichtig::Hinweis);
        } catch (...) {
            HandleCurrentException(DecodeFileName(ordner));
        }
    }
    // Also needed for an empty folder, so that windows do not stay with a dictionary picked from
    // the former one.
    GibAllen();
    d_.UpdateMenuItems();
}

void THauptLexikon::GibAllen() {
    for (TTalvoBetrachter* b : d_.Betrachter()) Gib(b);
}

// Chooses for a path without a window, reading the header from the file itself. Without a folder
// the version cannot matter, so the file is not opened here. Exceptions go to the caller.
std::shared_ptr<const TLexikon> THauptLexikon::FuerDatei(const std::string& pfad) {
    std::optional<std::string> version;
    if (!ordner_.empty()) {
        if (!wahl_) wahl_ = std::make_unique<TLexikonWahl>(dateien_);
        version = KopfVersion(pfad, dateien_);
    }
    return WaehleLexikon(lexikon_, pfad_, wahl_.get(), ordner_, version).Lexikon;
}

void THauptLexikon::Gib(TTalvoBetrachter* b, bool nachKopf) {
    // The choice without a folder. It stands when the folder is not to be asked, when the file is
    // still loading, and when the choice below throws.
    TLexikonAuswahl auswahl = WaehleLexikon(lexikon_, pfad_, nullptr, {}, std::nullopt);
    // The header is read once the file is; until then the window has the one loaded.
    if (nachKopf && !ordner_.empty() && b->Modell() && !b->Laedt()) {
        if (!wahl_) wahl_ = std::make_unique<TLexikonWahl>(dateien_);
        QString notiz;
        try {
            auswahl =
                WaehleLexikon(lexikon_, pfad_, wahl_.get(), ordner_, KopfVersion(*b->Modell()));
            const TBerichtLexikon& herkunft = auswahl.Herkunft;
            // The note is gathered first and shown after the try block, so a failed choice reports
            // its error and no half-made note.
            if (herkunft.Gewaehlt) {
                notiz = Tr("THauptLexikon", "%1: Datenlexikon %2 (Version %3)")
                            .arg(b->windowTitle(), DecodeFileName(herkunft.Pfad),
                                 DecodeFileName(herkunft.Version));
            } else {
                // A version that was named but not found in the folder is told apart from none
                // named, where DateiVersion is missing or empty. The addition about the loaded
                // dictionary appears only if there is one.
                notiz = (herkunft.DateiVersion && !herkunft.DateiVersion->empty()
                             ? Tr("THauptLexikon", "%1: kein Datenlexikon der Version %2 im Ordner")
                                   .arg(b->windowTitle(), DecodeFileName(*herkunft.DateiVersion))
                             : Tr("THauptLexikon",
                                  "%1: die Datei nennt keine Version ihres "
                                  "Datenlexikons")
                                   .arg(b->windowTitle())) +
                        (lexikon_ ? Tr("THauptLexikon", "; es gilt das geladene") : QString());
            }
        } catch (...) {
            HandleCurrentException(DecodeFileName(ordner_));
        }
        // A note of the dictionary does not wipe out what is wrong with a file.
        if (!notiz.isEmpty()) d_.status_->Zeige(notiz, TWichtig::Hinweis);
    }
    // Also reached after a failed choice, so the window gets the dictionary together with the
    // origin that belongs to it.
    b->SetLexikon(std::move(auswahl.Lexikon), std::move(auswahl.Herkunft));
}

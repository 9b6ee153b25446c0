// The main window: an MDI frame with one viewer window per open file, the menu,
// the tool bar, the status bar and the window commands. Its parts: the menus
// and tool bar (THauptMenue; it keeps their actions), the viewer windows in the
// MDI area (THauptMdi), the files handed over (THauptUebergabe) and the data
// dictionaries (THauptLexikon).
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Talvo_Laden.h"
#include "Zeichensatz.h"

class QAction;
class QLabel;
class QMenu;
class TFileLayer;
class TFensterLage;
class THauptMdi;
class THauptMenue;
class THauptUebergabe;
class THauptLexikon;
class TLexikon;
class TMdiArea;
class TOpenDialog;
class TSpeedButton;
class TStatusZeile;
class TTalvoBetrachter;

class THauptDlg : public QMainWindow {
    Q_OBJECT
    // Its parts.
    friend class THauptMenue;
    friend class THauptMdi;
    friend class THauptUebergabe;
    friend class THauptLexikon;

  public:
    // argumente: the files to open at the first activation, in order.
    explicit THauptDlg(std::vector<std::string> argumente, TFileLayer& dateien,
                       QWidget* parent = nullptr);
    ~THauptDlg() override;
    THauptDlg(const THauptDlg&) = delete;
    THauptDlg& operator=(const THauptDlg&) = delete;

    // Shows the window maximized, filling the screen also where no window
    // manager maximizes it.
    void Anzeigen();
    // Files handed over by a later start: to the front, then open them.
    void Uebernehmen(std::vector<std::string> namen);
    // Opens the files in order, each as a window. A file that cannot be read
    // shows its own error box naming it and the others still open; one that
    // does not exist or is a folder is named in the status bar. What opened
    // goes into the recent-files list. Called while files are being opened
    // (from a load's event processing), it queues the names for that run.
    // Returns the files this call opened without error.
    std::vector<std::string> OeffneDateien(const std::vector<std::string>& namen);
    // Opens one viewer window where name names an existing file (true);
    // otherwise nothing (false). An I/O error is passed on, the window stays.
    bool OeffneDatei(const std::string& name);
    [[nodiscard]] QList<TTalvoBetrachter*> Betrachter() const;
    // More files than this at once are opened only when the user says so.
    static constexpr std::size_t kVieleDateien = 20;
    [[nodiscard]] TMdiArea* Mdi() const { return mdi_; }
    // The viewer window in front, or none.
    [[nodiscard]] TTalvoBetrachter* AktiverBetrachter() const;

    void FileOpenItemClick();
    void FileReloadItemClick();
    void FileCloseItemClick();
    void FileExitItemClick();
    // "Vergleichen mit…": the file in front against one asked for, or two asked for.
    void FileVergleichItemClick();
    // Opens a comparison window of the two files, each with its dictionary
    // as a viewer window of it would have.
    void OeffneVergleich(const std::string& alt, const std::string& neu);
    void RecentItemClick(const std::string& name);
    void WindowCascadeItemClick();
    void WindowTileItemClick();
    void WindowArrangeItemClick();
    void WindowMinimizeItemClick();
    // The one place that decides which commands are enabled.
    void UpdateMenuItems();
    void cbUnterStrichClick();
    void ViewAufbereitetItemClick();
    void ViewZeichensatzItemClick(QAction* wahl);
    void FileLexikonItemClick();
    void FileLexikonRemoveItemClick();
    void FileLexikaItemClick();
    void FileLexikaRemoveItemClick();
    // The folder of data dictionaries from which each file gets the one its
    // header names (empty: none); kept in Talvo.INI, [Setup] Datenlexika.
    void SetLexikonOrdner(const std::string& ordner);
    [[nodiscard]] const std::string& LexikonOrdner() const;
    // Loads the data dictionary for every window and remembers it; raises
    // EInOutError or EKeinLexikon and then keeps the one loaded before.
    void LadeLexikon(const std::string& pfad);
    [[nodiscard]] const std::shared_ptr<const TLexikon>& Lexikon() const;
    void HelpAboutItemClick();

    QAction* FileOpenItem;
    QAction* FileReloadItem;
    QAction* FileCloseItem;
    QAction* FilePruefenItem;
    QAction* FileExportItem;
    QAction* FileVergleichItem;
    QAction* EditFindItem;
    QAction* EditFindNextItem;
    QAction* EditFindPrevItem;
    QAction* EditFilterItem;
    QAction* EditFilterOffItem;
    QAction* EditGotoItem;
    QAction* FileExitItem;
    QMenu* FileRecentMenu;
    QAction* FileLexikonItem;
    QAction* FileLexikonRemoveItem;
    QAction* FileLexikaItem;
    QAction* FileLexikaRemoveItem;
    QAction* ViewUnderscoreItem;
    QAction* ViewAufbereitetItem;
    QAction* ViewZeichensatzAutoItem;
    QAction* ViewZeichensatzCp1252Item;
    QAction* ViewZeichensatzUtf8Item;
    QAction* ViewZeilenItem;
    QAction* ViewStatistikItem = nullptr;
    // One per set, at the set's number (the two above among them).
    std::array<QAction*, kZeichensatzAnzahl> ViewZeichensatzItems{};
    QAction* WindowCascadeItem;
    QAction* WindowTileItem;
    QAction* WindowArrangeItem;
    QAction* WindowMinimizeItem;
    QAction* HelpAboutItem;
    QMenu* Window1;
    TSpeedButton* ExitBtn;
    TSpeedButton* OpenBtn;
    TSpeedButton* btnClose;
    TSpeedButton* sbUnterstrich;
    TSpeedButton* sbAufbereitet;
    std::unique_ptr<TOpenDialog> OpenDialog;

  protected:
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void FormCreate();
    void FormActivate();

    std::vector<std::string> argumente_;
    TFileLayer& dateien_;
    TMdiArea* mdi_;
    bool FErsteAktivierung = true;
    std::unique_ptr<THauptMenue> menue_;
    std::unique_ptr<THauptMdi> mdiTeil_;
    std::unique_ptr<THauptUebergabe> uebergabe_;
    std::unique_ptr<THauptLexikon> lexikon_;
    QLabel* ort_;
    TFensterLage* lage_;
    TStatusZeile* status_;
    // Files read at once, one per core.
    std::shared_ptr<TLadePlaetze> ladePlaetze_;
};

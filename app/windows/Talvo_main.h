// The main window: an MDI frame with one viewer window per open file, the menu,
// the tool bar and the window commands.
#pragma once

#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class TFileLayer;
class TMdiArea;
class TOpenDialog;
class TSpeedButton;
class TTalvoBetrachter;

class THauptDlg : public QMainWindow {
    Q_OBJECT
  public:
    // argumente: the files to open at the first activation, in order.
    explicit THauptDlg(std::vector<std::string> argumente, TFileLayer& dateien,
                       QWidget* parent = nullptr);
    ~THauptDlg() override;
    THauptDlg(const THauptDlg&) = delete;
    THauptDlg& operator=(const THauptDlg&) = delete;

    // Opens a viewer window when name names an existing file; otherwise nothing.
    void OeffneDatei(const std::string& name);
    [[nodiscard]] QList<TTalvoBetrachter*> Betrachter() const;
    [[nodiscard]] TMdiArea* Mdi() const { return mdi_; }

    void FileOpenItemClick();
    void FileCloseItemClick();
    void FileExitItemClick();
    void WindowCascadeItemClick();
    void WindowTileItemClick();
    void WindowArrangeItemClick();
    void WindowMinimizeItemClick();
    void UpdateMenuItems();
    void cbUnterStrichClick();
    void HelpAboutItemClick();

    QAction* FileOpenItem;
    QAction* FileCloseItem;
    QAction* FileExitItem;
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
    std::unique_ptr<TOpenDialog> OpenDialog;

  protected:
    bool event(QEvent* event) override;

  private:
    void FormCreate();
    void FormActivate();
    void createMenu();
    void createSpeedPanel(QWidget* client);
    void FensterListe();

    std::vector<std::string> argumente_;
    TFileLayer& dateien_;
    TMdiArea* mdi_;
    bool FErsteAktivierung = true;
    QList<QAction*> fensterAktionen_;
};

// The main window's data dictionaries: the one loaded, the folder from which
// each file gets the one its header names, both kept in Talvo.INI, and the
// choice for each viewer window with its note in the status bar. A part of
// the main window (THauptDlg), which forwards here.
#pragma once

#include <memory>
#include <string>

class TFileLayer;
class THauptDlg;
class TLexikon;
class TLexikonWahl;
class TTalvoBetrachter;

class THauptLexikon {
  public:
    THauptLexikon(THauptDlg& dlg, TFileLayer& dateien);
    ~THauptLexikon();
    THauptLexikon(const THauptLexikon&) = delete;
    THauptLexikon& operator=(const THauptLexikon&) = delete;

    // Takes up what Talvo.INI remembers. A remembered dictionary that cannot
    // be read is said once; the viewer goes on without it.
    void Erinnern();
    // See THauptDlg::LadeLexikon and the commands beside it.
    void Lade(const std::string& pfad);
    void Waehlen();
    void Entfernen();
    void OrdnerWaehlen();
    void SetOrdner(const std::string& ordner);
    [[nodiscard]] const std::string& Ordner() const { return ordner_; }
    [[nodiscard]] const std::shared_ptr<const TLexikon>& Lexikon() const { return lexikon_; }
    // Gives a window its dictionary: the one of the folder its file's header
    // names, else the one loaded; says in the status bar which. Before its
    // file is read (nachKopf false) the one loaded, without a word.
    void Gib(TTalvoBetrachter* b, bool nachKopf = true);
    // The dictionary a viewer window of the file would get, without a word.
    [[nodiscard]] std::shared_ptr<const TLexikon> FuerDatei(const std::string& pfad);

  private:
    void GibAllen();

    THauptDlg& d_;
    TFileLayer& dateien_;
    std::shared_ptr<const TLexikon> lexikon_;
    std::string pfad_;
    std::string ordner_;
    std::unique_ptr<TLexikonWahl> wahl_;
};

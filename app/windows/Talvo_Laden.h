// The file of a viewer window: opens it, reads it into a model on a thread of
// its own, watches whether it still holds what was read, and says in the bar
// above the grid what cannot be shown and what can be done about it.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <semaphore>
#include <string>

class QAction;
class QTimer;
class TAdisModell;
class TArbeit;
class TArbeiter;
class TDateiWaechter;
class TFileLayer;
class TMeldeLeiste;

// How many files are read at once; the others wait, so that opening hundreds
// of files does not read all of them at the same time.
using TLadePlaetze = std::counting_semaphore<>;

class TDateiLader : public QObject {
    Q_OBJECT
  public:
    explicit TDateiLader(TFileLayer& dateien, QObject* parent = nullptr);
    ~TDateiLader() override;
    TDateiLader(const TDateiLader&) = delete;
    TDateiLader& operator=(const TDateiLader&) = delete;

    // The path as given, byte for byte.
    void SetPfad(const std::string& pfad) { pfad_ = pfad; }
    [[nodiscard]] const std::string& Pfad() const { return pfad_; }
    void SetLadePlaetze(std::shared_ptr<TLadePlaetze> plaetze) { plaetze_ = std::move(plaetze); }
    // The bar that says what cannot be shown.
    void SetLeiste(TMeldeLeiste* leiste) { leiste_ = leiste; }

    // Opens the file, raising EInOutError where it cannot be opened (nothing
    // changes then), and starts reading it: NeuesModell comes at once, Gelesen
    // every few milliseconds while it reads, Fertig at the end; an I/O error
    // met while reading is shown then.
    void Lade();
    // As Lade; where the file cannot be opened, the model stays and the bar
    // says why (false).
    bool NeuLaden();
    [[nodiscard]] bool Laedt() const;
    // The last reading was stopped before the file's end.
    [[nodiscard]] bool Abgebrochen() const { return abgebrochen_; }
    void Stoppe();
    // The reading's progress while it reads; none else.
    [[nodiscard]] const TArbeit* Arbeit() const;
    [[nodiscard]] const std::shared_ptr<TAdisModell>& Modell() const { return modell_; }
    // Compares the file with what was loaded, and says so in the bar if it changed.
    void Pruefe();
    // A note of the window's for the bar, shown where the file has nothing to say.
    void SetHinweis(const QString& text);
    void ZeigeZustand();

  signals:
    void NeuesModell();
    void Gelesen();
    void Fertig();
    // The bar changed; whether the model's lines can still be read may have too.
    void ZustandGeaendert();
    // A button of the bar asks to read the file again.
    void NeuLadenGewuenscht();

  private:
    void Stoerung();
    void ZeigeLeiste();

    TFileLayer& dateien_;
    TMeldeLeiste* leiste_ = nullptr;
    std::string pfad_;
    std::shared_ptr<TAdisModell> modell_;
    std::unique_ptr<TArbeiter> arbeiter_;
    std::shared_ptr<TLadePlaetze> plaetze_;
    QTimer* takt_;
    // Watches the path as bytes, so that a name that is no UTF-8 is watched too.
    std::unique_ptr<TDateiWaechter> waechter_;
    QAction* neuLaden_;
    QAction* mitLf_;
    QAction* ohneKopf_;
    // Reading options the bar's buttons switch on; kept for "Neu laden".
    bool lfEndetZeile_ = false;
    bool ohneKopfLesen_ = false;
    bool fehlerGezeigt_ = false;
    // What the last reading found.
    bool abgebrochen_ = false;
    bool lfOhneCr_ = false;
    bool crCrLf_ = false;
    bool beginntOhneDh_ = false;
    std::uint64_t zeilenOhneKopf_ = 0;
    QString neuLadenFehler_;
    QString hinweis_;
};

// The work of a viewer window and what the status bar says of it. Work bound
// to the entity shown (finding, filtering) and work bound to the file
// (checking, exporting, copying, saving the report) run apart, each kind one
// at a time on a thread of its own, beside the file's reading. Showing
// another entity stops only the first kind; reading the file again stops
// both. Every piece of work says how it ended: its own end where it still
// applies, else that it was stopped. A command given while the file is read
// waits for the reading's end, and the status bar says so.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "TRestzeit.h"
#include "Talvo_StatusZeile.h"

class QAction;
class QTimer;
class QWidget;
class TArbeit;
class TArbeiter;
class TDateiLader;

class TFensterArbeit : public QObject {
    Q_OBJECT
  public:
    enum class TArt { Entitaet, Datei };
    using TWerk = std::function<void(TArbeit&)>;
    using TFertig = std::function<void(const TArbeit&)>;

    // Esc in fenster stops what runs.
    TFensterArbeit(TDateiLader& lader, QWidget* fenster);
    // Stops the work and waits for it; nothing is said then.
    ~TFensterArbeit() override;
    TFensterArbeit(const TFensterArbeit&) = delete;
    TFensterArbeit& operator=(const TFensterArbeit&) = delete;

    // Starts werk as work of its kind, its progress in the status bar;
    // fertig runs on this thread once it ended. False, and the status bar
    // says why, while work of the kind runs.
    bool Starte(TArt art, const QString& was, TWerk werk, TFertig fertig);
    // Keeps befehl until the file's reading ended, then runs it (after those
    // that waited before it); the status bar says it waits. True.
    bool Warte(TArt art, const QString& was, std::function<void()> befehl);
    // The same until bereit says befehl can run; bis says for what it waits
    // ("bis die Zeilen der Datei gezählt sind"). Nachsehen looks again.
    bool WarteBis(TArt art, const QString& was, const QString& bis, std::function<bool()> bereit,
                  std::function<void()> befehl);
    // Work of the kind, running or waiting, stops and says so; its own end
    // does not come any more (it would apply to what is no longer shown).
    void Abloesen(TArt art);
    // Stops everything, the reading too (Esc).
    void Stoppe();
    // The reading ended: what waited for it runs.
    void LadenBeendet();
    // What a command waits for may have come: it runs if so.
    void Nachsehen();

    // Work of the kind runs or waits: the status bar says what (true).
    bool Beschaeftigt(TArt art);
    // Reading or any work runs or waits.
    [[nodiscard]] bool Laeuft() const;
    // Work of the kind runs or waits.
    [[nodiscard]] bool Laeuft(TArt art) const;
    // Follows the work in the status bar.
    void ZeigeArbeit();

  signals:
    void Meldung(const QString& text, TWichtig wichtig);
    // Work started or ended: commands may be enabled again.
    void Geaendert();

  private:
    struct TPlatz {
        std::unique_ptr<TArbeiter> arbeiter;
        // False once the work was relieved: its end no longer applies.
        std::shared_ptr<bool> gilt;
        TRestzeit rest;
        const TArbeit* gemessen = nullptr;
    };
    struct TWartend {
        TArt art;
        QString was;
        std::function<void()> befehl;
        std::function<bool()> bereit;  // none: the reading's end
    };
    TPlatz& Platz(TArt art) { return art == TArt::Entitaet ? entitaet_ : datei_; }
    [[nodiscard]] const TPlatz& Platz(TArt art) const {
        return art == TArt::Entitaet ? entitaet_ : datei_;
    }
    void StarteWartende();
    [[nodiscard]] bool Bereit(const TWartend& w) const;
    // "Prüfung … 30 %, noch 0:12", and measures the speed.
    QString Teil(const QString& was, const TArbeit& arbeit, TRestzeit& rest,
                 const TArbeit*& gemessen);

    TDateiLader& lader_;
    TPlatz entitaet_, datei_;
    TRestzeit restLaden_;
    const TArbeit* ladenGemessen_ = nullptr;
    // Relieved work that is still ending.
    std::vector<std::unique_ptr<TArbeiter>> abgeloest_;
    std::deque<TWartend> wartend_;
    int gleich_ = 0;  // waiting commands about to run
    QAction* stopp_;
    QTimer* uhr_;
    QElapsedTimer begonnen_, uhrzeit_;
    bool meldet_ = false;   // the status bar shows the work's progress
    unsigned zustand_ = 0;  // what ran at the last look, to tell changes
};

/*
 * Reads a file into a new model on a worker and turns what becomes of it into one message in the
 * bar. Lade opens the file, swaps worker, model and watcher, emits NeuesModell and starts the job;
 * the timer emits Gelesen meanwhile, and the closing callback copies the result into the flags,
 * shows them and emits Fertig. Afterwards the watcher leads to Pruefe and the reader's callback to
 * Stoerung, and both come to ZeigeZustand. Lade uses the path and the bar without a test, so
 * SetPfad and SetLeiste come before it.
 */
#include "Talvo_Laden.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <chrono>

#include "Cp1252.h"
#include "TApplication.h"
#include "TArbeiter.h"
#include "TDateiWaechter.h"
#include "TMeldeLeiste.h"
#include "Talvo_Modell.h"
#include "Talvo_ZeilenLeser.h"
#include "Uebersetzt.h"

namespace {
// How often a reading shows what came.
constexpr int kTakt = 25;
}  // namespace

TDateiLader::TDateiLader(TFileLayer& dateien, QObject* parent)
    : QObject(parent),
      dateien_(dateien),
      modell_(std::make_shared<TAdisModell>()),
      arbeiter_(std::make_unique<TArbeiter>()),
      takt_(new QTimer(this)) {
    takt_->setInterval(kTakt);
    connect(takt_, &QTimer::timeout, this, &TDateiLader::Gelesen);
    neuLaden_ = new QAction(Tr("TDateiLader", "Neu laden"), this);
    connect(neuLaden_, &QAction::triggered, this, &TDateiLader::NeuLadenGewuenscht);
    mitLf_ = new QAction(Tr("TDateiLader", "Mit LF-Zeilenenden lesen"), this);
    // The option is set before the signal, so that a receiver that calls NeuLaden at once already
    // opens the file with it.
    connect(mitLf_, &QAction::triggered, this, [this] {
        lfEndetZeile_ = true;
        emit NeuLadenGewuenscht();
    });
    ohneKopf_ = new QAction(Tr("TDateiLader", "Ohne Kopf lesen"), this);
    connect(ohneKopf_, &QAction::triggered, this, [this] {
        ohneKopfLesen_ = true;
        emit NeuLadenGewuenscht();
    });
}

TDateiLader::~TDateiLader() {
    // The reading goes before the model it fills.
    arbeiter_.reset();
}

bool TDateiLader::Laedt() const { return arbeiter_->Laeuft(); }

void TDateiLader::Stoppe() { arbeiter_->Stoppe(); }

const TArbeit* TDateiLader::Arbeit() const { return arbeiter_->Arbeit(); }

void TDateiLader::Lade() {
    // Opened here, so that a file that cannot be opened changes nothing.
    auto modell = std::make_shared<TAdisModell>();
    modell->Oeffne(pfad_, dateien_, lfEndetZeile_, ohneKopfLesen_);
    // A reading of the model that goes now ends first.
    arbeiter_ = std::make_unique<TArbeiter>();
    // Replaced once the old worker is gone; whoever shares the former model keeps it alive until
    // they let go.
    modell_ = std::move(modell);
    neuLadenFehler_.clear();
    fehlerGezeigt_ = abgebrochen_ = lfOhneCr_ = crCrLf_ = beginntOhneDh_ = false;
    zeilenOhneKopf_ = 0;
    leiste_->Verbirg();
    // The timer of 0 ms runs Stoerung from the event loop of this object's thread instead of
    // inside the reader's call, and drops it if the loader is gone by then.
    modell_->Leser()->SetBeiStoerung(
        [this] { QTimer::singleShot(0, this, [this] { Stoerung(); }); });
    waechter_ = std::make_unique<TDateiWaechter>(pfad_);
    connect(waechter_.get(), &TDateiWaechter::Geaendert, this, &TDateiLader::Pruefe);
    // Sent before the job starts, so that receivers can change over to the new model before its
    // first lines are read.
    emit NeuesModell();

    // Shared by both callbacks: the job writes it, the closing one reads it. The job captures its
    // own shares of model, result and semaphore and not this, so they last as long as it does.
    auto ergebnis = std::make_shared<TLeseErgebnis>();
    arbeiter_->Starte(
        Tr("TDateiLader", "Laden"),
        [modell = modell_, ergebnis, plaetze = plaetze_](TArbeit& arbeit) {
            // Waits for a place in slices of 50 ms, so that a stop is noticed while other files
            // still hold them all. Without a semaphore the reading starts at once.
            if (plaetze) {
                while (!plaetze->try_acquire_for(std::chrono::milliseconds(50)))
                    if (arbeit.StoppGewuenscht()) return;
            }
            // Gives the place back however the job ends, also when Lies throws. It is made after
            // the wait, so the early return above gives back no place it never got.
            struct TFrei {
                TLadePlaetze* p;
                ~TFrei() {
                    if (p) p->release();
                }
            } frei{plaetze.get()};
            *ergebnis = modell->Lies(&arbeit);
        },
        [this, ergebnis](const TArbeit& arbeit) {
            takt_->stop();
            // Both are asked: a job stopped while it waited for a place never wrote ergebnis,
            // which then still holds its initial values.
            abgebrochen_ = ergebnis->abgebrochen || arbeit.Ende() == TArbeit::TEnde::Abgebrochen;
            lfOhneCr_ = ergebnis->lfOhneCr;
            crCrLf_ = ergebnis->crCrLf;
            beginntOhneDh_ = ergebnis->beginntOhneDh;
            zeilenOhneKopf_ = ergebnis->zeilenOhneKopf;
            // TDateiLader::Pruefe returns at once while a file loads, so a change reported during
            // the reading is caught here, before the state is shown.
            modell_->Leser()->Pruefe();
            ZeigeZustand();
            emit Fertig();
            // Comes after Fertig, so receivers have already taken in what was read. The stored
            // exception is thrown again because HandleCurrentException needs one that is being
            // handled.
            if (arbeit.Ende() == TArbeit::TEnde::Fehler) {
                try {
                    std::rethrow_exception(arbeit.Fehler());
                } catch (...) {
                    HandleCurrentException(DecodeFileName(pfad_));
                }
            }
        });
    takt_->start();
}

bool TDateiLader::NeuLaden() {
    try {
        Lade();
        return true;
    } catch (const std::exception& e) {
        // What is shown stays; the bar says why it could not be read again.
        neuLadenFehler_ = QString::fromUtf8(e.what());
        // The text stays and outranks the other messages until a later Lade gets the file open and
        // clears it.
        ZeigeZustand();
        return false;
    }
}

void TDateiLader::Pruefe() {
    TZeilenLeser* leser = modell_->Leser();
    if (Laedt() || !leser) return;
    // Taken before the reader compares, so the bar is set and ZustandGeaendert sent just where the
    // state differs, not at each event of the watcher.
    const auto vorher = leser->GetZustand();
    if (leser->Pruefe() != vorher) ZeigeZustand();
}

void TDateiLader::Stoerung() {
    ZeigeZustand();
    const TZeilenLeser* leser = modell_->Leser();
    if (leser && leser->GetZustand() == TZeilenLeser::Zustand::Fehler && !fehlerGezeigt_) {
        // Set before the exception is reported, so that a further call arriving meanwhile does not
        // report it twice. Lade clears it, which gives one report for each reading.
        fehlerGezeigt_ = true;
        HandleException(std::runtime_error(leser->Fehlertext()), DecodeFileName(pfad_));
    }
}

void TDateiLader::SetHinweis(const QString& text) {
    if (text == hinweis_) return;
    hinweis_ = text;
    ZeigeZustand();
}

// The signal goes out without a bar too, as receivers may depend on the state and not on the
// message.
void TDateiLader::ZeigeZustand() {
    if (leiste_) ZeigeLeiste();
    emit ZustandGeaendert();
}

// Shows one message, the first that applies: a failed reload, then the reader's state, then what
// the reading found, then the window's note. A file whose reading was stopped and that also lacks
// CR says "Laden abgebrochen" and not the line about LF.
void TDateiLader::ZeigeLeiste() {
    const TZeilenLeser* leser = modell_->Leser();
    const auto zustand = leser ? leser->GetZustand() : TZeilenLeser::Zustand::Gut;
    if (!neuLadenFehler_.isEmpty()) {
        leiste_->Zeige(Tr("TDateiLader",
                          "Die Datei kann nicht neu geladen werden: %1. Angezeigt "
                          "wird der zuvor geladene Inhalt.")
                           .arg(neuLadenFehler_),
                       {neuLaden_});
        return;
    }
    switch (zustand) {
        case TZeilenLeser::Zustand::Geaendert:
            leiste_->Zeige(Tr("TDateiLader",
                              "Die Datei wurde nach dem Laden geändert. "
                              "Ihre Werte werden nicht mehr angezeigt."),
                           {neuLaden_});
            return;
        case TZeilenLeser::Zustand::Gewachsen:
            leiste_->Zeige(Tr("TDateiLader",
                              "An die Datei wurden nach dem Laden Zeilen angehängt. "
                              "Angezeigt wird der geladene Inhalt."),
                           {neuLaden_});
            return;
        case TZeilenLeser::Zustand::Ersetzt:
            leiste_->Zeige(Tr("TDateiLader",
                              "Die Datei wurde nach dem Laden geändert (ersetzt "
                              "oder gelöscht). Angezeigt wird der geladene Inhalt."),
                           {neuLaden_});
            return;
        case TZeilenLeser::Zustand::Fehler:
            leiste_->Zeige(Tr("TDateiLader", "Die Datei kann nicht mehr gelesen werden: ") +
                               QString::fromStdString(leser->Fehlertext()),
                           {neuLaden_});
            return;
        case TZeilenLeser::Zustand::Gut:
            break;
    }
    // Reached with the state Gut, which also stands for a model without a reader.
    if (abgebrochen_) {
        leiste_->Zeige(Tr("TDateiLader", "Laden abgebrochen"), {neuLaden_});
    } else if (lfOhneCr_) {
        leiste_->Zeige(Tr("TDateiLader",
                          "Die Datei hat Zeilenenden ohne CR (LF) und wurde als "
                          "eine Zeile gelesen."),
                       {mitLf_});
    } else if (beginntOhneDh_) {
        leiste_->Zeige(QString::fromStdString(OhneKopfText(zeilenOhneKopf_)) + u'.', {ohneKopf_});
    } else if (!Laedt() && leser && modell_->Anzahl() == 0) {
        // Said after the reading has ended; during it, a count of 0 may just mean that nothing has
        // come yet.
        leiste_->Zeige(Tr("TDateiLader", "Keine ADIS-Daten gefunden"));
    } else if (!hinweis_.isEmpty()) {
        leiste_->Zeige(hinweis_);
    } else if (crCrLf_) {
        leiste_->Zeige(Tr("TDateiLader",
                          "Die Zeilen der Datei enden mit CR CR LF (von Windows im "
                          "Textmodus geschrieben); jedes gilt als ein Zeilenende."));
    } else {
        leiste_->Verbirg();
    }
}

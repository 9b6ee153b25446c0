/*
 * Runs a window's long work on two runners, one per TArt, and keeps a queue of commands that
 * cannot run yet. Starte hands work to the runner of its kind; the end goes to fertig or, once
 * Abloesen has cleared the shared gilt flag, only to a notice. That end, like LadenBeendet and
 * Nachsehen, calls StarteWartende, which takes commands from the front of the queue through a zero
 * timer. ZeigeArbeit works out from the current state what the status bar says and whether Esc is
 * enabled, after changes and at the timer's ticks while something is busy.
 */
#include "Talvo_FensterArbeit.h"

#include <QAction>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <exception>

#include "TApplication.h"
#include "TArbeiter.h"
#include "Talvo_Laden.h"
#include "Uebersetzt.h"

namespace {
// How often the status bar follows work, and how long work runs before it
// shows its progress.
constexpr int kTakt = 100;
// In milliseconds, like kTakt: work begun from idle that ends after 150 shows no progress, while
// work still running at 200 shows it from the next look on.
constexpr int kMeldenAb = 200;
}  // namespace

TFensterArbeit::TFensterArbeit(TDateiLader& lader, QWidget* fenster)
    : lader_(lader), uhr_(new QTimer(this)) {
    // Both runners exist from here on: the other methods use a slot's runner without a null check,
    // and Abloesen puts in a new one right after moving the old one out.
    entitaet_.arbeiter = std::make_unique<TArbeiter>();
    datei_.arbeiter = std::make_unique<TArbeiter>();
    // Esc stops what runs; while nothing runs, Esc goes where it always went.
    stopp_ = new QAction(Tr("TFensterArbeit", "Abbrechen"), fenster);
    stopp_->setShortcut(Qt::Key_Escape);
    // The key counts only while the focus is in fenster or its children, so Esc in another viewer
    // window leaves this one's work alone.
    stopp_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    stopp_->setEnabled(false);
    fenster->addAction(stopp_);
    connect(stopp_, &QAction::triggered, this, &TFensterArbeit::Stoppe);
    uhr_->setInterval(kTakt);
    connect(uhr_, &QTimer::timeout, this, &TFensterArbeit::ZeigeArbeit);
    // Runs for the object's whole life as the time base for Teil, while begonnen_ starts afresh
    // with each busy stretch.
    uhrzeit_.start();
}

// The runners go while the other members still exist, because the ends given to them in Starte
// capture this and use the queue, the timer and the action.
TFensterArbeit::~TFensterArbeit() {
    // Each runner stops its work and waits for it.
    entitaet_.arbeiter.reset();
    datei_.arbeiter.reset();
    abgeloest_.clear();
}

bool TFensterArbeit::Starte(TArt art, const QString& was, TWerk werk, TFertig fertig) {
    TPlatz& platz = Platz(art);
    // Commands that wait for the reading do not hold up one of theirs.
    if (platz.arbeiter->Laeuft()) return !Beschaeftigt(art);
    // Each start gets a flag of its own, shared by the slot and the closure. Abloesen clears it
    // through the slot; a later Starte puts a new flag there, and the old closure still reads its
    // own false.
    auto gilt = std::make_shared<bool>(true);
    platz.gilt = gilt;
    platz.arbeiter->Starte(
        was, std::move(werk), [this, was, gilt, fertig = std::move(fertig)](const TArbeit& a) {
            // Before fertig, so that a notice from fertig comes after the empty one with which
            // ZeigeArbeit may clear the progress.
            ZeigeArbeit();
            if (*gilt) {
                RunHandler([&] { fertig(a); });
            } else if (a.Ende() == TArbeit::TEnde::Fehler) {
                // Relieved work that failed still gives its reason here, since fertig does not
                // run. The exception is rethrown only to read its text; one not derived from
                // std::exception gets the notice without a reason.
                try {
                    std::rethrow_exception(a.Fehler());
                } catch (const std::exception& e) {
                    emit Meldung(Tr("TFensterArbeit", "%1 abgebrochen: %2")
                                     .arg(was, QString::fromUtf8(e.what())),
                                 TWichtig::Fehler);
                } catch (...) {
                    emit Meldung(Tr("TFensterArbeit", "%1 abgebrochen").arg(was), TWichtig::Fehler);
                }
            } else {
                emit Meldung(Tr("TFensterArbeit", "%1 abgebrochen").arg(was), TWichtig::Ergebnis);
            }
            StarteWartende();
        });
    ZeigeArbeit();
    return true;
}

bool TFensterArbeit::Warte(TArt art, const QString& was, std::function<void()> befehl) {
    // The empty last member makes Bereit fall back to the reading's end, and LadenBeendet is what
    // then starts the command.
    wartend_.push_back({art, was, std::move(befehl), {}});
    emit Meldung(
        Tr("TFensterArbeit", "%1 wartet, bis die Datei gelesen ist (Esc bricht ab)").arg(was),
        TWichtig::Hinweis);
    ZeigeArbeit();
    return true;
}

bool TFensterArbeit::WarteBis(TArt art, const QString& was, const QString& bis,
                              std::function<bool()> bereit, std::function<void()> befehl) {
    wartend_.push_back({art, was, std::move(befehl), std::move(bereit)});
    emit Meldung(Tr("TFensterArbeit", "%1 wartet, %2 (Esc bricht ab)").arg(was, bis),
                 TWichtig::Hinweis);
    ZeigeArbeit();
    // bereit may hold already, and then no later call need come to wake the queue.
    StarteWartende();
    return true;
}

void TFensterArbeit::Abloesen(TArt art) {
    for (auto it = wartend_.begin(); it != wartend_.end();) {
        if (it->art != art) {
            ++it;
            continue;
        }
        emit Meldung(Tr("TFensterArbeit", "%1 abgebrochen").arg(it->was), TWichtig::Ergebnis);
        it = wartend_.erase(it);
    }
    TPlatz& platz = Platz(art);
    if (platz.arbeiter->Laeuft()) {
        *platz.gilt = false;
        platz.arbeiter->Stoppe();
        // It goes once its end has come; new work of the kind may start now.
        TArbeiter* alt = platz.arbeiter.get();
        // The old runner is kept until its end, so nothing blocks here. It is found again by its
        // address, and deleteLater puts off its destruction because it is itself the sender of the
        // signal being handled.
        connect(alt, &TArbeiter::Beendet, this, [this, alt] {
            const auto it = std::find_if(abgeloest_.begin(), abgeloest_.end(),
                                         [alt](const auto& a) { return a.get() == alt; });
            if (it == abgeloest_.end()) return;
            it->release()->deleteLater();
            abgeloest_.erase(it);
        });
        abgeloest_.push_back(std::move(platz.arbeiter));
        platz.arbeiter = std::make_unique<TArbeiter>();
    }
    ZeigeArbeit();
}

void TFensterArbeit::Stoppe() {
    lader_.Stoppe();
    for (const TWartend& w : wartend_)
        emit Meldung(Tr("TFensterArbeit", "%1 abgebrochen").arg(w.was), TWichtig::Ergebnis);
    // Emptied before the runners are told to stop, so that their ends find no command to start.
    // Unlike in Abloesen, gilt stays true, so fertig still runs and must cope with stopped work.
    wartend_.clear();
    entitaet_.arbeiter->Stoppe();
    datei_.arbeiter->Stoppe();
    ZeigeArbeit();
}

void TFensterArbeit::LadenBeendet() { StarteWartende(); }

void TFensterArbeit::Nachsehen() { StarteWartende(); }

bool TFensterArbeit::Bereit(const TWartend& w) const {
    return w.bereit ? w.bereit() : !lader_.Laedt();
}

void TFensterArbeit::StarteWartende() {
    // In the order given, each once its kind is free; one at a time, since
    // the one before may start work of the same kind.
    if (wartend_.empty() || gleich_ > 0 || !Bereit(wartend_.front())) return;
    // Only the front is looked at: while its kind is busy, commands of the other kind behind it
    // wait too, which keeps the order given. The end of the running work calls this again.
    if (Platz(wartend_.front().art).arbeiter->Laeuft()) return;
    ++gleich_;
    // After the handler that ended the reading or the work has returned.
    QTimer::singleShot(0, this, [this] {
        // Count and queue entry are both gone before befehl runs; otherwise Laeuft would take the
        // command itself for waiting work.
        --gleich_;
        // Esc or Abloesen may have changed the queue since the timer was set, so the front is
        // looked at afresh.
        if (wartend_.empty() || !Bereit(wartend_.front())) return;
        TWartend w = std::move(wartend_.front());
        wartend_.pop_front();
        RunHandler([&] { w.befehl(); });
        ZeigeArbeit();
        StarteWartende();
    });
}

bool TFensterArbeit::Beschaeftigt(TArt art) {
    QString was;
    if (Platz(art).arbeiter->Laeuft()) {
        was = Platz(art).arbeiter->Was();
    } else {
        const auto w = std::find_if(wartend_.begin(), wartend_.end(),
                                    [art](const TWartend& x) { return x.art == art; });
        if (w == wartend_.end()) return false;
        was = w->was;
    }
    emit Meldung(Tr("TFensterArbeit", "Bitte warten: %1 läuft noch (Esc bricht ab)").arg(was),
                 TWichtig::Hinweis);
    return true;
}

bool TFensterArbeit::Laeuft() const {
    return lader_.Laedt() || Laeuft(TArt::Entitaet) || Laeuft(TArt::Datei) || !abgeloest_.empty();
}

bool TFensterArbeit::Laeuft(TArt art) const {
    return Platz(art).arbeiter->Laeuft() || gleich_ > 0 ||
           std::any_of(wartend_.begin(), wartend_.end(),
                       [art](const TWartend& w) { return w.art == art; });
}

QString TFensterArbeit::Teil(const QString& was, const TArbeit& arbeit, TRestzeit& rest,
                             const TArbeit*& gemessen) {
    // Another address means other work, whose speed has nothing to do with what was measured so
    // far.
    if (gemessen != &arbeit) {
        rest = TRestzeit();
        gemessen = &arbeit;
    }
    const TArbeit::TStand stand = arbeit.Stand();
    rest.Messe(uhrzeit_.elapsed(), stand.fertig, stand.gesamt);
    const std::string noch = TRestzeit::Text(rest.Sekunden());
    return QStringLiteral("%1 … %2 %").arg(was).arg(arbeit.Prozent()) +
           (noch.empty() ? QString() : QStringLiteral(", ") + QString::fromStdString(noch));
}

void TFensterArbeit::ZeigeArbeit() {
    QStringList teile;
    // One bit per source: 1 the reading, 2 entity work, 4 file work, 8 the queue, 16 relieved work
    // still ending. Reading with a command waiting gives 1 | 8 = 9; once that command runs as file
    // work it is 4, and the difference sends Geaendert.
    unsigned zustand = 0;
    if (const TArbeit* a = lader_.Laedt() ? lader_.Arbeit() : nullptr) {
        teile << Teil(Tr("TFensterArbeit", "Laden"), *a, restLaden_, ladenGemessen_);
        zustand |= 1;
    }
    for (TPlatz* p : {&entitaet_, &datei_}) {
        if (const TArbeit* a = p->arbeiter->Arbeit()) {
            teile << Teil(p->arbeiter->Was(), *a, p->rest, p->gemessen);
            zustand |= p == &entitaet_ ? 2 : 4;
        }
    }
    for (const TWartend& w : wartend_) teile << w.was + Tr("TFensterArbeit", " wartet");
    if (!wartend_.empty()) zustand |= 8;
    if (!abgeloest_.empty()) zustand |= 16;
    stopp_->setEnabled(zustand != 0);
    const bool anders = zustand != zustand_;
    zustand_ = zustand;
    if (zustand == 0) {
        uhr_->stop();
        // The empty text goes out only if progress was shown, so that short work does not wipe
        // another notice.
        if (meldet_) emit Meldung(QString(), TWichtig::Fortschritt);
        meldet_ = false;
        if (anders) emit Geaendert();
        return;
    }
    // The timer starts only from idle, so begonnen_ measures the whole busy stretch: work that
    // follows other work without a gap shows its progress at once.
    if (!uhr_->isActive()) {
        uhr_->start();
        begonnen_.start();
    }
    if (anders) emit Geaendert();
    // Only what lasts longer than a blink says so.
    if (teile.isEmpty() || begonnen_.elapsed() < kMeldenAb) return;
    meldet_ = true;
    emit Meldung(teile.join(QStringLiteral("; ")) + Tr("TFensterArbeit", " (Esc bricht ab)"),
                 TWichtig::Fortschritt);
}

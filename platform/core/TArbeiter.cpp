/*
 * Runs the work on a std::thread and returns its end to the runner's thread by a queued call. The
 * worker shares just the TArbeit with the runner, so the other members need no lock as long as
 * Starte and Stoppe are called on the runner's thread.
 */
#include "TArbeiter.h"

TArbeiter::TArbeiter(QObject* parent) : QObject(parent) {}

TArbeiter::~TArbeiter() {
    Stoppe();
    // The end it posts goes with this object.
    if (faden_.joinable()) faden_.join();
}

bool TArbeiter::Starte(const QString& was, TWerk werk, TFertig fertig) {
    if (laeuft_) return false;
    if (faden_.joinable()) faden_.join();
    arbeit_ = std::make_shared<TArbeit>();
    fertig_ = std::move(fertig);
    was_ = was;
    laeuft_ = true;
    faden_ = std::thread([this, arbeit = arbeit_, werk = std::move(werk)] {
        try {
            werk(*arbeit);
            arbeit->Beende(arbeit->StoppGewuenscht() ? TArbeit::TEnde::Abgebrochen
                                                     : TArbeit::TEnde::Fertig);
        } catch (...) {
            arbeit->Beende(TArbeit::TEnde::Fehler, std::current_exception());
        }
        // Posted after Beende, so Ende() is already set when Abschliessen runs.
        QMetaObject::invokeMethod(this, &TArbeiter::Abschliessen, Qt::QueuedConnection);
    });
    return true;
}

void TArbeiter::Stoppe() {
    if (arbeit_) arbeit_->Stoppe();
}

void TArbeiter::Abschliessen() {
    if (faden_.joinable()) faden_.join();
    laeuft_ = false;
    // The members are emptied before the signal, so that a slot or fertig may call Starte again
    // without losing this work's result.
    const std::shared_ptr<TArbeit> arbeit = std::move(arbeit_);
    const TFertig fertig = std::move(fertig_);
    fertig_ = nullptr;
    was_.clear();
    emit Beendet();
    // Last, as it may end the runner's owner.
    if (fertig) fertig(*arbeit);
}

// Runs one piece of long work at a time on a thread of its own and hands its
// end back to the thread the runner lives on, so that the window stays live
// and nothing waits in a nested event loop. The work must not touch widgets:
// what it needs it owns, or it reads what does not change meanwhile.
// Destroying the runner stops the work and waits for it.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <thread>

#include "TArbeit.h"

class TArbeiter : public QObject {
    Q_OBJECT
  public:
    explicit TArbeiter(QObject* parent = nullptr);
    ~TArbeiter() override;
    TArbeiter(const TArbeiter&) = delete;
    TArbeiter& operator=(const TArbeiter&) = delete;

    using TWerk = std::function<void(TArbeit&)>;
    using TFertig = std::function<void(const TArbeit&)>;
    // Starts werk; fertig runs on this object's thread once it ended (done,
    // stopped or raised: TArbeit::Ende tells), unless the runner went first.
    // False, and nothing started, while other work runs.
    bool Starte(const QString& was, TWerk werk, TFertig fertig);
    [[nodiscard]] bool Laeuft() const { return laeuft_; }
    // What runs ("Suche", "Laden", ...), for the status bar.
    [[nodiscard]] const QString& Was() const { return was_; }
    // The running work's progress; none while nothing runs.
    [[nodiscard]] const TArbeit* Arbeit() const { return arbeit_.get(); }
    // Asks the running work to stop; it ends at its next look at the stop.
    void Stoppe();

  signals:
    // The work ended; its fertig runs right after.
    void Beendet();

  private:
    void Abschliessen();

    std::thread faden_;
    std::shared_ptr<TArbeit> arbeit_;
    TFertig fertig_;
    QString was_;
    bool laeuft_ = false;
};

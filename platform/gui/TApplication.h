// The application object: any exception that leaves an event handler ends in
// the error box, and the message loop goes on.
#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <exception>
#include <stdexcept>
#include <string>

class TApplication : public QApplication {
    Q_OBJECT
  public:
    TApplication(int& argc, char** argv);

    // The last resort for an exception that left an event handler unguarded.
    bool notify(QObject* receiver, QEvent* event) override;
    // The modal error box: the message with the full-stop rule, below it an
    // optional second line as it is (the file the error is about), OK, stop
    // icon, the application's title.
    void ShowError(const QString& message, const QString& secondLine = {});

  private:
    QString title_;
    QTemporaryDir toolkitState_;
};

// Shows the exception being handled in the application's error box (on
// standard error where the application is no TApplication); only inside a
// catch block. secondLine: see TApplication::ShowError.
void HandleCurrentException(const QString& secondLine = {});
// The same for an exception at hand.
void HandleException(const std::exception& e, const QString& secondLine = {});

// Runs an event handler of ours. An exception it raises ends in the error box
// right here: the toolkit's own frames between here and the message loop are
// not exception-safe, so nothing may unwind through them.
template <typename F>
void RunHandler(F&& handler) {
    try {
        handler();
    } catch (...) {
        HandleCurrentException();
    }
}

// "Talvo" for "/usr/bin/TALVO.EXE": the name without directory, cut before the
// first dot, every letter after the first in lower case.
[[nodiscard]] QString ApplicationTitle(const QString& programFile);
// The message ends in a full stop unless it is empty or its last character
// sorts at or before the full stop.
[[nodiscard]] QString ErrorBoxText(const QString& message);

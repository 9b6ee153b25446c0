#include "TApplication.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <cstdio>
#include <new>

#include "TKontextTaste.h"
#include "Talvo_Sprache.h"
#include "Uebersetzt.h"

QString ApplicationTitle(const QString& programFile) {
    QString name = QFileInfo(programFile).fileName();
    name = name.left(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString ErrorBoxText(const QString& message) {
    if (message.isEmpty() || message.back().unicode() <= u'.') return message;
    return message + u'.';
}

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      title_(ApplicationTitle(QString::fromLocal8Bit(argc > 0 ? argv[0] : ""))) {
    setApplicationName(title_);
    InstalliereKontextTaste(*this);
    // The toolkit's dialogs keep state of their own in a settings file. The
    // only file this program writes is its own settings file, so theirs goes
    // to a scratch folder that goes with the program.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, toolkitState_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, toolkitState_.path());
    // The programs' texts and the toolkit's own (dialog buttons) in the
    // language of the environment; the program may choose again by its setting.
    SpracheEinrichten(std::string(), true);
}

namespace {

QString Unknown() { return Tr("TApplication", "Unbekannter Fehler"); }

QString Message(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return Tr("TApplication", "Nicht genug Arbeitsspeicher");
    const QString message = QString::fromUtf8(e.what());
    return message.isEmpty() ? Unknown() : message;
}

void ShowMessage(const QString& message, const QString& secondLine) {
    if (auto* app = qobject_cast<TApplication*>(QCoreApplication::instance())) {
        app->ShowError(message, secondLine);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(ErrorBoxText(message)));
        if (!secondLine.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(secondLine));
    }
}

// The message for the exception being handled; only inside a catch block.
// Out of memory and exceptions that are no std::exception get a text of
// their own, so the box is never empty.
QString CurrentExceptionMessage() {
    try {
        throw;
    } catch (const std::exception& e) {
        return Message(e);
    } catch (...) {
        return Unknown();
    }
}

}  // namespace

void HandleCurrentException(const QString& secondLine) {
    ShowMessage(CurrentExceptionMessage(), secondLine);
}

void HandleException(const std::exception& e, const QString& secondLine) {
    ShowMessage(Message(e), secondLine);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleCurrentException();
    }
    return false;
}

void TApplication::ShowError(const QString& message, const QString& secondLine) {
    QString text = ErrorBoxText(message);
    if (!secondLine.isEmpty()) text += u'\n' + secondLine;
    QMessageBox box(QMessageBox::Critical, title_, text, QMessageBox::Ok, activeWindow());
    box.exec();
}

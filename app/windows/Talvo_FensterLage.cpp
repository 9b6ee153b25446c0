/*
 * Keeps the window's geometry as Base64 text in the INI file and applies it again. The object
 * filters the window's events, so closing the window stores its place through Merken without a
 * call from the window itself.
 */
#include "Talvo_FensterLage.h"

#include <QByteArray>
#include <QEvent>
#include <QWidget>
#include <string>

#include "Orv_ini.h"
#include "TIniFile.h"

namespace {

constexpr const char* kSchluessel = "Fensterlage";

}  // namespace

TFensterLage::TFensterLage(QWidget& fenster) : QObject(&fenster), fenster_(fenster) {
    fenster_.installEventFilter(this);
}

bool TFensterLage::Herstellen() {
    const std::string gemerkt = IniDatei().ReadString("Setup", kSchluessel, "");
    const QByteArray lage = QByteArray::fromBase64(QByteArray::fromStdString(gemerkt));
    if (lage.isEmpty() || !fenster_.restoreGeometry(lage)) return false;
    // The geometry is already applied at this point; only the showing is left to the caller.
    if (fenster_.windowState() & Qt::WindowMaximized) return false;
    fenster_.show();
    return true;
}

void TFensterLage::Merken() {
    IniDatei().WriteString("Setup", kSchluessel, fenster_.saveGeometry().toBase64().toStdString());
}

bool TFensterLage::eventFilter(QObject* watched, QEvent* event) {
    // Before the window goes: the place it had while shown.
    if (watched == &fenster_ && event->type() == QEvent::Close && fenster_.isVisible()) Merken();
    // The close event is passed on, so storing the place does not hold up the closing.
    return QObject::eventFilter(watched, event);
}

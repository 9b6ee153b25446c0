/*
 * Opens files handed over from outside and notes in the status bar what could not be opened. Names
 * from Uebernehmen, Oeffne or a drop pass the question in VieleOeffnen and end in OeffneDateien;
 * calling that directly skips the question. One queue, guarded by oeffnet_, serves nested calls
 * too, and notes gather in notizen_ until no opening runs.
 */
#include "Talvo_HauptUebergabe.h"

#include <sys/stat.h>

#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <optional>
#include <utility>

#include "Cp1252.h"
#include "Orv_ini.h"
#include "TApplication.h"
#include "TIniFile.h"
#include "Talvo_Fenster.h"
#include "Talvo_StatusZeile.h"
#include "Talvo_Zuletzt.h"
#include "Talvo_main.h"
#include "Uebersetzt.h"

namespace {

bool IstOrdner(const std::string& pfad) {
    // stat follows links, so a link to a folder counts as one. Where stat fails the answer is
    // false, and the caller then says "not found".
    struct stat st {};
    return ::stat(pfad.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The path of a dropped local file as bytes: the address carries them
// percent-encoded, also where they are no UTF-8.
std::optional<std::string> LokalerPfad(const QUrl& url) {
    // A file address that names another computer is refused.
    if (!url.isLocalFile() || !(url.host().isEmpty() || url.host() == u"localhost"))
        return std::nullopt;
    // The encoded path is plain ASCII, so toLatin1 loses nothing, and "%E4" becomes the single
    // byte E4.
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

}  // namespace

void THauptUebergabe::Uebernehmen(std::vector<std::string> namen) {
    NachVorn();
    Oeffne(std::move(namen));
}

void THauptUebergabe::Oeffne(std::vector<std::string> namen) {
    if (VieleOeffnen(namen)) OeffneDateien(namen);
}

void THauptUebergabe::NachVorn() {
    // Clears the minimized flag alone, so a window that was maximized comes back maximized.
    if (d_.isMinimized()) d_.setWindowState(d_.windowState() & ~Qt::WindowMinimized);
    d_.show();
    d_.raise();
    d_.activateWindow();
}

bool THauptUebergabe::VieleOeffnen(std::vector<std::string>& namen) {
    constexpr std::size_t kViele = THauptDlg::kVieleDateien;
    // Exactly kViele names still pass without a question.
    if (namen.size() <= kViele) return true;
    QMessageBox frage(QMessageBox::Question, Tr("THauptUebergabe", "Öffnen"),
                      Tr("THauptUebergabe",
                         "Es sollen %1 Dateien geöffnet werden, jede in einem "
                         "Fenster.")
                          .arg(namen.size()),
                      QMessageBox::NoButton, &d_);
    QPushButton* alle =
        frage.addButton(Tr("THauptUebergabe", "Alle öffnen"), QMessageBox::AcceptRole);
    QPushButton* erste = frage.addButton(Tr("THauptUebergabe", "Die ersten %1 öffnen").arg(kViele),
                                         QMessageBox::AcceptRole);
    frage.addButton(Tr("THauptUebergabe", "Keine öffnen"), QMessageBox::RejectRole);
    frage.setDefaultButton(erste);
    frage.exec();
    if (frage.clickedButton() == erste) namen.resize(kViele);
    // Closing the box without choosing matches neither button and so opens nothing.
    return frage.clickedButton() == alle || frage.clickedButton() == erste;
}

std::vector<std::string> THauptUebergabe::OeffneDateien(const std::vector<std::string>& namen) {
    // Queued before the flag is tested: a nested call returns an empty list, and its files are
    // opened and reported by the call already running.
    warteschlange_.insert(warteschlange_.end(), namen.begin(), namen.end());
    std::vector<std::string> geoeffnet;
    // A load lets events through; files arriving then wait for the running call.
    if (oeffnet_) return geoeffnet;
    oeffnet_ = true;
    while (!warteschlange_.empty()) {
        // Taken out before the load, so a name that throws is not tried again and the loop goes on
        // with the next.
        const std::string name = std::move(warteschlange_.front());
        warteschlange_.pop_front();
        try {
            if (d_.OeffneDatei(name)) {
                geoeffnet.push_back(name);
            } else {
                notizen_.append((IstOrdner(name) ? Tr("THauptUebergabe", "Ordner nicht geöffnet: ")
                                                 : Tr("THauptUebergabe", "Nicht gefunden: ")) +
                                DecodeFileName(name));
            }
        } catch (...) {
            HandleCurrentException(DecodeFileName(name));
        }
    }
    // Must be reset first, as NotizenZeigen returns at once while it is set.
    oeffnet_ = false;
    NotizenZeigen();
    if (!geoeffnet.empty()) {
        TZuletzt(IniDatei()).Hinzu(geoeffnet);
        // After the new entries are stored, so that the menu of recent files is enabled with the
        // first one.
        d_.UpdateMenuItems();
    }
    return geoeffnet;
}

void THauptUebergabe::Notiz(const QString& text) {
    notizen_.append(text);
    NotizenZeigen();
}

void THauptUebergabe::NotizenZeigen() {
    if (oeffnet_ || notizen_.isEmpty()) return;
    d_.status_->Zeige(notizen_.join(QStringLiteral("; ")), TWichtig::Fehler);
    notizen_.clear();
}

void THauptUebergabe::DragEnter(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void THauptUebergabe::Drop(QDropEvent* event) {
    if (!event->mimeData()->hasUrls()) return;
    // A file dropped with Shift on a viewer window is compared with its file.
    if (const QList<QUrl> urls = event->mimeData()->urls();
        event->modifiers().testFlag(Qt::ShiftModifier) && urls.size() == 1) {
        TTalvoBetrachter* b = nullptr;
        // childAt gives the innermost widget, so the search climbs through the parents to the
        // viewer around it.
        for (QWidget* w = d_.childAt(event->position().toPoint()); w && !b; w = w->parentWidget())
            b = qobject_cast<TTalvoBetrachter*>(w);
        // Without a viewer under the pointer or a local path, the drop goes on below as an
        // ordinary opening.
        if (const std::optional<std::string> pfad = LokalerPfad(urls.front()); b && pfad) {
            event->acceptProposedAction();
            // Title and path are copied, since the viewer may be gone when the timer fires.
            QTimer::singleShot(0, &d_, [this, alt = b->Titel(), neu = *pfad] {
                RunHandler([&] { d_.OeffneVergleich(alt, neu); });
            });
            return;
        }
    }
    std::vector<std::string> namen;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (std::optional<std::string> pfad = LokalerPfad(url)) {
            namen.push_back(std::move(*pfad));
        } else {
            notizen_.append(Tr("THauptUebergabe", "Keine Datei: ") + url.toDisplayString());
        }
    }
    event->acceptProposedAction();
    // Nothing will be opened later that could show the notes, so they are shown now.
    if (namen.empty()) {
        NotizenZeigen();
        return;
    }
    // The program the files come from waits until the drop returns: open
    // afterwards; the notes above are shown with those of the opening.
    QTimer::singleShot(0, &d_,
                       [this, namen]() mutable { RunHandler([&] { Oeffne(std::move(namen)); }); });
}

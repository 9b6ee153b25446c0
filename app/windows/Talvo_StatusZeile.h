// The main window's status bar as the windows' messages reach it: a message
// is not replaced by a less important one while it is fresh (a file not found
// is not wiped out by a dictionary note a moment later); the less important
// one shows once the other has been seen.
#pragma once

#include <QElapsedTimer>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

class QStatusBar;
class QTimer;

// How much a message matters, least first.
enum class TWichtig : std::uint8_t { Fortschritt, Hinweis, Ergebnis, Fehler };
Q_DECLARE_METATYPE(TWichtig)

class TStatusZeile : public QObject {
    Q_OBJECT
  public:
    // halten: how long, in milliseconds, a message is fresh.
    explicit TStatusZeile(QStatusBar* bar, int halten = kHalten);
    static constexpr int kHalten = 4000;

    // Shows text (empty takes the message away) for dauer milliseconds (0:
    // until the next), or, while a more important message is fresh, after it.
    void Zeige(const QString& text, TWichtig wichtig, int dauer = 0);
    // Another window came to the front: what was said of the last one goes.
    void Leere();

  private:
    void Jetzt(const QString& text, TWichtig wichtig, int dauer);

    QStatusBar* bar_;
    int halten_;
    TWichtig wichtig_ = TWichtig::Fortschritt;
    QElapsedTimer seit_;
    struct TWartend {
        QString text;
        TWichtig wichtig;
        int dauer;
    };
    std::optional<TWartend> wartend_;
    QTimer* spaeter_;
};

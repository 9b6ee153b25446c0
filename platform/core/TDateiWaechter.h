// Watches one file by its path as bytes (a name need not be UTF-8) and says
// when what the path names changes: written, truncated, moved, deleted, its
// attributes changed, or replaced by another file, which is watched from then on.
#pragma once

#include <QObject>
#include <memory>
#include <string>

class QSocketNotifier;

class TDateiWaechter final : public QObject {
    Q_OBJECT
  public:
    // Watches from now on; the file may be missing (it is watched once it
    // appears), its folder must be there.
    explicit TDateiWaechter(std::string pfad, QObject* parent = nullptr);
    ~TDateiWaechter() override;
    TDateiWaechter(const TDateiWaechter&) = delete;
    TDateiWaechter& operator=(const TDateiWaechter&) = delete;

    // False where nothing can be watched (no inotify, the folder is missing).
    [[nodiscard]] bool Aktiv() const { return fd_ >= 0; }
    [[nodiscard]] const std::string& Pfad() const { return pfad_; }

  signals:
    // Something changed; changes read at one time give one signal.
    void Geaendert();

  private:
    void Lies();
    // Watches the file the path names now, and no longer the one before.
    void ArmeDatei();

    std::string pfad_;
    std::string name_;  // the last part of the path, as the folder's events name it
    int fd_ = -1;
    int ordnerWd_ = -1;
    int dateiWd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

#include "TDateiWaechter.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstring>

namespace {

// What happens to the file itself: written (also truncated), attributes (mode,
// owner, times, link count), moved or deleted.
constexpr std::uint32_t kDateiMaske =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF;
// What happens to the name in its folder: another file renamed or made under
// it, or it goes.
constexpr std::uint32_t kOrdnerMaske =
    IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_ONLYDIR;

}  // namespace

TDateiWaechter::TDateiWaechter(std::string pfad, QObject* parent)
    : QObject(parent), pfad_(std::move(pfad)) {
    const auto slash = pfad_.rfind('/');
    const std::string ordner =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : pfad_.substr(0, slash));
    name_ = slash == std::string::npos ? pfad_ : pfad_.substr(slash + 1);
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return;
    ordnerWd_ = ::inotify_add_watch(fd_, ordner.c_str(), kOrdnerMaske);
    if (ordnerWd_ < 0 || name_.empty()) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    ArmeDatei();
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Lies(); });
}

TDateiWaechter::~TDateiWaechter() {
    notifier_.reset();
    if (fd_ >= 0) ::close(fd_);
}

void TDateiWaechter::ArmeDatei() {
    const int alt = dateiWd_;
    dateiWd_ = ::inotify_add_watch(fd_, pfad_.c_str(), kDateiMaske);
    // The same file keeps its watch; the one replaced is no longer of interest.
    if (alt >= 0 && alt != dateiWd_) ::inotify_rm_watch(fd_, alt);
}

void TDateiWaechter::Lies() {
    alignas(inotify_event) char puffer[8192];
    bool geaendert = false, neuArmen = false;
    for (;;) {
        const ssize_t n = ::read(fd_, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            inotify_event ereignis;
            std::memcpy(&ereignis, puffer + at, sizeof ereignis);
            const char* name = puffer + at + sizeof(inotify_event);
            at += static_cast<ssize_t>(sizeof(inotify_event) + ereignis.len);
            if (ereignis.mask & IN_Q_OVERFLOW) {
                // Events were lost: anything may have happened.
                geaendert = neuArmen = true;
            } else if (ereignis.wd == ordnerWd_) {
                if (ereignis.len > 0 && name_ == name) geaendert = neuArmen = true;
            } else if (ereignis.wd == dateiWd_) {
                if (ereignis.mask & IN_IGNORED) {
                    dateiWd_ = -1;  // deleted, or on a file system that went
                } else {
                    geaendert = true;
                    if (ereignis.mask & (IN_MOVE_SELF | IN_DELETE_SELF)) neuArmen = true;
                }
            }
        }
    }
    if (neuArmen) ArmeDatei();
    if (geaendert) emit Geaendert();
}

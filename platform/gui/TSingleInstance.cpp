#include "TSingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <cstdlib>
#include <memory>

namespace {

constexpr char kMagic[] = "Tlv1";
constexpr qsizetype kHeader = 8;
constexpr char kJa = 'J';

void PutU32(QByteArray& out, std::size_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.append(static_cast<char>((v >> shift) & 0xff));
}

std::size_t GetU32(const char* p) {
    std::size_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

bool Path(std::string_view p) {
    return !p.empty() && p.size() <= TSingleInstance::kMaxPath && p.front() == '/' &&
           p.find('\0') == std::string_view::npos;
}

// The process at the other end of a connected local socket runs as this user.
bool SameUser(qintptr fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
}

// A socket file of this user: only such a one is talked to or removed.
bool OwnSocket(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid();
}

bool PrivateFolder(const std::string& dir, bool followLink) {
    struct stat st {};
    const int rc = followLink ? ::stat(dir.c_str(), &st) : ::lstat(dir.c_str(), &st);
    return rc == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace

TSingleInstance::TSingleInstance(std::string folder, std::string name)
    : folder_(std::move(folder)), name_(std::move(name)) {}

TSingleInstance::~TSingleInstance() = default;

std::string TSingleInstance::SocketPath() const {
    return folder_.empty() ? std::string() : folder_ + "/" + name_;
}

std::string TSingleInstance::RuntimeFolder() {
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && xdg[0] == '/')
        if (PrivateFolder(xdg, true)) return xdg;
    // /tmp is everyone's: the folder must be a real one, made by this user.
    const std::string dir = "/tmp/talvo-" + std::to_string(::geteuid());
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
    return PrivateFolder(dir, false) ? dir : std::string();
}

std::string TSingleInstance::SocketName() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (!display || !*display) display = std::getenv("DISPLAY");
    std::string name = "talvo";
    if (display && *display) {
        name += '-';
        for (const char* c = display; *c; ++c) {
            const bool safe = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') ||
                              (*c >= '0' && *c <= '9') || *c == '.' || *c == ':' || *c == '-';
            name += safe ? *c : '_';
        }
    }
    return name + ".sock";
}

std::optional<QByteArray> TSingleInstance::Message(const std::vector<std::string>& files) {
    QByteArray body;
    for (const std::string& f : files) {
        if (!Path(f)) return std::nullopt;
        PutU32(body, f.size());
        body.append(f.data(), static_cast<qsizetype>(f.size()));
        if (static_cast<std::size_t>(body.size()) > kMaxBody) return std::nullopt;
    }
    QByteArray message(kMagic, 4);
    PutU32(message, static_cast<std::size_t>(body.size()));
    return message + body;
}

TSingleInstance::TState TSingleInstance::Read(const QByteArray& received,
                                              std::vector<std::string>& files) {
    const qsizetype n = received.size();
    if (!QByteArray(kMagic, 4).startsWith(received.left(4))) return TState::Refused;
    if (n < kHeader) return TState::Incomplete;
    const std::size_t body = GetU32(received.constData() + 4);
    if (body > kMaxBody) return TState::Refused;
    const auto total = kHeader + static_cast<qsizetype>(body);
    if (n < total) return TState::Incomplete;
    if (n > total) return TState::Refused;
    files.clear();
    for (qsizetype at = kHeader; at < total;) {
        if (total - at < 4) return TState::Refused;
        const std::size_t size = GetU32(received.constData() + at);
        at += 4;
        if (size > static_cast<std::size_t>(total - at)) return TState::Refused;
        const std::string_view path(received.constData() + at, size);
        if (!Path(path)) return TState::Refused;
        files.emplace_back(path);
        at += static_cast<qsizetype>(size);
    }
    return TState::Complete;
}

bool TSingleInstance::HandOver(const std::vector<std::string>& files, int timeoutMs) const {
    const std::string path = SocketPath();
    if (path.empty() || !OwnSocket(path)) return false;
    const std::optional<QByteArray> message = Message(files);
    if (!message) return false;
    QLocalSocket socket;
    socket.connectToServer(QFile::decodeName(path.c_str()));
    if (!socket.waitForConnected(timeoutMs) || !SameUser(socket.socketDescriptor())) return false;
    socket.write(*message);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(timeoutMs)) return false;
    if (!socket.waitForReadyRead(timeoutMs)) return false;
    return socket.read(1) == QByteArray(1, kJa);
}

bool TSingleInstance::Listen() {
    const std::string path = SocketPath();
    if (path.empty()) return false;
    // Probe, unlink and listen are one step for all starts: without the lock a
    // start could find the socket another start had just made still silent,
    // and remove it.
    const std::string sperre = path + ".lock";
    const int fd = ::open(sperre.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const QDeadlineTimer frist(fristen_.sperreMs);
    bool gesperrt = false;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            gesperrt = true;
            break;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || frist.hasExpired()) break;
        QThread::msleep(10);
    }
    const bool ok = gesperrt && ListenLocked();
    ::close(fd);  // gives the turn to the next start
    return ok;
}

bool TSingleInstance::ListenLocked() {
    const std::string path = SocketPath();
    const QString name = QFile::decodeName(path.c_str());
    server_ = std::make_unique<QLocalServer>();
    // The folder keeps other users out; every connection is checked as well.
    server_->setSocketOptions(QLocalServer::NoOptions);
    if (!server_->listen(name)) {
        // Something is there already: a running instance answers, the socket
        // of a crashed one does not and goes.
        QLocalSocket probe;
        probe.connectToServer(name);
        if (server_->serverError() != QAbstractSocket::AddressInUseError ||
            probe.waitForConnected(1000) || !OwnSocket(path) || ::unlink(path.c_str()) != 0 ||
            !server_->listen(name)) {
            server_.reset();
            return false;
        }
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) Accept(socket);
    });
    return true;
}

void TSingleInstance::Accept(QLocalSocket* socket) {
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!SameUser(socket->socketDescriptor()) || offen_ >= kMaxVerbindungen) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // Qt reads no more than this ahead of us; the rest waits in the kernel.
    socket->setReadBufferSize(64 * 1024);
    // Counted until the socket goes, however it ends.
    ++offen_;
    QObject::connect(socket, &QObject::destroyed, server_.get(), [this] { --offen_; });
    // A sender that stops halfway holds its buffer only this long.
    QTimer::singleShot(fristen_.lesenMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    auto received = std::make_shared<QByteArray>();
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, received] {
        // Never more than the largest message and one byte, which already
        // refuses it: a sender cannot make the buffer grow past that.
        received->append(
            socket->read(kHeader + static_cast<qsizetype>(kMaxBody) + 1 - received->size()));
        std::vector<std::string> files;
        switch (Read(*received, files)) {
            case TState::Incomplete:
                return;
            case TState::Refused:
                socket->abort();
                socket->deleteLater();
                return;
            case TState::Complete:
                break;
        }
        // One message per connection; its bytes are not needed any more.
        QObject::disconnect(socket, &QLocalSocket::readyRead, socket, nullptr);
        received->clear();
        socket->write(QByteArray(1, kJa));
        socket->disconnectFromServer();
        // Opening files shows boxes and may take long: not inside the socket's handler.
        QTimer::singleShot(0, server_.get(), [this, files = std::move(files)] {
            if (OnFiles) OnFiles(files);
        });
    });
}

// One viewer per user and display: the first start listens on a local socket
// in the user's runtime folder, a later start hands its files over to it.
#pragma once

#include <QByteArray>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QLocalServer;
class QLocalSocket;

// A hand-over is one message on one connection:
//   "Tlv1", u32 n (big-endian, at most kMaxBody), then n bytes of entries,
//   each a u32 length (1..kMaxPath) and that many bytes of an absolute path
//   without NUL. No entries: the running viewer only comes to the front.
// The receiver answers "J" and closes; anything else it closes unanswered.
class TSingleInstance {
  public:
    // folder: one only the user can enter (see RuntimeFolder; empty: no
    // hand-overs at all); name: the socket's file name in it.
    TSingleInstance(std::string folder, std::string name);
    ~TSingleInstance();
    TSingleInstance(const TSingleInstance&) = delete;
    TSingleInstance& operator=(const TSingleInstance&) = delete;

    // As a later start: hands the files over to the running instance. True
    // once that confirmed them; false where none runs, it is another user's,
    // the message would be too large or no answer came in time.
    [[nodiscard]] bool HandOver(const std::vector<std::string>& files, int timeoutMs = 5000) const;
    // As the first start: takes hand-overs from now on. A socket whose
    // instance is gone (a crash) is removed first. False where another
    // instance listens or the socket cannot be made. Starts at the same time
    // take turns (flock on "<socket>.lock" beside the socket), so that none
    // removes the socket another has just made; one that cannot have its
    // turn within the lock wait gives up (false).
    [[nodiscard]] bool Listen();
    // Called from the message loop with the files of every accepted hand-over.
    std::function<void(const std::vector<std::string>&)> OnFiles;

    [[nodiscard]] std::string SocketPath() const;

    // How long a connection may take for its whole message before it is
    // dropped, and how long Listen waits for its turn.
    struct TFristen {
        int lesenMs = 5000;
        int sperreMs = 3000;
    };
    void SetFristen(TFristen fristen) { fristen_ = fristen; }
    // Connections open now: a message on its way, or its answer.
    [[nodiscard]] int OffeneVerbindungen() const { return offen_; }
    // At most this many at once: a further one is closed at once, so that
    // half-sent messages hold at most this many message buffers.
    static constexpr int kMaxVerbindungen = 4;

    // $XDG_RUNTIME_DIR where it is the user's and private, else
    // /tmp/talvo-<uid> (made with mode 0700); empty where neither is safe.
    [[nodiscard]] static std::string RuntimeFolder();
    // "talvo-<display>.sock": a viewer on another display cannot come to the
    // front on this one.
    [[nodiscard]] static std::string SocketName();

    static constexpr std::size_t kMaxBody = 1 << 20;
    static constexpr std::size_t kMaxPath = 4096;
    // The whole message, or nothing where a path is not absolute, empty, too
    // long or holds a NUL, or the message is too large.
    [[nodiscard]] static std::optional<QByteArray> Message(const std::vector<std::string>& files);
    enum class TState { Incomplete, Complete, Refused };
    // What the bytes received so far amount to; files are set when Complete.
    [[nodiscard]] static TState Read(const QByteArray& received, std::vector<std::string>& files);

  private:
    void Accept(QLocalSocket* socket);
    [[nodiscard]] bool ListenLocked();

    std::string folder_;
    std::string name_;
    TFristen fristen_;
    int offen_ = 0;
    std::unique_ptr<QLocalServer> server_;
};

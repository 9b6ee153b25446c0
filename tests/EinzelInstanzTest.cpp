#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <future>
#include <memory>

#include "TSingleInstance.h"
#include "Talvo_Aufruf.h"
#include "Talvo_Version.h"

namespace {

// A running instance and a later start, in one process: the later start's
// blocking hand-over runs on a thread of its own while this one serves.
class EinzelInstanzTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(laufzeit.isValid()); }
    [[nodiscard]] bool Uebergib(const std::vector<std::string>& dateien) const {
        TSingleInstance spaeter(Ordner(), "t.sock");
        auto ergebnis =
            std::async(std::launch::async, [&] { return spaeter.HandOver(dateien, 2000); });
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return ergebnis.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            5000));
        return ergebnis.get();
    }
    [[nodiscard]] std::string Ordner() const { return laufzeit.path().toStdString(); }
    void Lauscht() {
        ASSERT_TRUE(erste.Listen());
        erste.OnFiles = [this](const std::vector<std::string>& d) { empfangen.push_back(d); };
    }

    QTemporaryDir laufzeit;
    TSingleInstance erste{laufzeit.path().toStdString(), "t.sock"};
    std::vector<std::vector<std::string>> empfangen;
};

TEST_F(EinzelInstanzTest, LaterStartHandsItsFilesOver) {
    EXPECT_FALSE(Uebergib({"/a.ads"}));  // nobody listens yet
    Lauscht();
    const std::vector<std::string> dateien{"/x/a.ads", "/x/K\xfche b.ads", "/"};
    EXPECT_TRUE(Uebergib(dateien));
    EXPECT_TRUE(Uebergib({}));  // only to the front
    ASSERT_TRUE(QTest::qWaitFor([&] { return empfangen.size() == 2; }));
    EXPECT_EQ(empfangen[0], dateien);
    EXPECT_TRUE(empfangen[1].empty());
    // A second instance does not take over the socket.
    TSingleInstance zweite(Ordner(), "t.sock");
    EXPECT_FALSE(zweite.Listen());
    EXPECT_TRUE(Uebergib({"/b.ads"}));
}

TEST_F(EinzelInstanzTest, SocketOfACrashedInstanceIsRemoved) {
    // Bound and never served: what a crashed instance leaves.
    const std::string pfad = erste.SocketPath();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    pfad.copy(addr.sun_path, sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
    EXPECT_FALSE(Uebergib({"/a.ads"}));
    Lauscht();
    EXPECT_TRUE(Uebergib({"/a.ads"}));
}

TEST_F(EinzelInstanzTest, MalformedMessagesAreRefused) {
    Lauscht();
    auto u32 = [](std::uint32_t v) {
        return QByteArray::fromStdString(
            std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                        static_cast<char>(v >> 8), static_cast<char>(v)});
    };
    auto eintrag = [&](const QByteArray& p) { return u32(p.size()) + p; };
    auto nachricht = [&](const QByteArray& body) { return "Tlv1" + u32(body.size()) + body; };
    const QList<std::pair<const char*, QByteArray>> faelle{
        {"magic", "Tlv2" + u32(0)},
        {"too large", "Tlv1" + u32(TSingleInstance::kMaxBody + 1)},
        {"relative", nachricht(eintrag("a.ads"))},
        {"empty path", nachricht(u32(0))},
        {"NUL", nachricht(eintrag(QByteArray("/a\0b", 4)))},
        {"path too long", nachricht(eintrag('/' + QByteArray(TSingleInstance::kMaxPath, 'x')))},
        {"entry past the end", nachricht(u32(10) + "/a")},
        {"half a length", nachricht(eintrag("/a") + QByteArray(2, '\0'))},
        {"bytes after the message", nachricht(eintrag("/a")) + "x"},
    };
    for (const auto& [name, bytes] : faelle) {
        SCOPED_TRACE(name);
        QLocalSocket s;
        s.connectToServer(QString::fromStdString(erste.SocketPath()));
        ASSERT_TRUE(s.waitForConnected(1000));
        s.write(bytes);
        ASSERT_TRUE(QTest::qWaitFor([&] { return s.state() == QLocalSocket::UnconnectedState; }));
        EXPECT_TRUE(s.readAll().isEmpty());  // no "J"
    }
    QTest::qWait(20);
    EXPECT_TRUE(empfangen.empty());
    // The server goes on serving.
    EXPECT_TRUE(Uebergib({"/a.ads"}));
}

// Senders that stop halfway hold at most kMaxVerbindungen buffers, each for
// the read deadline only; a further connection is closed at once.
TEST_F(EinzelInstanzTest, HalfSentMessagesAreBoundedAndDropped) {
    erste.SetFristen({300, 3000});
    Lauscht();
    const QByteArray halb = QByteArray("Tlv1\x00\x10\x00\x00", 8) + QByteArray(1000, '/');
    std::vector<std::unique_ptr<QLocalSocket>> sender;
    for (int i = 0; i < 10; ++i) {
        auto& s = sender.emplace_back(std::make_unique<QLocalSocket>());
        s->connectToServer(QString::fromStdString(erste.SocketPath()));
        ASSERT_TRUE(s->waitForConnected(1000));
        s->write(halb);
        ASSERT_TRUE(s->waitForBytesWritten(1000));
    }
    const auto verbunden = [&] {
        return std::count_if(sender.begin(), sender.end(), [](const auto& s) {
            return s->state() == QLocalSocket::ConnectedState;
        });
    };
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return verbunden() == TSingleInstance::kMaxVerbindungen; }, 2000));
    EXPECT_EQ(erste.OffeneVerbindungen(), TSingleInstance::kMaxVerbindungen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return verbunden() == 0; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return erste.OffeneVerbindungen() == 0; }, 1000));
    EXPECT_TRUE(empfangen.empty());
    EXPECT_TRUE(Uebergib({"/a.ads"}));
}

// Starts take turns at probing, removing and making the socket: while
// another holds the lock beside the socket, Listen waits, then gives up.
TEST_F(EinzelInstanzTest, StartsTakeTurnsAtTheSocket) {
    const std::string sperre = erste.SocketPath() + ".lock";
    const int andere = ::open(sperre.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(andere, 0);
    ASSERT_EQ(::flock(andere, LOCK_EX), 0);
    erste.SetFristen({5000, 200});
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_FALSE(erste.Listen());
    EXPECT_GE(uhr.elapsed(), 200);
    EXPECT_NE(::access(erste.SocketPath().c_str(), F_OK), 0);  // made nothing
    ::close(andere);
    Lauscht();
    EXPECT_TRUE(Uebergib({"/a.ads"}));
    struct stat st {};
    ASSERT_EQ(::stat(sperre.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(EinzelInstanz, MessageAndItsReading) {
    std::vector<std::string> gelesen;
    const auto nachricht = TSingleInstance::Message({"/a", "/bb"});
    ASSERT_TRUE(nachricht.has_value());
    EXPECT_EQ(*nachricht, QByteArray("Tlv1\0\0\0\x0d\0\0\0\x02/a\0\0\0\x03/bb", 21));
    for (qsizetype n = 0; n < nachricht->size(); ++n)
        EXPECT_EQ(TSingleInstance::Read(nachricht->left(n), gelesen),
                  TSingleInstance::TState::Incomplete);
    EXPECT_EQ(TSingleInstance::Read(*nachricht, gelesen), TSingleInstance::TState::Complete);
    EXPECT_EQ(gelesen, (std::vector<std::string>{"/a", "/bb"}));
    EXPECT_FALSE(TSingleInstance::Message({"a.ads"}).has_value());
    EXPECT_FALSE(
        TSingleInstance::Message(std::vector<std::string>(300, "/" + std::string(4000, 'x')))
            .has_value());  // over 1 MiB
}

TEST(EinzelInstanz, RuntimeFolderOnlyWherePrivate) {
    const QByteArray alt = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir ordner;
    const std::string pfad = ordner.path().toStdString();
    qputenv("XDG_RUNTIME_DIR", ordner.path().toLocal8Bit());
    ::chmod(pfad.c_str(), 0700);
    EXPECT_EQ(TSingleInstance::RuntimeFolder(), pfad);
    ::chmod(pfad.c_str(), 0755);  // others may enter: not used
    const std::string tmp = "/tmp/talvo-" + std::to_string(::geteuid());
    EXPECT_EQ(TSingleInstance::RuntimeFolder(), tmp);
    struct stat st {};
    ASSERT_EQ(::lstat(tmp.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    qputenv("XDG_RUNTIME_DIR", alt);
}

TEST(Aufruf, RelativeNamesAreTakenFromTheWorkingFolder) {
    using A = TAufruf::Art;
    struct TFall {
        std::vector<std::string> args;
        std::string ordner;
        bool neuesFenster;
        std::vector<std::string> dateien;
        A art = A::Betrachter;
    };
    const std::vector<TFall> faelle{
        {{"a.ads", "/abs/b.ads"}, "/w", false, {"/w/a.ads", "/abs/b.ads"}},
        {{"./a.ads", ".//./K\xfc.ads", "../c.ads", "."},
         "/w/",
         false,
         {"/w/a.ads", "/w/K\xfc.ads", "/w/../c.ads", "/w/"}},
        {{"--neues-fenster", "a.ads"}, "/", true, {"/a.ads"}},
        {{"--", "--neues-fenster", "-x"}, "/w", false, {"/w/--neues-fenster", "/w/-x"}},
        {{"a.ads", ""}, "", false, {"a.ads"}},  // working folder gone: as given
        {{"a.ads", "--help"}, "/w", false, {"/w/a.ads"}, A::Hilfe},
        {{"--version", "--help"}, "/w", false, {}, A::Version},
        {{"--", "--help"}, "/w", false, {"/w/--help"}},
    };
    for (const TFall& f : faelle) {
        SCOPED_TRACE(f.args.front());
        const TAufruf aufruf = LiesAufruf(f.args, f.ordner);
        EXPECT_EQ(aufruf.neuesFenster, f.neuesFenster);
        EXPECT_EQ(aufruf.dateien, f.dateien);
        EXPECT_EQ(aufruf.art, f.art);
    }
    EXPECT_EQ(QDir(QString::fromStdString(ArbeitsOrdner())).canonicalPath(),
              QDir::current().canonicalPath());
}

// Help and version come on standard output, without a display and without
// a window: the program ends before the toolkit would need one.
TEST(Aufruf, HelpAndVersionNeedNoDisplay) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* weg : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(weg);
    const struct {
        const char* arg;
        std::string erwartet;
    } faelle[] = {{"--help", AufrufHilfe()}, {"--version", AufrufVersion()}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.arg);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TALVO_VIEWER), {QString::fromLatin1(f.arg)});
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_EQ(p.readAllStandardOutput().toStdString(), f.erwartet);
        EXPECT_EQ(p.readAllStandardError().toStdString(), "");
    }
    EXPECT_EQ(AufrufVersion(), std::string("talvo ") + kTalvoVersion + "\n");
    for (const char* teil : {"Aufruf: talvo", "--neues-fenster", "DATEI", "Talvo.INI"})
        EXPECT_NE(AufrufHilfe().find(teil), std::string::npos) << teil;
}

}  // namespace

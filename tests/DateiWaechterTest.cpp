// The watcher of an open file, on a name that is not UTF-8.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>

#include "TDateiWaechter.h"
#include "TestFiles.h"

namespace {

// The watcher needs an event loop: a core application for each test.
class DateiWaechterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "talvo_core_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QCoreApplication>(argc, argv);
        // Latin-1 "Kühe.ads": no UTF-8 decoding of it names the file.
        pfad = scratch.Write(
            "K\xfc"
            "he.ads",
            "VN000011ABCDE\r\n");
    }
    void TearDown() override {
        waechter.reset();
        app_.reset();
    }
    void Beobachte() {
        waechter = std::make_unique<TDateiWaechter>(pfad);
        ASSERT_TRUE(waechter->Aktiv());
        QObject::connect(waechter.get(), &TDateiWaechter::Geaendert, [this] { ++signale; });
    }
    // Runs the event loop until a signal came or the time is up.
    bool Gemeldet(int ms = 3000) {
        const QDeadlineTimer frist(ms);
        while (signale == 0 && !frist.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        const bool ja = signale > 0;
        signale = 0;
        return ja;
    }
    void Anhaengen(const std::string& p) const {
        std::ofstream(p, std::ios::binary | std::ios::app) << "VN000011FGHIJ\r\n";
    }

    TScratch scratch;
    std::string pfad;
    std::unique_ptr<TDateiWaechter> waechter;
    int signale = 0;

  private:
    std::unique_ptr<QCoreApplication> app_;
};

TEST_F(DateiWaechterTest, EveryChangeIsSaidAndAReplacedFileIsWatchedOn) {
    const struct {
        const char* name;
        std::function<void()> aendern;
        bool danachDa;  // the path names a file afterwards, which is watched in turn
    } faelle[] = {
        {"written", [this] { Anhaengen(pfad); }, true},
        {"truncated", [this] { ASSERT_EQ(::truncate(pfad.c_str(), 4), 0); }, true},
        {"mode changed", [this] { ASSERT_EQ(::chmod(pfad.c_str(), 0600), 0); }, true},
        {"times set back",
         [this] {
             const timespec zeiten[2] = {{1, 0}, {1, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, pfad.c_str(), zeiten, 0), 0);
         },
         true},
        {"moved away",
         [this] { ASSERT_EQ(std::rename(pfad.c_str(), (scratch.Path() + "/weg.ads").c_str()), 0); },
         false},
        {"deleted", [this] { ASSERT_EQ(::unlink(pfad.c_str()), 0); }, false},
        {"replaced by rename",
         [this] {
             const std::string neu = scratch.Write("neu.tmp", "VN000011XXXXX\r\n");
             ASSERT_EQ(std::rename(neu.c_str(), pfad.c_str()), 0);
         },
         true},
        {"deleted and made anew",
         [this] {
             ASSERT_EQ(::unlink(pfad.c_str()), 0);
             scratch.Write(
                 "K\xfc"
                 "he.ads",
                 "VN000011YYYYY\r\n");
         },
         true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        pfad = scratch.Write(
            "K\xfc"
            "he.ads",
            "VN000011ABCDE\r\n");
        Beobachte();
        // The viewer's own reading is no change.
        std::ifstream(pfad, std::ios::binary).get();
        EXPECT_FALSE(Gemeldet(100));
        fall.aendern();
        EXPECT_TRUE(Gemeldet());
        if (fall.danachDa) {
            Anhaengen(pfad);
            EXPECT_TRUE(Gemeldet());
        } else {
            // The moved file is no longer watched; a new one under the name is.
            const std::string weg = scratch.Path() + "/weg.ads";
            if (::access(weg.c_str(), F_OK) == 0) {
                Anhaengen(weg);
                EXPECT_FALSE(Gemeldet(200));
            }
            scratch.Write(
                "K\xfc"
                "he.ads",
                "VN000011ZZZZZ\r\n");
            EXPECT_TRUE(Gemeldet());
            Anhaengen(pfad);
            EXPECT_TRUE(Gemeldet());
            ::unlink(weg.c_str());
        }
        waechter.reset();
    }
}

// Other files in the folder are none of its business.
TEST_F(DateiWaechterTest, OtherFilesInTheFolderAreNotSaid) {
    Beobachte();
    const std::string nachbar = scratch.Write(
        "K\xfc"
        "he.ads.bak",
        "x");
    Anhaengen(nachbar);
    ASSERT_EQ(::unlink(nachbar.c_str()), 0);
    EXPECT_FALSE(Gemeldet(200));
}

TEST_F(DateiWaechterTest, MissingFolderWatchesNothing) {
    pfad = scratch.Path() +
           "/fehlt/K\xfc"
           "he.ads";
    EXPECT_FALSE(TDateiWaechter(pfad).Aktiv());
}

}  // namespace

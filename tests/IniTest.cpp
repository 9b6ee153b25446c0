/*
 * Checks how settings are read from and written to an INI file, and which paths count as existing
 * directories. The IniTest fixture points XDG_CONFIG_HOME at a scratch folder before a test body
 * runs, so a TIniFile built in the test resolves its name there. The tests put bytes on disk
 * directly, go through ReadString and WriteString, then compare the raw file, the returned value
 * and the text of Problem(). TFaultyFiles sits between TIniFile and the disk where a test counts
 * reads or makes one fail.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

#include "Orv_dos.h"
#include "Orv_ini.h"
#include "TIniFile.h"
#include "TestFiles.h"

namespace {

// Points the configuration directory at a scratch folder for one test.
class IniTest : public ::testing::Test {
  protected:
    // The variable has to be set before a test builds its TIniFile, or Path() would lead to the
    // real configuration of whoever runs the tests.
    void SetUp() override {
        old_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", old_); }
    [[nodiscard]] std::string Config() const { return config_.path().toStdString(); }

    // Removed with its contents when the fixture is destroyed, which happens after TearDown, so
    // the folder outlives the variable that names it.
    QTemporaryDir config_;
    QByteArray old_;
};

// A path counts only with its closing slash: dir + "/" is accepted, the same dir without it is
// not. The slash alone is not enough either, as the missing folder and the regular file show.
TEST(VerzeichnisVorhanden, Table) {
    TScratch scratch;
    const std::string dir = scratch.Path();
    QDir(QString::fromStdString(dir)).mkdir("leer");
    const std::string file = scratch.Write("datei.ads", "x");
    const struct {
        std::string pfad;
        bool expected;
    } cases[] = {
        {dir + "/", true}, {dir + "/leer/", true},   {dir, false},        {dir + "/leer", false},
        {"", false},       {dir + "/fehlt/", false}, {file + "/", false}, {"/", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pfad);
        EXPECT_EQ(VerzeichnisVorhanden(c.pfad), c.expected);
    }
}

TEST_F(IniTest, WriteMakesFileAndReadsBack) {
    TIniFile ini("Talvo.INI");
    EXPECT_EQ(ini.Path(), Config() + "/Talvo.INI");
    EXPECT_EQ(ini.ReadString("Setup", "Verzeichnis", "def"), "def");
    ini.WriteString("Setup", "Verzeichnis", "/home/x/daten/");
    EXPECT_EQ(Inhalt(ini.Path()), "[Setup]\nVerzeichnis=/home/x/daten/\n");
    EXPECT_EQ(ini.ReadString("Setup", "Verzeichnis", ""), "/home/x/daten/");
    // A new object has nothing in memory, so this value must come from disk; the changed case
    // shows that section and key are matched without regard to it.
    EXPECT_EQ(TIniFile("Talvo.INI").ReadString("setup", "VERZEICHNIS", ""), "/home/x/daten/");
    EXPECT_EQ(ini.ReadString("Setup", "Anderes", "d"), "d");
    EXPECT_EQ(ini.ReadString("Andere", "Verzeichnis", "d"), "d");
}

TEST_F(IniTest, OtherSectionsAndKeysKept) {
    TIniFile ini("Talvo.INI");
    // Two sections hold the same key, so a write that ignored the section would change /nicht/.
    // The stream is a temporary, closed at the end of the statement and so before WriteString
    // runs.
    std::ofstream(ini.Path(), std::ios::binary)
        << "; Kommentar\r\n[Andere]\r\nVerzeichnis=/nicht/\r\n[Setup]\r\nFenster = 3\r\n"
           "Verzeichnis=/alt/\r\n\r\n[Letzte]\r\nB=2\r\nkaputte Zeile\r\n";
    ini.WriteString("Setup", "Verzeichnis", "/neu/ mit Blank/");
    // Just the one value differs: comment, blank line, the spaces in "Fenster = 3" and the line
    // without an equals sign survive, while CR LF comes out as LF.
    EXPECT_EQ(Inhalt(ini.Path()),
              "; Kommentar\n[Andere]\nVerzeichnis=/nicht/\n[Setup]\nFenster = 3\n"
              "Verzeichnis=/neu/ mit Blank/\n\n[Letzte]\nB=2\nkaputte Zeile\n");
    ini.WriteString("Setup", "Neu", "1");
    ini.WriteString("Letzte", "C", "3");
    // The spaces around the equals sign stay in the file but are not part of the value.
    EXPECT_EQ(ini.ReadString("Setup", "Fenster", ""), "3");
    EXPECT_EQ(ini.ReadString("Setup", "Neu", ""), "1");
    EXPECT_EQ(ini.ReadString("Letzte", "B", ""), "2");
    EXPECT_EQ(ini.ReadString("Letzte", "C", ""), "3");
    EXPECT_EQ(ini.ReadString("Andere", "Verzeichnis", ""), "/nicht/");
}

TEST_F(IniTest, MalformedOrUnreadableReadsAsEmpty) {
    TIniFile ini("Talvo.INI");
    // The key stands before the first section header, and that header lacks its closing bracket,
    // so the key must not end up in Setup.
    std::ofstream(ini.Path(), std::ios::binary) << "Verzeichnis=/ohne/Abschnitt/\n[Setup\nx";
    EXPECT_EQ(ini.ReadString("Setup", "Verzeichnis", "d"), "d");
    QDir(QString::fromStdString(Config())).mkdir("Ordner.INI");
    EXPECT_EQ(TIniFile("Ordner.INI").ReadString("Setup", "Verzeichnis", "d"), "d");
}

TEST_F(IniTest, FailedWriteKeepsOldFile) {
    TFaultyFiles files(SIZE_MAX);
    TIniFile ini("Talvo.INI", files);
    ini.WriteString("Setup", "Verzeichnis", "/alt/");
    const std::string before = Inhalt(ini.Path());
    files.writeFailAfter_ = 3;  // a little gets out, then the disk is full
    try {
        ini.WriteString("Setup", "Verzeichnis", "/neu/");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "nach Talvo.INI kann nicht geschrieben werden");
    }
    // A failed write may leave neither half a file nor the new value in memory, hence the check of
    // both the bytes and ReadString.
    EXPECT_EQ(Inhalt(ini.Path()), before);
    EXPECT_EQ(ini.ReadString("Setup", "Verzeichnis", ""), "/alt/");
    // A leftover temporary file would show up as a second name here.
    EXPECT_EQ(QDir(QString::fromStdString(Config())).entryList(QDir::Files),
              QStringList{"Talvo.INI"});
}

// The file is read at the first access and not again while it stays as it
// is; a change by another program (a second viewer) is read at the next access.
TEST_F(IniTest, ReadOnceUntilAnotherProgramChangesIt) {
    std::ofstream(Config() + "/Talvo.INI", std::ios::binary)
        << "[Zuletzt]\nDatei1=/a.ads\n" + std::string(100000, ';') + "\n";
    TFaultyFiles files(SIZE_MAX);
    TIniFile ini("Talvo.INI", files);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ini.ReadString("Zuletzt", "Datei1", ""), "/a.ads");
    // The object's own write must not count as a foreign change: the count stays at 2 after 100
    // reads, this write and one more read.
    ini.WriteString("Zuletzt", "Datei2", "/b.ads");
    EXPECT_EQ(ini.ReadString("Zuletzt", "Datei2", ""), "/b.ads");
    EXPECT_EQ(files.reads_, 2);  // the bytes, then the end
    EXPECT_EQ(ini.Problem(), "");

    TIniFile andere("Talvo.INI");
    // /c.ads is as long as /a.ads, so the file size does not give the change away. The object ini
    // must notice it all the same and read again, 2 + 2 = 4.
    andere.WriteString("Zuletzt", "Datei1", "/c.ads");
    EXPECT_EQ(ini.ReadString("Zuletzt", "Datei1", ""), "/c.ads");
    EXPECT_EQ(ini.ReadString("Zuletzt", "Datei2", ""), "/b.ads");
    EXPECT_EQ(files.reads_, 4);
}

// Anything but a regular file of sensible size is refused without reading it
// (a named pipe would block the start, /dev/zero fill the memory): the
// settings are the defaults, the reason is said, and a write keeps the value
// for this run but leaves the file as it is.
TEST_F(IniTest, WhatIsNoSensibleSettingsFileIsRefused) {
    const std::string path = Config() + "/Talvo.INI";
    const struct {
        const char* name;
        // An ASSERT in here leaves just the lambda, not the test; the lstat after the call stops
        // the test if nothing was created.
        std::function<void()> mache;
        const char* grund;
    } faelle[] = {
        {"named pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "ist keine gewöhnliche Datei"},
        {"link to /dev/zero", [&] { ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); },
         "ist keine gewöhnliche Datei"},
        {"folder", [&] { ASSERT_EQ(::mkdir(path.c_str(), 0700), 0); },
         "ist keine gewöhnliche Datei"},
        {"300 MB",
         [&] {
             // The start of the file is a valid setting, so a reader that took only the beginning
             // would return /gross/ instead of def.
             std::ofstream(path) << "[Setup]\nVerzeichnis=/gross/\n";
             ASSERT_EQ(::truncate(path.c_str(), 300 << 20), 0);
         },
         "ist größer als 1 MiB"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fall.mache();
        struct stat vorher {};
        // lstat looks at the link itself; stat would follow it to /dev/zero and miss that the link
        // had been replaced.
        ASSERT_EQ(::lstat(path.c_str(), &vorher), 0);
        TFaultyFiles files(SIZE_MAX);
        TIniFile ini("Talvo.INI", files);
        EXPECT_EQ(ini.ReadString("Setup", "Verzeichnis", "def"), "def");
        EXPECT_EQ(ini.Problem(), "Die Einstellungsdatei " + path + " " + fall.grund +
                                     ": Talvo startet mit den Voreinstellungen und speichert "
                                     "keine Einstellungen.");
        EXPECT_NO_THROW(ini.WriteString("Setup", "Verzeichnis", "/neu/"));
        EXPECT_EQ(ini.ReadString("Setup", "Verzeichnis", "def"), "/neu/");
        EXPECT_EQ(files.reads_, 0);
        struct stat nachher {};
        ASSERT_EQ(::lstat(path.c_str(), &nachher), 0);
        // The same inode rules out a new file renamed over the old one.
        EXPECT_EQ(nachher.st_ino, vorher.st_ino);
        EXPECT_EQ(nachher.st_size, vorher.st_size);
        // QDir::System is needed to list the named pipe.
        EXPECT_EQ(QDir(QString::fromStdString(Config()))
                      .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{"Talvo.INI"});
        // The next case creates its entry under the same path, which mkfifo, symlink and mkdir
        // refuse while one exists. Of the link, rm removes the link and not its target.
        ASSERT_EQ(std::system(("rm -rf '" + path + "'").c_str()), 0);
    }
}

// A file that grows past the limit while it is read is refused as well; one
// that grows a little is read whole.
TEST_F(IniTest, FileThatGrowsWhileReadIsReadWholeOrRefused) {
    const std::string path = Config() + "/Talvo.INI";
    for (const std::size_t dazu : {std::size_t{100}, TIniFile::kMaxGroesse}) {
        SCOPED_TRACE(dazu);
        std::ofstream(path, std::ios::binary) << "[Setup]\nVerzeichnis=/x/\n";
        TFaultyFiles files(10);
        // Runs on a read and appends once: the 24 bytes above grow to 24 + 100 + 7 = 131, or to 31
        // more than the limit. The flag belongs to the lambda, so it starts anew in each round.
        files.onRead_ = [&, einmal = true]() mutable {
            if (std::exchange(einmal, false))
                std::ofstream(path, std::ios::binary | std::ios::app)
                    << std::string(dazu, ';') << "\nNeu=1\n";
        };
        TIniFile ini("Talvo.INI", files);
        const bool zuGross = dazu == TIniFile::kMaxGroesse;
        // Neu stands after the padding, so finding it proves that the file was read to its new
        // end.
        EXPECT_EQ(ini.ReadString("Setup", "Neu", "def"), zuGross ? "def" : "1");
        EXPECT_EQ(ini.Problem().find("ist größer als 1 MiB") != std::string::npos, zuGross);
    }
}

TEST_F(IniTest, UnreadableFileIsSaid) {
    std::ofstream(Config() + "/Talvo.INI") << "[Setup]\nVerzeichnis=/x/\n";
    // The second argument is the number of bytes let through before the error, here none.
    TFaultyFiles files(SIZE_MAX, 0, EIO);
    TIniFile ini("Talvo.INI", files);
    EXPECT_EQ(ini.ReadString("Setup", "Verzeichnis", "def"), "def");
    EXPECT_NE(ini.Problem().find("ist nicht lesbar (I/O-Fehler 31)"), std::string::npos)
        << ini.Problem();
}

TEST_F(IniTest, ConfigurationDirectoryThatIsAFile) {
    const std::string file = Config() + "/keinordner";
    std::ofstream(file) << "x";
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(file));
    TIniFile ini("Talvo.INI");
    EXPECT_THROW(ini.WriteString("Setup", "Verzeichnis", "/x/"), std::runtime_error);
    // After the exception the new value must not be in memory, unlike with a refused file, whose
    // new value is kept for the run.
    EXPECT_EQ(ini.ReadString("Setup", "Verzeichnis", "d"), "d");
}

// One name, whatever the program file is called.
TEST_F(IniTest, SharedObjectIsTalvoIni) {
    TIniFile& ini = IniDatei();
    // Two objects would not share a value that lives in memory because the file was refused, so
    // both calls must give the same one.
    EXPECT_EQ(&ini, &IniDatei());
    EXPECT_EQ(ini.FileName(), "Talvo.INI");
    EXPECT_EQ(ini.Path(), Config() + "/Talvo.INI");
}

}  // namespace

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <fstream>
#include <sstream>

#include "Orv_dos.h"
#include "Orv_ini.h"
#include "TIniFile.h"
#include "TestFiles.h"

namespace {

std::string Inhalt(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Points the configuration directory at a scratch folder for one test.
class IniTest : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", old_); }
    [[nodiscard]] std::string Config() const { return config_.path().toStdString(); }

    QTemporaryDir config_;
    QByteArray old_;
};

TEST(IniDateiName, Table) {
    EXPECT_EQ(IniDateiName("/usr/bin/Talvo"), "Talvo.INI");
    EXPECT_EQ(IniDateiName("C/TALVO.EXE"), "TALVO.INI");
    EXPECT_EQ(IniDateiName("/opt/a.b/prog"), "prog.INI");
    EXPECT_EQ(IniDateiName("a.b.c"), "a.b.INI");
    EXPECT_EQ(IniDateiName(std::string(120, 'x')), std::string(100, 'x') + ".INI");
}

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
    EXPECT_EQ(TIniFile("Talvo.INI").ReadString("setup", "VERZEICHNIS", ""), "/home/x/daten/");
    EXPECT_EQ(ini.ReadString("Setup", "Anderes", "d"), "d");
    EXPECT_EQ(ini.ReadString("Andere", "Verzeichnis", "d"), "d");
}

TEST_F(IniTest, OtherSectionsAndKeysKept) {
    TIniFile ini("Talvo.INI");
    std::ofstream(ini.Path(), std::ios::binary)
        << "; Kommentar\r\n[Andere]\r\nVerzeichnis=/nicht/\r\n[Setup]\r\nFenster = 3\r\n"
           "Verzeichnis=/alt/\r\n\r\n[Letzte]\r\nB=2\r\nkaputte Zeile\r\n";
    ini.WriteString("Setup", "Verzeichnis", "/neu/ mit Blank/");
    EXPECT_EQ(Inhalt(ini.Path()),
              "; Kommentar\n[Andere]\nVerzeichnis=/nicht/\n[Setup]\nFenster = 3\n"
              "Verzeichnis=/neu/ mit Blank/\n\n[Letzte]\nB=2\nkaputte Zeile\n");
    ini.WriteString("Setup", "Neu", "1");
    ini.WriteString("Letzte", "C", "3");
    EXPECT_EQ(ini.ReadString("Setup", "Fenster", ""), "3");
    EXPECT_EQ(ini.ReadString("Setup", "Neu", ""), "1");
    EXPECT_EQ(ini.ReadString("Letzte", "B", ""), "2");
    EXPECT_EQ(ini.ReadString("Letzte", "C", ""), "3");
    EXPECT_EQ(ini.ReadString("Andere", "Verzeichnis", ""), "/nicht/");
}

TEST_F(IniTest, MalformedOrUnreadableReadsAsEmpty) {
    TIniFile ini("Talvo.INI");
    std::ofstream(ini.Path(), std::ios::binary) << "Verzeichnis=/ohne/Abschnitt/\n[Setup\nx";
    EXPECT_EQ(ini.ReadString("Setup", "Verzeichnis", "d"), "d");
    QDir(QString::fromStdString(Config())).mkdir("Ordner.INI");
    EXPECT_EQ(TIniFile("Ordner.INI").ReadString("Setup", "Verzeichnis", "d"), "d");
}

TEST_F(IniTest, FailedWriteKeepsOldFile) {
    TIniFile ini("Talvo.INI");
    ini.WriteString("Setup", "Verzeichnis", "/alt/");
    const std::string before = Inhalt(ini.Path());
    ini.writeHook = [](int fd, const char* data, std::size_t) -> ssize_t {
        if (::write(fd, data, 3) != 3) return -1;  // a little gets out, then the disk is full
        errno = ENOSPC;
        return -1;
    };
    try {
        ini.WriteString("Setup", "Verzeichnis", "/neu/");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "nach Talvo.INI kann nicht geschrieben werden");
    }
    EXPECT_EQ(Inhalt(ini.Path()), before);
    EXPECT_EQ(QDir(QString::fromStdString(Config())).entryList(QDir::Files),
              QStringList{"Talvo.INI"});
}

TEST_F(IniTest, ConfigurationDirectoryThatIsAFile) {
    const std::string file = Config() + "/keinordner";
    std::ofstream(file) << "x";
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(file));
    TIniFile ini("Talvo.INI");
    EXPECT_THROW(ini.WriteString("Setup", "Verzeichnis", "/x/"), std::runtime_error);
    EXPECT_EQ(ini.ReadString("Setup", "Verzeichnis", "d"), "d");
}

TEST_F(IniTest, SharedObjectIsNamedAfterTheProgram) {
    TIniFile& ini = IniDatei();
    EXPECT_EQ(&ini, &IniDatei());
    EXPECT_EQ(IniName(), "talvo_core_tests");
    EXPECT_EQ(ini.FileName(), "talvo_core_tests.INI");
    EXPECT_EQ(ini.Path(), Config() + "/talvo_core_tests.INI");
}

}  // namespace

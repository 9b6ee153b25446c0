// The choice of the language and the command-line tools in it: English where
// the environment or the setting says so, German by default.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>

#include "Talvo_Sprache.h"
#include "Werkzeuge.h"

TEST(Sprache, WahlWieGettext) {
    const QStringList da{"de", "en"};
    struct TFall {
        std::string einstellung;
        TSprachUmgebung umgebung;
        const char* sprache;
    };
    const TFall faelle[] = {
        {"", {}, "de"},
        {"", {"", "", "", "C"}, "de"},
        {"", {"", "", "", "C.UTF-8"}, "de"},
        {"", {"", "", "", "POSIX"}, "de"},
        {"", {"", "", "", "en_US.UTF-8"}, "en"},
        {"", {"", "", "", "de_AT.UTF-8@euro"}, "de"},
        {"", {"en", "", "", ""}, "en"},
        {"", {"en", "", "", "C"}, "en"},
        // LANGUAGE's first language we have wins.
        {"", {"fr:en_GB:de", "", "", "de_DE.UTF-8"}, "en"},
        {"", {"de:en", "", "", ""}, "de"},
        // LANGUAGE names none we have: the default, as gettext keeps its source texts.
        {"", {"fr", "", "", "en_US.UTF-8"}, "de"},
        // The first set of LC_ALL, LC_MESSAGES, LANG decides.
        {"", {"", "en_US.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8"}, "en"},
        {"", {"", "", "de_DE.UTF-8", "en_US.UTF-8"}, "de"},
        {"", {"", "", "fr_FR.UTF-8", "en_US.UTF-8"}, "de"},
        // The setting wins over the environment; an unknown one is none.
        {"en", {"de", "", "", "de_DE.UTF-8"}, "en"},
        {"de", {"en", "", "", "en_US.UTF-8"}, "de"},
        {"xx", {"", "", "", "en_US.UTF-8"}, "en"},
    };
    for (const TFall& f : faelle)
        EXPECT_EQ(WaehleSprache(f.einstellung, f.umgebung, da), QString::fromLatin1(f.sprache))
            << f.einstellung << " LANGUAGE=" << f.umgebung.language
            << " LC_ALL=" << f.umgebung.lcAll << " LC_MESSAGES=" << f.umgebung.lcMessages
            << " LANG=" << f.umgebung.lang;
}

TEST(Sprache, EnglischIstEingebaut) {
    // German, the source, and every translation built in, at least English.
    EXPECT_EQ(Sprachen().value(0), "de");
    EXPECT_TRUE(Sprachen().contains("en"));
    EXPECT_EQ(SprachName("de"), "Deutsch");
    EXPECT_EQ(SprachName("en"), "English");
}

namespace {

// talvo-pruefen (or another tool) with only these variables of the language
// set, and its settings in a folder of its own.
TLauf PruefenMit(const QStringList& sprache, const QString& config, const QStringList& args,
                 const char* programm = TALVO_PRUEFEN) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QString::fromLatin1(name));
    for (const QString& v : sprache) env.insert(v.section(u'=', 0, 0), v.section(u'=', 1));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    QProcess p;
    p.setProcessEnvironment(env);
    return Starte(p, programm, args);
}

}  // namespace

TEST(Sprache, PruefenSprichtDieGewaehlteSprache) {
    QTemporaryDir ordner;
    const std::string datei = ordner.filePath("kaputt.ads").toStdString();
    // A line of a type ADIS does not know: rule S01 in either language.
    std::ofstream(datei, std::ios::binary) << "DH990001000000001100\r\nVH990001000001\r\n"
                                              "QN\r\nZN\r\n";
    const QString config = ordner.filePath("config");
    QDir().mkpath(config);
    const QStringList pruefe{QString::fromStdString(datei)};
    struct TFall {
        QStringList sprache;
        bool englisch;
    };
    const TFall faelle[] = {
        {{"LANGUAGE=en"}, true},
        {{"LANG=en_US.UTF-8"}, true},
        {{"LANG=C"}, false},
        {{}, false},
        {{"LANGUAGE=de", "LANG=en_US.UTF-8"}, false},
    };
    for (const TFall& f : faelle) {
        const std::string wie = f.sprache.join(u' ').toStdString();
        const TLauf hilfe = PruefenMit(f.sprache, config, {"--help"});
        EXPECT_EQ(hilfe.exit, 0) << wie;
        EXPECT_EQ(hilfe.out.rfind(f.englisch ? "Usage: talvo-pruefen" : "Aufruf: talvo-pruefen", 0),
                  0u)
            << wie << '\n'
            << hilfe.out;
        const TLauf lauf = PruefenMit(f.sprache, config, pruefe);
        EXPECT_EQ(lauf.exit, 3) << wie;
        EXPECT_NE(lauf.out.find(f.englisch ? ": error[S01]: The line is of an unknown type"
                                           : ": Fehler[S01]: Die Zeile ist von unbekannter Art"),
                  std::string::npos)
            << wie << '\n'
            << lauf.out;
        const TLauf falsch = PruefenMit(f.sprache, config, {"--gibtsnicht"});
        EXPECT_EQ(falsch.err, f.englisch ? "talvo-pruefen: unknown option --gibtsnicht\n"
                                           "Help: talvo-pruefen --help\n"
                                         : "talvo-pruefen: unbekannte Option --gibtsnicht\n"
                                           "Hilfe: talvo-pruefen --help\n")
            << wie;
    }
    // The viewer's setting holds for the tools too, over the environment.
    std::ofstream(config.toStdString() + "/Talvo.INI") << "[Setup]\nSprache=en\n";
    EXPECT_EQ(PruefenMit({"LANG=de_DE.UTF-8"}, config, {"--help"}).out.rfind("Usage:", 0), 0u);
    std::ofstream(config.toStdString() + "/Talvo.INI") << "[Setup]\nSprache=de\n";
    EXPECT_EQ(PruefenMit({"LANGUAGE=en"}, config, {"--help"}).out.rfind("Aufruf:", 0), 0u);
}

// The ADIS reply for the sender speaks the language chosen too, in the
// file's character set; rule ids and the copied lines stay as they are.
TEST(Sprache, AntwortInDerGewaehltenSprache) {
    QTemporaryDir ordner;
    const QString config = ordner.filePath("config");
    QDir().mkpath(config);
    const QString datei = ordner.filePath("kaputt.ads");
    // A value line cut short (S14) under its definition, and a line of a
    // type ADIS does not know (S01), named with its place at the start.
    std::ofstream(datei.toStdString(), std::ios::binary)
        << "DH99000100800001060\r\nVN990001AB\r\nQN\r\nZN\r\n";
    struct TFall {
        QString sprache;
        std::vector<std::string> texte;
    };
    const TFall faelle[] = {
        {"LANGUAGE=en",
         {"CF Reply of Talvo to the file 'kaputt.ads': 1 error and 1 warning found.\r\n",
          "\r\nCF How to read this reply: ",
          "\r\nCF Line 3, column 1: S01 The line is of an unknown type",
          "\r\nDH99000100800001060\r\nVF990001AB\r\nCF        ^^^^ S14 4 characters are missing"}},
        {"LANGUAGE=de",
         {"CF Antwort von Talvo auf die Datei 'kaputt.ads': 1 Fehler und 1 Warnung gefunden.\r\n",
          "\r\nCF So lesen Sie diese Antwort: ",
          "Warnungen sollten Sie pr\xfc"
          "fen.\r\n",
          "\r\nCF Zeile 3, Spalte 1: S01 Die Zeile ist von unbekannter Art",
          "\r\nDH99000100800001060\r\nVF990001AB\r\nCF        ^^^^ S14 Am Zeilenende fehlen 4 "
          "Zeichen"}},
    };
    for (const TFall& f : faelle) {
        const TLauf lauf = PruefenMit({f.sprache}, config, {"--format", "adis", datei});
        EXPECT_EQ(lauf.exit, 3) << f.sprache.toStdString() << '\n' << lauf.err;
        for (const std::string& text : f.texte)
            EXPECT_NE(lauf.out.find(text), std::string::npos)
                << f.sprache.toStdString() << ": " << text << '\n'
                << lauf.out;
    }
}

// talvo-vergleich: help, the text report and a wrong call in the language chosen.
TEST(Sprache, VergleichSprichtDieGewaehlteSprache) {
    QTemporaryDir ordner;
    const QString config = ordner.filePath("config");
    QDir().mkpath(config);
    const QString alt = ordner.filePath("alt.ads"), neu = ordner.filePath("neu.ads");
    std::ofstream(alt.toStdString(), std::ios::binary)
        << "DH00002100800001060\r\nVN000021A1    \r\nVN000021B2    \r\nZN\r\n";
    std::ofstream(neu.toStdString(), std::ios::binary)
        << "DH00002100800001060\r\nVN000021A1    \r\nVN000021C3    \r\nZN\r\n";
    struct TFall {
        QString sprache;
        const char* hilfe;
        const char* bericht;
        const char* falsch;
    };
    const TFall faelle[] = {
        {"LANGUAGE=en", "Usage: talvo-vergleich",
         "\nEntity 000021: +0 \xe2\x88\x92"
         "0 ~1 =1 (by content)\n  line 3 \xe2\x86\x92 line 3: ",
         "talvo-vergleich: give two files: OLD NEW\nHelp: talvo-vergleich --help\n"},
        {"LANGUAGE=de", "Aufruf: talvo-vergleich",
         "\nEntit\xc3\xa4t 000021: +0 \xe2\x88\x92"
         "0 ~1 =1 (nach Inhalt)\n  Zeile 3 \xe2\x86\x92 "
         "Zeile 3: ",
         "talvo-vergleich: zwei Dateien angeben: ALT NEU\nHilfe: talvo-vergleich --help\n"},
    };
    for (const TFall& f : faelle) {
        const std::string wie = f.sprache.toStdString();
        EXPECT_EQ(
            PruefenMit({f.sprache}, config, {"--help"}, TALVO_VERGLEICH).out.rfind(f.hilfe, 0), 0u)
            << wie;
        const TLauf lauf = PruefenMit({f.sprache}, config, {alt, neu}, TALVO_VERGLEICH);
        EXPECT_EQ(lauf.exit, 3) << wie;
        EXPECT_NE(lauf.out.find(f.bericht), std::string::npos) << wie << '\n' << lauf.out;
        EXPECT_EQ(PruefenMit({f.sprache}, config, {alt}, TALVO_VERGLEICH).err, f.falsch) << wie;
    }
}

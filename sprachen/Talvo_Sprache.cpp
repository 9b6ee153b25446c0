/*
 * Chooses the language of the texts and puts it into effect. WaehleSprache turns the setting and
 * the environment into one of the codes that Sprachen finds among the built-in files;
 * SpracheEinrichten then swaps the translators and sets the number and date style. The active code
 * and the installed translators live in one record behind Eingerichtet, which AktiveSprache reads.
 */
#include "Talvo_Sprache.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

#include "AnzeigeSitte.h"

namespace {

constexpr char kOrdner[] = ":/sprachen/";
constexpr char kVorsilbe[] = "talvo_";

// The translation's own name for its language: each file translates it.
//: The name of the language this file translates into, in that language.
const char* const kSprachName = QT_TRANSLATE_NOOP("TSprache", "Deutsch");

// Owns the translators, because installTranslator does not take ownership: they have to live as
// long as they are installed.
struct TEingerichtet {
    QString sprache = QString::fromLatin1(kQuellSprache);
    std::unique_ptr<QTranslator> texte, qt;
};

TEingerichtet& Eingerichtet() {
    static TEingerichtet eingerichtet;
    return eingerichtet;
}

// Gives an empty string for a variable that is not set, so unset and set to nothing count the same
// in the choice.
std::string Umgebung(const char* name) {
    const QByteArray wert = qgetenv(name);
    return std::string(wert.constData(), static_cast<std::size_t>(wert.size()));
}

// "en_GB.UTF-8@euro": "en_GB" where that is built in, else "en"; empty for none.
QString Passend(const QString& eintrag, const QStringList& sprachen) {
    QString name = eintrag.section(u'.', 0, 0).section(u'@', 0, 0);
    if (name.isEmpty() || name == u"C" || name == u"POSIX") return {};
    if (sprachen.contains(name)) return name;
    name = name.section(u'_', 0, 0);
    return sprachen.contains(name) ? name : QString();
}

}  // namespace

QStringList Sprachen() {
    QStringList sprachen{QString::fromLatin1(kQuellSprache)};
    const QStringList dateien =
        QDir(QString::fromLatin1(kOrdner)).entryList({QStringLiteral("talvo_*.qm")}, QDir::Files);
    for (const QString& datei : dateien) {
        // sizeof counts the closing zero, hence the - 1: "talvo_en.qm" loses 6 characters in front
        // and ".qm" behind, leaving "en".
        const QString code = datei.mid(int(sizeof kVorsilbe) - 1).chopped(3);
        if (!code.isEmpty() && !sprachen.contains(code)) sprachen << code;
    }
    sprachen.sort();
    return sprachen;
}

TSprachUmgebung SprachUmgebung() {
    return {Umgebung("LANGUAGE"), Umgebung("LC_ALL"), Umgebung("LC_MESSAGES"), Umgebung("LANG")};
}

QString WaehleSprache(const std::string& einstellung, const TSprachUmgebung& umgebung,
                      const QStringList& sprachen) {
    const QString eingestellt = QString::fromStdString(einstellung).trimmed();
    // The setting has to be a code from the list as it stands. It is not shortened as the
    // environment's values are, and anything else falls through to the environment.
    if (sprachen.contains(eingestellt)) return eingestellt;
    const QString deutsch = QString::fromLatin1(kQuellSprache);
    if (!umgebung.language.empty()) {
        const QStringList liste =
            QString::fromStdString(umgebung.language).split(u':', Qt::SkipEmptyParts);
        // With "de" and "en" built in, "fr:en_US:de" gives "en": fr is passed over, en_US is
        // shortened.
        for (const QString& eintrag : liste)
            if (const QString code = Passend(eintrag, sprachen); !code.isEmpty()) return code;
        if (!liste.isEmpty()) return deutsch;
    }
    // The first variable that is set decides, even when its language is not built in: LC_ALL=fr_FR
    // gives German although LANG=en_US follows.
    for (const std::string* wert : {&umgebung.lcAll, &umgebung.lcMessages, &umgebung.lang})
        if (!wert->empty()) {
            const QString code = Passend(QString::fromStdString(*wert), sprachen);
            return code.isEmpty() ? deutsch : code;
        }
    return deutsch;
}

void SpracheEinrichten(const QString& sprache, bool qtTexte) {
    TEingerichtet& e = Eingerichtet();
    // Each translator is taken out of the application before it is destroyed, and both go before
    // new ones come.
    for (auto* alt : {&e.texte, &e.qt})
        if (*alt) {
            QCoreApplication::removeTranslator(alt->get());
            alt->reset();
        }
    e.sprache = sprache;
    if (sprache != QLatin1String(kQuellSprache)) {
        auto texte = std::make_unique<QTranslator>();
        // Kept only when loaded and installed; otherwise the local pointer frees it and e.texte
        // stays empty.
        if (texte->load(QString::fromLatin1(kOrdner) + QString::fromLatin1(kVorsilbe) + sprache) &&
            QCoreApplication::installTranslator(texte.get()))
            e.texte = std::move(texte);
    }
    // Done for German too, since the toolkit's own source texts are English.
    if (qtTexte) {
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QLocale(sprache), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
            QCoreApplication::installTranslator(qt.get()))
            e.qt = std::move(qt);
    }
    // Numbers, dates and times as the language writes them; in the region of
    // the system's locale where that speaks the same language (en_GB:
    // 05/11/2013). By its name only: the system's own mixes its categories
    // (LC_NUMERIC=C gives a German one a decimal point).
    const QLocale system(QLocale::system().name()), gewaehlt(sprache);
    // With "en" chosen, a system set to en_GB keeps its British dates, while one set to de_DE gets
    // those of plain "en".
    AnzeigeSitteSetzen(system.language() == gewaehlt.language() ? system : gewaehlt);
}

QString SpracheEinrichten(const std::string& einstellung, bool qtTexte) {
    const QString sprache = WaehleSprache(einstellung, SprachUmgebung());
    SpracheEinrichten(sprache, qtTexte);
    return sprache;
}

QString AktiveSprache() { return Eingerichtet().sprache; }

QString SprachName(const QString& sprache) {
    if (sprache == QLatin1String(kQuellSprache)) return QString::fromUtf8(kSprachName);
    // A translator of its own that is never installed, so asking for a name leaves the active
    // language alone.
    QTranslator datei;
    if (datei.load(QString::fromLatin1(kOrdner) + QString::fromLatin1(kVorsilbe) + sprache)) {
        const QString name = datei.translate("TSprache", kSprachName);
        if (!name.isEmpty()) return name;
    }
    // Reached when the file cannot be loaded or does not translate its own name.
    return QLocale(sprache).nativeLanguageName();
}

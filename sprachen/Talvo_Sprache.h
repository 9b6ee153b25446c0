// The language of the programs' texts: German, the source of every text, or
// one of the translations built in (sprachen/talvo_XX.ts, under
// :/sprachen). Chosen by the settings file's [Setup] Sprache where it names
// one, else by the environment as gettext reads it.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

// The language every text is written in, and the default.
inline constexpr char kQuellSprache[] = "de";

// "de" and the code of every translation built in ("en", ...), sorted.
[[nodiscard]] QStringList Sprachen();

// The variables the choice by the environment reads.
struct TSprachUmgebung {
    std::string language, lcAll, lcMessages, lang;
};
[[nodiscard]] TSprachUmgebung SprachUmgebung();

// The language to use: einstellung where it is one of sprachen; else, as
// gettext does, the first of LANGUAGE's colon-separated list that is one of
// them (where LANGUAGE names some but none of them: German); where LANGUAGE
// is empty, the first set of LC_ALL, LC_MESSAGES and LANG. "en_GB.UTF-8"
// is "en_GB" where that is built in, else "en"; "C", "POSIX" and anything
// not built in are German.
[[nodiscard]] QString WaehleSprache(const std::string& einstellung, const TSprachUmgebung& umgebung,
                                    const QStringList& sprachen = Sprachen());

// Installs the translation of the programs' texts for sprache into the
// application (none for German), replacing the one installed before, and,
// with qtTexte, the toolkit's own (its dialog buttons); and the language's
// way of writing numbers and dates (AnzeigeSitte). Needs a QCoreApplication.
void SpracheEinrichten(const QString& sprache, bool qtTexte);
// The same for the choice by einstellung and the environment; returns it.
QString SpracheEinrichten(const std::string& einstellung, bool qtTexte);
// The language installed last ("de" before any).
[[nodiscard]] QString AktiveSprache();

// The name of a language in itself: "Deutsch", "English".
[[nodiscard]] QString SprachName(const QString& sprache);

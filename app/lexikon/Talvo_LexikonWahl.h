// Chooses the data dictionary for a data file by the version its header names
// (entity 990001, item 900009) among the dictionaries of a folder.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TFileLayer.h"

class TAdisModell;
class TFileSource;
class TLexikon;

// A version as a header's field 900009 holds it (raw, as cut from the value
// line): trimmed, and empty where it is none ("?", "|" or blanks). The viewer
// takes the field of entity 990001's first value line from its model through it.
[[nodiscard]] std::string VersionAusWert(std::string_view roh);

// The dictionary version a file's header names: item 900009 of the first value
// line of entity 990001, trimmed; empty where it names none ("?", "|" or
// blanks) or the header has no such item. Nothing where no header comes before
// the first value line of another entity (or within the first MiB): the header
// stands first, so that finding it costs a few lines, not the whole file.
// LF ends a line too. Raises EInOutError where the file cannot be read.
[[nodiscard]] std::optional<std::string> KopfVersion(TFileSource& quelle);
// The version a loaded model's header names: entity 990001, its field 900009,
// its first value line; none where it has none.
[[nodiscard]] std::optional<std::string> KopfVersion(const TAdisModell& modell);
[[nodiscard]] std::optional<std::string> KopfVersion(const std::string& pfad, TFileLayer& dateien);

// A file of the folder as a dictionary.
struct TLexikonDatei {
    std::string Pfad;
    std::string Version;  // its own version (TLexikon::Version); empty where it has none
    // Why it cannot serve as a dictionary (unreadable, no dictionary); empty where it can.
    std::string Fehler;
};

// The dictionary chosen for a version.
struct TLexikonTreffer {
    std::shared_ptr<const TLexikon> Lexikon;  // null where no dictionary has the version
    std::string Pfad;
    std::string Version;
};

// The dictionary a data file is read with, and how it was found.
struct TLexikonHerkunft {
    std::string Pfad;     // the dictionary used; empty where none was
    std::string Version;  // its own version; empty where it has none
    // Chosen from a folder by the file's header: Ordner is that folder, and
    // Gewaehlt says whether one of its dictionaries had the version.
    std::string Ordner;
    bool Gewaehlt = false;
    std::optional<std::string> DateiVersion;  // what the file's header names, where it has one
};

// A file's dictionary (null for none) and its origin.
struct TLexikonAuswahl {
    std::shared_ptr<const TLexikon> Lexikon;
    TLexikonHerkunft Herkunft;
};

class TLexikonWahl;

// The one rule by which the viewer and talvo-pruefen give a file its
// dictionary: the one of ordner whose version the file's header names
// (dateiVersion), else fest, the dictionary given by hand (loaded from
// festPfad; may be null). Without wahl or ordner, fest alone. Raises
// EInOutError where ordner cannot be listed.
[[nodiscard]] TLexikonAuswahl WaehleLexikon(const std::shared_ptr<const TLexikon>& fest,
                                            const std::string& festPfad, TLexikonWahl* wahl,
                                            const std::string& ordner,
                                            const std::optional<std::string>& dateiVersion);

// The dictionaries of folders, each file's version found once and read again
// only where the file changed; a chosen dictionary stays loaded while it does
// not change. Not for several threads at once.
//
// The viewer, for a file whose model has entity 990001 with field 900009:
//
//     TLexikonTreffer t = wahl.Waehle(ordner, versionOfTheFirstValueLine);
//     if (t.Lexikon) ... show "Datenlexikon " + t.Pfad + " (Version " + t.Version + ")"
//     else ...           keep the dictionary loaded by hand and say none matched
class TLexikonWahl {
  public:
    // lfEndetZeile as for TLexikon: LF ends a line of a dictionary too.
    explicit TLexikonWahl(TFileLayer& dateien, bool lfEndetZeile = false);
    ~TLexikonWahl();
    TLexikonWahl(const TLexikonWahl&) = delete;
    TLexikonWahl& operator=(const TLexikonWahl&) = delete;

    // The files of the folder named *.ads (in any case), sorted by name, with
    // their versions: read only up to the header where it stands first, else
    // loaded whole. Raises EInOutError where the folder cannot be listed.
    [[nodiscard]] const std::vector<TLexikonDatei>& Liste(const std::string& ordner);
    // The first dictionary of the folder (by name) whose own version is
    // version, loaded; none for an empty version. Raises EInOutError where the
    // folder cannot be listed; a file that turns out to be no dictionary when
    // loaded is passed over (Liste names why).
    [[nodiscard]] TLexikonTreffer Waehle(const std::string& ordner, std::string_view version);

  private:
    struct TEintrag {
        TFileIdentity identitaet;
        TLexikonDatei datei;
        std::shared_ptr<const TLexikon> geladen;
    };
    struct TOrdner {
        std::map<std::string, TEintrag> eintraege;  // by name
        std::vector<TLexikonDatei> liste;
    };

    void Lies(const std::string& pfad, TEintrag& eintrag);

    TFileLayer& dateien_;
    bool lf_;
    std::map<std::string, TOrdner> ordner_;
};

// The private-profile service: an INI file of [Section] and Key=Value lines.
// A bare file name lives in the user's configuration directory
// ($XDG_CONFIG_HOME, by default ~/.config), looked up at every access. The
// file is read once, at the first access, and its lines kept; an access
// finds by one stat whether another program has changed it since, and only
// then reads it again. Every write reaches the file at once.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "TFileLayer.h"

class TIniFile {
  public:
    // files: the file access, replaceable so that tests can make it fail.
    explicit TIniFile(std::string fileName, TFileLayer& files = PosixFileLayer());

    // The stored value (at most 1023 characters), or def where the file, the
    // section or the key is missing, or the file cannot be read.
    [[nodiscard]] std::string ReadString(const std::string& section, const std::string& key,
                                         const std::string& def) const;
    // Stores the value, making file, section or key as needed and keeping every
    // other line. A new file is written beside the old one and renamed over
    // it, so a failed write leaves the old file as it was. Raises
    // std::runtime_error "nach <name> kann nicht geschrieben werden".
    // Over a file that was refused (see Problem) nothing is written: the value
    // is kept until the program ends, and the file stays as the user made it.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    // Several keys of one section in one write.
    void WriteStrings(const std::string& section,
                      const std::vector<std::pair<std::string, std::string>>& values);

    // Why the file was refused, as a German sentence for the status bar;
    // empty where it was read (or is missing). Refused is anything but a
    // regular file (a named pipe, a device, a folder), a file larger than
    // kMaxGroesse and one that cannot be read; the settings are then the defaults.
    [[nodiscard]] const std::string& Problem() const;

    [[nodiscard]] std::string Path() const;
    [[nodiscard]] const std::string& FileName() const { return fileName_; }

    static constexpr std::size_t kMaxValue = 1023;
    static constexpr std::size_t kMaxGroesse = 1 << 20;

  private:
    // What the path names, as far as a change by another program shows.
    struct TDateiKennung {
        bool vorhanden = false;
        TFileIdentity identitaet;
        friend bool operator==(const TDateiKennung&, const TDateiKennung&) = default;
    };
    [[nodiscard]] TDateiKennung KennungVon(const std::string& path) const;
    // Reads the file where the path or the file changed since the last read.
    void Aktualisiere() const;
    void Lade(const std::string& path, const TDateiKennung& kennung) const;

    std::string fileName_;
    TFileLayer& files_;
    mutable bool geladen_ = false;
    mutable std::string geladenerPfad_;
    mutable TDateiKennung kennung_;
    mutable std::vector<std::string> lines_;
    mutable std::string problem_;
};

// The files opened last, most recent first, kept in the settings file as
// [Zuletzt] Datei1=...Datei8=.
#pragma once

#include <string>
#include <vector>

class TIniFile;

class TZuletzt {
  public:
    explicit TZuletzt(TIniFile& ini) : ini_(ini) {}

    static constexpr std::size_t kAnzahl = 8;

    [[nodiscard]] std::vector<std::string> Liste() const;
    // Puts the files in front, the last of them first; a name that is listed
    // already moves up. Names the settings file cannot keep are left out.
    void Hinzu(const std::vector<std::string>& dateien);
    void Entferne(const std::string& datei);
    // The settings file keeps the name byte for byte: no line break, no blank
    // at either end, not too long.
    [[nodiscard]] static bool Speicherbar(const std::string& datei);

  private:
    // Writes only the keys that change, all in one write of the file.
    void Schreibe(const std::vector<std::string>& neu);

    TIniFile& ini_;
};

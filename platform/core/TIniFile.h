// The private-profile service: an INI file of [Section] and Key=Value lines.
// A bare file name lives in the user's configuration directory
// ($XDG_CONFIG_HOME, by default ~/.config), looked up at every access. Nothing
// is cached: every read reads the file, every write reaches it at once.
#pragma once

#include <sys/types.h>

#include <functional>
#include <stdexcept>
#include <string>

class TIniFile {
  public:
    explicit TIniFile(std::string fileName);

    // The stored value (at most 1023 characters), or def where the file, the
    // section or the key is missing, or the file cannot be read.
    [[nodiscard]] std::string ReadString(const std::string& section, const std::string& key,
                                         const std::string& def) const;
    // Stores the value, making file, section or key as needed and keeping every
    // other line. A new file is written beside the old one and renamed over
    // it, so a failed write leaves the old file as it was. Raises
    // std::runtime_error "nach <name> kann nicht geschrieben werden".
    void WriteString(const std::string& section, const std::string& key, const std::string& value);

    [[nodiscard]] std::string Path() const;
    [[nodiscard]] const std::string& FileName() const { return fileName_; }

    // Writes to the new file; replaceable so tests can make the disk fail.
    std::function<ssize_t(int fd, const char* data, std::size_t size)> writeHook;

    static constexpr std::size_t kMaxValue = 1023;

  private:
    std::string fileName_;
};

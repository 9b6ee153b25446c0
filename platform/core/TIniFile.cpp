#include "TIniFile.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "TextRoutines.h"

namespace {

std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (in && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The section a "[name]" line opens, or false.
bool SectionLine(std::string_view line, std::string_view& name) {
    line = TrimText(line);
    if (line.size() < 2 || line.front() != '[') return false;
    const auto close = line.find(']');
    if (close == std::string_view::npos) return false;
    name = TrimText(line.substr(1, close - 1));
    return true;
}

// The key and value of a "key=value" line, or false.
bool KeyLine(std::string_view line, std::string_view& key, std::string_view& value) {
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    key = TrimText(line.substr(0, eq));
    value = TrimText(line.substr(eq + 1));
    return !key.empty() && key.front() != ';';
}

bool MakeDirectories(const std::string& dir) {
    for (std::size_t p = 1; p <= dir.size(); ++p) {
        if (p < dir.size() && dir[p] != '/') continue;
        const std::string part = dir.substr(0, p);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace

TIniFile::TIniFile(std::string fileName)
    : writeHook([](int fd, const char* d, std::size_t n) { return ::write(fd, d, n); }),
      fileName_(std::move(fileName)) {}

std::string TIniFile::Path() const {
    if (fileName_.find('/') != std::string::npos) return fileName_;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string dir;
    if (xdg && xdg[0] == '/') {
        dir = xdg;
    } else {
        const char* home = std::getenv("HOME");
        dir = std::string(home ? home : "") + "/.config";
    }
    return dir + "/" + fileName_;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
    bool inSection = false;
    for (const std::string& line : Lines(Path())) {
        std::string_view name, k, v;
        if (SectionLine(line, name)) {
            inSection = SameName(name, section);
        } else if (inSection && KeyLine(line, k, v) && SameName(k, key)) {
            return std::string(v.substr(0, kMaxValue));
        }
    }
    return def;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
    std::vector<std::string> lines = Lines(Path());
    std::size_t insertAt = lines.size();
    bool sectionFound = false, done = false;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size() && !done; ++i) {
        std::string_view name, k, v;
        if (SectionLine(lines[i], name)) {
            if (inSection) break;  // end of our section: add the key here
            inSection = SameName(name, section);
            if (inSection) {
                sectionFound = true;
                insertAt = i + 1;
            }
        } else if (inSection) {
            if (KeyLine(lines[i], k, v) && SameName(k, key)) {
                lines[i] = std::string(k) + "=" + value;
                done = true;
            } else if (!TrimText(lines[i]).empty()) {
                insertAt = i + 1;
            }
        }
    }
    if (!done) {
        if (!sectionFound) {
            if (!lines.empty() && !TrimText(lines.back()).empty()) lines.emplace_back();
            lines.push_back("[" + section + "]");
            insertAt = lines.size();
        }
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), key + "=" + value);
    }
    std::string content;
    for (const std::string& line : lines) content += line + "\n";

    const std::string path = Path();
    const std::string dir = path.substr(0, path.rfind('/'));
    std::string temp = path + ".XXXXXX";
    const auto fail = [this] {
        throw std::runtime_error("nach " + fileName_.substr(fileName_.rfind('/') + 1) +
                                 " kann nicht geschrieben werden");
    };
    if (!dir.empty() && !MakeDirectories(dir)) fail();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) fail();
    bool ok = true;
    for (std::size_t written = 0; ok && written < content.size();) {
        const ssize_t n = writeHook(fd, content.data() + written, content.size() - written);
        if (n <= 0) {
            ok = n < 0 && errno == EINTR;
        } else {
            written += static_cast<std::size_t>(n);
        }
    }
    ok = ok && ::fchmod(fd, 0600) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        fail();
    }
}

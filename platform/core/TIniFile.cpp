/*
 * Serves settings from lines_, a copy of the file's lines, and writes them back as a whole. Reads
 * and writes begin with Aktualisiere, which compares path and file identity with those of the last
 * load and calls Lade on a difference. A write edits a copy of the lines, puts it into a temporary
 * file, renames that over the old one and only then moves the copy into lines_. Where Lade has
 * refused the file, problem_ is set and a write changes lines_ alone.
 */
#include "TIniFile.h"

#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "EInOutError.h"
#include "TextRoutines.h"
#include "Uebersetzt.h"

namespace {

// The lines of the bytes read, without their CR.
std::vector<std::string> Lines(std::string_view text) {
    // An LF ends a line and does not start one: "a\r\nb\n" gives a and b, with no empty third
    // line.
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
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
    // The first = splits the line, so "a=b=c" has the value b=c.
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    key = TrimText(line.substr(0, eq));
    value = TrimText(line.substr(eq + 1));
    return !key.empty() && key.front() != ';';
}

bool MakeDirectories(const std::string& dir) {
    // Starts at 1 so that the root is not made. For /a/b it makes /a and then /a/b, and EEXIST
    // passes over what is already there.
    for (std::size_t p = 1; p <= dir.size(); ++p) {
        if (p < dir.size() && dir[p] != '/') continue;
        const std::string part = dir.substr(0, p);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

std::string Abgelehnt(const std::string& path, const std::string& warum) {
    return Einsetzen(Uebersetzt("TIniFile",
                                "Die Einstellungsdatei %1 %2: Talvo startet mit den "
                                "Voreinstellungen und speichert keine Einstellungen."),
                     {path, warum});
}

// Puts key=value into the section of lines, making section or key as needed.
void Setze(std::vector<std::string>& lines, const std::string& section, const std::string& key,
           const std::string& value) {
    std::size_t insertAt = lines.size();
    bool sectionFound = false, inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view name, k, v;
        if (SectionLine(lines[i], name)) {
            // Only the first section of this name is edited. ReadString returns the first match in
            // the file, so a key added here wins over one in a later section of the same name.
            if (inSection) break;  // end of our section: add the key here
            inSection = SameName(name, section);
            if (inSection) {
                sectionFound = true;
                insertAt = i + 1;
            }
        } else if (inSection) {
            if (KeyLine(lines[i], k, v) && SameName(k, key)) {
                // k points into lines[i], so the new text is built in full before the assignment
                // replaces the old. The key keeps the spelling it has in the file.
                lines[i] = std::string(k) + "=" + value;
                return;
            }
            // Blank lines do not move insertAt: with [A], x=1, an empty line and [B], a new key of
            // A goes in at 2, above the empty line.
            if (!TrimText(lines[i]).empty()) insertAt = i + 1;
        }
    }
    if (!sectionFound) {
        if (!lines.empty() && !TrimText(lines.back()).empty()) lines.emplace_back();
        lines.push_back("[" + section + "]");
        insertAt = lines.size();
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), key + "=" + value);
}

}  // namespace

TIniFile::TIniFile(std::string fileName, TFileLayer& files)
    : fileName_(std::move(fileName)), files_(files) {}

std::string TIniFile::Path() const {
    if (fileName_.find('/') != std::string::npos) return fileName_;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string dir;
    // A relative XDG_CONFIG_HOME is passed over, and HOME decides.
    if (xdg && xdg[0] == '/') {
        dir = xdg;
    } else {
        const char* home = std::getenv("HOME");
        dir = std::string(home ? home : "") + "/.config";
    }
    return dir + "/" + fileName_;
}

TIniFile::TDateiKennung TIniFile::KennungVon(const std::string& path) const {
    TDateiKennung kennung;
    kennung.vorhanden = files_.IdentifyPath(path, kennung.identitaet) == 0;
    return kennung;
}

void TIniFile::Aktualisiere() const {
    const std::string path = Path();
    // Taken before Lade opens the file. If the file is changed in between, the older identity is
    // the one stored, so the next access sees a difference and reads again.
    const TDateiKennung kennung = KennungVon(path);
    if (geladen_ && path == geladenerPfad_ && kennung == kennung_) return;
    Lade(path, kennung);
}

void TIniFile::Lade(const std::string& path, const TDateiKennung& kennung) const {
    // Set before the file is opened, so that a missing or refused file is not tried again at every
    // access, but only when the path or identity differs.
    geladen_ = true;
    geladenerPfad_ = path;
    kennung_ = kennung;
    lines_.clear();
    problem_.clear();
    const auto unlesbar = [&](int err) {
        problem_ = Abgelehnt(path, Uebersetzt("TIniFile", "ist nicht lesbar (") +
                                       InOutMessage(InOutCode(err)) + ")");
    };
    // The open never blocks (a named pipe without a writer opens at once);
    // the descriptor, not the name, then decides what it is.
    const int fd = files_.OpenRead(path);
    if (fd < 0) {
        // A missing file or folder is no problem: the first write makes them.
        if (fd != -ENOENT && fd != -ENOTDIR) unlesbar(-fd);
        return;
    }
    TFileIdentity was;
    std::string text;
    if (const int err = files_.Identify(fd, was); err < 0) {
        unlesbar(-err);
    } else if (!was.regular) {
        problem_ = Abgelehnt(path, Uebersetzt("TIniFile", "ist keine gewöhnliche Datei"));
    } else if (was.size > kMaxGroesse) {
        problem_ = Abgelehnt(path, Uebersetzt("TIniFile", "ist größer als 1 MiB"));
    } else {
        // The size it has, and one byte more to tell a file that grows
        // meanwhile; it may grow up to one byte over the limit.
        text.resize(static_cast<std::size_t>(was.size) + 1);
        std::size_t got = 0;
        for (;;) {
            // A file of 100 bytes gets a buffer of 101: once 100 are read, the next read returns 0
            // and ends the loop. A full buffer means the file has grown; it is enlarged once, to
            // the limit plus one, and if that fills too the file is too large.
            if (got == text.size()) {
                if (text.size() > kMaxGroesse) break;
                text.resize(kMaxGroesse + 1);
            }
            const ssize_t n = files_.Read(fd, text.data() + got, text.size() - got);
            if (n == 0) break;
            if (n < 0) {
                unlesbar(static_cast<int>(-n));
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        // A read error has already set its own message, which stays.
        if (problem_.empty() && got > kMaxGroesse)
            problem_ = Abgelehnt(path, Uebersetzt("TIniFile", "ist größer als 1 MiB"));
        // A refused file gives no lines, so part of a failed read is not taken for settings.
        text.resize(problem_.empty() ? got : 0);
    }
    files_.Close(fd);
    lines_ = Lines(text);
}

const std::string& TIniFile::Problem() const {
    Aktualisiere();
    return problem_;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
    Aktualisiere();
    bool inSection = false;
    for (const std::string& line : lines_) {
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
    WriteStrings(section, {{key, value}});
}

void TIniFile::WriteStrings(const std::string& section,
                            const std::vector<std::pair<std::string, std::string>>& values) {
    // Picks up what another program has changed, so that this write does not undo it.
    Aktualisiere();
    // A copy, so that lines_ still matches the file when fail() throws.
    std::vector<std::string> lines = lines_;
    for (const auto& [key, value] : values) Setze(lines, section, key, value);
    if (!problem_.empty()) {
        // Replacing a refused file would lose what it holds, or what it
        // points to; this run keeps its settings to itself.
        lines_ = std::move(lines);
        return;
    }
    std::string content;
    for (const std::string& line : lines) content += line + "\n";

    const std::string path = Path();
    const std::string dir = path.substr(0, path.rfind('/'));
    // Names the file without its folder. Where there is no slash, rfind gives npos, and npos + 1
    // wraps to 0, which keeps the whole name.
    const auto fail = [this] {
        throw std::runtime_error(
            Einsetzen(Uebersetzt("TIniFile", "nach %1 kann nicht geschrieben werden"),
                      {fileName_.substr(fileName_.rfind('/') + 1)}));
    };
    if (!dir.empty() && !MakeDirectories(dir)) fail();
    // Made for this user only (0600).
    std::string temp;
    // Made beside the target, so that the rename stays within one file system and replaces the old
    // file in one step.
    const int fd = files_.CreateTemp(path + ".", temp);
    if (fd < 0) fail();
    bool ok = true;
    for (std::size_t written = 0; ok && written < content.size();) {
        const ssize_t n = files_.Write(fd, content.data() + written, content.size() - written);
        // A result of 0 counts as a failure too, or the loop could repeat without end.
        ok = n > 0;
        if (ok) written += static_cast<std::size_t>(n);
    }
    // The sync comes before the rename, so that the file's name does not pass to data that has not
    // reached the disk.
    ok = ok && files_.Sync(fd) == 0;
    files_.Close(fd);
    if (!ok || files_.Rename(temp, path) != 0) {
        files_.Remove(temp);
        fail();
    }
    lines_ = std::move(lines);
    // The rename has put a new file under the name; without its identity the next access would
    // take this write for a foreign change and read the file again.
    kennung_ = KennungVon(path);
}

#include "Talvo_OrdnerLauf.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <ostream>
#include <set>
#include <string_view>

#include "EInOutError.h"
#include "TFileLayer.h"
#include "Talvo_Ausgabe.h"
#include "Talvo_Bericht.h"
#include "Talvo_DatensatzOrdner.h"
#include "Uebersetzt.h"

namespace {

constexpr std::string_view kAnspruch = ".talvo-lauf-", kTemp = ".talvo-export-",
                           kJournal = ".talvo-journal-";
// The journal's first field: what it is and its form.
constexpr std::string_view kKopf = "talvo-journal 1";

// The names in a folder that start with praefix; none where it cannot be read.
std::vector<std::string> Namen(const std::string& ordner, std::string_view praefix) {
    std::vector<std::string> namen;
    if (DIR* d = ::opendir(ordner.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string_view n = e->d_name;
            if (n.starts_with(praefix)) namen.emplace_back(n);
        }
        ::closedir(d);
    }
    return namen;
}

std::string Datei(const std::string& pfad) {
    std::string text;
    if (std::FILE* f = std::fopen(pfad.c_str(), "rb")) {
        char block[65536];
        for (std::size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) text.append(block, n);
        std::fclose(f);
    }
    return text;
}

// The journal's bytes: its head, then name, earlier name and the pairs, each
// ending in NUL (names are bytes and may hold any other).
std::string Journal(const TUmschaltung& u) {
    std::string text;
    for (const std::string_view teil :
         {kKopf, std::string_view(u.name), std::string_view(u.frueher)})
        text.append(teil).push_back('\0');
    for (const auto& [temp, ziel] : u.dateien) text.append(temp + '\0' + ziel + '\0');
    return text;
}

bool LiesJournal(std::string_view text, TUmschaltung& u) {
    std::vector<std::string> teile;
    while (!text.empty()) {
        const std::size_t ende = text.find('\0');
        if (ende == std::string_view::npos) return false;
        teile.emplace_back(text.substr(0, ende));
        text.remove_prefix(ende + 1);
    }
    if (teile.size() < 3 || teile[0] != kKopf || teile.size() % 2 == 0 || teile[1].empty())
        return false;
    u.name = teile[1];
    u.frueher = teile[2];
    for (std::size_t i = 3; i + 1 < teile.size(); i += 2)
        u.dateien.emplace_back(teile[i], teile[i + 1]);
    return true;
}

// What a dead run left: its journals completed, its temporaries and its claim removed.
void RaeumeAuf(const std::string& ordner, const std::string& id, TFileLayer& dateien,
               std::ostream& err) {
    const std::string journal = std::string(kJournal) + id + "-";
    for (const std::string& name : Namen(ordner, journal)) {
        const std::string pfad = ordner + "/" + name;
        TUmschaltung u;
        if (!LiesJournal(Datei(pfad), u)) {
            err << "talvo-export: " << SichtbarerName(pfad) << ": "
                << Uebersetzt("Datensatz", "unlesbares Journal, bleibt liegen") << '\n';
            continue;
        }
        try {
            FuehreAus(ordner, u, dateien);
            dateien.Remove(pfad);
        } catch (const EExportFehler& e) {
            err << "talvo-export: " << SichtbarerName(e.Datei()) << ": " << e.what() << '\n';
        }
    }
    const std::string temp = std::string(kTemp) + id + "-";
    std::vector<std::string> orte{ordner};
    for (const std::string& unter : Namen(ordner, "entity=")) orte.push_back(ordner + "/" + unter);
    for (const std::string& ort : orte)
        for (const std::string& name : Namen(ort, temp)) dateien.Remove(ort + "/" + name);
    dateien.Remove(ordner + "/" + std::string(kAnspruch) + id);
}

// Earlier versions named their temporaries .talvo-export-XXXXXX, of no run,
// and held no claim; so do writers of a single output (-o) now, which lock
// theirs while they write. One of that form that no one locks and that no
// one has written to for this long is left over.
constexpr std::time_t kAltNachSekunden = 30 * 60;

bool AltesTemp(std::string_view name) {
    if (!name.starts_with(kTemp) || name.size() != kTemp.size() + 6) return false;
    for (const char c : name.substr(kTemp.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

void RaeumeAlteAuf(const std::string& ordner, TFileLayer& dateien) {
    std::vector<std::string> orte{ordner};
    for (const std::string& unter : Namen(ordner, "entity=")) orte.push_back(ordner + "/" + unter);
    const std::time_t jetzt = std::time(nullptr);
    for (const std::string& ort : orte)
        for (const std::string& name : Namen(ort, kTemp)) {
            if (!AltesTemp(name)) continue;
            const std::string pfad = ort + "/" + name;
            const int fd = ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0) continue;
            struct stat st {};
            const bool alt = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                             jetzt - st.st_mtime > kAltNachSekunden &&
                             ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            if (alt) dateien.Remove(pfad);
            ::close(fd);
        }
}

}  // namespace

TOrdnerSperre::TOrdnerSperre(const std::string& ordner)
    : fd_(::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) throw EExportFehler(ordner, errno);
    if (::flock(fd_, LOCK_EX) != 0) {
        const int fehler = errno;
        ::close(fd_);
        throw EExportFehler(ordner, fehler);
    }
}

TOrdnerSperre::~TOrdnerSperre() { ::close(fd_); }

void FuehreAus(const std::string& ordner, const TUmschaltung& u, TFileLayer& dateien) {
    std::set<std::string> geschrieben;
    for (const auto& [temp, ziel] : u.dateien) {
        const std::string nach = ordner + "/" + ziel;
        geschrieben.insert(nach);
        if (const int r = dateien.Rename(ordner + "/" + temp, nach); r < 0 && r != -ENOENT)
            throw EExportFehler(nach, -r);
    }
    EntferneAndereAusgaben(ordner, TQuellName{u.name, u.frueher}, geschrieben);
}

TOrdnerLauf::TOrdnerLauf(std::string ordner, TFileLayer& dateien, std::ostream& err)
    : ordner_(std::move(ordner)), dateien_(dateien) {
    const TOrdnerSperre sperre(ordner_);
    for (const std::string& name : Namen(ordner_, kAnspruch)) {
        const std::string pfad = ordner_ + "/" + name;
        const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        // A claim that can be locked is no live run's.
        const bool tot = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (tot) RaeumeAuf(ordner_, name.substr(kAnspruch.size()), dateien_, err);
        ::close(fd);
    }
    RaeumeAlteAuf(ordner_, dateien_);
    std::string muster = ordner_ + "/" + std::string(kAnspruch) + "XXXXXX";
    fd_ = ::mkostemp(muster.data(), O_CLOEXEC);
    if (fd_ < 0) throw EExportFehler(ordner_, errno);
    anspruch_ = muster;
    id_ = muster.substr(muster.size() - 6);
    if (::flock(fd_, LOCK_EX) != 0) {
        const int fehler = errno;
        ::unlink(anspruch_.c_str());
        ::close(fd_);
        throw EExportFehler(anspruch_, fehler);
    }
}

TOrdnerLauf::~TOrdnerLauf() {
    // Removed while still locked: no other run takes it for a dead one's. A
    // journal that could not be carried out keeps it, for the next run to.
    if (offen_ == 0) ::unlink(anspruch_.c_str());
    ::close(fd_);
}

std::string TOrdnerLauf::TempPraefix() const { return std::string(kTemp) + id_ + "-"; }

void TOrdnerLauf::Schalte(const TUmschaltung& u, const std::function<void()>& uebergeben) {
    const std::string journal =
        ordner_ + "/" + std::string(kJournal) + id_ + "-" + std::to_string(journale_++);
    {
        TAusgabeDatei datei(journal, dateien_, TempPraefix());
        datei.Strom() << Journal(u);
        datei.Abschliessen();
    }
    uebergeben();
    ++offen_;
    FuehreAus(ordner_, u, dateien_);
    dateien_.Remove(journal);
    --offen_;
}

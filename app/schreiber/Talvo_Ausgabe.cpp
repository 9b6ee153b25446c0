/*
 * Carries export bytes from an ostream to a descriptor and turns negative results of the file
 * layer into exceptions. A write to the stream reaches the buffer, which loops over the file layer
 * and keeps the errno; the stream itself only shows a failed state, so the errno is fetched back
 * from its buffer. The output file owns descriptor and temporary name, and finishing gives up
 * first one, then the other.
 */
#include "Talvo_Ausgabe.h"

#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "EInOutError.h"
#include "TFileLayer.h"

EExportFehler::EExportFehler(std::string datei, int err)
    : std::runtime_error(EInOutError::FromErrno(err).what()), datei_(std::move(datei)) {}

TDateiPuffer::int_type TDateiPuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char zeichen = traits_type::to_char_type(c);
    // No put area is ever set up, so a single character goes out as its own one-byte write.
    return xsputn(&zeichen, 1) == 1 ? c : traits_type::eof();
}

std::streamsize TDateiPuffer::xsputn(const char* data, std::streamsize size) {
    std::streamsize done = 0;
    while (fehler_ == 0 && done < size) {
        // A write may take only part: after 40 of 100 bytes the next call offers the remaining 60.
        const ssize_t n = dateien_.Write(fd_, data + done, static_cast<std::size_t>(size - done));
        if (n < 0) {
            // Set before the callback runs, so that Fehler() already answers there; it also ends
            // the loop.
            fehler_ = static_cast<int>(-n);
            if (beiFehler_) beiFehler_();
        } else {
            done += n;
        }
    }
    return done;
}

int SchreibFehler(const std::ostream& out) {
    const auto* puffer = dynamic_cast<const TDateiPuffer*>(out.rdbuf());
    return puffer ? puffer->Fehler() : 0;
}

void WirfSchreibFehler(const std::ostream& out) {
    const auto* puffer = dynamic_cast<const TDateiPuffer*>(out.rdbuf());
    const int fehler = puffer ? puffer->Fehler() : 0;
    throw EExportFehler(puffer ? puffer->Name() : "Ausgabe", fehler ? fehler : EIO);
}

TAusgabeDatei::TAusgabeDatei(std::string pfad, TFileLayer& dateien, const std::string& tempPraefix)
    : dateien_(dateien), pfad_(std::move(pfad)) {
    const TFileLayer::Kind art = dateien_.KindOf(pfad_);
    if (art == TFileLayer::Kind::Directory) Wirf(EISDIR);
    if (art == TFileLayer::Kind::Fifo || art == TFileLayer::Kind::Other || dateien_.IsLink(pfad_)) {
        // /dev/null, a pipe, /dev/stdout: a file put in their place would break
        // them, and a link may lead to the descriptor of another program.
        fd_ = dateien_.OpenWrite(pfad_);
    } else {
        const std::size_t slash = pfad_.rfind('/');
        // An empty path ends here too: rfind gives npos, and size() - 1 wraps to the same value.
        if (slash == pfad_.size() - 1) Wirf(EISDIR);  // "ordner/" names a folder
        // "a/b.txt" gives "a/", "b.txt" gives "": the same folder, since a rename cannot cross
        // file systems.
        const std::string ordner = slash == std::string::npos ? "" : pfad_.substr(0, slash + 1);
        fd_ = dateien_.CreateTemp(ordner + tempPraefix, temp_);
        // Locked while it is written: a run into the folder tells it from
        // one a killed program left (see TOrdnerLauf).
        if (fd_ >= 0) (void)::flock(fd_, LOCK_EX | LOCK_NB);
    }
    if (fd_ < 0) Wirf(-fd_);
    puffer_ = std::make_unique<TDateiPuffer>(fd_, dateien_, pfad_);
    // Built on a null buffer, the stream starts out bad; rdbuf also clears that state.
    strom_.rdbuf(puffer_.get());
}

TAusgabeDatei::~TAusgabeDatei() {
    if (fd_ >= 0) dateien_.Close(fd_);
    if (!temp_.empty()) dateien_.Remove(temp_);
}

void TAusgabeDatei::Wirf(int err) const { throw EExportFehler(pfad_, err); }

std::string TAusgabeDatei::Bereitstellen() {
    strom_.flush();
    // Asked before the stream's state, which would only yield EIO.
    if (puffer_->Fehler() != 0) Wirf(puffer_->Fehler());
    if (!strom_) Wirf(EIO);
    if (!temp_.empty()) {
        if (const int r = dateien_.TakeMode(fd_, pfad_); r < 0) Wirf(-r);
        // Synced before any rename, so that after a crash the final name does not stand for
        // unwritten data.
        if (const int r = dateien_.Sync(fd_); r < 0) Wirf(-r);
    }
    dateien_.Close(fd_);
    // Keeps the destructor from closing a number that may by then belong to another file.
    fd_ = -1;
    return temp_;
}

void TAusgabeDatei::Abschliessen() {
    (void)Bereitstellen();
    if (!temp_.empty()) {
        if (const int r = dateien_.Rename(temp_, pfad_); r < 0) Wirf(-r);
        temp_.clear();
    }
}

bool GleicheDatei(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    // stat follows links, so a link and its target count as one file.
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return a == b;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

/*
 * Serves lines and byte ranges of an open file as views into one buffered window. A request the
 * window covers is answered without touching the file; otherwise Fill reads a new piece and lets
 * Pruefe compare the file with what was loaded before the bytes count. Changes and read errors end
 * up in Stoerung, which sets the state. Geaendert and Fehler are final: the window is emptied and
 * later calls return nothing.
 */
#include "Talvo_ZeilenLeser.h"

#include <algorithm>
#include <cstring>

#include "EInOutError.h"
#include "TFileSource.h"
#include "TZeilenScanner.h"

TZeilenLeser::TZeilenLeser(std::shared_ptr<const TFileSource> datei) : datei_(std::move(datei)) {
    const std::uint64_t groesse = datei_->Identity().size;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(groesse, kEnde));
    ende_.resize(n);
    // Keeps the tail of the file as loaded: of 10000 bytes, the 4096 from offset 5904.
    const ssize_t gelesen = datei_->ReadAt(ende_.data(), n, groesse - n);
    ende_.resize(gelesen > 0 ? static_cast<std::size_t>(gelesen) : 0);
}

bool TZeilenLeser::NurGewachsen() {
    TFileIdentity jetzt;
    const TFileIdentity& geladen = datei_->Identity();
    if (datei_->Now(jetzt) < 0 || jetzt.device != geladen.device || jetzt.inode != geladen.inode ||
        jetzt.size <= geladen.size)
        return false;
    // This very state of the file has passed the comparison below, so the tail is not read again.
    if (jetzt == gewachsen_) return true;
    std::string ende(ende_.size(), '\0');
    // Reads where the loaded file ended, not where the grown one does.
    const ssize_t n = datei_->ReadAt(ende.data(), ende.size(), geladen.size - ende_.size());
    if (n != static_cast<ssize_t>(ende_.size()) || ende != ende_) return false;
    gewachsen_ = jetzt;
    return true;
}

void TZeilenLeser::Stoerung(Zustand zustand) {
    // Only leaving Gut calls the handler; a later step from Gewachsen to Geaendert changes the
    // state silently.
    const bool erste = zustand_ == Zustand::Gut;
    zustand_ = zustand;
    if (!Lesbar()) size_ = 0;
    if (erste && beiStoerung_) beiStoerung_();
}

TZeilenLeser::Zustand TZeilenLeser::Pruefe() {
    if (!Lesbar()) return zustand_;
    switch (datei_->Check()) {
        case TFileSource::State::Unchanged:
            break;
        case TFileSource::State::Replaced:
            if (zustand_ == Zustand::Gut) Stoerung(Zustand::Ersetzt);
            break;
        case TFileSource::State::Changed:
            // Growth never replaces Ersetzt, but a real change overrides both readable states.
            if (!wachsenIstAenderung_ && NurGewachsen()) {
                if (zustand_ == Zustand::Gut) Stoerung(Zustand::Gewachsen);
            } else {
                Stoerung(Zustand::Geaendert);
            }
            break;
        case TFileSource::State::Failed:
            // Set before Stoerung, whose handler may ask for the text.
            fehler_ = EInOutError(5).what();
            Stoerung(Zustand::Fehler);
            break;
    }
    return zustand_;
}

bool TZeilenLeser::Fill(std::uint64_t start, std::size_t size) {
    if (size > capacity_) {
        window_ = std::make_unique_for_overwrite<char[]>(size);
        capacity_ = size;
    }
    const ssize_t n = datei_->ReadAt(window_.get(), size, start);
    if (n < 0) {
        fehler_ = EInOutError::FromErrno(static_cast<int>(-n)).what();
        Stoerung(Zustand::Fehler);
        return false;
    }
    start_ = start;
    size_ = static_cast<std::size_t>(n);
    // A short read is taken as the end of the file.
    atEof_ = size_ < size;
    // What was just read counts only if the file still holds what was loaded.
    Pruefe();
    return Lesbar();
}

namespace {

// Length of a line up to its end, at most size bytes.
std::size_t LineLength(const char* begin, std::size_t size, bool lf, bool& ended) {
    auto length = static_cast<std::size_t>(NaechstesZeilenende(begin, begin + size, lf) - begin);
    // Searched only up to the line end found above, so a Ctrl-Z in a later line does not count.
    if (const void* z = std::memchr(begin, '\x1a', length))
        length = static_cast<std::size_t>(static_cast<const char*>(z) - begin);
    ended = length < size;
    return length;
}

}  // namespace

std::string_view TZeilenLeser::Zeile(std::uint64_t offset, std::size_t next) {
    if (next == 0 || !Lesbar()) return {};
    std::size_t length = 0;
    const auto inWindow = [&] {
        const std::uint64_t end = start_ + size_;
        if (offset < start_ || offset >= end) return false;
        const std::size_t available = std::min<std::uint64_t>(next, end - offset);
        bool ended = false;
        length = LineLength(window_.get() + (offset - start_), available, lfEndetZeile_, ended);
        // Complete: ended, all next characters there, or the file ends here.
        return ended || available == next || atEof_;
    };
    if (!inWindow()) {
        // Reading on past the window (an export, scrolling down) takes a larger
        // piece from the line on; a jump starts a little before the line, so
        // scrolling back up reads nothing. The window grows only as far as a
        // long line needs.
        const bool weiter = size_ > 0 && offset >= start_ + size_ && offset < start_ + 2 * size_;
        // A jump to offset 1000000 reads from 934464, 65536 bytes earlier.
        const std::uint64_t back = weiter ? 0 : std::min<std::uint64_t>(offset, kWindow / 4);
        std::size_t wanted = weiter ? kFolge : kWindow;
        for (;;) {
            if (!Fill(offset - back, wanted)) return {};
            if (inWindow() || atEof_) break;
            // The cap ends the loop: a window of back + next bytes holds the whole request or
            // reaches the file's end. With back 65536 and next 300000, 262144 grows to 365536, not
            // 524288.
            wanted = std::min(wanted * 2, static_cast<std::size_t>(back) + next);
        }
        // An offset at or past the file's end gives an empty view while Lesbar() stays true.
        if (offset >= start_ + size_) return {};
    }
    return {window_.get() + (offset - start_), length};
}

std::string_view TZeilenLeser::Bereich(std::uint64_t offset, std::size_t size) {
    if (size == 0 || !Lesbar()) return {};
    // A window that reaches the file's end serves what it holds.
    if (offset < start_ || offset >= start_ + size_ ||
        (offset + size > start_ + size_ && !atEof_)) {
        // Reads at least a full window, so small ranges that follow are served from memory.
        if (!Fill(offset, std::max(size, kWindow))) return {};
        if (offset >= start_ + size_) return {};
    }
    // Cut at the window's end: 50 bytes asked for 10 before the file's end give 10.
    return {window_.get() + (offset - start_),
            static_cast<std::size_t>(std::min<std::uint64_t>(size, start_ + size_ - offset))};
}

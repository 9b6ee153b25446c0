// Reads value lines back from the open file, through one window for the whole
// file, and stops as soon as the file no longer holds what was loaded: a line
// is then never shown from other content, and nothing read back fails silently.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "TFileLayer.h"

class TFileSource;

class TZeilenLeser {
  public:
    explicit TZeilenLeser(std::shared_ptr<const TFileSource> datei);
    TZeilenLeser(const TZeilenLeser&) = delete;
    TZeilenLeser& operator=(const TZeilenLeser&) = delete;

    enum class Zustand {
        Gut,
        Ersetzt,    // the path names another file now; the loaded one is still read
        Gewachsen,  // lines were appended; what was loaded is still read
        Geaendert,  // rewritten or truncated in place: nothing is read any more
        Fehler,     // reading back failed: nothing is read any more
    };

    // The line at offset, up to its end (CR, Ctrl-Z, LF where LF ends lines,
    // the end of the file) and at most next bytes; valid until the next call.
    // Empty when nothing can be read: Lesbar() tells that from an empty line.
    [[nodiscard]] std::string_view Zeile(std::uint64_t offset, std::size_t next);
    // The bytes of the file from offset on, at most size of them, as they are
    // (fewer at the file's end); empty when nothing can be read.
    [[nodiscard]] std::string_view Bereich(std::uint64_t offset, std::size_t size);
    // Compares the file with what was loaded, now.
    Zustand Pruefe();
    [[nodiscard]] Zustand GetZustand() const { return zustand_; }
    [[nodiscard]] bool Lesbar() const {
        return zustand_ == Zustand::Gut || zustand_ == Zustand::Ersetzt ||
               zustand_ == Zustand::Gewachsen;
    }
    // The I/O error's message, with Zustand::Fehler.
    [[nodiscard]] const std::string& Fehlertext() const { return fehler_; }
    void SetLfEndetZeile(bool value) { lfEndetZeile_ = value; }
    // A file that grows counts as changed: for an export, whose output would
    // no longer be the whole file.
    void SetWachsenIstAenderung(bool value) { wachsenIstAenderung_ = value; }
    // Runs once, when the state first leaves Gut (also from inside a paint).
    void SetBeiStoerung(std::function<void()> handler) { beiStoerung_ = std::move(handler); }
    [[nodiscard]] const TFileSource& Datei() const { return *datei_; }

    static constexpr std::size_t kWindow = 256 * 1024;
    // What reading on takes at once.
    static constexpr std::size_t kFolge = 1024 * 1024;

  private:
    bool Fill(std::uint64_t start, std::size_t size);
    void Stoerung(Zustand zustand);
    // The file only grew: the bytes at the end of what was loaded are still there.
    [[nodiscard]] bool NurGewachsen();

    static constexpr std::size_t kEnde = 4096;

    std::shared_ptr<const TFileSource> datei_;
    Zustand zustand_ = Zustand::Gut;
    std::string fehler_;
    bool lfEndetZeile_ = false;
    bool wachsenIstAenderung_ = false;
    std::function<void()> beiStoerung_;
    // The last bytes of the file as it was opened, to tell growth from change,
    // and the grown file last found to hold them.
    std::string ende_;
    TFileIdentity gewachsen_;
    std::unique_ptr<char[]> window_;
    std::size_t capacity_ = 0;
    std::uint64_t start_ = 0;
    std::size_t size_ = 0;
    bool atEof_ = false;
};

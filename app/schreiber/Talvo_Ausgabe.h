// Where exports go: a stream over a descriptor, and an output file that takes
// the place of the file it replaces only once it is complete.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>

class TFileLayer;

// An I/O error with the name its message is about.
class EExportFehler : public std::runtime_error {
  public:
    // The German message for errno err.
    EExportFehler(std::string datei, int err);
    [[nodiscard]] const std::string& Datei() const { return datei_; }

  private:
    std::string datei_;
};

// Writes straight to a descriptor through the file layer; the formats gather
// their output in large pieces already. After the first failure it writes
// nothing more and keeps the errno.
class TDateiPuffer final : public std::streambuf {
  public:
    // name: what messages call the output (standard output where none is given).
    TDateiPuffer(int fd, TFileLayer& dateien, std::string name = "Standardausgabe")
        : fd_(fd), dateien_(dateien), name_(std::move(name)) {}
    // errno of the first failed write, 0 while all went well.
    [[nodiscard]] int Fehler() const { return fehler_; }
    [[nodiscard]] const std::string& Name() const { return name_; }
    // Called at the first failed write, on the writing thread.
    void SetBeiFehler(std::function<void()> beiFehler) { beiFehler_ = std::move(beiFehler); }

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize size) override;

  private:
    int fd_;
    TFileLayer& dateien_;
    std::string name_;
    int fehler_ = 0;
    std::function<void()> beiFehler_;
};

// Why writing to out failed: the errno where out writes through a TDateiPuffer
// and knows it, otherwise 0.
[[nodiscard]] int SchreibFehler(const std::ostream& out);
// Raises EExportFehler for a failed write to out: with the name and errno of
// its TDateiPuffer, else as an I/O error of "Ausgabe". The writers call it at
// the first failure, so that no more work goes into output that is lost.
[[noreturn]] void WirfSchreibFehler(const std::ostream& out);

// An output file (talvo-export -o, the viewer's export), written as a new file
// beside it that replaces it only when complete: after any failure the file is as it was and
// nothing is left beside it. A device or pipe is written directly. The new file keeps the owner and
// permissions of the file it replaces.
class TAusgabeDatei {
  public:
    // tempPraefix: what the new file's name beside it starts with. Raises EExportFehler.
    TAusgabeDatei(std::string pfad, TFileLayer& dateien,
                  const std::string& tempPraefix = ".talvo-export-");
    ~TAusgabeDatei();
    TAusgabeDatei(const TAusgabeDatei&) = delete;
    TAusgabeDatei& operator=(const TAusgabeDatei&) = delete;

    [[nodiscard]] std::ostream& Strom() { return strom_; }
    // Puts what was written in place. Raises EExportFehler.
    void Abschliessen();
    // Completes and syncs the new file without putting it in place: its path
    // (empty where the output is written directly). It is still removed with
    // this object unless Loslassen says another owner has it. Raises EExportFehler.
    [[nodiscard]] std::string Bereitstellen();
    void Loslassen() { temp_.clear(); }
    // Called at the first failed write, so that the work can end at once.
    void BeiFehler(std::function<void()> beiFehler) { puffer_->SetBeiFehler(std::move(beiFehler)); }

  private:
    [[noreturn]] void Wirf(int err) const;

    TFileLayer& dateien_;
    std::string pfad_;
    std::string temp_;  // empty where the output is written directly
    int fd_ = -1;
    std::unique_ptr<TDateiPuffer> puffer_;
    std::ostream strom_{nullptr};
};

// Whether two paths name one file (the same device and inode); where one
// does not exist, whether they are the same text.
[[nodiscard]] bool GleicheDatei(const std::string& a, const std::string& b);

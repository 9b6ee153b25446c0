// A run's part in a dataset folder that several runs (and programs) share:
// its claim on the folder, the names of its temporaries, the switch of a
// source's outputs in one step through a journal, and what runs that died
// left behind.
#pragma once

#include <atomic>
#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

class TFileLayer;

// The folder's lock (flock on the folder itself) for as long as it lives.
// Raises EExportFehler.
class TOrdnerSperre {
  public:
    explicit TOrdnerSperre(const std::string& ordner);
    ~TOrdnerSperre();
    TOrdnerSperre(const TOrdnerSperre&) = delete;
    TOrdnerSperre& operator=(const TOrdnerSperre&) = delete;

  private:
    int fd_;
};

// The switch of one source's outputs: temporaries to their names, then every
// other output of the source removed. Paths relative to the folder.
struct TUmschaltung {
    std::string name, frueher;                                 // as TQuellName
    std::vector<std::pair<std::string, std::string>> dateien;  // temporary, output
};

// A run's claim: the file ORDNER/.talvo-lauf-ID, locked while the run lives.
// Its temporaries are .talvo-export-ID-*, its journals .talvo-journal-ID-*;
// a claim that no one holds locked is a dead run's.
class TOrdnerLauf {
  public:
    // Under the folder's lock: completes the journals of dead runs, removes
    // their temporaries and claims, then makes this run's claim. An output
    // that cannot be switched or removed is named on err. Raises EExportFehler.
    TOrdnerLauf(std::string ordner, TFileLayer& dateien, std::ostream& err);
    ~TOrdnerLauf();
    TOrdnerLauf(const TOrdnerLauf&) = delete;
    TOrdnerLauf& operator=(const TOrdnerLauf&) = delete;

    // What this run's temporaries start with: ".talvo-export-ID-".
    [[nodiscard]] std::string TempPraefix() const;
    // Writes the journal of u and syncs it, then switches: a kill before the
    // journal is in place leaves the old outputs, one after it a journal the
    // next run completes. uebergeben is called once the journal is in place:
    // the temporaries belong to it from then on. Raises EExportFehler.
    void Schalte(const TUmschaltung& u, const std::function<void()>& uebergeben);

  private:
    std::string ordner_;
    TFileLayer& dateien_;
    std::string id_;
    std::string anspruch_;  // the claim's path
    int fd_ = -1;
    std::atomic<unsigned> journale_{0};
    std::atomic<int> offen_{0};  // journals in place and not yet carried out
};

// Carries out a switch (again): a temporary that is gone was renamed already.
// Raises EExportFehler.
void FuehreAus(const std::string& ordner, const TUmschaltung& u, TFileLayer& dateien);

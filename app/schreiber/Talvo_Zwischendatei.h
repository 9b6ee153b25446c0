// The spool that makes a pipe or standard input readable by position, for the
// command-line programs.
#pragma once

#include <string>

#include "Talvo_Ausgabe.h"

class TFileLayer;

// What a pipe or standard input delivers, copied into a file of this user's
// own in $TMPDIR (or /tmp): the reader reads value lines back by position,
// which a pipe cannot do. The file goes with the object.
class TZwischenDatei {
  public:
    explicit TZwischenDatei(TFileLayer& dateien) : dateien_(dateien) {}
    ~TZwischenDatei();
    TZwischenDatei(const TZwischenDatei&) = delete;
    TZwischenDatei& operator=(const TZwischenDatei&) = delete;

    // Copies everything from fd. Raises EExportFehler naming eingabe where
    // reading fails and the folder where the copy cannot be written.
    void Fuelle(int fd, const std::string& eingabe);
    [[nodiscard]] const std::string& Name() const { return name_; }

  private:
    TFileLayer& dateien_;
    std::string name_;
    int fd_ = -1;
};

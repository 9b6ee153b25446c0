// The command line of the viewer: the files to open, made absolute against the
// caller's working folder, and whether to start a viewer of its own.
#pragma once

#include <string>
#include <vector>

struct TAufruf {
    // "--help" and "--version" print to standard output and end the program
    // before any window; the first of them counts.
    enum class Art { Betrachter, Hilfe, Version };
    Art art = Art::Betrachter;
    // "--neues-fenster": an independent viewer that neither hands its files
    // over nor takes any.
    bool neuesFenster = false;
    std::vector<std::string> dateien;
};

// args without the program name, as bytes; "--" ends the options, every other
// argument is a file name (also one that starts with "-"). ordner: the working folder the names are
// relative to.
[[nodiscard]] TAufruf LiesAufruf(const std::vector<std::string>& args, const std::string& ordner);
// pfad as it is where absolute or where ordner is empty, else below ordner
// with leading "./" dropped; the bytes are kept as given.
[[nodiscard]] std::string AbsoluterPfad(const std::string& pfad, const std::string& ordner);
// The working folder as the shell shows it ($PWD where that is the same
// folder, so links stay as the user typed them); empty where it is gone.
[[nodiscard]] std::string ArbeitsOrdner();
// The German text of "Talvo --help" and of "Talvo --version".
[[nodiscard]] std::string AufrufHilfe();
[[nodiscard]] std::string AufrufVersion();

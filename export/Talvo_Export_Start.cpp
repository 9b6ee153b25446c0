// Entry of talvo-export.
#include <unistd.h>

#include <QCoreApplication>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "TFileLayer.h"
#include "TIniFile.h"
#include "Talvo_Ausgabe.h"
#include "Talvo_Export.h"
#include "Talvo_Sprache.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // A reader that went away (| head) is a write error of its own, "I/O-Fehler
    // 109" and status 1, not a signal that ends the program without a word.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Messages and help in the viewer's language: its setting, else the environment.
    QCoreApplication kern(argc, argv);
    SpracheEinrichten(TIniFile("Talvo.INI").ReadString("Setup", "Sprache", ""), false);
    // Standard output through the file layer, so that a failed write says why.
    TDateiPuffer puffer(STDOUT_FILENO, PosixFileLayer());
    std::ostream out(&puffer);
    return ExportMain(args, out, std::cerr, PosixFileLayer(), ::isatty(STDERR_FILENO) == 1);
}

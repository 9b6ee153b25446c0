// Entry of talvo-vergleich.
#include <unistd.h>

#include <QCoreApplication>
#include <iostream>
#include <string>
#include <vector>

#include "TFileLayer.h"
#include "TIniFile.h"
#include "Talvo_Ausgabe.h"
#include "Talvo_Sprache.h"
#include "Talvo_Vergleichen.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Messages and help in the viewer's language: its setting, else the environment.
    QCoreApplication kern(argc, argv);
    SpracheEinrichten(TIniFile("Talvo.INI").ReadString("Setup", "Sprache", ""), false);
    // Standard output through the file layer, so that a failed write says why.
    TDateiPuffer puffer(STDOUT_FILENO, PosixFileLayer());
    std::ostream out(&puffer);
    return VergleichenMain(args, out, std::cerr, PosixFileLayer());
}

// Entry of talvo-vergleich.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "TFileLayer.h"
#include "Talvo_Ausgabe.h"
#include "Talvo_Vergleichen.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Standard output through the file layer, so that a failed write says why.
    TDateiPuffer puffer(STDOUT_FILENO, PosixFileLayer());
    std::ostream out(&puffer);
    return VergleichenMain(args, out, std::cerr, PosixFileLayer());
}

// Entry of talvo-export.
#include <iostream>
#include <string>
#include <vector>

#include "TFileLayer.h"
#include "Talvo_Export.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return ExportMain(args, std::cout, std::cerr, PosixFileLayer());
}

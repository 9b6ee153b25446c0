/*
 * Opens the directory as a probe, so missing read permission also gives false.
 */
#include "DirSearch.h"

#include <dirent.h>

bool CanSearchDirectory(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return false;
    ::closedir(d);
    return true;
}

/*
 * Checks the ending first: "/tmp" is refused without CanSearchDirectory being asked.
 */
#include "Orv_dos.h"

#include "DirSearch.h"
#include "Orv_Str.h"

bool VerzeichnisVorhanden(const std::string& pfad) {
    if (StrRechts(pfad, 1) != "/") return false;
    return CanSearchDirectory(pfad);
}

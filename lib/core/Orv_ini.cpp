/*
 * Keeps the settings in a function-local static, built once even when threads race.
 */
#include "Orv_ini.h"

#include "TIniFile.h"

TIniFile& IniDatei() {
    static TIniFile settings("Talvo.INI");
    return settings;
}

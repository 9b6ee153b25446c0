// The program's one shared settings file, named after the program file:
// "Talvo.INI" for the program "Talvo".
#pragma once

#include <string>
#include <string_view>

class TIniFile;

// The shared settings object, made on first use and kept to program end.
[[nodiscard]] TIniFile& IniDatei();
// The base name the settings file is named after; set by the first IniDatei().
[[nodiscard]] const std::string& IniName();
// The settings file name for a program file: without directory, cut to 100
// characters, the extension (from the last dot) replaced by ".INI".
[[nodiscard]] std::string IniDateiName(std::string_view programFile);

// The program's one shared settings file, "Talvo.INI", whatever the program
// file is called: the installed "talvo" and a build's "Talvo" share it.
#pragma once

class TIniFile;

// The shared settings object, made on first use and kept to program end.
[[nodiscard]] TIniFile& IniDatei();

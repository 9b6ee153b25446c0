#include "Orv_ini.h"

#include <unistd.h>

#include <memory>

#include "TIniFile.h"

namespace {

std::string& Name() {
    static std::string name;
    return name;
}

std::string ProgramFile() {
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string("Talvo");
}

std::string BaseName(std::string_view programFile) {
    const auto slash = programFile.rfind('/');
    if (slash != std::string_view::npos) programFile.remove_prefix(slash + 1);
    return std::string(programFile.substr(0, 100));
}

}  // namespace

std::string IniDateiName(std::string_view programFile) {
    std::string name = BaseName(programFile);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name + ".INI";
}

const std::string& IniName() { return Name(); }

TIniFile& IniDatei() {
    static std::unique_ptr<TIniFile> settings;
    if (!settings) {
        if (Name().empty()) Name() = BaseName(ProgramFile());
        settings = std::make_unique<TIniFile>(IniDateiName(Name()));
    }
    return *settings;
}

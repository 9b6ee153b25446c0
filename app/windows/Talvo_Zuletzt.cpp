/*
 * Keeps a short list of file names in numbered keys of the settings. Nothing is held between
 * calls: each change reads the list afresh, alters that copy and has Schreibe store the
 * difference.
 */
#include "Talvo_Zuletzt.h"

#include <algorithm>

#include "TIniFile.h"
#include "TextRoutines.h"

namespace {

const std::string kSektion = "Zuletzt";

std::string Schluessel(std::size_t i) { return "Datei" + std::to_string(i + 1); }

}  // namespace

std::vector<std::string> TZuletzt::Liste() const {
    std::vector<std::string> liste;
    for (std::size_t i = 0; i < kAnzahl; ++i) {
        std::string datei = ini_.ReadString(kSektion, Schluessel(i), "");
        // Emptied keys and repeated names drop out here, so a gap in the keys closes up at the
        // next write.
        if (!datei.empty() && std::find(liste.begin(), liste.end(), datei) == liste.end())
            liste.push_back(std::move(datei));
    }
    return liste;
}

bool TZuletzt::Speicherbar(const std::string& datei) {
    return !datei.empty() && datei.size() <= TIniFile::kMaxValue && TrimText(datei) == datei &&
           datei.find_first_of("\r\n") == std::string::npos;
}

void TZuletzt::Hinzu(const std::vector<std::string>& dateien) {
    std::vector<std::string> neu = Liste();
    for (const std::string& datei : dateien) {
        if (!Speicherbar(datei)) continue;
        // Removing it first is what moves a listed name up; given A then B, the list begins B, A.
        std::erase(neu, datei);
        neu.insert(neu.begin(), datei);
    }
    if (neu.size() > kAnzahl) neu.resize(kAnzahl);
    Schreibe(neu);
}

void TZuletzt::Entferne(const std::string& datei) {
    std::vector<std::string> neu = Liste();
    std::erase(neu, datei);
    Schreibe(neu);
}

void TZuletzt::Schreibe(const std::vector<std::string>& neu) {
    std::vector<std::pair<std::string, std::string>> aenderungen;
    for (std::size_t i = 0; i < kAnzahl; ++i) {
        // Places past the end become empty, which clears the key of a name that has dropped out.
        std::string n = i < neu.size() ? neu[i] : std::string();
        if (ini_.ReadString(kSektion, Schluessel(i), "") != n)
            aenderungen.emplace_back(Schluessel(i), std::move(n));
    }
    if (!aenderungen.empty()) ini_.WriteStrings(kSektion, aenderungen);
}

// Whether a path names an existing directory; only a path with its trailing
// "/" counts.
#pragma once

#include <string>

[[nodiscard]] bool VerzeichnisVorhanden(const std::string& pfad);

// Whether a directory can be listed: the test behind "does this directory exist".
#pragma once

#include <string>

[[nodiscard]] bool CanSearchDirectory(const std::string& dir);

// The check's rules of a shown value line and its fields: its entity number
// and status, its length against the definition, "|" in a field (S04, S13-S15,
// S25, S26, S30, S31); its fields go to the extension.
#pragma once

#include <cstdint>
#include <string_view>

struct TPruefZustand;

void PruefeWertzeile(TPruefZustand& s, std::string_view zeile);

// Steps the "|" rule took on this thread so far, one for each field or group
// of fields it looked at: tests show that they grow with the lines' lengths,
// not with their definitions' fields.
[[nodiscard]] std::uint64_t StrichSchritte();

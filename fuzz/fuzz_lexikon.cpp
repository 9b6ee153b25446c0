// The data dictionary on any bytes, then a few lookups in what it read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "EInOutError.h"
#include "TSpeicherDateien.h"
#include "Talvo_Lexikon.h"

// Builds the dictionary from the input and asks it for a fixed set of numbers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view inhalt(reinterpret_cast<const char*>(data), size);
    TSpeicherDateien dateien(inhalt);
    try {
        const TLexikon lexikon(TSpeicherDateien::kPfad, dateien, size > 0 && (data[0] & 1) != 0);
        std::size_t summe = lexikon.AnzahlEntitaeten() + lexikon.AnzahlItems();
        // Some numbers carry leading zeros or blanks, so the lookups meet more than one spelling.
        // A number that is not found gives null and is passed over.
        for (const std::string_view nummer : {"11", "800105", "00800106", " 800107 ", "17"}) {
            if (const TLexItem* item = lexikon.Item(nummer)) summe += item->Name.size();
            if (const TLexEntitaet* e = lexikon.Entitaet(nummer)) summe += e->Name.size();
            if (const TLexCode* c = lexikon.Code(nummer, "ET")) summe += c->Bedeutung.size();
            if (lexikon.Zuordnung(nummer, "800105")) ++summe;
        }
        // Using the sum in the result keeps the lookups from being optimised away.
        return summe == SIZE_MAX ? 1 : 0;
    } catch (const EKeinLexikon&) {
    } catch (const EInOutError&) {
    }
    // Also reached when the constructor refuses the input, which is a valid outcome.
    return 0;
}

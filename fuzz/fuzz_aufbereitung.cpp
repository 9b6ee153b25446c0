// Value preparation on any field text: the first bytes make the field and the
// dictionary item (type, format, decimal places, codes), the rest is the text;
// every target is asked.
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>

#include "Talvo_Aufbereitung.h"
#include "Talvo_Leser.h"
#include "Talvo_Lexikon.h"

namespace {

constexpr std::string_view kFormate[] = {"",     "CCYYMMDD", "YYMMDD",    "hhmmss",
                                         "HHMM", "kg",       " ccyymmdd "};
constexpr std::string_view kTypen[] = {"N", "AN", "", "n"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    TCodeverzeichnis codes;
    codes.emplace("ET", TLexCode{"Aus Embryotransfer", "deu"});
    codes.emplace("1", TLexCode{"eins", "deu"});
    TAnzeigeObj feld;
    feld.Nummer = "800105";
    feld.Nachkomma = data[0] % 10;  // one digit in the definition line
    TLexItem item;
    item.Typ = kTypen[data[1] % std::size(kTypen)];
    item.Format = kFormate[data[2] % std::size(kFormate)];
    item.Nachkomma = static_cast<std::int8_t>(data[3]);
    item.HatCodes = (data[1] & 0x10) != 0;
    item.Codes = (data[1] & 0x20) != 0 ? &codes : nullptr;
    const std::string_view roh(reinterpret_cast<const char*>(data) + 4, size - 4);
    std::string text;
    std::size_t summe = 0;
    for (const TAufbereitungsForm form :
         {TAufbereitungsForm::Anzeige, TAufbereitungsForm::AnzeigePunkt,
          TAufbereitungsForm::Json}) {
        summe += Aufbereiten(roh, feld, &item, form, text).Fehler.size() + text.size();
        summe += Aufbereiten(roh, feld, nullptr, form, text).Fehler.size() + text.size();
    }
    // The check's verdict without a text is the viewer's.
    const TAufbereitet angezeigt = Aufbereiten(roh, feld, &item, TAufbereitungsForm::Anzeige, text);
    const TAufbereitet urteil = Aufbereiten(roh, feld, &item, TAufbereitungsForm::Urteil, text);
    if (angezeigt.Art != urteil.Art || angezeigt.Grund != urteil.Grund) __builtin_trap();
    return summe == SIZE_MAX ? 1 : 0;
}

#include "Talvo_JsonLines.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "TArbeit.h"
#include "Talvo_AusgabePuffer.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Modell.h"
#include "Talvo_Schreiber.h"
#include "Talvo_Sicht.h"
#include "Talvo_ZeilenLeser.h"
#include "Talvo_Zellausgabe.h"

namespace {

constexpr std::size_t kFortschrittAlle = 4096;

// The key of each field: its number, or its name where names are asked for
// and the dictionary gives one that is the entity's only field of that name.
struct TSchluessel {
    std::string_view text;
    TZeichensatz zeichensatz;
};

std::vector<TSchluessel> Schluessel(const TEntitaetsSicht& sicht, const TJsonLinesForm& form) {
    const auto felder = sicht.Felder();
    std::vector<TSchluessel> schluessel;
    schluessel.reserve(felder.size());
    for (std::size_t f = 0; f < felder.size(); ++f)
        schluessel.push_back({felder[f].Nummer, sicht.Regel().zeichensatz});
    if (!form.namen || !sicht.Lexikon()) return schluessel;
    const TZeichensatz lexikon = LexikonZeichensatz(sicht.Lexikon());
    std::vector<std::string_view> namen;
    for (std::size_t f = 0; f < felder.size(); ++f)
        if (const TLexItem* item = sicht.Item(f); item && !item->Name.empty())
            namen.push_back(item->Name);
    std::sort(namen.begin(), namen.end());
    for (std::size_t f = 0; f < felder.size(); ++f) {
        const TLexItem* item = sicht.Item(f);
        if (!item || item->Name.empty()) continue;
        const auto [von, bis] = std::equal_range(namen.begin(), namen.end(), item->Name);
        if (bis - von == 1) schluessel[f] = {item->Name, lexikon};
    }
    return schluessel;
}

}  // namespace

bool SchreibeJsonLinesEntitaet(TAusgabePuffer& p, const TEntitaetsSicht& sicht,
                               const TJsonLinesForm& form, TArbeit* arbeit, std::size_t fertig,
                               std::size_t gesamt) {
    const TAdisModell& modell = sicht.Modell();
    const TEntitaet& ent = sicht.Entitaet();
    TZeilenLeser* const leser = sicht.Leser();
    if (!leser) return sicht.Zeilen() == 0;
    const auto felder = sicht.Felder();
    const std::vector<TSchluessel> schluessel = Schluessel(sicht, form);
    const TZeichensatz datei = sicht.Regel().zeichensatz;
    TZellRegel regel = sicht.Regel();
    regel.ziel = TAufbereitungsZiel::Json;
    std::string value;
    std::uint64_t dateiZeile = 0;
    const std::size_t n = sicht.Zeilen();
    for (std::size_t i = 0; i < n; ++i) {
        if (arbeit && (fertig + i) % kFortschrittAlle == 0 && !arbeit->Weiter(fertig + i, gesamt))
            return false;
        // Counted before the line is read: counting moves the reader's window.
        dateiZeile = modell.DateiZeileNach(*leser, ent, sicht.Wertzeile(i), dateiZeile);
        const std::string_view zeile = sicht.Zeile(i);
        if ((zeile.empty() || dateiZeile == 0) && !leser->Lesbar()) return false;
        p << '{';
        if (form.mitEntitaet) {
            p << std::string_view("\"entity\": ");
            p.Json(ent.Nummer, datei);
            p << std::string_view(", ");
        }
        p << std::string_view("\"line\": ") << static_cast<std::int64_t>(dateiZeile)
          << std::string_view(", \"status\": ");
        p.Json(zeile.size() > 1 ? zeile.substr(1, 1) : std::string_view(), datei);
        p << std::string_view(", \"values\": {");
        for (std::size_t f = 0; f < felder.size(); ++f) {
            if (f) p << std::string_view(", ");
            p.Json(schluessel[f].text, schluessel[f].zeichensatz);
            p << std::string_view(": ");
            const TAufbereitet a = ZellText(zeile, felder[f], sicht.Item(f), regel, value);
            JsonZelle(p, a, regel, value);
        }
        p << std::string_view("}}\n");
        p.Zeile();
    }
    return true;
}

bool SchreibeJsonLines(std::ostream& out, const TEntitaetsSicht& vorlage,
                       const TJsonLinesForm& form, TArbeit* arbeit) {
    TAusgabePuffer p(out);
    const TAdisModell& modell = vorlage.Modell();
    TEntitaetsSicht sicht = vorlage;
    std::size_t gesamt = 0, fertig = 0;
    for (std::size_t e = 0; e < modell.Anzahl(); ++e) gesamt += modell.Zeilen(e);
    for (std::size_t e = 0; e < modell.Anzahl(); ++e) {
        sicht.Zeige(e);
        if (!SchreibeJsonLinesEntitaet(p, sicht, form, arbeit, fertig, gesamt)) return false;
        fertig += sicht.Zeilen();
    }
    return true;
}

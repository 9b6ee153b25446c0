/*
 * Writes an entity's value lines as JSON objects, splitting the work into what is fixed per entity
 * and what changes per line. The constructor of TJsonLinesObjekte encodes the keys and the start
 * of the object once, and Schreibe joins these pieces with the values of a line.
 * SchreibeJsonLinesEntitaet reads the lines back from the file for it; a caller that has the lines
 * at hand can use the object directly.
 */
#include "Talvo_JsonLines.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "TArbeit.h"
#include "Talvo_AusgabePuffer.h"
#include "Talvo_Bericht.h"
#include "Talvo_Leser.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Modell.h"
#include "Talvo_Schreiber.h"
#include "Talvo_Sicht.h"
#include "Talvo_ZeilenLeser.h"
#include "Talvo_Zellausgabe.h"

namespace {

// Progress is reported, and a stop noticed, where the running line count is a multiple of this.
constexpr std::size_t kFortschrittAlle = 4096;

}  // namespace

// Keeps a reference to sicht, which must outlive the object and stay on the same entity: Schreibe
// pairs the view's fields with the keys encoded here.
TJsonLinesObjekte::TJsonLinesObjekte(const TEntitaetsSicht& sicht, const TJsonLinesForm& form,
                                     TZeichensatz zeichensatz)
    : sicht_(sicht), regel_(sicht.Regel()) {
    regel_.form = TAufbereitungsForm::Json;
    regel_.zeichensatz = zeichensatz;
    // The key of each field: its number, or its name where names are asked
    // for and the dictionary gives one that is the entity's only field of
    // that name.
    struct TSchluessel {
        std::string_view text;
        TZeichensatz zeichensatz;
    };
    const auto felder = sicht.Felder();
    std::vector<TSchluessel> schluessel;
    schluessel.reserve(felder.size());
    for (std::size_t f = 0; f < felder.size(); ++f)
        schluessel.push_back({FeldKennung(felder[f]), zeichensatz});
    if (form.namen && sicht.Lexikon()) {
        const TZeichensatz lexikon = LexikonZeichensatz(sicht.Lexikon());
        std::vector<std::string_view> namen;
        for (std::size_t f = 0; f < felder.size(); ++f)
            if (const TLexItem* item = sicht.Item(f); item && !item->Name.empty())
                namen.push_back(item->Name);
        // Sorted, so that equal_range below counts how often a name occurs. With the names A, B,
        // B, the first field is keyed by A, while both others keep their item numbers.
        std::sort(namen.begin(), namen.end());
        for (std::size_t f = 0; f < felder.size(); ++f) {
            const TLexItem* item = sicht.Item(f);
            if (!item || item->Name.empty()) continue;
            const auto [von, bis] = std::equal_range(namen.begin(), namen.end(), item->Name);
            // The name brings its own character set, as the dictionary's may differ from the
            // file's.
            if (bis - von == 1) schluessel[f] = {item->Name, lexikon};
        }
    }
    // What every object repeats is encoded once.
    anfang_.assign(1, '{');
    if (!form.quelle.empty()) {
        JsonNamensFelder(anfang_, "_quelle", form.quelle);
        anfang_.append(std::string_view(", "));
    }
    if (form.mitEntitaet) {
        anfang_.append(std::string_view("\"entity\": "));
        TAusgabePuffer::JsonAnhaengen(anfang_, sicht.Entitaet().Nummer, zeichensatz);
        anfang_.append(std::string_view(", "));
    }
    anfang_.append(std::string_view("\"line\": "));
    for (std::size_t f = 0; f < felder.size(); ++f) {
        // The keys stand in one string, each with its comma and colon, and schluesselEnde_ marks
        // where they end. Items 1 and 22 give `"1": ` and `, "22": `, with the ends 5 and 13.
        if (f) schluessel_.append(std::string_view(", "));
        TAusgabePuffer::JsonAnhaengen(schluessel_, schluessel[f].text, schluessel[f].zeichensatz);
        schluessel_.append(std::string_view(": "));
        schluesselEnde_.push_back(static_cast<std::uint32_t>(schluessel_.size()));
    }
}

void TJsonLinesObjekte::Schreibe(TAusgabePuffer& p, const TWertzeile& zeile,
                                 std::uint64_t dateiZeile) {
    const TZeichensatz datei = regel_.zeichensatz;
    const auto felder = sicht_.Felder();
    // With neither preparation nor underscore asked for, the field's bytes go out directly as a
    // JSON string, without the detour through Zellwert.
    const bool roh = !regel_.aufbereitet && !regel_.unterstrich;
    p << anfang_ << static_cast<std::int64_t>(dateiZeile) << std::string_view(", \"status\": ");
    const std::string_view bytes = zeile.Bytes();
    // The second byte is the status; a line too short for one gets an empty string, so the member
    // is always there.
    p.Json(bytes.size() > 1 ? bytes.substr(1, 1) : std::string_view(), datei);
    p << std::string_view(", \"values\": {");
    const std::string_view schluessel = schluessel_;
    std::uint32_t von = 0;
    for (std::size_t f = 0; f < felder.size(); ++f) {
        p << schluessel.substr(von, schluesselEnde_[f] - von);
        von = schluesselEnde_[f];
        if (roh) {
            p.Json(FeldBytes(zeile, felder[f]), datei);
        } else {
            // value_ is a buffer shared by the cells, so each cell is written before the next one
            // is formed.
            const TZellwert w =
                Zellwert(zeile, felder[f], sicht_.Item(f), regel_, value_, sicht_.Schluessel(f));
            JsonZelle(p, w.art, regel_, w.text);
        }
    }
    p << std::string_view("}}\n");
}

bool SchreibeJsonLinesEntitaet(TAusgabePuffer& p, const TEntitaetsSicht& sicht,
                               const TJsonLinesForm& form, TArbeit* arbeit, std::size_t fertig,
                               std::size_t gesamt, std::size_t ab) {
    const TAdisModell& modell = sicht.Modell();
    const TEntitaet& ent = sicht.Entitaet();
    TZeilenLeser* const leser = sicht.Leser();
    // No reader means no lines to fetch, which is fine only if none are left from ab on.
    if (!leser) return sicht.Zeilen() <= ab;
    TJsonLinesObjekte objekte(sicht, form, sicht.Regel().zeichensatz);
    std::uint64_t dateiZeile = 0;
    const std::size_t n = sicht.Zeilen();
    for (std::size_t i = ab; i < n; ++i) {
        if (arbeit && (fertig + i) % kFortschrittAlle == 0 && !arbeit->Weiter(fertig + i, gesamt))
            return false;
        // Counted before the line is read: counting moves the reader's window.
        dateiZeile = modell.DateiZeileNach(*leser, ent, sicht.Wertzeile(i), dateiZeile);
        const TWertzeile zeile = sicht.Zeile(i);
        // A line that is empty but readable still gets its object; only an unreadable file ends
        // the export.
        if ((zeile.Empty() || dateiZeile == 0) && !leser->Lesbar()) return false;
        objekte.Schreibe(p, zeile, dateiZeile);
        p.Zeile();
    }
    return true;
}

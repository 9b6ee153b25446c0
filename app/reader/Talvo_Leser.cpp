/*
 * Walks an ADIS file line by line and drives the sink with what it finds. The first characters
 * decide a line's kind: a definition line yields the entity, its fields and the position after
 * them, and that position then sets how much of the following value lines is read and handed on.
 * Flags carried from line to line say whether a block is open and whether comment lines still
 * belong to a value line. The result collects what was odd about the file.
 */
#include "Talvo_Leser.h"

#include "TArbeit.h"
#include "TFileSource.h"
#include "TTextFile.h"
#include "Talvo_Zelle.h"
#include "TextRoutines.h"

std::string FeldTitel(const TAnzeigeObj& feld) {
    return feld.Nummer + ',' + IntToText(feld.Laenge) + ',' + IntToText(feld.Nachkomma);
}

std::string LfOhneCrText() {
    return "Die Zeilen enden mit LF allein (ADIS: CR LF); ohne --lf beendet LF keine Zeile";
}

std::string OhneKopfText(std::uint64_t zeilen) {
    return "Die Datei beginnt ohne \"DH\": " + std::to_string(zeilen) +
           (zeilen == 1 ? " Datenzeile wird" : " Datenzeilen werden") + " nicht gelesen";
}

namespace {

// A line shorter than the prefix compares unequal: substr cuts at the line's end and does not
// throw.
bool StartsWith(std::string_view line, std::string_view prefix) {
    return line.substr(0, prefix.size()) == prefix;
}

// Only a definition line is needed whole.
bool IstDefinition(std::string_view head) {
    return StartsWith(head, "DH") || StartsWith(head, "DN");
}

// Returns the position after the last field.
std::int64_t LiesDefinition(std::string_view line, TLeserZiel& ziel) {
    line = TrimText(line);
    ziel.Entitaet(CopyText(line, 3, 6));
    const auto length = static_cast<std::int64_t>(line.size());
    // Value lines have their first field at 9 as well. Two fields of lengths 8 and 5 get positions
    // 9 and 17, and next ends at 22.
    std::int64_t next = 9;
    TAnzeigeObj feld;
    // Each field takes 11 characters: 8 for the number, 2 for the length, 1 for the decimals. For
    // p = 9 these start at 9, 17 and 19.
    for (std::int64_t p = 9; p < length; p += 11) {
        feld.Nummer = CopyText(line, p + 2, 6);
        const std::string_view vorne = CopyText(line, p, 2);
        // feld is reused for every field, so Voll must be emptied first: "00800105" leaves it
        // empty, "12800105" is kept whole.
        feld.Voll.clear();
        if (!vorne.empty() && vorne != "00") feld.Voll = CopyText(line, p, 8);
        feld.Laenge = TextToIntDef(CopyText(line, p + 8, 2), 0);
        feld.Nachkomma = TextToIntDef(CopyText(line, p + 10, 1), 0);
        feld.Position = next;
        next += feld.Laenge;
        ziel.Feld(feld);
    }
    ziel.FelderEnde(next);
    return next;
}

}  // namespace

TLeseErgebnis LiesAdis(const std::string& pfad, TLeserZiel& ziel, TFileLayer& dateien,
                       const TLeseOptionen& optionen) {
    return LiesAdis(std::make_shared<TFileSource>(pfad, dateien), ziel, optionen);
}

TLeseErgebnis LiesAdis(const std::shared_ptr<TFileSource>& quelle, TLeserZiel& ziel,
                       const TLeseOptionen& optionen) {
    ziel.Datei(quelle);
    TTextFile datei(*quelle, optionen.lfEndetZeile);
    TArbeit* const arbeit = optionen.arbeit;
    const std::uint64_t groesse = quelle->Identity().size;
    bool keinUtf8 = false;
    datei.SetBlockHandler([&] {
        // The flag makes sure the sink is told once, however many blocks follow.
        if (!keinUtf8 && datei.KeinUtf8()) {
            keinUtf8 = true;
            ziel.KeinUtf8();
        }
        ziel.Block(datei.Zeichensatz());
        return !arbeit || arbeit->Weiter(datei.BytesRead(), groesse);
    });
    const bool text = ziel.BrauchtText();

    bool inBlock = false;
    bool hatEntitaet = false;
    bool nachDn = false;  // after a "DN" that opened no block
    bool definiert = false;
    TLeseErgebnis ergebnis;
    std::int64_t next = 0;
    // Until a definition tells how long value lines are, two characters suffice to know a line's
    // kind. A sink that needs no text keeps this limit to the end.
    datei.SetLimit(2, IstDefinition);
    std::string_view line;
    // "CF" lines after a value line: none yet, the first to come, or the rest.
    enum { kKeine, kErste, kWeitere } kommentar = kKeine;
    // Only the first characters decide a line's kind; a line of blanks starts
    // with none of the kinds below and so changes nothing, as it must.
    while (datei.ReadLine(line)) {
        if (optionen.stoppBeiLfOhneCr && !optionen.lfEndetZeile && datei.LoneLfSeen()) break;
        // Skipped before kommentar is reset, so an empty line does not part a value line from its
        // "CF" lines.
        if (line.empty()) continue;
        const char kind = line[0];
        if (kommentar != kKeine && StartsWith(line, "CF")) {
            if (kommentar == kErste) ziel.Kommentar(datei.LineOffset());
            kommentar = kWeitere;
            continue;
        }
        kommentar = kKeine;
        // A "Z" line closes the block: value lines after it are ignored until another definition
        // opens one.
        if (kind == 'Z') inBlock = nachDn = false;
        const bool dh = StartsWith(line, "DH");
        const bool dn = StartsWith(line, "DN");
        if (dn && !inBlock && !optionen.ohneKopf) {
            // Set where the very first definition is a "DN". One that comes after a closed block
            // leaves it unset, though its value lines are still counted.
            if (!definiert) ergebnis.beginntOhneDh = true;
            nachDn = definiert = true;
        }
        if (inBlock || dh || (dn && optionen.ohneKopf)) {
            inBlock = true;
            nachDn = false;
            if (dh || dn) {
                ziel.Definitionszeile(datei.LineOffset(), datei.LineNumber());
                next = LiesDefinition(line, ziel);
                hatEntitaet = definiert = true;
                // Renewed at each definition, as the next entity's value lines may be longer.
                if (text) datei.SetLimit(ZeilenBedarf(next), IstDefinition);
            }
        }
        if (kind == 'V') {
            if (inBlock && hatEntitaet) {
                // Enough of it to tell whether it is counted in characters:
                // cut to its next bytes, it could seem to be.
                ziel.Wertzeile(line.substr(0, text ? ZeilenBedarf(next) : 1), datei.LineOffset(),
                               datei.LineNumber());
                kommentar = kErste;
            } else if (nachDn) {
                ++ergebnis.zeilenOhneKopf;
            }
        }
    }
    // Called once more after the last line, so the sink gets the character set as it stands at the
    // end.
    ziel.Block(datei.Zeichensatz());
    ergebnis.abgebrochen = datei.Stopped();
    ergebnis.lfOhneCr = datei.LoneLfSeen() && !optionen.lfEndetZeile;
    ergebnis.crCrLf = datei.CrCrLfSeen();
    ergebnis.zeichensatz = datei.Zeichensatz();
    return ergebnis;
}

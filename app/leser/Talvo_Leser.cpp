#include "Talvo_Leser.h"

#include "TArbeit.h"
#include "TFileSource.h"
#include "TTextFile.h"
#include "Talvo_BlockStand.h"
#include "Talvo_Wertzeile.h"
#include "TextRoutines.h"
#include "Uebersetzt.h"

std::string FeldTitel(const TAnzeigeObj& feld) {
    return feld.Nummer + ',' + IntToText(feld.Laenge) + ',' + IntToText(feld.Nachkomma);
}

std::string LfOhneCrText() {
    return Uebersetzt(
        "TAdisLeser",
        "Die Zeilen enden mit LF allein (ADIS: CR LF); ohne --lf beendet LF keine Zeile");
}

std::string OhneKopfText(std::uint64_t zeilen) {
    return Einsetzen(zeilen == 1 ? Uebersetzt("TAdisLeser",
                                              "Die Datei beginnt ohne \"DH\": %1 "
                                              "Datenzeile wird nicht gelesen")
                                 : Uebersetzt("TAdisLeser",
                                              "Die Datei beginnt ohne \"DH\": %1 "
                                              "Datenzeilen werden nicht gelesen"),
                     {std::to_string(zeilen)});
}

namespace {

// The line starts with the two characters a and b: asked of every line, so
// two compares rather than a call.
inline bool Beginnt(std::string_view line, char a, char b) {
    return line.size() >= 2 && line[0] == a && line[1] == b;
}

// Only a definition line is needed whole.
bool IstDefinition(std::string_view head) {
    return Beginnt(head, 'D', 'H') || Beginnt(head, 'D', 'N');
}

// Returns the position after the last field.
std::int64_t LiesDefinition(std::string_view line, TLeserZiel& ziel) {
    line = TrimText(line);
    ziel.Entitaet(CopyText(line, 3, 6));
    TDefinitionsGruppen gruppen(line);
    TAnzeigeObj feld;
    while (gruppen.Naechste(feld)) ziel.Feld(feld);
    ziel.FelderEnde(gruppen.Next());
    return gruppen.Next();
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
        if (!keinUtf8 && datei.KeinUtf8()) {
            keinUtf8 = true;
            ziel.KeinUtf8();
        }
        ziel.Block(datei.Zeichensatz());
        return !arbeit || arbeit->Weiter(datei.BytesRead(), groesse);
    });
    const bool text = ziel.BrauchtText();

    TBlockStand block(optionen.ohneKopf);
    TLeseErgebnis ergebnis;
    std::int64_t next = 0;
    datei.SetLimit(2, IstDefinition);
    std::string_view line;
    // "CF" lines after a value line: none yet, the first to come, or the rest.
    enum { kKeine, kErste, kWeitere } kommentar = kKeine;
    // Only the first characters decide a line's kind; a line of blanks starts
    // with none of the kinds below and so changes nothing, as it must.
    while (datei.ReadLine(line)) {
        if (optionen.stoppBeiLfOhneCr && !optionen.lfEndetZeile && datei.LoneLfSeen()) break;
        if (line.empty()) continue;
        const char kind = line[0];
        if (kommentar != kKeine && Beginnt(line, 'C', 'F')) {
            if (kommentar == kErste) ziel.Kommentar(datei.LineOffset());
            kommentar = kWeitere;
            continue;
        }
        kommentar = kKeine;
        switch (block.Zeile(kind, line.size() > 1 ? line[1] : '\0')) {
            case TBlockStand::TRolle::Definition:
                ziel.Definitionszeile(datei.LineOffset(), datei.LineNumber());
                next = LiesDefinition(line, ziel);
                if (text) datei.SetLimit(ZeilenBedarf(next), IstDefinition);
                break;
            case TBlockStand::TRolle::Wertzeile:
                // Enough of it to tell whether it is counted in characters:
                // cut to its next bytes, it could seem to be.
                ziel.Wertzeile(line.substr(0, text ? ZeilenBedarf(next) : 1), datei.LineOffset(),
                               datei.LineNumber());
                kommentar = kErste;
                break;
            case TBlockStand::TRolle::Schluss:
            case TBlockStand::TRolle::Sonstige:
                break;
        }
    }
    ergebnis.beginntOhneDh = block.BeginntOhneDh();
    ergebnis.zeilenOhneKopf = block.ZeilenOhneKopf();
    ziel.Block(datei.Zeichensatz());
    ergebnis.abgebrochen = datei.Stopped();
    ergebnis.lfOhneCr = datei.LoneLfSeen() && !optionen.lfEndetZeile;
    ergebnis.crCrLf = datei.CrCrLfSeen();
    ergebnis.zeichensatz = datei.Zeichensatz();
    return ergebnis;
}

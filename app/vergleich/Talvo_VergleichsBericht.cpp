/*
 * Writes a finished comparison to a stream as text, JSON, CSV or ADIS. SchreibeVergleich picks the
 * writer, which walks the entities of the result and their row pairs in order; the result must
 * therefore have been made by Vergleiche beforehand. Changed rows carry their differing values in
 * the result, while the values of added and removed rows are read back from the two files by
 * offset as they are written. The writers share one step counter, which reports progress and ends
 * the writing by an exception. Text, JSON and CSV also share the cap on listed rows; ADIS has
 * none, so its output holds the rows of every difference.
 */
#include "Talvo_VergleichsBericht.h"

#include <algorithm>
#include <ostream>
#include <string_view>

#include "TArbeit.h"
#include "TFileSource.h"
#include "Talvo_AusgabePuffer.h"
#include "Talvo_Vergleich.h"
#include "Talvo_Wertzeile.h"
#include "Uebersetzt.h"

namespace {

using TArt = TZeilenPaar::TArt;

// The words go into JSON and CSV as they stand, untranslated, so the output reads the same in
// every language of the program. Geaendert leaves the switch and returns below it, which gives
// every path a result.
const char* ArtName(TArt art) {
    switch (art) {
        case TArt::Hinzu:
            return "hinzu";
        case TArt::Entfernt:
            return "entfernt";
        case TArt::Geaendert:
            break;
    }
    return "geaendert";
}

// The same words as ArtName, for the separate enum of definition changes; used by the JSON writer
// alone.
const char* DefArtName(TDefinitionsAenderung::TArt art) {
    switch (art) {
        case TDefinitionsAenderung::TArt::Hinzu:
            return "hinzu";
        case TDefinitionsAenderung::TArt::Entfernt:
            return "entfernt";
        case TDefinitionsAenderung::TArt::Geaendert:
            break;
    }
    return "geaendert";
}

// A value of 2^63 or more would come out negative; counts and line numbers of a file stay far
// below that.
std::int64_t Zahl(std::uint64_t n) { return static_cast<std::int64_t>(n); }

// Raised where the work's stop ends the writing.
struct EGestoppt {};

// Progress row by row through the work, where there is one; raises
// EGestoppt once it is asked to stop.
class TSchritte {
  public:
    // The total counts every pair of the result, also those the cap will hide, so the writers have
    // to call the step for hidden rows too or progress would stop short of the total.
    TSchritte(TArbeit* arbeit, const TVergleichsErgebnis& r) : arbeit_(arbeit) {
        // Without a work both counters stay 0, the call operator does nothing and the writing
        // cannot be stopped.
        if (!arbeit_) return;
        for (const TEntitaetsVergleich& e : r.Entitaeten) gesamt_ += e.Paare.size();
    }
    void operator()() {
        if (!arbeit_) return;
        // With 1000 rows the work is asked at rows 256, 512 and 768. A stop takes effect at the
        // next such row, and an output of fewer than 256 rows never asks.
        ++fertig_;
        // Every 256th row: the work's clock, not the rows, is what costs.
        if ((fertig_ & 255) == 0 && !arbeit_->Weiter(fertig_, gesamt_)) throw EGestoppt();
    }

  private:
    TArbeit* arbeit_;
    std::uint64_t fertig_ = 0, gesamt_ = 0;
};

// The changes listed so far against the cap.
struct TKappe {
    // max is the number of rows that may be listed in the whole output, not per entity: each
    // writer makes one TKappe before its loop over the entities. With max 0 no row is listed.
    std::size_t max, gelistet = 0;
    std::uint64_t alle = 0;
    // Answers whether this row may be listed and counts it if so. With max 2 and three rows the
    // answers are true, true, false, and gelistet stays at 2; the writers compare that with
    // Aenderungen (3) to tell that the list was cut.
    [[nodiscard]] bool Weiter() {
        ++alle;
        if (gelistet >= max) return false;
        ++gelistet;
        return true;
    }
};

// Counts rows only, as TKappe does: changes of a definition and keys that stand twice are left
// out, otherwise the comparison with gelistet would report a cut list where none was cut.
std::uint64_t Aenderungen(const TVergleichsErgebnis& e) {
    return e.Hinzu() + e.Entfernt() + e.Geaendert();
}

// A row's values with the key first where there is one, for added and
// removed rows in the text.
std::string SchluesselWerte(TVergleich& v, TSeite seite, const TEntitaetsVergleich& e,
                            std::uint64_t offset) {
    // Matched by content there is no key; returning here also spares reading the line back from
    // the file.
    if (e.Schluessel.empty()) return {};
    std::string aus;
    const std::vector<TFeldUnterschied> werte = v.Werte(seite, e, offset);
    // The outer loop runs over the key items, so the parts follow the order of the key and not
    // that of the definition. A key of items A and B with the values 12 and 7 gives: A '12' B '7'.
    for (const std::string& item : e.Schluessel) {
        for (const TFeldUnterschied& w : werte) {
            if (w.Item != item) continue;
            if (!aus.empty()) aus += ' ';
            // Werte fills only the member of the side asked for. The value is in the bytes of that
            // side's character set, so the caller must hand the whole string to Utf8 with the same
            // side's set.
            aus += item + " '" + (seite == TSeite::Alt ? w.Alt : w.Neu) + "'";
        }
    }
    return aus;
}

void Zaehler(TAusgabePuffer& p, std::uint64_t hinzu, std::uint64_t entfernt,
             std::uint64_t geaendert, std::uint64_t gleich) {
    // Added 3, removed 1, changed 2 and unchanged 40 give "+3 −1 ~2 =40"; the escape is the minus
    // sign U+2212 in UTF-8.
    p << "+" << Zahl(hinzu) << " \xe2\x88\x92" << Zahl(entfernt) << " ~" << Zahl(geaendert) << " ="
      << Zahl(gleich);
}

// Prints length and decimals only; the position of a field appears in JsonFeld. A side without the
// field prints nothing.
void Feld(TAusgabePuffer& p, const std::optional<TAnzeigeObj>& f) {
    if (!f) return;
    p << Uebersetzt("VergleichsBericht", "Länge") << " " << std::int64_t{f->Laenge} << ", "
      << std::int64_t{f->Nachkomma} << Uebersetzt("VergleichsBericht", " Nachkommastellen");
}

void Text(std::ostream& out, TVergleich& v, const TVergleichsAusgabe& a, TSchritte& schritt) {
    const TVergleichsErgebnis& r = v.Ergebnis();
    // The two files may differ in character set, so each value is converted with the set of the
    // side it comes from. Mixing up za and zn would garble letters beyond ASCII.
    const TZeichensatz za = r.ZeichensatzAlt, zn = r.ZeichensatzNeu;
    TAusgabePuffer p(out);
    p << Uebersetzt("VergleichsBericht", "Vergleich") << " " << a.NameAlt << " \xe2\x86\x92 "
      << a.NameNeu << ": ";
    Zaehler(p, r.Hinzu(), r.Entfernt(), r.Geaendert(), r.Gleich());
    p << (r.Gleichwertig() ? Uebersetzt("VergleichsBericht", " (gleich)") : std::string()) << "\n";
    // Stands outside the loop over the entities so that the cap holds for the whole report.
    TKappe kappe{a.Max};
    for (const TEntitaetsVergleich& e : r.Entitaeten) {
        p << "\n" << Uebersetzt("VergleichsBericht", "Entität") << " " << e.Nummer << ": ";
        Zaehler(p, e.Hinzu, e.Entfernt, e.Geaendert, e.Gleich);
        if (e.Lage == TEntitaetsLage::NurAlt)
            p << Uebersetzt("VergleichsBericht", ", nur in ") << a.NameAlt;
        if (e.Lage == TEntitaetsLage::NurNeu)
            p << Uebersetzt("VergleichsBericht", ", nur in ") << a.NameNeu;
        // The parenthesis opened in either branch must be closed in it: for Lexikon the closing
        // one is part of the translated text, for Benutzer it is added alone.
        if (e.Abgleich == TAbgleich::Inhalt) {
            p << Uebersetzt("VergleichsBericht", " (nach Inhalt)") << "\n";
        } else {
            p << Uebersetzt("VergleichsBericht", " (Schlüssel ");
            for (std::size_t i = 0; i < e.Schluessel.size(); ++i)
                p << (i ? "+" : "") << e.Schluessel[i];
            p << (e.Abgleich == TAbgleich::Lexikon
                      ? Uebersetzt("VergleichsBericht", " aus dem Datenlexikon)")
                      : std::string(")"))
              << "\n";
        }
        // Definition changes and double keys are printed in full whatever the cap says; only the
        // row pairs below count against it.
        for (const TDefinitionsAenderung& d : e.Definition) {
            p << Uebersetzt("VergleichsBericht", "  Definition: Item ") << d.Item;
            switch (d.Art) {
                case TDefinitionsAenderung::TArt::Hinzu:
                    p << Uebersetzt("VergleichsBericht", " neu (");
                    Feld(p, d.Neu);
                    p << ")\n";
                    break;
                case TDefinitionsAenderung::TArt::Entfernt:
                    p << Uebersetzt("VergleichsBericht", " entfernt (");
                    Feld(p, d.Alt);
                    p << ")\n";
                    break;
                case TDefinitionsAenderung::TArt::Geaendert:
                    p << Uebersetzt("VergleichsBericht", " geändert: ");
                    Feld(p, d.Alt);
                    p << " \xe2\x86\x92 ";
                    Feld(p, d.Neu);
                    p << "\n";
                    break;
            }
        }
        for (const TDoppelterSchluessel& d : e.Doppelt) {
            p << Uebersetzt("VergleichsBericht", "  Schlüssel doppelt in ")
              << (d.Seite == TSeite::Alt ? a.NameAlt : a.NameNeu) << ": '";
            p.Utf8(d.Schluessel, d.Seite == TSeite::Alt ? za : zn);
            p << "'" << Uebersetzt("VergleichsBericht", " in Zeilen");
            for (std::size_t i = 0; i < d.Zeilen.size(); ++i)
                p << (i ? ", " : " ") << Zahl(d.Zeilen[i]);
            p << "\n";
        }
        for (const TZeilenPaar& z : e.Paare) {
            schritt();
            // Skips rather than breaks once the cap is reached, so that schritt still counts the
            // remaining rows and a stop is still noticed.
            if (!kappe.Weiter()) continue;
            switch (z.Art) {
                case TArt::Geaendert:
                    // One line per differing field, yet the row was counted once against the cap:
                    // a row with three changed fields prints three lines and uses up one place.
                    for (const TFeldUnterschied& f : z.Felder) {
                        p << "  " << Uebersetzt("VergleichsBericht", "Zeile") << " "
                          << Zahl(z.ZeileAlt) << " \xe2\x86\x92 "
                          << Uebersetzt("VergleichsBericht", "Zeile") << " " << Zahl(z.ZeileNeu)
                          << ": " << f.Item << " '";
                        p.Utf8(f.Alt, za);
                        p << "' \xe2\x86\x92 '";
                        p.Utf8(f.Neu, zn);
                        p << "'\n";
                    }
                    break;
                case TArt::Hinzu: {
                    p << "  + " << Uebersetzt("VergleichsBericht", "Zeile") << " "
                      << Zahl(z.ZeileNeu);
                    // Reads the row back from the newer file for its key values. Matched by
                    // content the string is empty, and the line number stands alone without a
                    // colon.
                    const std::string s = SchluesselWerte(v, TSeite::Neu, e, z.OffsetNeu);
                    if (!s.empty()) p << ": ";
                    p.Utf8(s, zn);
                    p << "\n";
                    break;
                }
                case TArt::Entfernt: {
                    p << "  \xe2\x88\x92 " << Uebersetzt("VergleichsBericht", "Zeile") << " "
                      << Zahl(z.ZeileAlt);
                    // As for added rows, but with the side, the offset and the character set of
                    // the older file; all three have to change together.
                    const std::string s = SchluesselWerte(v, TSeite::Alt, e, z.OffsetAlt);
                    if (!s.empty()) p << ": ";
                    p.Utf8(s, za);
                    p << "\n";
                    break;
                }
            }
            p.Zeile();
        }
    }
    // Also holds with a cap of 0, where the counts and definitions above are printed but no row.
    if (kappe.gelistet < Aenderungen(r))
        p << "\n"
          << Einsetzen(Uebersetzt("VergleichsBericht", "%1 von %2 Änderungen aufgeführt (--max)"),
                       {std::to_string(kappe.gelistet), std::to_string(Aenderungen(r))})
          << "\n";
    if (r.Abgebrochen)
        p << "\n"
          << Uebersetzt("VergleichsBericht", "Abgebrochen: der Vergleich ist unvollständig.")
          << "\n";
}

void JsonZaehler(TAusgabePuffer& p, std::uint64_t hinzu, std::uint64_t entfernt,
                 std::uint64_t geaendert, std::uint64_t gleich) {
    p << "\"hinzu\":" << Zahl(hinzu) << ",\"entfernt\":" << Zahl(entfernt)
      << ",\"geaendert\":" << Zahl(geaendert) << ",\"gleich\":" << Zahl(gleich);
}

// null tells a reader that this side lacks the field altogether: alt for a gained field, neu for a
// lost one.
void JsonFeld(TAusgabePuffer& p, const std::optional<TAnzeigeObj>& f) {
    if (!f) {
        p << "null";
        return;
    }
    p << "{\"laenge\":" << std::int64_t{f->Laenge}
      << ",\"nachkomma\":" << std::int64_t{f->Nachkomma} << ",\"position\":" << f->Position << "}";
}

// Line numbers count from 1, so 0 can stand for a side without a row and becomes null.
void JsonZeile(TAusgabePuffer& p, std::uint64_t zeile) {
    if (zeile)
        p << Zahl(zeile);
    else
        p << "null";
}

void Json(std::ostream& out, TVergleich& v, const TVergleichsAusgabe& a, TSchritte& schritt) {
    const TVergleichsErgebnis& r = v.Ergebnis();
    const TZeichensatz za = r.ZeichensatzAlt, zn = r.ZeichensatzNeu;
    TAusgabePuffer p(out);
    p << "{\"alt\":";
    // The names are taken as UTF-8, as are entity numbers and items further down; only values and
    // key texts from the files use za and zn.
    p.Json(a.NameAlt, TZeichensatz::Utf8);
    p << ",\"neu\":";
    p.Json(a.NameNeu, TZeichensatz::Utf8);
    p << ",\"gleich\":" << (r.Gleichwertig() ? "true" : "false")
      << ",\"abgebrochen\":" << (r.Abgebrochen ? "true" : "false") << ",\"summe\":{";
    JsonZaehler(p, r.Hinzu(), r.Entfernt(), r.Geaendert(), r.Gleich());
    p << "},\"entitaeten\":[";
    TKappe kappe{a.Max};
    bool ersteE = true;
    for (const TEntitaetsVergleich& e : r.Entitaeten) {
        // The separator goes before an element instead of after it, so no comma is left over at
        // the end. The line break puts each entity on a line of its own.
        p << (ersteE ? "\n" : ",\n") << "{\"entitaet\":";
        ersteE = false;
        p.Json(e.Nummer, TZeichensatz::Utf8);
        p << ",\"lage\":\""
          << (e.Lage == TEntitaetsLage::Beide    ? "beide"
              : e.Lage == TEntitaetsLage::NurAlt ? "nur_alt"
                                                 : "nur_neu")
          << "\",\"abgleich\":\""
          << (e.Abgleich == TAbgleich::Lexikon    ? "lexikon"
              : e.Abgleich == TAbgleich::Benutzer ? "benutzer"
                                                  : "inhalt")
          << "\",\"schluessel\":[";
        for (std::size_t i = 0; i < e.Schluessel.size(); ++i) {
            if (i) p << ",";
            p.Json(e.Schluessel[i], TZeichensatz::Utf8);
        }
        p << "],";
        JsonZaehler(p, e.Hinzu, e.Entfernt, e.Geaendert, e.Gleich);
        p << ",\"definition\":[";
        for (std::size_t i = 0; i < e.Definition.size(); ++i) {
            const TDefinitionsAenderung& d = e.Definition[i];
            p << (i ? "," : "") << "{\"item\":";
            p.Json(d.Item, TZeichensatz::Utf8);
            p << ",\"art\":\"" << DefArtName(d.Art) << "\",\"alt\":";
            JsonFeld(p, d.Alt);
            p << ",\"neu\":";
            JsonFeld(p, d.Neu);
            p << "}";
        }
        p << "],\"doppelt\":[";
        for (std::size_t i = 0; i < e.Doppelt.size(); ++i) {
            const TDoppelterSchluessel& d = e.Doppelt[i];
            p << (i ? "," : "") << "{\"seite\":\"" << (d.Seite == TSeite::Alt ? "alt" : "neu")
              << "\",\"schluessel\":";
            p.Json(d.Schluessel, d.Seite == TSeite::Alt ? za : zn);
            p << ",\"zeilen\":[";
            for (std::size_t j = 0; j < d.Zeilen.size(); ++j)
                p << (j ? "," : "") << Zahl(d.Zeilen[j]);
            p << "]}";
        }
        p << "],\"aenderungen\":[";
        bool ersteA = true;
        for (const TZeilenPaar& z : e.Paare) {
            schritt();
            // The cap is asked before anything of the row is written and before ersteA changes; a
            // hidden row thus leaves neither a comma nor an empty object behind.
            if (!kappe.Weiter()) continue;
            p << (ersteA ? "\n" : ",\n") << "{\"art\":\"" << ArtName(z.Art) << "\",\"zeile_alt\":";
            ersteA = false;
            JsonZeile(p, z.ZeileAlt);
            p << ",\"zeile_neu\":";
            JsonZeile(p, z.ZeileNeu);
            p << ",\"felder\":[";
            // Has to outlive the loop below, since liste may refer to it. It stays empty for
            // changed rows, which need no reading from the file.
            std::vector<TFeldUnterschied> felder;
            if (z.Art == TArt::Hinzu) felder = v.Werte(TSeite::Neu, e, z.OffsetNeu);
            if (z.Art == TArt::Entfernt) felder = v.Werte(TSeite::Alt, e, z.OffsetAlt);
            // Both operands are lvalues, so the reference binds to one of the two vectors without
            // a copy.
            const std::vector<TFeldUnterschied>& liste =
                z.Art == TArt::Geaendert ? z.Felder : felder;
            bool ersteF = true;
            for (const TFeldUnterschied& f : liste) {
                // An added or removed row lists just the fields that hold something; if all are
                // empty, the list is empty. In a changed row each entry is a difference and is
                // kept, even where one side is empty.
                if (z.Art != TArt::Geaendert && f.Alt.empty() && f.Neu.empty()) continue;
                p << (ersteF ? "" : ",") << "{\"item\":";
                ersteF = false;
                p.Json(f.Item, TZeichensatz::Utf8);
                p << ",\"alt\":";
                // null means that the side has no such row, whereas an empty string is a field
                // that is empty in a row that exists.
                if (z.Art == TArt::Hinzu)
                    p << "null";
                else
                    p.Json(f.Alt, za);
                p << ",\"neu\":";
                if (z.Art == TArt::Entfernt)
                    p << "null";
                else
                    p.Json(f.Neu, zn);
                p << "}";
            }
            p << "]}";
            p.Zeile();
        }
        p << "]}";
    }
    // Lets a reader tell a list cut by the cap from a complete one; the sums above always cover
    // all rows.
    p << "],\"gekuerzt\":" << (kappe.gelistet < Aenderungen(r) ? "true" : "false") << "}\n";
}

// One record per field, with entity, kind and line numbers repeated in each. Only row pairs are
// written: changes of a definition, double keys and the sums do not appear in this format.
void Csv(std::ostream& out, TVergleich& v, const TVergleichsAusgabe& a, TSchritte& schritt) {
    const TVergleichsErgebnis& r = v.Ergebnis();
    const TZeichensatz za = r.ZeichensatzAlt, zn = r.ZeichensatzNeu;
    TAusgabePuffer p(out);
    p << "entitaet;art;zeile_alt;zeile_neu;item;alt;neu\r\n";
    TKappe kappe{a.Max};
    for (const TEntitaetsVergleich& e : r.Entitaeten) {
        for (const TZeilenPaar& z : e.Paare) {
            schritt();
            // The cap counts rows here as well, not records, so a max of 1 can still give several
            // records.
            if (!kappe.Weiter()) continue;
            std::vector<TFeldUnterschied> felder;
            if (z.Art == TArt::Hinzu) felder = v.Werte(TSeite::Neu, e, z.OffsetNeu);
            if (z.Art == TArt::Entfernt) felder = v.Werte(TSeite::Alt, e, z.OffsetAlt);
            const std::vector<TFeldUnterschied>& liste =
                z.Art == TArt::Geaendert ? z.Felder : felder;
            for (const TFeldUnterschied& f : liste) {
                if (z.Art != TArt::Geaendert && f.Alt.empty() && f.Neu.empty()) continue;
                p.Csv(e.Nummer, ';', TZeichensatz::Utf8);
                p << ";" << ArtName(z.Art) << ";";
                // A side without a row leaves its cell empty, where JSON writes null.
                if (z.ZeileAlt) p << Zahl(z.ZeileAlt);
                p << ";";
                if (z.ZeileNeu) p << Zahl(z.ZeileNeu);
                p << ";";
                p.Csv(f.Item, ';', TZeichensatz::Utf8);
                p << ";";
                // Each value is read in its own side's character set; the separator is passed
                // along so that Csv can tell which values need quoting.
                p.Csv(f.Alt, ';', za);
                p << ";";
                p.Csv(f.Neu, ';', zn);
                p << "\r\n";
            }
            p.Zeile();
        }
    }
}

// ADIS: a definition line of the fields, as a block's first ("DH").
std::string DefinitionsZeile(const std::string& nummer, const std::vector<TAnzeigeObj>& felder) {
    std::string z = "DH" + nummer;
    for (const TAnzeigeObj& f : felder) {
        // The full item is preferred, the short number steps in where there is none. Shorter ones
        // are filled with zeros to eight characters; longer ones are not cut.
        std::string item = f.Voll.empty() ? f.Nummer : f.Voll;
        if (item.size() < 8) item.insert(0, 8 - item.size(), '0');
        z += item;
        // Length takes exactly two digits and decimals one, and the clamps keep them there; a
        // wider number would shift the fields after it. Item 900070 with length 12 and one decimal
        // gives "00900070121", length 7 gives "07".
        const std::int32_t laenge = std::clamp(f.Laenge, 0, 99);
        z += static_cast<char>('0' + laenge / 10);
        z += static_cast<char>('0' + laenge % 10);
        z += static_cast<char>('0' + std::clamp(f.Nachkomma, 0, 9));
    }
    return z;
}

// Compares in order, and lists of different size are unequal. Where it holds, a row of the older
// file fits the newer definition byte for byte and Adis can write it without laying it out anew.
bool GleicheFelder(const std::vector<TAnzeigeObj>& a, const std::vector<TAnzeigeObj>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const TAnzeigeObj& x, const TAnzeigeObj& y) {
                          return x.Nummer == y.Nummer && x.Voll == y.Voll && x.Laenge == y.Laenge &&
                                 x.Nachkomma == y.Nachkomma;
                      });
}

std::int64_t NextVon(const std::vector<TAnzeigeObj>& felder) {
    // A value line begins with "V", the status and the entity number of six digits, eight
    // characters in all, so the first field starts at position 9. Two fields of length 8 and 3
    // give 20, the position just after the last field.
    std::int64_t next = 9;
    for (const TAnzeigeObj& f : felder) next += f.Laenge;
    return next;
}

// A value line with the status given, cut to its definition's fields.
std::string Wertzeile(TVergleich& v, TSeite seite, std::uint64_t offset,
                      const std::vector<TAnzeigeObj>& felder, TZeichensatz zs, char status) {
    std::string z = v.Zeile(seite, offset);
    const std::int64_t next = NextVon(felder);
    // Positions count characters of the character set while the string is cut in bytes, hence the
    // conversion through ByteVon.
    const TWertzeile w(z, next, zs);
    // The smaller of the two sizes keeps a line that ends early as short as it is; without it
    // resize would fill the line with null bytes. ByteVon is asked before the cut, as w was built
    // on the whole line.
    z.resize(std::min(z.size(), w.ByteVon(next)));
    // The status is the second character, after "V"; the check keeps the write within the line.
    if (z.size() > 1) z[1] = status;
    return z;
}

// A row of the older file laid out by the newer definition: each field's
// value by item, numbers of digits only to the right, other values to the
// left, padded with blanks.
std::string UmgelegteZeile(TVergleich& v, const TEntitaetsVergleich& e, std::uint64_t offset,
                           TZeichensatz zs, char status) {
    const std::string roh = v.Zeile(TSeite::Alt, offset);
    // The old line is taken apart by the old definition; only the result follows the new one.
    const TWertzeile w(roh, NextVon(e.FelderAlt), zs);
    std::string z = "V";
    z += status;
    z += e.Nummer;
    for (const TAnzeigeObj& f : e.FelderNeu) {
        // Stays empty for a field that only the newer definition has, which then comes out as
        // blanks. Fields that only the older one has are not visited and drop out of the row.
        std::string_view wert;
        for (const TAnzeigeObj& a : e.FelderAlt)
            if (FeldKennung(a) == FeldKennung(f)) wert = FeldBytes(w, a);
        // A negative length must become 0 before the cast, or it would turn into a huge size.
        const auto laenge = static_cast<std::size_t>(std::max(f.Laenge, 0));
        std::string feld(wert.substr(0, laenge));
        const std::size_t start = feld.find_first_not_of(' ');
        const std::size_t ende = feld.find_last_not_of(' ');
        const std::string kern =
            start == std::string::npos ? "" : feld.substr(start, ende - start + 1);
        // A sign or a decimal point already makes the value no number here, so "-5" goes to the
        // left.
        const bool ziffern = !kern.empty() && std::all_of(kern.begin(), kern.end(), [](char c) {
            return c >= '0' && c <= '9';
        });
        // Blanks only: the value stays the one the comparison saw.
        if (kern.size() > laenge) {
            feld = kern.substr(0, laenge);
        } else if (ziffern) {
            // "487" in a field of six becomes three blanks and "487"; "AB" in the branch below
            // becomes "AB" and four blanks. Either way the field gets its full width, which keeps
            // the fields after it in place.
            feld = std::string(laenge - kern.size(), ' ') + kern;
        } else {
            feld = kern;
            feld.resize(laenge, ' ');
        }
        z += feld;
    }
    return z;
}

// The header block (entity 990001) where the newer file starts with one.
std::string Kopf(const TFileSource& datei) {
    // Only the first 2^20 bytes are looked at. A header block that does not end within them counts
    // as none, as does a failed or empty read.
    std::string anfang(1 << 20, '\0');
    const ssize_t n = datei.ReadAt(anfang.data(), anfang.size(), 0);
    anfang.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    if (anfang.rfind("DH990001", 0) != 0) return {};
    std::string kopf;
    std::size_t pos = 0;
    while (pos < anfang.size()) {
        std::size_t ende = anfang.find_first_of("\r\n", pos);
        // A line without its end may have been cut off by the buffer, so no part of the block is
        // used.
        if (ende == std::string::npos) return {};
        const std::string_view zeile(anfang.data() + pos, ende - pos);
        // Line ends are unified to CR LF like the rest of the output, and the loop below passes
        // over runs of them, so blank lines vanish.
        kopf.append(zeile).append("\r\n");
        while (ende < anfang.size() && (anfang[ende] == '\r' || anfang[ende] == '\n')) ++ende;
        pos = ende;
        // The first line that begins with "Z" closes the block and is part of what is returned.
        if (!zeile.empty() && zeile[0] == 'Z') return kopf;
    }
    return {};
}

void Adis(std::ostream& out, TVergleich& v, TSchritte& schritt) {
    const TVergleichsErgebnis& r = v.Ergebnis();
    const std::string kopf = Kopf(v.Datei(TSeite::Neu));
    TAusgabePuffer p(out);
    p << kopf;
    for (const TEntitaetsVergleich& e : r.Entitaeten) {
        // The header was copied whole above and must not come a second time as a block of
        // differences. Without a copied header this entity is treated like any other.
        if (!kopf.empty() && e.Nummer == "990001") continue;
        // Unchanged entities are left out. A changed definition without changed rows still gives a
        // block, made of the definition line and "ZN" alone.
        if (e.Paare.empty() && e.Definition.empty()) continue;
        const bool nurAlt = e.Lage == TEntitaetsLage::NurAlt;
        const std::vector<TAnzeigeObj>& felder = nurAlt ? e.FelderAlt : e.FelderNeu;
        // An entity that only the older file has is written by its own definition, so its rows fit
        // as they are and the empty FelderNeu is not compared.
        const bool gleicheFelder = nurAlt || GleicheFelder(e.FelderAlt, e.FelderNeu);
        p << DefinitionsZeile(e.Nummer, felder) << "\r\n";
        // Writes an older row with status 'D' under the definition line just written: as it stands
        // where the fields agree, otherwise laid out by the newer definition.
        auto entfernt = [&](std::uint64_t offset) {
            p << (gleicheFelder ? Wertzeile(v, TSeite::Alt, offset, felder, r.ZeichensatzAlt, 'D')
                                : UmgelegteZeile(v, e, offset, r.ZeichensatzAlt, 'D'))
              << "\r\n";
        };
        for (const TZeilenPaar& z : e.Paare) {
            schritt();
            // By content nothing names the row a changed one replaces: it goes, the new one comes.
            if (z.Art == TArt::Entfernt ||
                (z.Art == TArt::Geaendert && e.Abgleich == TAbgleich::Inhalt))
                entfernt(z.OffsetAlt);
            // Matched by key, a changed row gives just its new line with 'N', the key telling
            // which row it replaces. By content it gives two lines, the old one with 'D' and then
            // this one.
            if (z.Art != TArt::Entfernt)
                p << Wertzeile(v, TSeite::Neu, z.OffsetNeu, felder, r.ZeichensatzNeu, 'N')
                  << "\r\n";
            p.Zeile();
        }
        p << "ZN\r\n";
    }
    p << "EN\r\n";
}

}  // namespace

// False means the work was stopped; the output is then incomplete and may end in the middle of a
// block or a JSON object. Other exceptions, such as those from reading a file back, pass through
// to the caller.
bool SchreibeVergleich(std::ostream& out, TVergleich& vergleich,
                       const TVergleichsAusgabe& ausgabe) {
    // Made once per output, before the writer starts, so that progress runs from 0 to the number
    // of pairs in all entities.
    TSchritte schritt(ausgabe.Arbeit, vergleich.Ergebnis());
    try {
        switch (ausgabe.Format) {
            case TVergleichsFormat::Text:
                Text(out, vergleich, ausgabe, schritt);
                break;
            case TVergleichsFormat::Json:
                Json(out, vergleich, ausgabe, schritt);
                break;
            case TVergleichsFormat::Csv:
                Csv(out, vergleich, ausgabe, schritt);
                break;
            case TVergleichsFormat::Adis:
                Adis(out, vergleich, schritt);
                break;
        }
    } catch (const EGestoppt&) {
        return false;
    }
    return true;
}

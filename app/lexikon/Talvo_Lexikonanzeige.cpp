/*
 * Builds the texts of tree nodes, title row and tooltips from dictionary entries. The functions
 * that take a lexikon pointer look their entity or item up by number and treat a null lexikon like
 * a missing entry: they fall back to the bare number or to an empty text. Dictionary bytes are
 * decoded through Text, numbers of the data file through Datei. SpaltenTitelText alone returns
 * bytes instead of a QString, so it recodes the name into the data file's set.
 */
#include "Talvo_Lexikonanzeige.h"

#include <QStringList>

#include "Talvo_Aufbereitung.h"
#include "Talvo_Leser.h"
#include "Talvo_Lexikon.h"
#include "Uebersetzt.h"

namespace {

// Numbers and captions from the data file are digits and commas: the same
// in either set.
QString Datei(std::string_view bytes) { return Dekodiere(bytes, TZeichensatz::Cp1252); }
QString Text(std::string_view bytes, const TLexikon& lexikon) {
    return Dekodiere(bytes, lexikon.Zeichensatz());
}
// A text of the value rules (Talvo_Aufbereitung), in the language chosen.
QString WertText(std::string_view text) { return Tr("Aufbereitung", std::string(text).c_str()); }

QString Mitgliedschaft(const TLexZuordnung& z, const TLexikon& lexikon) {
    switch (z.Art) {
        case TMitgliedschaft::Pflicht:
            return Tr("TLexikonanzeige", "Pflichtfeld");
        case TMitgliedschaft::Schluessel:
            return Tr("TLexikonanzeige", "Schlüsselfeld (Pflicht)");
        case TMitgliedschaft::Optional:
            return Tr("TLexikonanzeige", "Optional (%1)").arg(Text(z.Text, lexikon));
        case TMitgliedschaft::Bedingt:
            return Tr("TLexikonanzeige", "Bedingt (%1)").arg(Text(z.Text, lexikon));
        // A kind not known is shown with the dictionary's own word. Without a word the text is
        // empty, and SpaltenHinweis then adds no line for it.
        case TMitgliedschaft::Unbekannt:
            break;
    }
    return z.Text.empty() ? QString()
                          : Tr("TLexikonanzeige", "Zuordnung: ") + Text(z.Text, lexikon);
}

}  // namespace

QString EntitaetsKnotenText(const std::string& nummer, const TLexikon* lexikon) {
    const TLexEntitaet* e = lexikon ? lexikon->Entitaet(nummer) : nullptr;
    // An entry without a name counts as none, otherwise the number would end in two stray blanks.
    if (!e || e->Name.empty()) return Datei(nummer);
    return Datei(nummer) + QStringLiteral("  ") + Text(e->Name, *lexikon);
}

QString FeldKnotenText(const TAnzeigeObj& feld, const TLexikon* lexikon) {
    const TLexItem* item = lexikon ? lexikon->Item(feld.Nummer) : nullptr;
    if (!item || item->Name.empty()) return Datei(FeldTitel(feld));
    return Datei(FeldTitel(feld)) + QStringLiteral("  ") + Text(item->Name, *lexikon);
}

QString EntitaetsBeschreibung(const std::string& nummer, const TLexikon* lexikon) {
    const TLexEntitaet* e = lexikon ? lexikon->Entitaet(nummer) : nullptr;
    return e ? Text(e->Beschreibung, *lexikon) : QString();
}

QString FeldBeschreibung(const TAnzeigeObj& feld, const TLexikon* lexikon) {
    const TLexItem* item = lexikon ? lexikon->Item(feld.Nummer) : nullptr;
    return item ? Text(item->Beschreibung, *lexikon) : QString();
}

std::string SpaltenTitelText(const TAnzeigeObj& feld, const TLexikon* lexikon, TZeichensatz datei) {
    const TLexItem* item = lexikon ? lexikon->Item(feld.Nummer) : nullptr;
    if (!item) return feld.Nummer;
    std::string titel = feld.Nummer + ';';
    // Marks where the name begins. The replacement below must start behind the ";" set here, or
    // the title would lose its second line: the name "Nr; Kalb" gives "800105;Nr, Kalb".
    const std::size_t anfang = titel.size();
    Umkodieren(titel, item->Name, lexikon->Zeichensatz(), datei);
    // A ";" in a name would start a third title line.
    for (std::size_t i = anfang; i < titel.size(); ++i)
        if (titel[i] == ';') titel[i] = ',';
    return titel;
}

QString SpaltenHinweis(const std::string& entitaet, const TAnzeigeObj& feld,
                       const TLexikon* lexikon) {
    const TLexItem* item = lexikon ? lexikon->Item(feld.Nummer) : nullptr;
    if (!item) return {};
    QStringList zeilen;
    if (!item->Beschreibung.empty()) {
        zeilen << Datei(feld.Nummer) + (item->Name.empty()
                                            ? QString()
                                            : QStringLiteral("  ") + Text(item->Name, *lexikon));
        zeilen << Text(item->Beschreibung, *lexikon);
    }
    // Lengths and decimals hang on the type: an item without one shows neither, even where they
    // differ from the file's.
    if (!item->Typ.empty()) {
        const bool zahl = item->Typ == "N" || item->Typ == "n";
        const QString typ =
            zahl ? Tr("TLexikonanzeige", "numerisch") : Tr("TLexikonanzeige", "Text");
        zeilen << Tr("TLexikonanzeige", "Typ: %1 (%2)").arg(Text(item->Typ, *lexikon), typ);
        // arg fills the lowest place still open, so the order of the four calls matters: first the
        // dictionary's length and decimals, then the file's. A dictionary with 5 and 2 against a
        // file with 6 and 2 gets the mark of a difference below.
        QString laenge = Tr("TLexikonanzeige",
                            "Länge: %1, Nachkommastellen: %2 laut Datenlexikon; "
                            "%3, %4 laut Datei")
                             .arg(item->Laenge)
                             .arg(item->Nachkomma)
                             .arg(feld.Laenge)
                             .arg(feld.Nachkomma);
        if (item->Laenge != feld.Laenge || item->Nachkomma != feld.Nachkomma)
            laenge += Tr("TLexikonanzeige", " – abweichend!");
        zeilen << laenge;
    }
    if (!item->Format.empty())
        zeilen << Tr("TLexikonanzeige", "Einheit/Format: ") + Text(item->Format, *lexikon);
    if (!item->Minimum.empty())
        zeilen << Tr("TLexikonanzeige", "Minimum: ") + Text(item->Minimum, *lexikon);
    if (!item->Maximum.empty())
        zeilen << Tr("TLexikonanzeige", "Maximum: ") + Text(item->Maximum, *lexikon);
    // lexikon is not null here, since item was found through it.
    if (const TLexZuordnung* z = lexikon->Zuordnung(entitaet, feld.Nummer)) {
        const QString mitgliedschaft = Mitgliedschaft(*z, *lexikon);
        if (!mitgliedschaft.isEmpty()) zeilen << mitgliedschaft;
    }
    return zeilen.join(u'\n');
}

// An error goes before a note. The raw value is decoded in the data file's set, not in the
// dictionary's.
QString WertHinweis(const TAufbereitet& aufbereitet, std::string_view roh, TZeichensatz datei) {
    if (!aufbereitet.Gueltig())
        return WertText(aufbereitet.Fehler) + QStringLiteral(": ") + Dekodiere(roh, datei);
    return aufbereitet.Hinweis.empty() ? QString() : WertText(aufbereitet.Hinweis);
}

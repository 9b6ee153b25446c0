/*
 * Composes the viewer's texts from a field or entity number and what the dictionary has on it.
 * Each function accepts a null dictionary and treats it like a missing entry, falling back to the
 * plain number or caption or to an empty text. Dictionary texts are Windows-1252 bytes and are
 * decoded on the way into a QString; the column title stays in bytes.
 */
#include "Talvo_Lexikonanzeige.h"

#include <QStringList>

#include "Cp1252.h"
#include "Talvo_Leser.h"
#include "Talvo_Lexikon.h"

namespace {

QString Text(std::string_view bytes) { return DecodeCp1252(bytes); }

}  // namespace

QString EntitaetsKnotenText(const std::string& nummer, const TLexikon* lexikon) {
    const TLexEntitaet* e = lexikon ? lexikon->Entitaet(nummer) : nullptr;
    if (!e || e->Name.empty()) return Text(nummer);
    return Text(nummer) + QStringLiteral("  ") + Text(e->Name);
}

QString FeldKnotenText(const TAnzeigeObj& feld, const TLexikon* lexikon) {
    const TLexItem* item = lexikon ? lexikon->Item(feld.Nummer) : nullptr;
    // An item known from its definition row alone has an entry but no name; it too shows the bare
    // caption.
    if (!item || item->Name.empty()) return Text(FeldTitel(feld));
    return Text(FeldTitel(feld)) + QStringLiteral("  ") + Text(item->Name);
}

QString EntitaetsBeschreibung(const std::string& nummer, const TLexikon* lexikon) {
    const TLexEntitaet* e = lexikon ? lexikon->Entitaet(nummer) : nullptr;
    return e ? Text(e->Beschreibung) : QString();
}

QString FeldBeschreibung(const TAnzeigeObj& feld, const TLexikon* lexikon) {
    const TLexItem* item = lexikon ? lexikon->Item(feld.Nummer) : nullptr;
    return item ? Text(item->Beschreibung) : QString();
}

std::string SpaltenTitelText(const TAnzeigeObj& feld, const TLexikon* lexikon) {
    const TLexItem* item = lexikon ? lexikon->Item(feld.Nummer) : nullptr;
    if (!item) return feld.Nummer;
    // A ";" in a name would start a third title line.
    std::string name(item->Name);
    // "Milch; Fett" becomes "Milch, Fett", which leaves the one separator added below.
    for (char& c : name)
        if (c == ';') c = ',';
    return feld.Nummer + ';' + name;
}

QString SpaltenHinweis(const std::string& entitaet, const TAnzeigeObj& feld,
                       const TLexikon* lexikon) {
    const TLexItem* item = lexikon ? lexikon->Item(feld.Nummer) : nullptr;
    // Past this point lexikon is not null; the membership lookup further down relies on that.
    if (!item) return {};
    QStringList zeilen;
    zeilen << Text(feld.Nummer) +
                  (item->Name.empty() ? QString() : QStringLiteral("  ") + Text(item->Name));
    if (!item->Beschreibung.empty()) zeilen << Text(item->Beschreibung);
    // Without a type there is no definition to compare with: its length would be 0 and nearly
    // every field would be reported as different.
    if (!item->Typ.empty()) {
        const QString typ = item->Typ == "N" ? QStringLiteral("numerisch") : QStringLiteral("Text");
        // Both texts go into one arg call, so a "%2" inside the dictionary's type is not taken for
        // a placeholder.
        zeilen << QStringLiteral("Typ: %1 (%2)").arg(Text(item->Typ), typ);
        QString laenge = QStringLiteral(
                             "Länge: %1, Nachkommastellen: %2 laut Datenlexikon; "
                             "%3, %4 laut Datei")
                             .arg(item->Laenge)
                             .arg(item->Nachkomma)
                             .arg(feld.Laenge)
                             .arg(feld.Nachkomma);
        // One difference is enough: 5,2 in the dictionary against 5,1 in the file is marked.
        if (item->Laenge != feld.Laenge || item->Nachkomma != feld.Nachkomma)
            laenge += QStringLiteral(" – abweichend!");
        zeilen << laenge;
    }
    if (!item->Format.empty()) zeilen << QStringLiteral("Einheit/Format: ") + Text(item->Format);
    if (!item->Minimum.empty()) zeilen << QStringLiteral("Minimum: ") + Text(item->Minimum);
    if (!item->Maximum.empty()) zeilen << QStringLiteral("Maximum: ") + Text(item->Maximum);
    // Asked for entity and item together, since an item can be mandatory in one entity and
    // optional in another.
    if (const TLexZuordnung* z = lexikon->Zuordnung(entitaet, feld.Nummer); z && z->Pflicht)
        zeilen << QStringLiteral("Pflichtfeld");
    return zeilen.join(u'\n');
}

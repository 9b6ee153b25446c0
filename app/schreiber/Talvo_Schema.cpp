/*
 * Gathers the entities and fields of a dataset into one merged description and moves it to and
 * from JSON. Definitions from a model, from another schema or from JSON text all end in the same
 * merge, which finds an entity by its number and a field by its item. Entity and field texts from
 * a model become UTF-8 before they are merged, while source names and paths stay plain bytes.
 * Reading adds to what the schema already holds, and entries it cannot take apart are kept as
 * compact JSON to be written again. Key names and kind words are shared by reader and writer, so a
 * change to one needs the other.
 */
#include "Talvo_Schema.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <optional>

#include "Talvo_AusgabePuffer.h"
#include "Talvo_Bericht.h"
#include "Talvo_Leser.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Modell.h"
#include "Talvo_Schreiber.h"
#include "Talvo_Sicht.h"

namespace {

std::string Utf8(std::string_view bytes, TZeichensatz zeichensatz) {
    std::string text;
    AlsUtf8Anhaengen(text, bytes, zeichensatz);
    return text;
}

// The first text that is not empty stays, so the order in which sources are merged decides which
// wording wins.
void NimmText(std::string& text, const std::string& anderer) {
    if (text.empty()) text = anderer;
}

// A larger rank can hold the values of a smaller one; the merge relies on this order to widen a
// kind and never narrow it.
int Rang(TSpaltenArt art) {
    switch (art) {
        case TSpaltenArt::Ganzzahl:
            return 0;
        case TSpaltenArt::Kommazahl:
            return 1;
        case TSpaltenArt::Text:
            break;
    }
    return 2;
}

// A text or null.
void Text(TAusgabePuffer& p, const std::string& text) {
    // Null stands for an unknown text; IstText accepts it on reading and it becomes the empty
    // string again.
    if (text.empty()) {
        p << std::string_view("null");
    } else {
        p.Json(text, TZeichensatz::Utf8);
    }
}

// A missing key or a value that is no string gives an empty text, so callers that must tell these
// apart test isString themselves.
std::string Text(const QJsonObject& o, const char* key) {
    return o.value(QString::fromLatin1(key)).toString().toStdString();
}

// A name's bytes: from "key_base64" where it is there (a name that is no
// UTF-8), else the text of "key"; nullopt where neither can be read.
std::optional<std::string> NamensBytes(const QJsonObject& o, const char* key) {
    const QJsonValue roh = o.value(QString::fromLatin1(key) + QStringLiteral("_base64"));
    if (roh.isString()) {
        const auto bytes = QByteArray::fromBase64Encoding(roh.toString().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
        // Damaged base64 gives no name at all instead of a shortened one, and the caller then
        // keeps the entry as it stands.
        if (!bytes) return std::nullopt;
        return bytes.decoded.toStdString();
    }
    // A base64 key that is there but holds no string is an error too; the plain text beside it is
    // not used in its place.
    if (!roh.isUndefined() || !o.value(QString::fromLatin1(key)).isString()) return std::nullopt;
    return Text(o, key);
}

}  // namespace

// LiesEntitaet compares against these same words, so a renamed one would be read back as text.
const char* ArtName(TSpaltenArt art) {
    switch (art) {
        case TSpaltenArt::Ganzzahl:
            return "integer";
        case TSpaltenArt::Kommazahl:
            return "real";
        case TSpaltenArt::Text:
            break;
    }
    return "text";
}

// Null where no field has this item. The pointer leads into felder and holds only until that
// vector grows or is moved.
const TSchemaFeld* TSchemaEntitaet::Feld(std::string_view item) const {
    for (const TSchemaFeld& f : felder)
        if (f.item == item) return &f;
    return nullptr;
}

void TSchema::Nimm(const TEntitaetsSicht& vorlage) {
    const TAdisModell& modell = vorlage.Modell();
    // A copy, because Zeige moves the view from entity to entity and the caller's must stay where
    // it is.
    TEntitaetsSicht sicht = vorlage;
    const TZeichensatz datei = sicht.Regel().zeichensatz;
    // The dictionary has a character set of its own: its texts are converted with this one, the
    // file's numbers with datei.
    const TZeichensatz lexikon = LexikonZeichensatz(sicht.Lexikon());
    for (std::size_t e = 0; e < modell.Anzahl(); ++e) {
        sicht.Zeige(e);
        TSchemaEntitaet ent;
        ent.nummer = Utf8(sicht.Entitaet().Nummer, datei);
        if (sicht.Lexikon()) {
            // The lookup takes the number's bytes as the file has them, not the converted
            // ent.nummer.
            if (const TLexEntitaet* eintrag = sicht.Lexikon()->Entitaet(sicht.Entitaet().Nummer)) {
                ent.name = Utf8(eintrag->Name, lexikon);
                ent.beschreibung = Utf8(eintrag->Beschreibung, lexikon);
            }
        }
        const auto felder = sicht.Felder();
        for (std::size_t f = 0; f < felder.size(); ++f) {
            TSchemaFeld feld;
            feld.item = Utf8(FeldKennung(felder[f]), datei);
            feld.laenge = felder[f].Laenge;
            feld.nachkomma = felder[f].Nachkomma;
            // May be null; the kind is still worked out then, and the dictionary's texts stay
            // empty.
            const TLexItem* item = sicht.Item(f);
            feld.art = SpaltenArt(felder[f], item, sicht.Schluessel(f));
            if (item) {
                feld.name = Utf8(item->Name, lexikon);
                feld.beschreibung = Utf8(item->Beschreibung, lexikon);
                feld.typ = Utf8(item->Typ, lexikon);
                feld.einheit = Utf8(item->Format, lexikon);
            }
            ent.felder.push_back(std::move(feld));
        }
        Nimm(ent);
    }
}

void TSchema::Nimm(const TSchemaEntitaet& entitaet) {
    // Field by field even for an entity new here: one definition may name an
    // item twice, and the schema has each item once.
    TSchemaEntitaet& ent = entitaeten_[entitaet.nummer];
    // The entry may just have been created empty by the map, so the number is set here.
    ent.nummer = entitaet.nummer;
    NimmText(ent.name, entitaet.name);
    NimmText(ent.beschreibung, entitaet.beschreibung);
    for (const TSchemaFeld& feld : entitaet.felder) {
        auto alt = std::find_if(ent.felder.begin(), ent.felder.end(),
                                [&feld](const TSchemaFeld& f) { return f.item == feld.item; });
        if (alt == ent.felder.end()) {
            ent.felder.push_back(feld);
            continue;
        }
        // Length and decimals are widened separately: 8 with 1 and 6 with 2 become 8 with 2, a
        // pair that neither source had.
        alt->laenge = std::max(alt->laenge, feld.laenge);
        alt->nachkomma = std::max(alt->nachkomma, feld.nachkomma);
        // Whole numbers (0) met by decimals (1) become decimals; a later whole number changes
        // nothing, as 0 is not above 1.
        if (Rang(feld.art) > Rang(alt->art)) alt->art = feld.art;
        NimmText(alt->name, feld.name);
        NimmText(alt->beschreibung, feld.beschreibung);
        NimmText(alt->typ, feld.typ);
        NimmText(alt->einheit, feld.einheit);
    }
}

void TSchema::Nimm(const TSchema& andere) {
    for (const auto& [nummer, ent] : andere.entitaeten_) Nimm(ent);
    for (const auto& [name, pfad] : andere.quellen_) NimmQuelle(name, pfad);
}

void TSchema::NimmQuelle(const std::string& name, const std::string& pfad) {
    // Here the last one wins, unlike the texts: a source written again under its name replaces its
    // path.
    quellen_[name] = pfad;
}

namespace {

std::string Kompakt(const QJsonValue& wert) {
    if (wert.isObject())
        return QJsonDocument(wert.toObject()).toJson(QJsonDocument::Compact).toStdString();
    if (wert.isArray())
        return QJsonDocument(wert.toArray()).toJson(QJsonDocument::Compact).toStdString();
    // A scalar: the text of an array of it without its brackets.
    const std::string text =
        QJsonDocument(QJsonArray{wert}).toJson(QJsonDocument::Compact).toStdString();
    // For true the array reads [true], six characters; the four from position 1 are the value.
    return text.substr(1, text.size() - 2);
}

// A missing or null text is fine, but a number or an object is not: Text would turn it into an
// empty string and its content would be lost.
bool IstText(const QJsonObject& o, const char* key) {
    const QJsonValue w = o.value(QString::fromLatin1(key));
    return w.isUndefined() || w.isNull() || w.isString();
}

// An entry of "entities" as SchreibeJson writes it.
bool LiesEntitaet(const QJsonValue& e, TSchemaEntitaet& ent) {
    if (!e.isObject()) return false;
    const QJsonObject o = e.toObject();
    ent.nummer = Text(o, "entity");
    const QJsonValue felder = o.value(QStringLiteral("fields"));
    // An empty number is one too: a definition line may end before it.
    if (!o.value(QStringLiteral("entity")).isString() || !IstText(o, "name") ||
        !IstText(o, "description") || !(felder.isArray() || felder.isUndefined()))
        return false;
    ent.name = Text(o, "name");
    ent.beschreibung = Text(o, "description");
    // Without "fields" the array is empty and the entity simply has no fields.
    for (const QJsonValue& f : felder.toArray()) {
        if (!f.isObject()) return false;
        const QJsonObject fo = f.toObject();
        TSchemaFeld feld;
        feld.item = Text(fo, "item");
        if (!fo.value(QStringLiteral("item")).isString()) return false;
        // A missing length or one that is no number becomes 0, which gives way to any larger value
        // in the merge.
        feld.laenge = fo.value(QStringLiteral("length")).toInt();
        feld.nachkomma = fo.value(QStringLiteral("decimals")).toInt();
        const std::string art = Text(fo, "kind");
        // An unknown word counts as text, the widest kind, so no later merge can narrow the column
        // wrongly.
        feld.art = art == "integer" ? TSpaltenArt::Ganzzahl
                   : art == "real"  ? TSpaltenArt::Kommazahl
                                    : TSpaltenArt::Text;
        feld.name = Text(fo, "name");
        feld.beschreibung = Text(fo, "description");
        feld.typ = Text(fo, "type");
        feld.einheit = Text(fo, "unit");
        ent.felder.push_back(std::move(feld));
    }
    return true;
}

// Qt's JSON reader drops a U+FEFF that opens a string (a file name may start
// with one); written as an escape it stays. Inside a string the two are the
// same text, and outside one a raw U+FEFF after a quote is no JSON anyway.
QByteArray MitErhaltenemBom(std::string_view text) {
    static constexpr std::string_view kRoh = "\"\xEF\xBB\xBF";
    QByteArray json;
    json.reserve(static_cast<qsizetype>(text.size()));
    std::size_t von = 0;
    for (std::size_t bei; (bei = text.find(kRoh, von)) != std::string_view::npos;
         von = bei + kRoh.size()) {
        // Copies what lies between the last hit and this one; the four bytes of quote and mark
        // then become seven, the quote and a six-character escape.
        json.append(text.data() + von, static_cast<qsizetype>(bei - von));
        json.append("\"\\ufeff");
    }
    // The rest after the last hit, or the whole text where there was none.
    json.append(text.data() + von, static_cast<qsizetype>(text.size() - von));
    return json;
}

}  // namespace

bool TSchema::LiesJson(std::string_view text,
                       std::vector<std::pair<std::string, std::string>>* unlesbar) {
    QJsonParseError fehler;
    const QJsonDocument doc = QJsonDocument::fromJson(MitErhaltenemBom(text), &fehler);
    if (fehler.error != QJsonParseError::NoError || !doc.isObject()) return false;
    const QJsonValue alle = doc.object().value(QStringLiteral("entities"));
    // Up to here nothing has been changed, so a false return leaves the schema as it was.
    if (!alle.isArray()) return false;
    for (const QJsonValue& e : alle.toArray()) {
        TSchemaEntitaet ent;
        if (LiesEntitaet(e, ent)) {
            Nimm(ent);
        } else {
            fremdeEntitaeten_.push_back(Kompakt(e));
            if (unlesbar) unlesbar->emplace_back("entities", fremdeEntitaeten_.back());
        }
    }
    // "sources" may be missing; toArray then gives an empty list.
    for (const QJsonValue& q : doc.object().value(QStringLiteral("sources")).toArray()) {
        const QJsonObject o = q.toObject();
        const std::optional<std::string> name = NamensBytes(o, "name");
        const std::optional<std::string> pfad = NamensBytes(o, "path");
        // An empty name is refused, since the name is the key in quellen_; an empty path is
        // accepted.
        if (q.isObject() && name && !name->empty() && pfad) {
            NimmQuelle(*name, *pfad);
        } else {
            fremdeQuellen_.push_back(Kompakt(q));
            if (unlesbar) unlesbar->emplace_back("sources", fremdeQuellen_.back());
        }
    }
    return true;
}

void TSchema::SchreibeJson(std::ostream& out, std::string_view format) const {
    TAusgabePuffer p(out);
    p << std::string_view("{\"format\": ");
    p.Json(format, TZeichensatz::Utf8);
    p << std::string_view(",\n \"entities\": [");
    // Shared by both loops below, so that the comma is right whichever of them writes the first
    // entry.
    bool erste = true;
    for (const auto& [nummer, ent] : entitaeten_) {
        p << std::string_view(erste ? "\n" : ",\n");
        erste = false;
        p << std::string_view("  {\"entity\": ");
        // Written as a string even when empty, not as null, because LiesEntitaet demands a string
        // here; the same holds for a field's item.
        p.Json(ent.nummer, TZeichensatz::Utf8);
        p << std::string_view(", \"name\": ");
        Text(p, ent.name);
        p << std::string_view(", \"description\": ");
        Text(p, ent.beschreibung);
        p << std::string_view(", \"fields\": [");
        for (std::size_t f = 0; f < ent.felder.size(); ++f) {
            const TSchemaFeld& feld = ent.felder[f];
            p << std::string_view(f ? ",\n    " : "\n    ");
            p << std::string_view("{\"item\": ");
            p.Json(feld.item, TZeichensatz::Utf8);
            p << std::string_view(", \"length\": ") << std::int64_t{feld.laenge}
              << std::string_view(", \"decimals\": ") << std::int64_t{feld.nachkomma}
              << std::string_view(", \"kind\": \"") << std::string_view(ArtName(feld.art))
              << std::string_view("\", \"name\": ");
            Text(p, feld.name);
            p << std::string_view(", \"description\": ");
            Text(p, feld.beschreibung);
            p << std::string_view(", \"type\": ");
            Text(p, feld.typ);
            p << std::string_view(", \"unit\": ");
            Text(p, feld.einheit);
            p << '}';
        }
        p << std::string_view("]}");
    }
    for (const std::string& fremd : fremdeEntitaeten_) {
        // Already JSON, so it goes out raw; passing it through Json would quote it a second time.
        p << std::string_view(erste ? "\n  " : ",\n  ") << fremd;
        erste = false;
    }
    p << std::string_view(erste ? "]" : "\n ]");
    // Which file each output name stands for: two of one name differ in it.
    if (!quellen_.empty() || !fremdeQuellen_.empty()) {
        p << std::string_view(",\n \"sources\": [");
        bool erstes = true;
        for (const std::string& fremd : fremdeQuellen_) {
            p << std::string_view(erstes ? "\n  " : ",\n  ") << fremd;
            erstes = false;
        }
        for (const auto& [name, pfad] : quellen_) {
            // Put together in a string first, because JsonNamensFelder appends to one; NamensBytes
            // reads these fields back.
            std::string eintrag(erstes ? "\n  {" : ",\n  {");
            erstes = false;
            JsonNamensFelder(eintrag, "name", name);
            eintrag += ", ";
            JsonNamensFelder(eintrag, "path", pfad);
            eintrag += '}';
            p << std::string_view(eintrag);
        }
        p << std::string_view("\n ]");
    }
    p << std::string_view("}\n");
}

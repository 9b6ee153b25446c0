#include "Talvo_Bericht.h"

#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

#include "Cp1252.h"
#include "EInOutError.h"
#include "TFileSource.h"
#include "Talvo_Ausgabe.h"
#include "Talvo_AusgabePuffer.h"
#include "Uebersetzt.h"

namespace {

// A file name as UTF-8: it is bytes on the disk and need not be UTF-8.
std::string NameUtf8(const std::string& name) { return DecodeFileName(name).toStdString(); }

// The length of the UTF-8 sequence at text[i], 0 where none starts there.
std::size_t Utf8Folge(std::string_view text, std::size_t i) {
    const auto b = static_cast<unsigned char>(text[i]);
    const std::size_t n = b < 0x80                ? 1
                          : b >= 0xC2 && b < 0xE0 ? 2
                          : b >= 0xE0 && b < 0xF0 ? 3
                          : b >= 0xF0 && b < 0xF5 ? 4
                                                  : 0;
    if (n == 0 || i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    const auto z = static_cast<unsigned char>(text[i + 1]);
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    if ((b == 0xE0 && z < 0xA0) || (b == 0xED && z >= 0xA0) || (b == 0xF0 && z < 0x90) ||
        (b == 0xF4 && z >= 0x90))
        return 0;
    return n;
}

bool IstUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Utf8Folge(text, i);
        if (!n) return false;
        i += n;
    }
    return true;
}

}  // namespace

std::string SichtbarerName(std::string_view bytes) {
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const std::size_t n = Utf8Folge(bytes, i);
        if (n > 1 || (n == 1 && b >= 0x20 && b != 0x7F && b != '\\')) {
            text.append(bytes.substr(i, n));
            i += n;
        } else {
            text += "\\x";
            text += hex[b >> 4];
            text += hex[b & 0xF];
            ++i;
        }
    }
    return text;
}

void JsonNamensFelder(std::string& out, std::string_view schluessel, std::string_view bytes) {
    out += '"';
    out += schluessel;
    out += "\": ";
    // As they are where they are UTF-8: a decoder would drop a U+FEFF at the start.
    if (IstUtf8(bytes)) return TAusgabePuffer::JsonAnhaengen(out, bytes, TZeichensatz::Utf8);
    TAusgabePuffer::JsonAnhaengen(out, NameUtf8(std::string(bytes)), TZeichensatz::Utf8);
    out += ", \"";
    out += schluessel;
    out += "_base64\": \"";
    out += QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64().toStdString();
    out += '"';
}

namespace {

// UTF-8 text as a JSON string, by the writers' one escaper.
void JsonText(std::string& out, std::string_view utf8) {
    TAusgabePuffer::JsonAnhaengen(out, utf8, TZeichensatz::Utf8);
}

void JsonZahlOderNull(std::string& out, std::uint64_t n) { out += n ? std::to_string(n) : "null"; }

void JsonBytesOderNull(std::string& out, std::string_view bytes, TZeichensatz zs) {
    if (bytes.empty()) {
        out += "null";
        return;
    }
    std::string utf8;
    AlsUtf8Anhaengen(utf8, bytes, zs);
    JsonText(out, utf8);
}

// A path as a URI reference: what is not unreserved (or "/") percent-encoded.
std::string Uri(const std::string& pfad) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri;
    for (const char c : pfad) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
            std::string_view("-._~/").find(c) != std::string_view::npos) {
            uri += c;
        } else {
            uri += '%';
            uri += hex[b >> 4];
            uri += hex[b & 0xF];
        }
    }
    return uri;
}

// n and a noun in the language chosen: eins and mehr are marked in the
// contexts "Einzahl" and "Mehrzahl".
std::string AnzahlUebersetzt(std::uint64_t n, const char* eins, const char* mehr) {
    return std::to_string(n) + ' ' +
           Uebersetzt(n == 1 ? "Einzahl" : "Mehrzahl", n == 1 ? eins : mehr);
}

// The rules with more findings than were kept, in words.
std::vector<std::string> Gekuerzt(const TBefundSammlung& s) {
    std::vector<std::string> texte;
    for (std::size_t i = 0; i < kRegelAnzahl; ++i) {
        const auto regel = static_cast<TRegel>(i);
        const std::size_t gezeigt = s.Befunde(regel).size();
        if (s.Anzahl(regel) > gezeigt)
            texte.push_back(
                std::string(RegelInfo(regel).Id) + ": " +
                Einsetzen(Uebersetzt("Bericht", "nur die ersten %1 von %2 Befunden aufgeführt"),
                          {std::to_string(gezeigt), std::to_string(s.Anzahl(regel))}));
    }
    return texte;
}

// Bytes of a dictionary or a header (a version) as UTF-8, in whichever set they are.
std::string AlsUtf8(std::string_view bytes) {
    std::string text;
    AlsUtf8Anhaengen(text, bytes, ZeichensatzVon(bytes));
    return text;
}

// Which dictionary served, in words: by the file's header from a folder, as
// the fallback where none there matched, or the one given.
std::string LexikonText(const TBerichtLexikon& l) {
    auto lexikon = [&] {
        return l.Version.empty()
                   ? Einsetzen(Uebersetzt("Bericht", "%1 (ohne Version)"), {NameUtf8(l.Pfad)})
                   : Einsetzen(Uebersetzt("Bericht", "%1 (Version %2)"),
                               {NameUtf8(l.Pfad), AlsUtf8(l.Version)});
    };
    if (l.Gewaehlt)
        return Einsetzen(Uebersetzt("Bericht", "Datenlexikon %1, gewählt nach dem Kopf der Datei"),
                         {lexikon()});
    std::string text;
    if (!l.Ordner.empty()) {
        text =
            l.DateiVersion && !l.DateiVersion->empty()
                ? Einsetzen(Uebersetzt("Bericht", "kein Datenlexikon in %1 hat die Version '%2'"),
                            {NameUtf8(l.Ordner), AlsUtf8(*l.DateiVersion)})
                : Uebersetzt("Bericht",
                             "der Kopf der Datei nennt keine Version ihres Datenlexikons");
        return text + (l.Pfad.empty()
                           ? Uebersetzt("Bericht", "; ohne Datenlexikon geprüft")
                           : Einsetzen(Uebersetzt("Bericht", "; geprüft mit %1"), {lexikon()}));
    }
    return Einsetzen(Uebersetzt("Bericht", "Datenlexikon %1"), {lexikon()});
}

void JsonTextOderNull(std::string& out, const std::string& utf8) {
    if (utf8.empty()) {
        out += "null";
    } else {
        JsonText(out, utf8);
    }
}

// {"path", "version", "matched", "fileVersion"}; matched is null where no
// folder was given, fileVersion null where the header names none.
void JsonLexikon(std::string& out, const std::optional<TBerichtLexikon>& l) {
    if (!l) {
        out += "null";
        return;
    }
    out += "{\"path\": ";
    JsonTextOderNull(out, NameUtf8(l->Pfad));
    out += ", \"version\": ";
    JsonTextOderNull(out, AlsUtf8(l->Version));
    out += ", \"matched\": ";
    out += l->Ordner.empty() ? "null" : l->Gewaehlt ? "true" : "false";
    out += ", \"fileVersion\": ";
    JsonTextOderNull(out, l->DateiVersion ? AlsUtf8(*l->DateiVersion) : std::string());
    out += '}';
}

}  // namespace

namespace {

// Output gathered in text goes out in pieces of about this size.
constexpr std::size_t kStueck = 1 << 16;

// Hands text on and empties it; a failed write ends the work at once.
void Gib(std::ostream& out, std::string& text) {
    out << text;
    text.clear();
    if (!out) WirfSchreibFehler(out);
}

// The same once text has grown to a piece.
void GibStueck(std::ostream& out, std::string& text) {
    if (text.size() > kStueck) Gib(out, text);
}

}  // namespace

TBerichtStrom::TBerichtStrom(std::ostream& out, Format format, std::string version)
    : out_(out), format_(format), version_(std::move(version)) {
    if (format_ == Format::Json) text_ = "[";
    if (format_ == Format::Sarif) SarifAnfang();
}

void TBerichtStrom::Datei(const TPruefBericht& bericht) {
    switch (format_) {
        case Format::Text:
            TextDatei(bericht);
            break;
        case Format::Json:
            JsonDatei(bericht);
            break;
        case Format::Sarif:
            SarifDatei(bericht);
            break;
    }
    ++dateien_;
    Gib(out_, text_);
}

void TBerichtStrom::Ende() {
    if (format_ == Format::Json) text_ += dateien_ == 0 ? "]\n" : "\n]\n";
    if (format_ == Format::Sarif) SarifEnde();
    Gib(out_, text_);
    out_.flush();
    if (!out_) WirfSchreibFehler(out_);
}

void TBerichtStrom::TextDatei(const TPruefBericht& d) {
    if (!d.Befunde) return;  // the error went to standard error
    const std::string name = SichtbarerName(d.Name);
    const TZeichensatz zs = d.Ergebnis.zeichensatz;
    std::string& text = text_;
    for (const TBefund& b : d.Befunde->Befunde()) {
        text += name;
        if (b.Zeile) text += ':' + std::to_string(b.Zeile);
        if (b.Zeile && b.Spalte) text += ':' + std::to_string(BerichtSpalte(b, zs));
        const TRegelInfo& info = RegelInfo(b.Regel);
        text += ": " + Uebersetzt("Befund", StufenName(info.Stufe)) + '[' + info.Id + "]: ";
        text += Meldung(b, zs);
        text += '\n';
        GibStueck(out_, text);
    }
    if (d.Lexikon) text += name + ": " + LexikonText(*d.Lexikon) + '\n';
    const TBefundSammlung& s = *d.Befunde;
    text += name + ": " +
            AnzahlUebersetzt(s.Anzahl(TStufe::Fehler), QT_TRANSLATE_NOOP("Einzahl", "Fehler"),
                             QT_TRANSLATE_NOOP("Mehrzahl", "Fehler")) +
            ", " +
            AnzahlUebersetzt(s.Anzahl(TStufe::Warnung), QT_TRANSLATE_NOOP("Einzahl", "Warnung"),
                             QT_TRANSLATE_NOOP("Mehrzahl", "Warnungen")) +
            ", " +
            AnzahlUebersetzt(s.Anzahl(TStufe::Hinweis), QT_TRANSLATE_NOOP("Einzahl", "Hinweis"),
                             QT_TRANSLATE_NOOP("Mehrzahl", "Hinweise")) +
            " (" +
            AnzahlUebersetzt(d.Ergebnis.zeilen, QT_TRANSLATE_NOOP("Einzahl", "Zeile"),
                             QT_TRANSLATE_NOOP("Mehrzahl", "Zeilen")) +
            ", " +
            AnzahlUebersetzt(d.Ergebnis.entitaeten, QT_TRANSLATE_NOOP("Einzahl", "Entität"),
                             QT_TRANSLATE_NOOP("Mehrzahl", "Entitäten")) +
            ", " + ZeichensatzName(zs) + ")";
    if (!d.Fehler.empty()) text += Uebersetzt("Bericht", "; abgebrochen: ") + d.Fehler;
    text += '\n';
    for (const std::string& g : Gekuerzt(s)) text += name + ": " + g + '\n';
}

void TBerichtStrom::JsonDatei(const TPruefBericht& d) {
    std::string& text = text_;
    const TZeichensatz zs = d.Ergebnis.zeichensatz;
    text += dateien_ ? ",\n {" : "\n {";
    text += "\"file\": ";
    JsonText(text, NameUtf8(d.Datei));
    // A name that is no UTF-8 also as its bytes: "file" alone may stand for two.
    if (!IstUtf8(d.Datei)) {
        text += ", \"file_base64\": \"";
        text += QByteArray::fromStdString(d.Datei).toBase64().toStdString();
        text += '"';
    }
    text += ", \"error\": ";
    if (d.Fehler.empty()) {
        text += "null";
    } else {
        JsonText(text, d.Fehler);
    }
    const TBefundSammlung leer(0);
    const TBefundSammlung& s = d.Befunde ? *d.Befunde : leer;
    text +=
        std::string(", \"complete\": ") + (d.Fehler.empty() && s.Vollstaendig() ? "true" : "false");
    text += ", \"encoding\": \"" + std::string(ZeichensatzName(zs)) + '"';
    text += ",\n  \"dictionary\": ";
    JsonLexikon(text, d.Lexikon);
    text += ",\n  \"totals\": {\"error\": " + std::to_string(s.Anzahl(TStufe::Fehler)) +
            ", \"warning\": " + std::to_string(s.Anzahl(TStufe::Warnung)) +
            ", \"note\": " + std::to_string(s.Anzahl(TStufe::Hinweis)) + "},\n  \"rules\": {";
    bool erste = true;
    for (std::size_t i = 0; i < kRegelAnzahl; ++i) {
        const auto regel = static_cast<TRegel>(i);
        if (!s.Anzahl(regel)) continue;
        text += erste ? "" : ", ";
        erste = false;
        text += '"' + std::string(RegelInfo(regel).Id) + "\": " + std::to_string(s.Anzahl(regel));
    }
    text += "},\n  \"findings\": [";
    erste = true;
    for (const TBefund& b : s.Befunde()) {
        text += erste ? "\n   {" : ",\n   {";
        erste = false;
        const TRegelInfo& info = RegelInfo(b.Regel);
        text += "\"rule\": \"" + std::string(info.Id) + "\", \"level\": \"" +
                StufenNameEnglisch(info.Stufe) + "\", \"line\": ";
        JsonZahlOderNull(text, b.Zeile);
        text += ", \"column\": ";
        JsonZahlOderNull(text, b.Zeile ? BerichtSpalte(b, zs) : 0);
        text += ", \"entity\": ";
        JsonBytesOderNull(text, b.Nummer.Sicht(), zs);
        text += ", \"item\": ";
        JsonBytesOderNull(text, b.Item.Sicht(), zs);
        text += ", \"value\": ";
        JsonBytesOderNull(text, b.Wert.Sicht(), zs);
        text += ", \"message\": ";
        JsonText(text, Meldung(b, zs));
        text += '}';
        GibStueck(out_, text);
    }
    text += erste ? "]}" : "\n  ]}";
}

void TBerichtStrom::SarifAnfang() {
    std::string& text = text_;
    text =
        "{\"version\": \"2.1.0\",\n"
        " \"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\",\n"
        " \"runs\": [{\n  \"tool\": {\"driver\": {\"name\": \"talvo-pruefen\", \"version\": ";
    JsonText(text, version_);
    text += ", \"rules\": [";
    for (std::size_t i = 0; i < kRegelAnzahl; ++i) {
        const TRegelInfo& info = RegelInfo(static_cast<TRegel>(i));
        text += i ? ",\n   " : "\n   ";
        text += "{\"id\": \"" + std::string(info.Id) + "\", \"shortDescription\": {\"text\": ";
        JsonText(text, Uebersetzt("Befund", info.Titel));
        text += "}, \"defaultConfiguration\": {\"level\": \"" +
                std::string(StufenNameEnglisch(info.Stufe)) + "\"}}";
    }
    // Columns count characters (one byte each in Windows-1252).
    text += "]}},\n  \"columnKind\": \"unicodeCodePoints\",\n  \"results\": [";
}

void TBerichtStrom::SarifDatei(const TPruefBericht& d) {
    std::string& text = text_;
    std::string uri;
    // From the bytes: the URI names the file itself, whatever its name's encoding.
    JsonText(uri, Uri(d.Datei));
    auto meldung = [&](const char* stufe, const std::string& textUtf8) {
        meldungen_ += meldungen_.empty() ? "\n    " : ",\n    ";
        meldungen_ += "{\"level\": \"" + std::string(stufe) + "\", \"message\": {\"text\": ";
        JsonText(meldungen_, NameUtf8(d.Name) + ": " + textUtf8);
        meldungen_ += "}}";
    };
    if (!d.Fehler.empty()) {
        erfolgreich_ = false;
        meldung("error", d.Fehler);
    }
    // Each file's dictionary, where one was asked for, for the run's properties.
    if (d.Lexikon) {
        lexika_ += lexika_.empty() ? "\n    {\"file\": " : ",\n    {\"file\": ";
        JsonText(lexika_, Uri(d.Datei));
        lexika_ += ", \"dictionary\": ";
        JsonLexikon(lexika_, d.Lexikon);
        lexika_ += '}';
    }
    if (!d.Befunde) return;
    for (const std::string& g : Gekuerzt(*d.Befunde)) meldung("note", g);
    const TZeichensatz zs = d.Ergebnis.zeichensatz;
    for (const TBefund& b : d.Befunde->Befunde()) {
        text += ersterBefund_ ? "\n   {" : ",\n   {";
        ersterBefund_ = false;
        const TRegelInfo& info = RegelInfo(b.Regel);
        text += "\"ruleId\": \"" + std::string(info.Id) +
                "\", \"ruleIndex\": " + std::to_string(RegelIndex(b.Regel)) + ", \"level\": \"" +
                StufenNameEnglisch(info.Stufe) + "\", \"message\": {\"text\": ";
        JsonText(text, Meldung(b, zs));
        text +=
            "}, \"locations\": [{\"physicalLocation\": {\"artifactLocation\": {\"uri\": " + uri +
            '}';
        if (b.Zeile) {
            text += ", \"region\": {\"startLine\": " + std::to_string(b.Zeile);
            if (b.Spalte) text += ", \"startColumn\": " + std::to_string(BerichtSpalte(b, zs));
            text += '}';
        }
        text += "}}]}";
        GibStueck(out_, text);
    }
}

void TBerichtStrom::SarifEnde() {
    std::string& text = text_;
    text += ersterBefund_ ? "],\n" : "\n  ],\n";
    if (!lexika_.empty()) text += "  \"properties\": {\"dictionaries\": [" + lexika_ + "]},\n";
    text += std::string("  \"invocations\": [{\"executionSuccessful\": ") +
            (erfolgreich_ ? "true" : "false") + ", \"toolExecutionNotifications\": [" + meldungen_ +
            "]}]\n }]\n}\n";
}

void BerichtText(std::ostream& out, const std::vector<TPruefBericht>& dateien) {
    TBerichtStrom strom(out, TBerichtStrom::Format::Text);
    for (const TPruefBericht& d : dateien) strom.Datei(d);
    strom.Ende();
}

void BerichtJson(std::ostream& out, const std::vector<TPruefBericht>& dateien) {
    TBerichtStrom strom(out, TBerichtStrom::Format::Json);
    for (const TPruefBericht& d : dateien) strom.Datei(d);
    strom.Ende();
}

void BerichtSarif(std::ostream& out, const std::vector<TPruefBericht>& dateien,
                  const std::string& version) {
    TBerichtStrom strom(out, TBerichtStrom::Format::Sarif, version);
    for (const TPruefBericht& d : dateien) strom.Datei(d);
    strom.Ende();
}

namespace {

// Rules about the file as a whole: in the reply only as a comment.
bool GanzeDatei(TRegel regel) {
    return regel == TRegel::S17 || regel == TRegel::S19 || regel == TRegel::S20 ||
           regel == TRegel::S24;
}

bool Draussen(TRegel regel) {
    return regel == TRegel::S10 || regel == TRegel::S11 || regel == TRegel::S12;
}

// Bytes that would end a line, or the file, where the reply is read again
// become blanks: the reply has no line end but its own CR LF.
void Glaetten(std::string& text, std::size_t ab) {
    for (std::size_t i = ab; i < text.size(); ++i)
        if (text[i] == '\n' || text[i] == '\r' || text[i] == '\x1A') text[i] = ' ';
}

// Copies the line at offset up to its end (as the reader ends lines) and ends
// it with CR LF; with statusF its second character becomes F, with ersatzArt
// its first two. An LF inside it becomes a blank. A line of gigabytes goes
// out in pieces.
void KopiereZeile(std::ostream& strom, std::string& out, const TFileSource& datei,
                  std::uint64_t offset, bool lf, bool statusF, const char* ersatzArt = nullptr) {
    const auto puffer = std::make_unique_for_overwrite<char[]>(kStueck);
    const std::size_t start = out.size();
    bool kopf = !statusF && !ersatzArt;  // the first characters are as they must be
    auto setzeKopf = [&] {
        if (ersatzArt) {
            out.replace(start, std::min<std::size_t>(2, out.size() - start), ersatzArt);
        } else if (out.size() - start >= 2) {
            out[start + 1] = 'F';
        } else {
            out += 'F';
        }
        kopf = true;
    };
    for (;;) {
        const ssize_t n = datei.ReadAt(puffer.get(), kStueck, offset);
        if (n < 0) throw EInOutError::FromErrno(static_cast<int>(-n));
        if (n == 0) break;
        const std::string_view stueck(puffer.get(), static_cast<std::size_t>(n));
        const std::size_t ende = stueck.find_first_of(lf ? std::string_view("\r\n\x1A", 3)
                                                         : std::string_view("\r\x1A", 2));
        const std::size_t vorher = out.size();
        out.append(stueck.substr(0, ende));
        Glaetten(out, vorher);
        if (ende != std::string_view::npos) break;
        if (!kopf && out.size() - start >= 2) setzeKopf();
        if (kopf) GibStueck(strom, out);
        offset += static_cast<std::uint64_t>(n);
    }
    if (!kopf) setzeKopf();
    out += "\r\n";
}

// Up to n bytes of the file from offset, fewer at its end.
std::string LiesBytes(const TFileSource& datei, std::uint64_t offset, std::size_t n) {
    std::string bytes(n, '\0');
    const ssize_t gelesen = datei.ReadAt(bytes.data(), n, offset);
    if (gelesen < 0) throw EInOutError::FromErrno(static_cast<int>(-gelesen));
    bytes.resize(static_cast<std::size_t>(gelesen));
    return bytes;
}

// The length of the line at offset, as the reader ends lines.
std::uint64_t ZeilenLaenge(const TFileSource& datei, std::uint64_t offset, bool lf) {
    std::uint64_t laenge = 0;
    for (;;) {
        const std::string stueck = LiesBytes(datei, offset + laenge, kStueck);
        const std::size_t ende = stueck.find_first_of(lf ? std::string_view("\r\n\x1A", 3)
                                                         : std::string_view("\r\x1A", 2));
        laenge += std::min(ende, stueck.size());
        if (ende != std::string::npos || stueck.size() < kStueck) return laenge;
    }
}

bool SechsZiffern(std::string_view nummer) {
    return nummer.size() == 6 &&
           std::all_of(nummer.begin(), nummer.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A definition for a value line that has none in the file: its entity
// number and, for the rest of the line, fields of at most 99 characters
// numbered from 1, so that the line shows whole and as long as its definition.
std::string ErsatzDefinition(std::string_view nummer, std::uint64_t laenge) {
    std::string zeile = "DH" + std::string(nummer);
    std::uint64_t rest = laenge > 8 ? laenge - 8 : 0;
    for (std::uint64_t feld = 1; rest > 0; ++feld) {
        const std::uint64_t n = std::min<std::uint64_t>(rest, 99);
        char gruppe[32];
        std::snprintf(gruppe, sizeof gruppe, "%08llu%02llu0",
                      static_cast<unsigned long long>(feld % 100000000),
                      static_cast<unsigned long long>(n));
        zeile += gruppe;
        rest -= n;
    }
    return zeile + "\r\n";
}

// How a line with findings goes into the reply.
enum class TPlatz : std::uint8_t {
    Definition,  // opens its block as "DH", its comments follow
    Wert,        // under its definition, copied with status F
    Ersatz,      // a value line without a definition, under one made for it
    Kopf,        // no value line or definition: named in a comment at the start
};

struct TAntwortZeile {
    std::size_t von, bis;  // its findings
    TPlatz platz;
    std::int64_t definition = -1;  // Definition, Wert: where that line starts
    std::string nummer;            // Ersatz: the entity number
};

// The reply as it is written: its text, handed on to out in pieces, and the
// file its lines are copied from.
class TAntwort {
  public:
    TAntwort(std::ostream& out, const TFileSource& datei, TZeichensatz zs, bool lf)
        : out_(out), datei_(datei), zs_(zs), lf_(lf) {}

    [[nodiscard]] const TFileSource& Datei() const { return datei_; }
    [[nodiscard]] TZeichensatz Zeichensatz() const { return zs_; }
    [[nodiscard]] bool Lf() const { return lf_; }

    // A comment of the reply: UTF-8 text in the file's character set.
    void Kommentar(const std::string& utf8) {
        const std::size_t ab = text_.size();
        text_ += "CF ";
        Umkodieren(text_, utf8, TZeichensatz::Utf8, zs_);
        Glaetten(text_, ab);
        text_ += "\r\n";
    }

    // A finding's comment: marks under column spalte (none for 0), what to
    // say first before them.
    void Cf(const TBefund& b, std::uint64_t spalte, const std::string& vorweg = {}) {
        // The marks stand under the place; "CF" itself takes the first two.
        // Far into a long line they would take megabytes of blanks: there
        // the message alone names the column.
        const std::size_t anfang = text_.size();
        text_ += "CF";
        if (!vorweg.empty()) text_ += ' ' + vorweg;
        if (spalte > kStueck) {
            text_ += ' ' + Einsetzen(Uebersetzt("Antwort", "Spalte %1:"), {std::to_string(spalte)});
            spalte = 0;
        }
        const std::uint64_t ab = std::max<std::uint64_t>(spalte, 3);
        text_.append(ab - 3, ' ');
        if (spalte)
            text_.append(
                std::min<std::uint64_t>(std::max<std::uint64_t>(BerichtBreite(b, zs_), 1), 200),
                '^');
        text_ += ' ';
        text_ += RegelInfo(b.Regel).Id;
        text_ += ' ';
        Umkodieren(text_, Meldung(b, zs_), TZeichensatz::Utf8, zs_);
        Glaetten(text_, anfang);
        text_ += "\r\n";
    }

    // The line at offset, see KopiereZeile.
    void Kopiere(std::uint64_t offset, bool statusF, const char* ersatzArt = nullptr) {
        KopiereZeile(out_, text_, datei_, offset, lf_, statusF, ersatzArt);
    }
    void Zeile(const std::string& zeile) { text_ += zeile; }
    void GibStueck() { ::GibStueck(out_, text_); }
    void Gib() { ::Gib(out_, text_); }

  private:
    std::ostream& out_;
    const TFileSource& datei_;
    const TZeichensatz zs_;
    const bool lf_;
    std::string text_;
};

// A value line's findings that name no definition of the file but the
// number of one: under the definition they were meant for, where that has
// its number; else under the first of its number the reply copies; else
// under one made for them.
void Unterbringen(TAntwortZeile& z, const std::vector<TBefund>& befunde, const TFileSource& datei,
                  std::optional<std::map<std::string, std::int64_t, std::less<>>>& definitionen) {
    if (z.definition >= 0 &&
        LiesBytes(datei, static_cast<std::uint64_t>(z.definition) + 2, 6) == z.nummer) {
        z.platz = TPlatz::Wert;
        return;
    }
    if (!definitionen) {
        definitionen.emplace();  // by entity number
        for (const TBefund& f : befunde)
            if (f.Entitaet >= 0 && f.DefinitionOffset >= 0)
                definitionen->try_emplace(std::string(f.Nummer.Sicht()), f.DefinitionOffset);
    }
    const auto it = definitionen->find(z.nummer);
    z.definition = it == definitionen->end() ? -1 : it->second;
    if (z.definition >= 0) z.platz = TPlatz::Wert;
}

// Each line with findings, and where it goes.
std::vector<TAntwortZeile> AntwortZeilen(const std::vector<TBefund>& befunde,
                                         const TFileSource& datei) {
    std::vector<TAntwortZeile> zeilen;
    std::optional<std::map<std::string, std::int64_t, std::less<>>> definitionen;
    for (std::size_t i = 0; i < befunde.size();) {
        const TBefund& b = befunde[i];
        if (GanzeDatei(b.Regel) || !b.Zeile) {
            ++i;
            continue;
        }
        TAntwortZeile z{i, i, TPlatz::Kopf, -1, {}};
        for (; z.bis < befunde.size() && befunde[z.bis].Zeile == b.Zeile; ++z.bis) {
            const TBefund& f = befunde[z.bis];
            if (GanzeDatei(f.Regel)) continue;
            if (f.Entitaet >= 0 && f.DefinitionOffset >= 0) {
                const bool definition = static_cast<std::uint64_t>(f.DefinitionOffset) == f.Offset;
                if (definition || z.platz != TPlatz::Definition) {
                    z.platz = definition ? TPlatz::Definition : TPlatz::Wert;
                    z.definition = f.DefinitionOffset;
                }
            } else if (Draussen(f.Regel) && z.platz == TPlatz::Kopf &&
                       SechsZiffern(f.Nummer.Sicht())) {
                z.platz = TPlatz::Ersatz;
                z.nummer = f.Nummer.Sicht();
                z.definition = f.DefinitionOffset;
            }
        }
        i = z.bis;
        if (z.platz == TPlatz::Ersatz) Unterbringen(z, befunde, datei, definitionen);
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

// What this file is and how to read it, in the words of whoever reads it
// (in the language chosen; the rule ids stay).
void Einleitung(TAntwort& antwort, const TPruefBericht& bericht) {
    const std::string& name = bericht.Name;
    const std::string kurz = NameUtf8(name.substr(name.find_last_of('/') + 1));
    const std::uint64_t fehler = bericht.Befunde->Anzahl(TStufe::Fehler);
    const std::uint64_t warnungen = bericht.Befunde->Anzahl(TStufe::Warnung);
    if (fehler + warnungen == 0) {
        antwort.Kommentar(Einsetzen(Uebersetzt("Antwort",
                                               "Antwort von Talvo auf die Datei '%1': keine "
                                               "Fehler und keine Warnungen gefunden. Die Datei "
                                               "kann so bleiben."),
                                    {kurz}));
        return;
    }
    const std::string f = AnzahlUebersetzt(fehler, QT_TRANSLATE_NOOP("Einzahl", "Fehler"),
                                           QT_TRANSLATE_NOOP("Mehrzahl", "Fehler"));
    const std::string w = AnzahlUebersetzt(warnungen, QT_TRANSLATE_NOOP("Einzahl", "Warnung"),
                                           QT_TRANSLATE_NOOP("Mehrzahl", "Warnungen"));
    const std::string gefunden =
        !fehler     ? Einsetzen(Uebersetzt("Antwort", "keine Fehler, aber %1"), {w})
        : warnungen ? Einsetzen(Uebersetzt("Antwort", "%1 und %2"), {f, w})
                    : Einsetzen(Uebersetzt("Antwort", "%1, keine Warnungen"), {f});
    antwort.Kommentar(
        Einsetzen(Uebersetzt("Antwort", "Antwort von Talvo auf die Datei '%1': %2 gefunden."),
                  {kurz, gefunden}));
    antwort.Kommentar(
        Uebersetzt("Antwort",
                   "So lesen Sie diese Antwort: Unten stehen die Zeilen Ihrer Datei, die nicht "
                   "stimmen, jede unter der Zeile, die ihre Felder beschreibt (an zweiter Stelle "
                   "steht dann ein F)."));
    antwort.Kommentar(
        Uebersetzt("Antwort",
                   "Unter jeder Zeile steht, was nicht stimmt; das Zeichen ^ zeigt auf die "
                   "Stelle, die Regel (etwa S14) steht davor."));
    antwort.Kommentar(
        Uebersetzt("Antwort",
                   "Was die ganze Datei oder eine Zeile ohne Daten betrifft, steht gleich hier "
                   "oben, mit der Nummer der Zeile in Ihrer Datei."));
    antwort.Kommentar(
        Uebersetzt("Antwort",
                   "Bitte berichtigen Sie die Stellen in Ihrer Datei (nicht in dieser Antwort) "
                   "und senden Sie die ganze Datei dann neu. Fehler verhindern das Einlesen, "
                   "Warnungen sollten Sie prüfen."));
}

// At the start, after the introduction: the dictionary, the rules cut short,
// findings of the whole file, and those of lines that go into no block,
// with the line's number.
void Kopf(TAntwort& antwort, const TPruefBericht& bericht, const std::vector<TBefund>& befunde,
          const std::vector<TAntwortZeile>& zeilen) {
    if (bericht.Lexikon) antwort.Kommentar(LexikonText(*bericht.Lexikon));
    for (const std::string& g : Gekuerzt(*bericht.Befunde)) antwort.Kommentar(g);
    for (const TBefund& b : befunde)
        if (GanzeDatei(b.Regel) || !b.Zeile) antwort.Cf(b, 0);
    for (const TAntwortZeile& z : zeilen) {
        if (z.platz != TPlatz::Kopf) continue;
        for (std::size_t j = z.von; j < z.bis; ++j) {
            const TBefund& b = befunde[j];
            if (GanzeDatei(b.Regel)) continue;
            const std::string zeile = std::to_string(b.Zeile);
            antwort.Cf(
                b, 0,
                b.Spalte
                    ? Einsetzen(Uebersetzt("Antwort", "Zeile %1, Spalte %2:"),
                                {zeile, std::to_string(BerichtSpalte(b, antwort.Zeichensatz()))})
                    : Einsetzen(Uebersetzt("Antwort", "Zeile %1:"), {zeile}));
        }
    }
}

// The lines, each in a block: a value line under a "DH" of its definition,
// so that every reader shows it; blocks end with "ZN".
void Bloecke(TAntwort& antwort, const std::vector<TBefund>& befunde,
             const std::vector<TAntwortZeile>& zeilen) {
    const TFileSource& datei = antwort.Datei();
    std::int64_t block = -1;  // offset of the definition whose block is open
    std::string ersatzBlock;  // or the definition made for lines without one
    bool offen = false;
    std::map<std::string, std::string> ersatz;  // made definitions by entity number
    auto schliesse = [&] {
        if (offen) antwort.Zeile("ZN\r\n");
        offen = false;
        block = -1;
        ersatzBlock.clear();
    };
    for (const TAntwortZeile& z : zeilen) {
        if (z.platz == TPlatz::Kopf) continue;
        const TBefund& b = befunde[z.von];
        if (z.platz == TPlatz::Definition) {
            // Opened anew even where a line before was put under it, so that
            // its comments follow it.
            schliesse();
            antwort.Kopiere(b.Offset, false, "DH");
            block = z.definition;
            offen = true;
        } else if (z.platz == TPlatz::Wert) {
            if (!offen || block != z.definition) {
                schliesse();
                antwort.Kopiere(static_cast<std::uint64_t>(z.definition), false, "DH");
                block = z.definition;
                offen = true;
            }
            antwort.Kopiere(b.Offset, true);
        } else {
            // One per number: a second with other fields would redefine it.
            auto [it, neu] = ersatz.try_emplace(z.nummer);
            if (neu)
                it->second =
                    ErsatzDefinition(z.nummer, ZeilenLaenge(datei, b.Offset, antwort.Lf()));
            const std::string& definition = it->second;
            if (!offen || ersatzBlock != definition) {
                schliesse();
                antwort.Zeile(definition);
                ersatzBlock = definition;
                offen = true;
            }
            antwort.Kopiere(b.Offset, true);
        }
        for (std::size_t j = z.von; j < z.bis; ++j)
            if (!GanzeDatei(befunde[j].Regel))
                antwort.Cf(befunde[j], BerichtSpalte(befunde[j], antwort.Zeichensatz()));
        antwort.GibStueck();
    }
    schliesse();
}

}  // namespace

void BerichtAdis(std::ostream& out, const TPruefBericht& bericht, const TFileSource& datei,
                 bool lfEndetZeile) {
    if (!bericht.Befunde) return;
    std::vector<TBefund> befunde;
    for (const TBefund& b : bericht.Befunde->Befunde())
        if (RegelInfo(b.Regel).Stufe != TStufe::Hinweis) befunde.push_back(b);
    const std::vector<TAntwortZeile> zeilen = AntwortZeilen(befunde, datei);
    TAntwort antwort(out, datei, bericht.Ergebnis.zeichensatz, lfEndetZeile);
    Einleitung(antwort, bericht);
    Kopf(antwort, bericht, befunde, zeilen);
    Bloecke(antwort, befunde, zeilen);
    antwort.Gib();
}

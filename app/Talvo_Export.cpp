/*
 * Turns an ADIS file into JSON, CSV or a tab-separated summary on the command line. ExportMain
 * reads the arguments, has LiesEntitaeten run the reader with TSammler as its sink, and hands the
 * entities to one of three writers, which send their text through a TPuffer. The entities hold the
 * offsets of their value lines, not the text, so the JSON and CSV writers fetch the lines from the
 * input while they write. The input must therefore stay unchanged until the output is done.
 */
#include "Talvo_Export.h"

#include <sys/stat.h>

#include <charconv>
#include <fstream>
#include <ostream>

#include "Cp1252.h"
#include "EInOutError.h"
#include "TFileLayer.h"
#include "TFileSource.h"
#include "Talvo_Zelle.h"

namespace {

// Collects what the reader finds into entities. It relies on the reader's order: the file once,
// then for each entity its name, its fields, the end of the fields and its value lines. Feld,
// FelderEnde and Wertzeile work on the last entity, so an Entitaet must have come before them.
class TSammler final : public TLeserZiel {
  public:
    void Datei(const std::shared_ptr<const TFileSource>& datei) override { datei_ = datei; }
    void Entitaet(std::string_view nummer) override {
        // Every list shares the open file, so its lines can still be read after the reader has
        // returned.
        entitaeten.push_back({std::string(nummer), {}, std::make_unique<TWerteListe>(datei_)});
    }
    void Feld(const TAnzeigeObj& feld) override { entitaeten.back().felder.push_back(feld); }
    void FelderEnde(std::int64_t next) override { entitaeten.back().werte->SetNext(next); }
    void Wertzeile(std::string_view, std::uint64_t offset) override {
        entitaeten.back().werte->Add(offset);
    }

    std::vector<TExportEntitaet> entitaeten;

  private:
    std::shared_ptr<const TFileSource> datei_;
};

// Output is gathered in a buffer and written in large pieces: a stream
// operation per character would make exporting gigabytes take minutes.
class TPuffer {
  public:
    explicit TPuffer(std::ostream& out) : out_(out) {}
    // Sends out what stayed below the threshold. The writers return only after this, so
    // ExportMain's check of the stream covers the last bytes too.
    ~TPuffer() { Flush(); }
    TPuffer(const TPuffer&) = delete;
    TPuffer& operator=(const TPuffer&) = delete;

    TPuffer& operator<<(std::string_view text) {
        text_ += text;
        return *this;
    }
    TPuffer& operator<<(char c) {
        text_ += c;
        return *this;
    }
    TPuffer& operator<<(std::int64_t n) {
        char digits[24];
        // A 64-bit number needs at most 20 characters, 19 digits and a sign, so 24 are enough and
        // the result needs no error check.
        const auto result = std::to_chars(digits, digits + sizeof digits, n);
        text_.append(digits, result.ptr);
        return *this;
    }
    // A JSON string from Windows-1252 bytes.
    void Json(std::string_view bytes) {
        utf8_.clear();
        AppendCp1252AsUtf8(utf8_, bytes);
        text_ += '"';
        std::size_t i = 0;
        while (i < utf8_.size()) {
            // Appends a stretch without special characters in one go, then escapes the character
            // that ended it. For a"b the first run is a, the quote gets a backslash before it, and
            // i goes on at b.
            std::size_t run = i;
            while (run < utf8_.size() && !Escaped(utf8_[run])) ++run;
            text_.append(utf8_, i, run - i);
            if (run == utf8_.size()) break;
            const char c = utf8_[run];
            switch (c) {
                case '"':
                    text_ += "\\\"";
                    break;
                case '\\':
                    text_ += "\\\\";
                    break;
                case '\n':
                    text_ += "\\n";
                    break;
                case '\r':
                    text_ += "\\r";
                    break;
                case '\t':
                    text_ += "\\t";
                    break;
                default: {
                    static const char* hex = "0123456789abcdef";
                    // Only characters below 0x20 are left here, so the first two hex digits are
                    // always 0: byte 0x1f gives a backslash and u001f.
                    const char code[] = {'\\', 'u', '0', '0', hex[(c >> 4) & 0xF], hex[c & 0xF]};
                    text_.append(code, sizeof code);
                }
            }
            i = run + 1;
        }
        text_ += '"';
    }
    // A CSV field, quoted where it holds the separator, a quote or a line end.
    void Csv(std::string_view bytes, char trenner) {
        utf8_.clear();
        AppendCp1252AsUtf8(utf8_, bytes);
        const char special[] = {trenner, '"', '\r', '\n'};
        if (utf8_.find_first_of(special, 0, sizeof special) == std::string::npos) {
            text_ += utf8_;
            return;
        }
        text_ += '"';
        for (const char c : utf8_) {
            // A quote inside a quoted field is doubled: 5" is written as "5""".
            if (c == '"') text_ += '"';
            text_ += c;
        }
        text_ += '"';
    }
    // Writes out what has gathered once it is large.
    void Row() {
        if (text_.size() >= kFlushAt) Flush();
    }
    void Flush() {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }

  private:
    static bool Escaped(char c) {
        // The cast matters where char is signed: the bytes of multi-byte UTF-8 characters, 0x80
        // and above, would be negative and be taken for control characters.
        return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    }

    // Row compares with this only after a whole field or line, so the buffer can pass 65536 bytes
    // by the length of one such piece.
    static constexpr std::size_t kFlushAt = 1 << 16;
    std::ostream& out_;
    std::string text_;
    std::string utf8_;
};

const char* const kHilfe =
    "Aufruf: talvo-export [Optionen] DATEI\n"
    "Gibt den Inhalt einer ADIS-Datei so aus, wie ihn der Talvo-Betrachter zeigt.\n"
    "\n"
    "Ohne Option: die ganze Datei als JSON (UTF-8), ein Objekt je Entität mit\n"
    "\"entity\", \"fields\", \"lines\" (die gespeicherten Wertzeilen) und \"rows\"\n"
    "(der Text jeder Zelle, wie ihn das Raster zeigt).\n"
    "\n"
    "  --csv N        nur Entität N (ab 1 gezählt) als CSV für Tabellenkalkulationen:\n"
    "                 Kopfzeile mit den Itemnummern, dann eine Zeile je Wertzeile;\n"
    "                 UTF-8 mit Byte-Order-Mark\n"
    "  --separator Z  Trennzeichen für CSV (Vorgabe: Semikolon; \"tab\" für Tabulator)\n"
    "  --summary      je Entität eine Zeile: laufende Nummer, Entität, Zahl der\n"
    "                 Felder, Zahl der Wertzeilen (durch Tabulatoren getrennt)\n"
    "  --underscore   Leerzeichen in Werten als Unterstrich zeigen\n"
    "  -o AUSGABE     in die Datei AUSGABE schreiben statt auf die Standardausgabe;\n"
    "                 niemals in die Eingabedatei\n"
    "  --help         diese Hilfe\n"
    "  --version      die Versionsnummer\n"
    "\n"
    "Exit-Status: 0 in Ordnung, 1 Lese- oder Schreibfehler, 2 falscher Aufruf.\n";

struct TAufruf {
    // An empty ausgabe means the standard output; an empty datei means that no file has been
    // named.
    std::string datei, ausgabe;
    bool json = true, csv = false, uebersicht = false, unterstrich = false;
    long entitaet = 0;
    char trenner = ';';
};

// Compares device and inode rather than names, so another path, a symbolic link or a hard link to
// the input is recognized as well. Where either file cannot be examined, such as an output that
// does not exist yet, the names decide.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return a == b;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

std::vector<TExportEntitaet> LiesEntitaeten(const std::string& pfad, TFileLayer& dateien) {
    TSammler sammler;
    LiesAdis(pfad, sammler, dateien);
    // The move has to be spelled out: a member of a local object is not moved by itself, and the
    // entities hold a unique_ptr, so the vector cannot be copied.
    return std::move(sammler.entitaeten);
}

// Writes one array with an object per entity. The value lines are gone through twice, first for
// the stored text and then for the cells; going back to the first line makes the list read the
// file again unless its window still holds that line.
void SchreibeJson(std::ostream& out, const std::vector<TExportEntitaet>& entitaeten,
                  bool unterstrich) {
    TPuffer p(out);
    std::string value;
    p << '[';
    for (std::size_t e = 0; e < entitaeten.size(); ++e) {
        const TExportEntitaet& ent = entitaeten[e];
        p << (e ? ",\n" : "\n") << "{\"entity\": ";
        p.Json(ent.nummer);
        p << ", \"fields\": [";
        for (std::size_t f = 0; f < ent.felder.size(); ++f) {
            const TAnzeigeObj& feld = ent.felder[f];
            p << (f ? ", " : "") << "{\"caption\": ";
            p.Json(FeldTitel(feld));
            p << ", \"item\": ";
            p.Json(feld.Nummer);
            // Widened by hand: for a 32-bit value the conversions to char and to std::int64_t rank
            // alike, and the call would be ambiguous.
            p << ", \"length\": " << std::int64_t{feld.Laenge}
              << ", \"decimals\": " << std::int64_t{feld.Nachkomma}
              << ", \"position\": " << feld.Position << '}';
            p.Row();
        }
        p << "], \"lines\": [";
        const TWerteListe& werte = *ent.werte;
        for (std::size_t i = 0; i < werte.Count(); ++i) {
            p << (i ? ", " : "");
            p.Json(werte[i]);
            p.Row();
        }
        p << "], \"rows\": [";
        for (std::size_t i = 0; i < werte.Count(); ++i) {
            p << (i ? ", [" : "[");
            // The view points into the list's window and holds only until another line is asked
            // for, so all cells are cut before the next werte[i].
            const std::string_view zeile = werte[i];
            for (std::size_t f = 0; f < ent.felder.size(); ++f) {
                FeldText(zeile, ent.felder[f], unterstrich, value);
                p << (f ? ", " : "");
                p.Json(value);
            }
            p << ']';
            p.Row();
        }
        p << "]}";
    }
    // Without entities the result is [], as the opening bracket is already out; otherwise the
    // closing one gets a line of its own.
    p << (entitaeten.empty() ? "]\n" : "\n]\n");
}

void SchreibeCsv(std::ostream& out, const TExportEntitaet& entitaet, char trenner,
                 bool unterstrich) {
    TPuffer p(out);
    p << "\xEF\xBB\xBF";  // so that spreadsheet programs take it as UTF-8
    for (std::size_t f = 0; f < entitaet.felder.size(); ++f) {
        if (f) p << trenner;
        p.Csv(entitaet.felder[f].Nummer, trenner);
    }
    p << "\r\n";
    std::string value;
    const TWerteListe& werte = *entitaet.werte;
    for (std::size_t i = 0; i < werte.Count(); ++i) {
        const std::string_view zeile = werte[i];
        for (std::size_t f = 0; f < entitaet.felder.size(); ++f) {
            if (f) p << trenner;
            FeldText(zeile, entitaet.felder[f], unterstrich, value);
            p.Csv(value, trenner);
        }
        p << "\r\n";
        p.Row();
    }
}

// The number that starts a line, the index plus 1, is the one --csv takes. Row is not called here:
// the summary gathers whole and goes out when p is destroyed.
void SchreibeUebersicht(std::ostream& out, const std::vector<TExportEntitaet>& entitaeten) {
    TPuffer p(out);
    for (std::size_t e = 0; e < entitaeten.size(); ++e) {
        p << static_cast<std::int64_t>(e + 1) << '\t';
        p << Cp1252ToUtf8(entitaeten[e].nummer) << '\t';
        p << static_cast<std::int64_t>(entitaeten[e].felder.size()) << '\t';
        p << static_cast<std::int64_t>(entitaeten[e].werte->Count()) << '\n';
    }
}

int ExportMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               TFileLayer& dateien) {
    auto usage = [&err](const std::string& what) {
        err << "talvo-export: " << what << "\nHilfe: talvo-export --help\n";
        return 2;
    };
    TAufruf a;
    // Arguments are taken from left to right, and --help, --version or the first error ends the
    // run before any file is read. An option with a value takes the next argument whatever it
    // looks like, so -o --help names a file.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help") {
            out << kHilfe;
            return 0;
        } else if (arg == "--version") {
            out << "talvo-export 1.2\n";
            return 0;
        } else if (arg == "--underscore") {
            a.unterstrich = true;
        } else if (arg == "--summary") {
            a.uebersicht = true;
        } else if (arg == "--csv") {
            if (!hasValue) return usage("--csv braucht die Nummer einer Entität");
            const std::string& n = args[++i];
            const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), a.entitaet);
            // The whole argument has to be a number from 1 up: 3x stops before the x, 0 is too
            // small, and a number too large for long sets ec.
            if (ec != std::errc() || end != n.data() + n.size() || a.entitaet < 1)
                return usage("--csv braucht eine Nummer ab 1, nicht \"" + n + "\"");
            a.csv = true;
        } else if (arg == "--separator") {
            if (!hasValue) return usage("--separator braucht ein Zeichen");
            const std::string& z = args[++i];
            if (z == "tab") {
                a.trenner = '\t';
            } else if (z.size() == 1 && z[0] != '"' && z[0] != '\r' && z[0] != '\n') {
                a.trenner = z[0];
            } else {
                return usage("--separator braucht genau ein Zeichen (außer Anführungszeichen)");
            }
        } else if (arg == "-o") {
            if (!hasValue) return usage("-o braucht den Namen der Ausgabedatei");
            a.ausgabe = args[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usage("unbekannte Option " + arg);
        } else if (a.datei.empty()) {
            a.datei = arg;
        } else {
            return usage("nur eine Datei auf einmal");
        }
    }
    if (a.datei.empty()) return usage("keine Datei angegeben");
    if (a.csv && a.uebersicht) return usage("--csv und --summary schließen einander aus");
    // Has to come before the output is opened: opening empties the file, and value lines are still
    // read from the input during writing.
    if (!a.ausgabe.empty() && SameFile(a.ausgabe, a.datei))
        return usage("die Ausgabe darf nicht in die Eingabedatei gehen");

    // Reading comes before the output is opened, so a failed read or an entity number beyond the
    // last leaves an existing output file as it was.
    std::vector<TExportEntitaet> entitaeten;
    try {
        entitaeten = LiesEntitaeten(a.datei, dateien);
    } catch (const EInOutError& e) {
        err << "talvo-export: " << a.datei << ": " << e.what() << '\n';
        return 1;
    }
    if (a.csv && static_cast<std::size_t>(a.entitaet) > entitaeten.size())
        return usage("Entität " + std::to_string(a.entitaet) + " gibt es nicht; die Datei hat " +
                     std::to_string(entitaeten.size()));

    std::ofstream datei;
    if (!a.ausgabe.empty()) {
        datei.open(a.ausgabe, std::ios::binary | std::ios::trunc);
        if (!datei) {
            err << "talvo-export: " << a.ausgabe << ": " << EInOutError::FromErrno(errno).what()
                << '\n';
            return 1;
        }
    }
    std::ostream& ziel = a.ausgabe.empty() ? out : datei;
    if (a.uebersicht) {
        SchreibeUebersicht(ziel, entitaeten);
    } else if (a.csv) {
        SchreibeCsv(ziel, entitaeten[static_cast<std::size_t>(a.entitaet - 1)], a.trenner,
                    a.unterstrich);
    } else {
        SchreibeJson(ziel, entitaeten, a.unterstrich);
    }
    // Stream errors stay set, so one check after the flush covers all writes before it, including
    // a full disk that shows only now.
    ziel.flush();
    if (!ziel) {
        err << "talvo-export: " << (a.ausgabe.empty() ? "Standardausgabe" : a.ausgabe)
            << ": Schreibfehler\n";
        return 1;
    }
    return 0;
}

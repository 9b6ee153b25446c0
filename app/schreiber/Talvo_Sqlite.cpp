#include "Talvo_Sqlite.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <thread>
#include <vector>

#include "TArbeit.h"
#include "Talvo_AusgabePuffer.h"
#include "Talvo_Leser.h"
#include "Talvo_Modell.h"
#include "Talvo_Schema.h"
#include "Talvo_Sicht.h"
#include "Talvo_ZeilenLeser.h"
#include "Talvo_Zellausgabe.h"
#include "Uebersetzt.h"

namespace {

constexpr std::size_t kFortschrittAlle = 4096;
// Rows one INSERT takes at most.
constexpr std::size_t kZeilenJeAnweisung = 64;
// Columns of a table at most, of SQLite's usual 2000, with room for _weitere.
constexpr std::size_t kSpaltenHoechstens = 1990;

// A name as SQLite can hold it: SQL text ends at a NUL, so NUL is U+2400
// (the control picture for it), as the viewer shows it.
std::string Bezeichner(std::string_view name) {
    std::string b;
    for (const char c : name) {
        if (c == '\0') {
            b += "\xe2\x90\x80";
        } else {
            b += c;
        }
    }
    return b;
}

// A name as SQLite compares names: ASCII letters in either case alike.
std::string Vergleichsname(std::string_view name) {
    std::string v = Bezeichner(name);
    for (char& c : v)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return v;
}

// A name as an SQL identifier: in double quotes, quotes doubled.
std::string Name(std::string_view name) {
    std::string q = "\"";
    for (const char c : Bezeichner(name)) {
        if (c == '"') q += '"';
        q += c;
    }
    return q += '"';
}

std::string Utf8(std::string_view bytes, TZeichensatz zeichensatz) {
    std::string text;
    AlsUtf8Anhaengen(text, bytes, zeichensatz);
    return text;
}

// A time as "2024-05-17 06:30:00" in UTC, as SQLite's date functions take it.
std::string Zeitpunkt(std::int64_t ns) {
    const std::time_t t = static_cast<std::time_t>(ns / 1'000'000'000);
    std::tm tm{};
    ::gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

// The fields of an entity that get a column: a number that came before in
// the same definition (as SQLite compares names) is left out.
std::vector<std::size_t> Spalten(const TEntitaetsSicht& sicht) {
    std::vector<std::size_t> spalten;
    std::set<std::string> schon;
    const auto felder = sicht.Felder();
    for (std::size_t f = 0; f < felder.size(); ++f)
        if (schon.insert(Vergleichsname(Utf8(FeldKennung(felder[f]), sicht.Regel().zeichensatz)))
                .second)
            spalten.push_back(f);
    return spalten;
}

// Rows of one entity, their values prepared as UTF-8 one after the other.
struct TStapel {
    std::size_t entitaet = 0;
    std::vector<std::uint64_t> dateiZeilen;
    std::string werte;
    std::vector<std::uint32_t> ende;  // per value its end in werte: status, then the columns
    std::vector<std::uint8_t> leer;   // per value: NULL
    void Leere(std::size_t e) {
        entitaet = e;
        dateiZeilen.clear();
        werte.clear();
        ende.clear();
        leer.clear();
    }
};

// Reads every value line of a model on a thread of its own and hands them on
// in batches; at most a few batches wait, so that memory stays small.
class TLeserFaden {
  public:
    TLeserFaden(const TEntitaetsSicht& vorlage, TArbeit* arbeit, std::size_t gesamt)
        : vorlage_(vorlage), arbeit_(arbeit), gesamt_(gesamt) {
        for (int i = 0; i < kStapel; ++i) frei_.push_back(std::make_unique<TStapel>());
        faden_ = std::thread([this] { Lauf(); });
    }
    ~TLeserFaden() {
        {
            const std::lock_guard lock(mutex_);
            abbruch_ = true;
        }
        geaendert_.notify_all();
        faden_.join();
    }
    TLeserFaden(const TLeserFaden&) = delete;
    TLeserFaden& operator=(const TLeserFaden&) = delete;

    // The next batch, or nullptr when all came (or reading failed: Gut()).
    TStapel* Naechster() {
        std::unique_lock lock(mutex_);
        geaendert_.wait(lock, [this] { return !voll_.empty() || fertig_; });
        if (voll_.empty()) {
            if (fehler_) std::rethrow_exception(fehler_);
            return nullptr;
        }
        TStapel* stapel = voll_.front();
        voll_.pop_front();
        return stapel;
    }
    void Zurueck(TStapel* stapel) {
        {
            const std::lock_guard lock(mutex_);
            leer_.push_back(stapel);
        }
        geaendert_.notify_all();
    }
    // Every line was read back.
    [[nodiscard]] bool Gut() const {
        const std::lock_guard lock(mutex_);
        return gut_;
    }

  private:
    static constexpr int kStapel = 4;
    static constexpr std::size_t kZeilen = 4096;
    static constexpr std::size_t kBytes = 16 << 20;  // offsets are 32 bits

    // A batch to fill; nullptr when the run is to end.
    TStapel* Leerer() {
        std::unique_lock lock(mutex_);
        geaendert_.wait(lock, [this] { return !leer_.empty() || !frei_.empty() || abbruch_; });
        if (abbruch_) return nullptr;
        if (!leer_.empty()) {
            TStapel* s = leer_.back();
            leer_.pop_back();
            return s;
        }
        TStapel* s = frei_.back().get();
        besitz_.push_back(std::move(frei_.back()));
        frei_.pop_back();
        return s;
    }
    void Voll(TStapel* stapel) {
        {
            const std::lock_guard lock(mutex_);
            voll_.push_back(stapel);
        }
        geaendert_.notify_all();
    }
    void Ende(bool gut, std::exception_ptr fehler = nullptr) {
        {
            const std::lock_guard lock(mutex_);
            gut_ = gut;
            fehler_ = std::move(fehler);
            fertig_ = true;
        }
        geaendert_.notify_all();
    }

    void Lauf() {
        try {
            Ende(Lies());
        } catch (...) {
            Ende(false, std::current_exception());
        }
    }

    bool Lies() {
        const TAdisModell& modell = vorlage_.Modell();
        TZeilenLeser* const leser = vorlage_.Leser();
        TEntitaetsSicht sicht = vorlage_;
        TZellRegel regel = vorlage_.Regel();
        regel.form = TAufbereitungsForm::Json;
        const TZeichensatz datei = regel.zeichensatz;
        std::string value;
        std::size_t fertig = 0;
        for (std::size_t e = 0; e < modell.Anzahl(); ++e) {
            sicht.Zeige(e);
            const std::vector<std::size_t> spalten = Spalten(sicht);
            const auto felder = sicht.Felder();
            const std::size_t zeilen = sicht.Zeilen();
            std::uint64_t dateiZeile = 0;
            // Every entity comes, without lines too: its table is made then.
            std::size_t i = 0;
            do {
                TStapel* stapel = Leerer();
                if (!stapel) return false;
                stapel->Leere(e);
                for (std::size_t bis = std::min(zeilen, i + kZeilen);
                     i < bis && stapel->werte.size() < kBytes; ++i) {
                    if (arbeit_ && (fertig + i) % 4096 == 0 &&
                        !arbeit_->Weiter(fertig + i, gesamt_)) {
                        Voll(stapel);
                        return false;
                    }
                    dateiZeile = modell.DateiZeileNach(*leser, sicht.Entitaet(), i, dateiZeile);
                    const TWertzeile w = sicht.Zeile(i);
                    const std::string_view zeile = w.Bytes();
                    if ((zeile.empty() || dateiZeile == 0) && !leser->Lesbar()) {
                        Voll(stapel);
                        return false;
                    }
                    stapel->dateiZeilen.push_back(dateiZeile);
                    TAusgabePuffer::Utf8Anhaengen(
                        stapel->werte, zeile.size() > 1 ? zeile.substr(1, 1) : "", datei);
                    stapel->ende.push_back(static_cast<std::uint32_t>(stapel->werte.size()));
                    stapel->leer.push_back(0);
                    for (const std::size_t f : spalten) {
                        const TZellwert z = Zellwert(w, felder[f], sicht.Item(f), regel, value,
                                                     sicht.Schluessel(f));
                        const bool ohne = regel.aufbereitet && OhneWert(z.art.Art);
                        if (!ohne) TAusgabePuffer::Utf8Anhaengen(stapel->werte, z.text, datei);
                        stapel->ende.push_back(static_cast<std::uint32_t>(stapel->werte.size()));
                        stapel->leer.push_back(ohne ? 1 : 0);
                    }
                }
                Voll(stapel);
            } while (i < zeilen);
            fertig += zeilen;
        }
        return true;
    }

    const TEntitaetsSicht& vorlage_;
    TArbeit* arbeit_;
    std::size_t gesamt_;
    mutable std::mutex mutex_;
    std::condition_variable geaendert_;
    std::vector<std::unique_ptr<TStapel>> frei_, besitz_;
    std::vector<TStapel*> leer_;
    std::deque<TStapel*> voll_;
    bool fertig_ = false, gut_ = false, abbruch_ = false;
    std::exception_ptr fehler_;
    std::thread faden_;
};

}  // namespace

// A prepared statement that goes with its object.
class TSqliteDatenbank::TAnweisung {
  public:
    TAnweisung(TSqliteDatenbank& db, const std::string& sql) : db_(db) {
        if (sqlite3_prepare_v2(db.db_, sql.c_str(), -1, &s_, nullptr) != SQLITE_OK) db.Wirf();
    }
    ~TAnweisung() { sqlite3_finalize(s_); }
    TAnweisung(const TAnweisung&) = delete;
    TAnweisung& operator=(const TAnweisung&) = delete;

    void Text(int i, std::string_view text) {
        Pruefe(sqlite3_bind_text(s_, i, text.data(), static_cast<int>(text.size()), SQLITE_STATIC));
    }
    void Blob(int i, std::string_view bytes) {
        Pruefe(
            sqlite3_bind_blob(s_, i, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC));
    }
    void Zahl(int i, std::int64_t n) { Pruefe(sqlite3_bind_int64(s_, i, n)); }
    void Null(int i) { Pruefe(sqlite3_bind_null(s_, i)); }
    // True while there is a row.
    bool Schritt() {
        const int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) db_.Wirf();
        return false;
    }
    void Neu() { sqlite3_reset(s_); }
    [[nodiscard]] std::int64_t Zahl(int spalte) const { return sqlite3_column_int64(s_, spalte); }
    [[nodiscard]] std::string Text(int spalte) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s_, spalte));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s_, spalte)))
                    : std::string();
    }

  private:
    void Pruefe(int rc) const {
        if (rc != SQLITE_OK) db_.Wirf();
    }
    TSqliteDatenbank& db_;
    sqlite3_stmt* s_ = nullptr;
};

TSqliteDatenbank::TSqliteDatenbank(const std::string& pfad, bool aufbereitet)
    : pfad_(pfad), aufbereitet_(aufbereitet) {
    // No memory statistics: they cost a mutex on every allocation. Refused,
    // and harmless, once SQLite runs.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    struct stat vorher {};
    const bool neu = ::stat(pfad.c_str(), &vorher) != 0 || vorher.st_size == 0;
    if (sqlite3_open_v2(pfad.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string text =
            db_ ? sqlite3_errmsg(db_) : Uebersetzt("Sqlite", "kein Speicher für SQLite");
        sqlite3_close(db_);
        db_ = nullptr;
        throw ESqliteFehler(pfad_, text);
    }
    try {
        // Several programs writing one database wait for each other.
        sqlite3_busy_timeout(db_, 10 * 60 * 1000);
        // Large pages and a large cache make bulk inserts faster; the page
        // size applies to a new database only.
        Fuehre("PRAGMA page_size = 65536");
        Fuehre("PRAGMA cache_size = -16384");
        // A database this run makes is not synced: should the machine fail
        // while it is built, it held nothing before and is built again from
        // its sources. One that was there keeps what it had safe. Either way
        // the rollback journal keeps it whole when the program stops.
        Fuehre(neu ? "PRAGMA synchronous = OFF" : "PRAGMA synchronous = NORMAL");
        Fuehre(
            "CREATE TABLE IF NOT EXISTS _talvo (schluessel TEXT PRIMARY KEY, wert TEXT NOT NULL)");
        Fuehre(
            "CREATE TABLE IF NOT EXISTS _quellen (id INTEGER PRIMARY KEY, pfad TEXT NOT NULL, "
            "pfad_bytes BLOB NOT NULL UNIQUE, groesse INTEGER NOT NULL, geaendert TEXT NOT NULL, "
            "geaendert_ns INTEGER NOT NULL, lexikon TEXT, zeilen INTEGER NOT NULL, "
            "geschrieben TEXT NOT NULL, optionen TEXT)");
        Fuehre(
            "CREATE TABLE IF NOT EXISTS _entitaeten (nummer TEXT PRIMARY KEY, name TEXT, "
            "beschreibung TEXT, sicht TEXT)");
        Fuehre(
            "CREATE TABLE IF NOT EXISTS _felder (entitaet TEXT NOT NULL, item TEXT NOT NULL, "
            "laenge INTEGER, nachkomma INTEGER, art TEXT, name TEXT, beschreibung TEXT, "
            "typ TEXT, einheit TEXT, PRIMARY KEY (entitaet, item))");
        // The options the source was read with; a database of an earlier
        // version gets the column.
        {
            TAnweisung spalte(
                *this, "SELECT 1 FROM pragma_table_info('_quellen') WHERE name = 'optionen'");
            if (!spalte.Schritt()) Fuehre("ALTER TABLE _quellen ADD COLUMN optionen TEXT");
        }
        Fuehre(std::string("INSERT OR IGNORE INTO _talvo VALUES ('aufbereitet', '") +
               (aufbereitet ? "1" : "0") + "')");
        TAnweisung art(*this, "SELECT wert FROM _talvo WHERE schluessel = 'aufbereitet'");
        if (art.Schritt() && art.Text(0) != (aufbereitet ? "1" : "0"))
            throw ESqliteFehler(
                pfad_,
                aufbereitet ? Uebersetzt("Sqlite", "die Datenbank hat Werte ohne --aufbereitet")
                            : Uebersetzt("Sqlite", "die Datenbank hat Werte mit --aufbereitet"),
                true);
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
}

TSqliteDatenbank::~TSqliteDatenbank() { sqlite3_close(db_); }

void TSqliteDatenbank::Wirf() const { throw ESqliteFehler(pfad_, sqlite3_errmsg(db_)); }

void TSqliteDatenbank::Fuehre(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Wirf();
}

TSqliteDatenbank::TBekannt TSqliteDatenbank::Bekannt(const TSqliteQuelle& quelle) {
    TAnweisung frage(*this,
                     "SELECT groesse, geaendert_ns, coalesce(lexikon, ''), "
                     "coalesce(optionen, '') FROM _quellen WHERE pfad_bytes = ?");
    frage.Blob(1, quelle.pfad);
    if (!frage.Schritt()) return TBekannt::Neu;
    const bool gleich = static_cast<std::uint64_t>(frage.Zahl(0)) == quelle.groesse &&
                        frage.Zahl(1) == quelle.geaendertNs && frage.Text(2) == quelle.lexikon &&
                        frage.Text(3) == quelle.optionen;
    return gleich ? TBekannt::Gleich : TBekannt::Geaendert;
}

std::set<std::string> TSqliteDatenbank::Spaltennamen(const std::string& nummer) {
    std::set<std::string> spalten;
    TAnweisung info(*this, "SELECT name FROM pragma_table_info(?)");
    const std::string name = Bezeichner(nummer);
    info.Text(1, name);
    while (info.Schritt()) spalten.insert(Vergleichsname(info.Text(0)));
    return spalten;
}

std::set<std::string> TSqliteDatenbank::Tabelle(const TEntitaetsSicht& sicht) {
    const std::string nummer = Utf8(sicht.Entitaet().Nummer, sicht.Regel().zeichensatz);
    const std::string tabelle = Name(nummer);
    std::set<std::string> spalten = Spaltennamen(nummer);
    const bool neu = spalten.empty();
    std::size_t zahl = neu ? 3 : spalten.size();
    bool weitere = false;
    std::string sql = neu ? "CREATE TABLE " + tabelle +
                                " (_datei INTEGER NOT NULL, _zeile INTEGER NOT NULL, _status TEXT"
                          : std::string();
    const auto neueSpalte = [&](const std::string& spalte, const char* typ) {
        if (neu) {
            sql += ", " + Name(spalte) + " " + typ;
        } else {
            Fuehre("ALTER TABLE " + tabelle + " ADD COLUMN " + Name(spalte) + " " + typ);
        }
    };
    const auto felder = sicht.Felder();
    for (std::size_t f = 0; f < felder.size(); ++f) {
        const std::string spalte = Utf8(FeldKennung(felder[f]), sicht.Regel().zeichensatz);
        const std::string vergleich = Vergleichsname(spalte);
        if (spalten.count(vergleich)) continue;
        // Beyond SQLite's columns, the fields go into _weitere as JSON.
        if (zahl >= kSpaltenHoechstens) {
            weitere = true;
            continue;
        }
        spalten.insert(vergleich);
        ++zahl;
        neueSpalte(spalte, aufbereitet_
                               ? SqlTyp(SpaltenArt(felder[f], sicht.Item(f), sicht.Schluessel(f)))
                               : "TEXT");
    }
    if (weitere && spalten.insert("_weitere").second) neueSpalte("_weitere", "TEXT");
    if (neu) Fuehre(sql + ")");
    return spalten;
}

void TSqliteDatenbank::EntferneZeilen(std::int64_t id) {
    // Only the tables of entities this program made: a table of the user's
    // own is never touched.
    std::vector<std::string> tabellen;
    {
        TAnweisung alle(*this, "SELECT nummer FROM _entitaeten");
        while (alle.Schritt()) tabellen.push_back(alle.Text(0));
    }
    TAnweisung da(*this,
                  "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE");
    for (const std::string& t : tabellen) {
        const std::string name = Bezeichner(t);
        da.Text(1, name);
        const bool gibt = da.Schritt();
        da.Neu();
        if (gibt) Fuehre("DELETE FROM " + Name(t) + " WHERE _datei = " + std::to_string(id));
    }
}

std::int64_t TSqliteDatenbank::QuellZeile(const TSqliteQuelle& quelle, std::size_t zeilen) {
    std::int64_t id = 0;
    {
        TAnweisung frage(*this, "SELECT id FROM _quellen WHERE pfad_bytes = ?");
        frage.Blob(1, quelle.pfad);
        if (frage.Schritt()) id = frage.Zahl(0);
    }
    // The source's rows before go, in every table of an entity.
    if (id != 0) EntferneZeilen(id);
    TAnweisung eintrag(*this, id != 0
                                  ? "UPDATE _quellen SET pfad = ?, groesse = ?, geaendert = ?, "
                                    "geaendert_ns = ?, lexikon = nullif(?, ''), zeilen = ?, "
                                    "optionen = ?, geschrieben = datetime('now') "
                                    "WHERE pfad_bytes = ?"
                                  : "INSERT INTO _quellen (pfad, groesse, geaendert, geaendert_ns, "
                                    "lexikon, zeilen, optionen, geschrieben, pfad_bytes) VALUES "
                                    "(?, ?, ?, ?, nullif(?, ''), ?, ?, datetime('now'), ?)");
    const std::string geaendert = Zeitpunkt(quelle.geaendertNs);
    eintrag.Text(1, quelle.anzeige);
    eintrag.Zahl(2, static_cast<std::int64_t>(quelle.groesse));
    eintrag.Text(3, geaendert);
    eintrag.Zahl(4, quelle.geaendertNs);
    eintrag.Text(5, quelle.lexikon);
    eintrag.Zahl(6, static_cast<std::int64_t>(zeilen));
    eintrag.Text(7, quelle.optionen);
    eintrag.Blob(8, quelle.pfad);
    eintrag.Schritt();
    return id != 0 ? id : sqlite3_last_insert_rowid(db_);
}

// The INSERT statements of one entity's rows and what binding them needs.
// Rows go in several at a time: SQLite's cost per statement (step, reset,
// its checks) is then shared by them. A statement for one row takes what is
// left of a batch.
struct TSqliteDatenbank::TEinfuegen {
    std::optional<TAnweisung> viele, einzeln;
    std::size_t werteJeZeile = 0, zeilenJeAnweisung = 1;
    // Per column of Spalten: whether the table has it, and its item as UTF-8.
    std::vector<bool> alsSpalte;
    std::vector<std::string> items;
    bool weitere = false;  // fields beyond the columns, in _weitere
};

void TSqliteDatenbank::Bereite(TEinfuegen& e, const TEntitaetsSicht& sicht, std::int64_t id) {
    const TZeichensatz datei = sicht.Regel().zeichensatz;
    const std::set<std::string> da = Tabelle(sicht);
    const std::vector<std::size_t> spalten = Spalten(sicht);
    // OR FAIL: a statement of many rows that broke a constraint would end
    // the file's transaction anyway; without it SQLite copies the page each
    // statement changes to be able to undo the statement alone.
    std::string sql = "INSERT OR FAIL INTO " + Name(Utf8(sicht.Entitaet().Nummer, datei)) +
                      " (_datei, _zeile, _status";
    std::string fragen = "(" + std::to_string(id) + ", ?, ?";
    e.alsSpalte.assign(spalten.size(), true);
    e.items.clear();
    e.weitere = false;
    std::size_t parameter = 2;
    for (std::size_t k = 0; k < spalten.size(); ++k) {
        const std::string& item =
            e.items.emplace_back(Utf8(FeldKennung(sicht.Felder()[spalten[k]]), datei));
        e.alsSpalte[k] = da.count(Vergleichsname(item)) > 0;
        if (e.alsSpalte[k]) {
            sql += ", " + Name(item);
            fragen += ", ?";
            ++parameter;
        } else {
            e.weitere = true;
        }
    }
    if (e.weitere) {
        sql += ", _weitere";
        fragen += ", ?";
        ++parameter;
    }
    fragen += ")";
    sql += ") VALUES ";
    e.werteJeZeile = spalten.size() + 1;
    const int maxParameter = sqlite3_limit(db_, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    e.zeilenJeAnweisung = std::clamp<std::size_t>(
        static_cast<std::size_t>(maxParameter) / parameter, 1, kZeilenJeAnweisung);
    std::string mehrere = sql + fragen;
    for (std::size_t z = 1; z < e.zeilenJeAnweisung; ++z) mehrere += ", " + fragen;
    e.viele.reset();
    e.einzeln.reset();
    e.viele.emplace(*this, mehrere);
    e.einzeln.emplace(*this, sql + fragen);
}

void TSqliteDatenbank::SchreibeZeilen(const TEntitaetsSicht& vorlage, std::int64_t id,
                                      TArbeit* arbeit, std::size_t gesamt, bool& gut) {
    // One thread reads the lines and prepares their values while this one
    // hands them to SQLite: either costs about as much as the other.
    TLeserFaden faden(vorlage, arbeit, gesamt);
    TEntitaetsSicht sicht(vorlage, nullptr);
    TEinfuegen e;
    std::size_t entitaet = SIZE_MAX;
    std::deque<std::string> json;  // _weitere per row, bound until the step
    while (TStapel* stapel = faden.Naechster()) {
        if (stapel->entitaet != entitaet) {
            entitaet = stapel->entitaet;
            sicht.Zeige(entitaet);
            Bereite(e, sicht, id);
        }
        const std::string_view werte = stapel->werte;
        std::size_t w = 0;
        std::uint32_t von = 0;
        const std::size_t zeilen = stapel->dateiZeilen.size();
        for (std::size_t z = 0; z < zeilen;) {
            const bool viele = zeilen - z >= e.zeilenJeAnweisung;
            TAnweisung& anweisung = viele ? *e.viele : *e.einzeln;
            int platz = 1;
            json.clear();
            for (const std::size_t bis = z + (viele ? e.zeilenJeAnweisung : 1); z < bis; ++z) {
                anweisung.Zahl(platz++, static_cast<std::int64_t>(stapel->dateiZeilen[z]));
                std::string* objekt = e.weitere ? &json.emplace_back("{") : nullptr;
                for (std::size_t k = 0; k < e.werteJeZeile; ++k, ++w) {
                    const std::uint32_t ende = stapel->ende[w];
                    const std::string_view wert = werte.substr(von, ende - von);
                    von = ende;
                    if (k > 0 && !e.alsSpalte[k - 1]) {
                        // The fields beyond the columns: {"item": "value" or null, ...}.
                        if (objekt->size() > 1) objekt->append(", ");
                        TAusgabePuffer::JsonAnhaengen(*objekt, e.items[k - 1], TZeichensatz::Utf8);
                        objekt->append(": ");
                        if (stapel->leer[w]) {
                            objekt->append("null");
                        } else {
                            TAusgabePuffer::JsonAnhaengen(*objekt, wert, TZeichensatz::Utf8);
                        }
                    } else if (stapel->leer[w]) {
                        anweisung.Null(platz++);
                    } else {
                        anweisung.Text(platz++, wert);
                    }
                }
                if (objekt) {
                    objekt->push_back('}');
                    anweisung.Text(platz++, *objekt);
                }
            }
            anweisung.Schritt();
            anweisung.Neu();
        }
        faden.Zurueck(stapel);
    }
    gut = faden.Gut();
}

bool TSqliteDatenbank::Schreibe(const TEntitaetsSicht& vorlage, const TSqliteQuelle& quelle,
                                TArbeit* arbeit) {
    const TAdisModell& modell = vorlage.Modell();
    Fuehre("BEGIN IMMEDIATE");
    try {
        std::size_t gesamt = 0;
        for (std::size_t e = 0; e < modell.Anzahl(); ++e) gesamt += modell.Zeilen(e);
        const std::int64_t id = QuellZeile(quelle, gesamt);
        bool gut = false;
        SchreibeZeilen(vorlage, id, arbeit, gesamt, gut);
        TZeilenLeser* const leser = vorlage.Leser();
        // Nothing is kept from a file that changed or could not be read.
        if (!gut || (leser && (leser->Pruefe(), !leser->Lesbar()))) {
            Fuehre("ROLLBACK");
            return false;
        }
        // What the file defines goes in with its rows: a schema refused
        // leaves neither the rows nor the source behind.
        TSchema schema;
        schema.Nimm(vorlage);
        MischeSchema(schema);
        Fuehre("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return true;
}

std::vector<std::string> TSqliteDatenbank::Hinweise() {
    std::vector<std::string> h;
    h.swap(hinweise_);
    return h;
}

TSchema TSqliteDatenbank::GespeichertesSchema(std::map<std::string, std::string>& sichten) {
    TSchema schema;
    {
        TAnweisung e(*this,
                     "SELECT nummer, coalesce(name, ''), coalesce(beschreibung, ''), "
                     "coalesce(sicht, '') FROM _entitaeten");
        while (e.Schritt()) {
            TSchemaEntitaet ent;
            ent.nummer = e.Text(0);
            ent.name = e.Text(1);
            ent.beschreibung = e.Text(2);
            sichten[ent.nummer] = e.Text(3);
            schema.Nimm(ent);
        }
        TAnweisung f(*this,
                     "SELECT entitaet, item, laenge, nachkomma, art, coalesce(name, ''), "
                     "coalesce(beschreibung, ''), coalesce(typ, ''), coalesce(einheit, '') "
                     "FROM _felder ORDER BY rowid");
        while (f.Schritt()) {
            TSchemaEntitaet ent;
            ent.nummer = f.Text(0);
            TSchemaFeld feld;
            feld.item = f.Text(1);
            feld.laenge = static_cast<std::int32_t>(f.Zahl(2));
            feld.nachkomma = static_cast<std::int32_t>(f.Zahl(3));
            const std::string art = f.Text(4);
            feld.art = art == "integer" ? TSpaltenArt::Ganzzahl
                       : art == "real"  ? TSpaltenArt::Kommazahl
                                        : TSpaltenArt::Text;
            feld.name = f.Text(5);
            feld.beschreibung = f.Text(6);
            feld.typ = f.Text(7);
            feld.einheit = f.Text(8);
            ent.felder.push_back(std::move(feld));
            schema.Nimm(ent);
        }
    }
    return schema;
}

bool TSqliteDatenbank::Vergeben(const std::string& name) {
    TAnweisung frage(*this, "SELECT 1 FROM sqlite_schema WHERE name = ? COLLATE NOCASE");
    const std::string b = Bezeichner(name);
    frage.Text(1, b);
    return frage.Schritt();
}

void TSqliteDatenbank::MischeSchema(const TSchema& neu) {
    // What earlier runs knew, merged with this one's.
    std::map<std::string, std::string> sichten;
    TSchema schema = GespeichertesSchema(sichten);
    schema.Nimm(neu);
    for (const auto& [nummer, sicht] : sichten)
        if (!sicht.empty()) Fuehre("DROP VIEW IF EXISTS " + Name(sicht));
    Fuehre("DELETE FROM _entitaeten");
    Fuehre("DELETE FROM _felder");
    // A view per named entity, its columns named too: by the entity's name
    // (with its number where two entities share it), each field by its
    // name where the entity has no other field of that name.
    std::map<std::string, int> namen;
    for (const auto& [nummer, ent] : schema.Entitaeten())
        if (!ent.name.empty()) ++namen[ent.name];
    TAnweisung e(*this,
                 "INSERT INTO _entitaeten VALUES (?, nullif(?, ''), nullif(?, ''), "
                 "nullif(?, ''))");
    TAnweisung f(*this,
                 "INSERT INTO _felder VALUES (?, ?, ?, ?, ?, nullif(?, ''), nullif(?, ''), "
                 "nullif(?, ''), nullif(?, ''))");
    for (const auto& [nummer, ent] : schema.Entitaeten()) {
        std::string sicht;
        if (!ent.name.empty()) {
            sicht = namen[ent.name] > 1 ? ent.name + " (" + nummer + ")" : ent.name;
            if (Vergeben(sicht)) {
                if (gesagt_.insert(sicht).second)
                    hinweise_.push_back(
                        Einsetzen(Uebersetzt("Sqlite",
                                             "Sicht \"%1\" für Entität %2 nicht angelegt: der "
                                             "Name ist schon vergeben"),
                                  {sicht, nummer}));
                sicht.clear();
            }
        }
        if (!sicht.empty()) {
            std::map<std::string, int> feldNamen;
            for (const TSchemaFeld& feld : ent.felder)
                if (!feld.name.empty()) ++feldNamen[feld.name];
            std::string sql = "CREATE VIEW " + Name(sicht) + " AS SELECT _datei, _zeile, _status";
            // Only the columns the table has: fields beyond them are in _weitere.
            const std::set<std::string> da = Spaltennamen(nummer);
            for (const TSchemaFeld& feld : ent.felder) {
                if (!da.count(Vergleichsname(feld.item))) continue;
                sql += ", " + Name(feld.item);
                if (!feld.name.empty() && feldNamen[feld.name] == 1 && feld.name != "_datei" &&
                    feld.name != "_zeile" && feld.name != "_status")
                    sql += " AS " + Name(feld.name);
            }
            if (da.count("_weitere")) sql += ", _weitere";
            Fuehre(sql + " FROM " + Name(nummer));
        }
        e.Text(1, nummer);
        e.Text(2, ent.name);
        e.Text(3, ent.beschreibung);
        e.Text(4, sicht);
        e.Schritt();
        e.Neu();
        for (const TSchemaFeld& feld : ent.felder) {
            const std::string art = ArtName(feld.art);
            f.Text(1, nummer);
            f.Text(2, feld.item);
            f.Zahl(3, feld.laenge);
            f.Zahl(4, feld.nachkomma);
            f.Text(5, art);
            f.Text(6, feld.name);
            f.Text(7, feld.beschreibung);
            f.Text(8, feld.typ);
            f.Text(9, feld.einheit);
            f.Schritt();
            f.Neu();
        }
    }
}

#include "Talvo_Sqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "TArbeit.h"
#include "Talvo_Leser.h"
#include "Talvo_Modell.h"
#include "Talvo_Schema.h"
#include "Talvo_Sicht.h"
#include "Talvo_ZeilenLeser.h"
#include "Talvo_Zellausgabe.h"

namespace {

constexpr std::size_t kFortschrittAlle = 4096;

// A name as an SQL identifier: in double quotes, quotes doubled.
std::string Name(std::string_view name) {
    std::string q = "\"";
    for (const char c : name) {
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
    if (sqlite3_open_v2(pfad.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        const std::string text = db_ ? sqlite3_errmsg(db_) : "kein Speicher für SQLite";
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
        Fuehre("PRAGMA cache_size = -65536");
        Fuehre("PRAGMA synchronous = NORMAL");
        Fuehre(
            "CREATE TABLE IF NOT EXISTS _talvo (schluessel TEXT PRIMARY KEY, wert TEXT NOT NULL)");
        Fuehre(
            "CREATE TABLE IF NOT EXISTS _quellen (id INTEGER PRIMARY KEY, pfad TEXT NOT NULL, "
            "pfad_bytes BLOB NOT NULL UNIQUE, groesse INTEGER NOT NULL, geaendert TEXT NOT NULL, "
            "geaendert_ns INTEGER NOT NULL, lexikon TEXT, zeilen INTEGER NOT NULL, "
            "geschrieben TEXT NOT NULL)");
        Fuehre(std::string("INSERT OR IGNORE INTO _talvo VALUES ('aufbereitet', '") +
               (aufbereitet ? "1" : "0") + "')");
        TAnweisung art(*this, "SELECT wert FROM _talvo WHERE schluessel = 'aufbereitet'");
        if (art.Schritt() && art.Text(0) != (aufbereitet ? "1" : "0"))
            throw ESqliteFehler(pfad_, aufbereitet ? "die Datenbank hat Werte ohne --aufbereitet"
                                                   : "die Datenbank hat Werte mit --aufbereitet");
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
                     "SELECT groesse, geaendert_ns, coalesce(lexikon, '') FROM _quellen "
                     "WHERE pfad_bytes = ?");
    frage.Blob(1, quelle.pfad);
    if (!frage.Schritt()) return TBekannt::Neu;
    const bool gleich = static_cast<std::uint64_t>(frage.Zahl(0)) == quelle.groesse &&
                        frage.Zahl(1) == quelle.geaendertNs && frage.Text(2) == quelle.lexikon;
    return gleich ? TBekannt::Gleich : TBekannt::Geaendert;
}

void TSqliteDatenbank::Tabelle(const TEntitaetsSicht& sicht) {
    const std::string tabelle = Name(Utf8(sicht.Entitaet().Nummer, sicht.Regel().zeichensatz));
    std::set<std::string> spalten;
    {
        TAnweisung info(*this, "SELECT name FROM pragma_table_info(?)");
        const std::string nummer = Utf8(sicht.Entitaet().Nummer, sicht.Regel().zeichensatz);
        info.Text(1, nummer);
        while (info.Schritt()) spalten.insert(info.Text(0));
    }
    const bool neu = spalten.empty();
    std::string sql = neu ? "CREATE TABLE " + tabelle +
                                " (_datei INTEGER NOT NULL, _zeile INTEGER NOT NULL, _status TEXT"
                          : std::string();
    const auto felder = sicht.Felder();
    for (std::size_t f = 0; f < felder.size(); ++f) {
        const std::string spalte = Utf8(felder[f].Nummer, sicht.Regel().zeichensatz);
        if (!spalten.insert(spalte).second) continue;
        const char* typ = aufbereitet_ ? SqlTyp(SpaltenArt(felder[f], sicht.Item(f))) : "TEXT";
        if (neu) {
            sql += ", " + Name(spalte) + " " + typ;
        } else {
            Fuehre("ALTER TABLE " + tabelle + " ADD COLUMN " + Name(spalte) + " " + typ);
        }
    }
    if (neu) Fuehre(sql + ")");
}

bool TSqliteDatenbank::Schreibe(const TEntitaetsSicht& vorlage, const TSqliteQuelle& quelle,
                                TArbeit* arbeit) {
    const TAdisModell& modell = vorlage.Modell();
    TZeilenLeser* const leser = vorlage.Leser();
    TEntitaetsSicht sicht = vorlage;
    Fuehre("BEGIN IMMEDIATE");
    try {
        // The source's rows before go, in every table of an entity.
        std::int64_t id = 0;
        {
            TAnweisung frage(*this, "SELECT id FROM _quellen WHERE pfad_bytes = ?");
            frage.Blob(1, quelle.pfad);
            if (frage.Schritt()) id = frage.Zahl(0);
        }
        if (id != 0) {
            std::vector<std::string> tabellen;
            TAnweisung alle(*this,
                            "SELECT name FROM sqlite_schema WHERE type = 'table' AND "
                            "name NOT LIKE '\\_%' ESCAPE '\\' AND name NOT LIKE 'sqlite%'");
            while (alle.Schritt()) tabellen.push_back(alle.Text(0));
            for (const std::string& t : tabellen)
                Fuehre("DELETE FROM " + Name(t) + " WHERE _datei = " + std::to_string(id));
        }
        std::size_t gesamt = 0;
        for (std::size_t e = 0; e < modell.Anzahl(); ++e) gesamt += modell.Zeilen(e);
        {
            TAnweisung eintrag(
                *this, id != 0 ? "UPDATE _quellen SET pfad = ?, groesse = ?, geaendert = ?, "
                                 "geaendert_ns = ?, lexikon = nullif(?, ''), zeilen = ?, "
                                 "geschrieben = datetime('now') WHERE pfad_bytes = ?"
                               : "INSERT INTO _quellen (pfad, groesse, geaendert, geaendert_ns, "
                                 "lexikon, zeilen, geschrieben, pfad_bytes) VALUES "
                                 "(?, ?, ?, ?, nullif(?, ''), ?, datetime('now'), ?)");
            const std::string geaendert = Zeitpunkt(quelle.geaendertNs);
            eintrag.Text(1, quelle.anzeige);
            eintrag.Zahl(2, static_cast<std::int64_t>(quelle.groesse));
            eintrag.Text(3, geaendert);
            eintrag.Zahl(4, quelle.geaendertNs);
            eintrag.Text(5, quelle.lexikon);
            eintrag.Zahl(6, static_cast<std::int64_t>(gesamt));
            eintrag.Blob(7, quelle.pfad);
            eintrag.Schritt();
            if (id == 0) id = sqlite3_last_insert_rowid(db_);
        }

        TZellRegel regel = vorlage.Regel();
        regel.ziel = TAufbereitungsZiel::Json;
        const TZeichensatz datei = regel.zeichensatz;
        std::string value, werte;
        std::vector<std::size_t> anfang;
        std::vector<bool> leer;
        std::size_t fertig = 0;
        for (std::size_t e = 0; e < modell.Anzahl(); ++e) {
            sicht.Zeige(e);
            Tabelle(sicht);
            const auto felder = sicht.Felder();
            // A field whose number came before in the same definition is left out.
            std::vector<std::size_t> spalten;
            std::set<std::string> schon;
            std::string sql = "INSERT INTO " + Name(Utf8(sicht.Entitaet().Nummer, datei)) +
                              " (_datei, _zeile, _status";
            std::string fragen = "?, ?, ?";
            for (std::size_t f = 0; f < felder.size(); ++f) {
                const std::string spalte = Utf8(felder[f].Nummer, datei);
                if (!schon.insert(spalte).second) continue;
                spalten.push_back(f);
                sql += ", " + Name(spalte);
                fragen += ", ?";
            }
            TAnweisung einfuegen(*this, sql + ") VALUES (" + fragen + ")");
            einfuegen.Zahl(1, id);
            anfang.assign(spalten.size() + 1, 0);
            leer.assign(spalten.size(), false);
            std::uint64_t dateiZeile = 0;
            for (std::size_t i = 0; i < sicht.Zeilen(); ++i) {
                if (arbeit && (fertig + i) % kFortschrittAlle == 0 &&
                    !arbeit->Weiter(fertig + i, gesamt)) {
                    Fuehre("ROLLBACK");
                    return false;
                }
                dateiZeile = modell.DateiZeileNach(*leser, sicht.Entitaet(), i, dateiZeile);
                const std::string_view zeile = sicht.Zeile(i);
                if ((zeile.empty() || dateiZeile == 0) && !leser->Lesbar()) {
                    Fuehre("ROLLBACK");
                    return false;
                }
                // All texts of the row into one buffer, then bound: it does not
                // move any more while SQLite reads them.
                werte.clear();
                AlsUtf8Anhaengen(werte, zeile.size() > 1 ? zeile.substr(1, 1) : "", datei);
                anfang[0] = werte.size();
                for (std::size_t k = 0; k < spalten.size(); ++k) {
                    const std::size_t f = spalten[k];
                    const TAufbereitet a = ZellText(zeile, felder[f], sicht.Item(f), regel, value);
                    leer[k] = regel.aufbereitet && OhneWert(a.Art);
                    if (!leer[k]) AlsUtf8Anhaengen(werte, value, datei);
                    anfang[k + 1] = werte.size();
                }
                einfuegen.Zahl(2, static_cast<std::int64_t>(dateiZeile));
                einfuegen.Text(3, std::string_view(werte).substr(0, anfang[0]));
                for (std::size_t k = 0; k < spalten.size(); ++k) {
                    const int platz = static_cast<int>(k) + 4;
                    if (leer[k]) {
                        einfuegen.Null(platz);
                    } else {
                        einfuegen.Text(platz, std::string_view(werte).substr(
                                                  anfang[k], anfang[k + 1] - anfang[k]));
                    }
                }
                einfuegen.Schritt();
                einfuegen.Neu();
            }
            fertig += sicht.Zeilen();
        }
        // Nothing is kept from a file that changed or could not be read.
        if (leser && (leser->Pruefe(), !leser->Lesbar())) {
            Fuehre("ROLLBACK");
            return false;
        }
        Fuehre("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return true;
}

void TSqliteDatenbank::SchreibeSchema(const TSchema& neu) {
    Fuehre("BEGIN IMMEDIATE");
    try {
        Fuehre(
            "CREATE TABLE IF NOT EXISTS _entitaeten (nummer TEXT PRIMARY KEY, name TEXT, "
            "beschreibung TEXT, sicht TEXT)");
        Fuehre(
            "CREATE TABLE IF NOT EXISTS _felder (entitaet TEXT NOT NULL, item TEXT NOT NULL, "
            "laenge INTEGER, nachkomma INTEGER, art TEXT, name TEXT, beschreibung TEXT, "
            "typ TEXT, einheit TEXT, PRIMARY KEY (entitaet, item))");
        // What earlier runs knew, merged with this one's.
        TSchema schema;
        std::map<std::string, std::string> sichten;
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
                std::map<std::string, int> feldNamen;
                for (const TSchemaFeld& feld : ent.felder)
                    if (!feld.name.empty()) ++feldNamen[feld.name];
                std::string sql =
                    "CREATE VIEW " + Name(sicht) + " AS SELECT _datei, _zeile, _status";
                for (const TSchemaFeld& feld : ent.felder) {
                    sql += ", " + Name(feld.item);
                    if (!feld.name.empty() && feldNamen[feld.name] == 1 && feld.name != "_datei" &&
                        feld.name != "_zeile" && feld.name != "_status")
                        sql += " AS " + Name(feld.name);
                }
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
        Fuehre("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

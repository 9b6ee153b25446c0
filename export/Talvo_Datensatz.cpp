/*
 * Writes a list of input files into one dataset, either a folder with a merged _schema.json or an
 * SQLite database. The target is prepared first, then duplicate inputs are dropped and a group of
 * threads draws the rest by index from a shared counter. Each file is read into a model, shown
 * through a view and written from there; a failure is named on err and the run goes on with the
 * next file. Folder output is written in parallel, database output under one mutex. The schemas
 * collected per file are merged only after the threads have been joined.
 */
#include "Talvo_Datensatz.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "EInOutError.h"
#include "TArbeit.h"
#include "TFileLayer.h"
#include "TRestzeit.h"
#include "Talvo_Ausgabe.h"
#include "Talvo_Bericht.h"
#include "Talvo_DatensatzOrdner.h"
#include "Talvo_Eingabe.h"
#include "Talvo_ExportAufruf.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Modell.h"
#include "Talvo_OrdnerLauf.h"
#include "Talvo_Schema.h"
#include "Talvo_Sicht.h"
#include "Talvo_Sqlite.h"
#include "Talvo_ZeilenLeser.h"
#include "Talvo_Zwischendatei.h"
#include "Uebersetzt.h"

namespace {

// realpath resolves symbolic links and needs an existing file; where it fails, the path comes back
// as given and may still be relative.
std::string Absolut(const std::string& pfad) {
    char voll[PATH_MAX];
    return ::realpath(pfad.c_str(), voll) ? std::string(voll) : pfad;
}

// A file name as text: UTF-8 where it is, otherwise read as Windows-1252.
std::string Anzeige(const std::string& pfad) {
    if (ZeichensatzVon(pfad) == TZeichensatz::Utf8) return pfad;
    std::string text;
    AlsUtf8Anhaengen(text, pfad, TZeichensatz::Cp1252);
    return text;
}

// One thread's file: which one, and how far reading and writing it came.
struct TPlatz {
    // SIZE_MAX marks a slot without a file. The fields are atomic because the progress thread
    // reads them while a worker sets them.
    std::atomic<std::size_t> datei{SIZE_MAX};
    std::atomic<bool> schreibt{false};
    TArbeit lesen, schreiben;
};

// What the run has done so far, for the progress line.
class TFortschritt {
  public:
    // Keeps a reference to groessen, so the caller's vector must outlive this object and keep its
    // order: file indexes point into it.
    TFortschritt(const std::vector<std::uint64_t>& groessen, std::size_t plaetze)
        : groessen_(groessen), start_(std::chrono::steady_clock::now()) {
        // A TPlatz holds atomics and cannot be moved; behind a pointer it stays put, and the
        // references Platz() hands out remain valid.
        for (std::size_t i = 0; i < plaetze; ++i) plaetze_.push_back(std::make_unique<TPlatz>());
        for (const std::uint64_t g : groessen) gesamt_ += g;
    }
    TPlatz& Platz(std::size_t i) { return *plaetze_[i]; }
    // Called once for each file taken, whether written, skipped or failed, so that the count still
    // reaches the total.
    void Fertig(std::size_t datei) {
        fertigeBytes_ += groessen_[datei];
        ++fertige_;
    }
    // "3/40 Dateien, 1.234 MB von 9.876 MB, 210 MB/s, noch 0:42": the speed
    // since the start, the time left from the speed of the last seconds.
    // Called by one thread at a time (the progress line's, then the run's).
    [[nodiscard]] std::string Zeile() {
        double bytes = static_cast<double>(fertigeBytes_.load());
        for (const auto& platz : plaetze_) {
            const std::size_t d = platz->datei.load();
            if (d == SIZE_MAX) continue;
            const TArbeit::TStand l = platz->lesen.Stand(), s = platz->schreiben.Stand();
            // Reading makes up the first half of a file's bytes, writing the second. A 100 MB file
            // half read counts as 25 MB; with a quarter of its writing done it counts as 0.5 +
            // 0.125, or 62.5 MB. An unknown total of 0 adds nothing instead of dividing by zero.
            double anteil =
                l.gesamt ? 0.5 * static_cast<double>(l.fertig) / static_cast<double>(l.gesamt) : 0;
            if (platz->schreibt.load())
                anteil = 0.5 + (s.gesamt ? 0.5 * static_cast<double>(s.fertig) /
                                               static_cast<double>(s.gesamt)
                                         : 0);
            bytes += anteil * static_cast<double>(groessen_[d]);
        }
        const auto vergangen = std::chrono::steady_clock::now() - start_;
        const double sekunden = std::chrono::duration<double>(vergangen).count();
        const double mbs = sekunden > 0 ? bytes / 1e6 / sekunden : 0;
        // Each call feeds the estimate a new measurement, which changes rest_ without a lock;
        // hence the rule of one calling thread at a time.
        rest_.Messe(std::chrono::duration_cast<std::chrono::milliseconds>(vergangen).count(),
                    static_cast<std::uint64_t>(bytes), gesamt_);
        const std::string noch = TRestzeit::Text(rest_.Sekunden());
        char text[160];
        std::snprintf(text, sizeof text, "%zu/%zu %s, %.0f %s %.0f MB, %.0f MB/s%s%s",
                      fertige_.load(), groessen_.size(), Uebersetzt("Datensatz", "Dateien").c_str(),
                      bytes / 1e6, Uebersetzt("Datensatz", "von").c_str(),
                      static_cast<double>(gesamt_) / 1e6, mbs, noch.empty() ? "" : ", ",
                      noch.c_str());
        return text;
    }

  private:
    const std::vector<std::uint64_t>& groessen_;
    std::vector<std::unique_ptr<TPlatz>> plaetze_;
    std::uint64_t gesamt_ = 0;
    std::atomic<std::uint64_t> fertigeBytes_{0};
    std::atomic<std::size_t> fertige_{0};
    std::chrono::steady_clock::time_point start_;
    TRestzeit rest_;
};

// Puts the merged schema in place under a lock on the folder, so that several
// programs writing one folder (xargs -P) each add what they defined. What it
// cannot read of the schema there stays: an entry as it is, a file that is no
// schema at all as _schema.json.unlesbar; either is named on err.
void SchreibeOrdnerSchema(const std::string& ordner, const TSchema& neu, const char* format,
                          TFileLayer& dateien, const TOrdnerLauf& lauf, std::ostream& err) {
    // Held until the function returns, over reading, merging and replacing. With a shorter lock
    // two programs could read the same old schema, and the later one would write it back without
    // the other's entries.
    const TOrdnerSperre sperre(ordner);
    const std::string pfad = ordner + "/_schema.json";
    TSchema schema;
    if (std::FILE* alt = std::fopen(pfad.c_str(), "rb")) {
        std::string text;
        char block[65536];
        for (std::size_t n; (n = std::fread(block, 1, sizeof block, alt)) > 0;)
            text.append(block, n);
        std::fclose(alt);
        std::vector<std::pair<std::string, std::string>> unlesbar;
        if (!schema.LiesJson(text, &unlesbar)) {
            // Drops whatever a failed parse may have left behind, so that the merge starts from an
            // empty schema.
            schema = TSchema();
            // The old file is moved aside before the new one takes its name. If that fails, the
            // exception leaves before anything is written; Rename gives a negative error number,
            // hence -r.
            if (const int r = dateien.Rename(pfad, pfad + ".unlesbar"); r < 0)
                throw EExportFehler(pfad, -r);
            err << "talvo-export: " << SichtbarerName(pfad)
                << Uebersetzt("Datensatz",
                              ": nicht lesbar, bleibt als _schema.json.unlesbar; neu geschrieben")
                << '\n';
        }
        for (const auto& [liste, eintrag] : unlesbar)
            err << "talvo-export: " << SichtbarerName(pfad) << ": "
                << Einsetzen(Uebersetzt("Datensatz",
                                        "ein Eintrag unter \"%1\" ist nicht lesbar und bleibt, "
                                        "wie er ist: %2"),
                             {liste, eintrag})
                << '\n';
    }
    // Added to what the file already defined, so entries from earlier runs stay in the schema.
    schema.Nimm(neu);
    TAusgabeDatei datei(pfad, dateien, lauf.TempPraefix());
    schema.SchreibeJson(datei.Strom(), format);
    // Reached only once the whole schema has been written; an exception before this skips it.
    datei.Abschliessen();
}

// The files of the call, each once: by device and inode, so that an
// archive of thousands of files costs one look at each; what cannot be
// looked at by its name.
struct TListe {
    // Parallel lists: the same index means the same file in both, and also in the run's schemata_.
    std::vector<std::string> dateien;
    std::vector<std::uint64_t> groessen;
};

// Keeps the order of the call and the first name of each file. "a.ads", "./a.ads" and a hard link
// to it share device and inode, so only the first stays.
TListe JedeDateiEinmal(const std::vector<std::string>& dateien, TFileLayer& layer) {
    TListe liste;
    std::set<std::pair<std::uint64_t, std::uint64_t>> gesehen;
    std::set<std::string> ohneKennung;
    for (const std::string& d : dateien) {
        TFileIdentity id;
        const bool da = layer.IdentifyPath(d, id) == 0;
        if (da ? !gesehen.emplace(id.device, id.inode).second : !ohneKennung.insert(d).second)
            continue;
        liste.dateien.push_back(d);
        // A file that cannot be identified stays in the list with size 0, so that the attempt to
        // read it gives the message.
        liste.groessen.push_back(da ? id.size : 0);
    }
    return liste;
}

// The folder of the dataset, made where it is missing; false with the
// message on err.
bool BereiteOrdner(const std::string& ziel, std::ostream& err, TFileLayer& dateien) {
    // An existing name is no error yet, since it may be the folder itself; the check below tells
    // that from a plain file. Only the last part of the path is made, so a missing parent folder
    // fails here.
    if (::mkdir(ziel.c_str(), 0777) != 0 && errno != EEXIST) {
        err << "talvo-export: " << SichtbarerName(ziel) << ": "
            << EInOutError::FromErrno(errno).what() << '\n';
        return false;
    }
    if (dateien.KindOf(ziel) != TFileLayer::Kind::Directory) {
        err << "talvo-export: " << SichtbarerName(ziel) << ": "
            << EInOutError::FromErrno(ENOTDIR).what() << '\n';
        return false;
    }
    return true;
}

// Any format other than Csv becomes JSON Lines. The source path is left open, because Schreibe
// sets it per file on its own copy.
TOrdnerForm Form(const TExportAufruf& a) {
    TOrdnerForm form;
    form.format = a.format == TExportAufruf::Format::Csv ? TOrdnerForm::Format::Csv
                                                         : TOrdnerForm::Format::JsonLines;
    form.trenner = a.trennerGegeben ? a.trenner : ',';
    form.jsonLines.mitEntitaet = false;
    form.jsonLines.namen = a.namen;
    return form;
}

// One run over the files: the threads take the next file until none is left,
// each file written whole or named on err.
class TDatensatzLauf {
  public:
    // One of db and ordnerLauf is null, and db decides where the files go. Neither is owned; they,
    // the call, err and the file layer must outlive the run.
    TDatensatzLauf(const TExportAufruf& a, std::shared_ptr<const TLexikon> lexikon,
                   std::ostream& err, TFileLayer& dateien, bool fortschritt, TListe liste,
                   TSqliteDatenbank* db, TOrdnerLauf* ordnerLauf)
        : a_(a),
          lexikon_(std::move(lexikon)),
          err_(err),
          dateien_(dateien),
          fortschritt_(fortschritt),
          liste_(std::move(liste)),
          db_(db),
          ordnerLauf_(ordnerLauf),
          form_(Form(a)),
          lexikonPfad_(a.lexikon.empty() ? std::string() : Absolut(a.lexikon)),
          jobs_(std::min<std::size_t>(
              a.jobs ? a.jobs : std::max(1u, std::thread::hardware_concurrency()),
              liste_.dateien.size())),
          schemata_(liste_.dateien.size()),
          stand_(liste_.groessen, jobs_) {}

    // Returns the exit status.
    int Lauf() {
        std::vector<std::thread> threads;
        // Starts at 1 because the calling thread works too, with slot 0.
        for (std::size_t t = 1; t < jobs_; ++t)
            threads.emplace_back([this, t] { Arbeite(stand_.Platz(t)); });
        std::atomic<bool> ende{false};
        std::thread anzeige;
        // The progress line comes from a thread of its own, so that this one works too.
        if (fortschritt_) anzeige = std::thread([this, &ende] { Zeige(ende); });
        // An empty list gives no jobs and therefore no slot 0 to use.
        if (jobs_ > 0) Arbeite(stand_.Platz(0));
        for (std::thread& t : threads) t.join();
        // Set after the workers are joined, so that the progress line runs to the last file. The
        // closing line is written only when the progress thread has ended too, which leaves
        // Zeile() and err_ to this thread.
        ende = true;
        if (anzeige.joinable()) {
            anzeige.join();
            err_ << "\r\x1b[K" << stand_.Zeile() << '\n';
        }
        // Runs even when some files failed, so that those written are described. No lock is
        // needed, as the joined threads no longer touch schemata_.
        if (!db_ && !SchreibeSchema()) return 1;
        return fehler_ ? 1 : 0;
    }

  private:
    void Zeige(const std::atomic<bool>& ende) {
        while (!ende) {
            // Sleeping in five short steps gives a line about every half second, yet the end of
            // the run is noticed within about 100 ms.
            for (int i = 0; i < 5 && !ende; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (ende) break;
            // Shared with Melde, so that a message and the progress line do not mix on err_.
            const std::lock_guard lock(meldungen_);
            err_ << "\r\x1b[K" << stand_.Zeile() << std::flush;
        }
    }

    void Arbeite(TPlatz& platz) {
        // The atomic increment gives each index to one thread alone; a thread that draws one past
        // the end stops.
        for (std::size_t i; (i = naechste_++) < liste_.dateien.size();) {
            const std::string& datei = liste_.dateien[i];
            // Reset before the new index is published; otherwise the flag of the previous file
            // could make the new one count as half done.
            platz.schreibt = false;
            platz.datei = i;
            // An exception that left a thread's function would end the whole program, so it
            // becomes a message here and the loop goes on.
            try {
                Schreibe(i, platz);
            } catch (const EExportFehler& e) {
                Melde(e.Datei(), e.what());
            } catch (const ESqliteFehler& e) {
                Melde(datei, std::string("SQLite: ") + e.what());
            } catch (const EInOutError& e) {
                Melde(datei, e.what());
            } catch (const std::bad_alloc&) {
                Melde(datei, EInOutError::OutOfMemory().what());
            } catch (const std::exception& e) {
                Melde(datei, e.what());
            }
            // The slot is released before the file is counted as done. The other way round, a
            // progress line in between would count its bytes twice.
            platz.datei = SIZE_MAX;
            stand_.Fertig(i);
        }
    }

    // File i into the dataset; raises what writing raises.
    void Schreibe(std::size_t i, TPlatz& platz) {
        const std::string& datei = liste_.dateien[i];
        const TSqliteQuelle quelle = db_ ? Quelle(datei) : TSqliteQuelle();
        if (db_ && a_.bekannte == TExportAufruf::Bekannte::Ueberspringen) {
            // All threads share the one database object, so even this lookup takes the writers'
            // mutex. A file skipped as known does not count as an error.
            const std::lock_guard lock(schreiber_);
            if (db_->Bekannt(quelle) == TSqliteDatenbank::TBekannt::Gleich) return;
        }
        // Declared before the model and the view, and so destroyed after them, as the input may
        // have been read by way of it.
        TZwischenDatei zwischen(dateien_);
        TAdisModell modell;
        std::optional<std::string> warum;
        try {
            // Reading takes no lock, so files load in parallel even when the target is a database.
            warum = NichtWieGemeint(LiesEingabe(datei, datei, a_.lf, a_.ohneKopf, zwischen, modell,
                                                dateien_, &platz.lesen));
        } catch (const EInOutError& e) {
            warum = e.what();
        }
        if (warum) return Melde(datei, *warum);
        TEntitaetsSicht sicht(modell, modell.Leser());
        sicht.SetLexikon(lexikon_);
        sicht.SetAufbereitet(a_.aufbereitet);
        sicht.SetUnterstrich(a_.unterstrich);
        sicht.SetZeichensatz(a_.zeichensatz ? *a_.zeichensatz : modell.Stand().zeichensatz);
        platz.schreibt = true;
        bool gut = false;
        if (db_) {
            // Held over writing and fetching the hints, so that the hints belong to this file.
            // Melde takes meldungen_ inside it; taking the two mutexes in the opposite order
            // elsewhere could deadlock.
            const std::lock_guard lock(schreiber_);
            gut = db_->Schreibe(sicht, quelle, &platz.schreiben);
            for (const std::string& hinweis : db_->Hinweise()) Melde(datei, hinweis, false);
        } else {
            const std::string absolut = Absolut(datei);
            const TQuellName name = QuellName(absolut);
            TOrdnerForm form = form_;
            form.quelle = absolut;
            gut = SchreibeInOrdner(sicht, a_.ordner, name, form, dateien_, &platz.schreiben,
                                   *ordnerLauf_);
            if (gut) {
                // Each thread fills only the element of its own file in a vector sized beforehand,
                // so no lock is needed. Files that failed leave theirs empty.
                schemata_[i].emplace();
                schemata_[i]->Nimm(sicht);
                schemata_[i]->NimmQuelle(name.name, absolut);
            }
        }
        // Here writing stopped without an exception, so the reason is asked of the model's reader.
        if (!gut) Melde(datei, Warum(modell));
    }

    // The source as the database knows it.
    TSqliteQuelle Quelle(const std::string& datei) {
        // If the file cannot be identified, size and time keep their defaults and the path is
        // still recorded.
        TSqliteQuelle quelle;
        TFileIdentity id;
        if (dateien_.IdentifyPath(datei, id) == 0) {
            quelle.groesse = id.size;
            quelle.geaendertNs = id.mtimeNs;
        }
        quelle.pfad = Absolut(datei);
        quelle.anzeige = Anzeige(quelle.pfad);
        quelle.lexikon = lexikonPfad_;
        // How it is read: the same file read otherwise is no known one.
        quelle.optionen = std::string("lf=") + (a_.lf ? "1" : "0") + " zeichensatz=" +
                          (a_.zeichensatz ? ZeichensatzName(*a_.zeichensatz) : "auto") +
                          " underscore=" + (a_.unterstrich ? "1" : "0") +
                          " ohne-kopf=" + (a_.ohneKopf ? "1" : "0");
        return quelle;
    }

    // Why a file read well was not written.
    static std::string Warum(TAdisModell& modell) {
        // A changed file is checked first, so that this cause is named rather than an error text
        // of the reader; the general sentence is the last resort.
        TZeilenLeser* leser = modell.Leser();
        if (leser && leser->GetZustand() == TZeilenLeser::Zustand::Geaendert)
            return Uebersetzt("Datensatz", "Die Datei wurde während der Ausgabe geändert");
        if (leser && !leser->Fehlertext().empty()) return leser->Fehlertext();
        return Uebersetzt("Datensatz", "Die Datei kann nicht mehr gelesen werden");
    }

    // fehler: the file is not written as asked (the exit status says so).
    void Melde(const std::string& datei, const std::string& text, bool fehler = true) {
        const std::lock_guard lock(meldungen_);
        // Clears the progress line so the message starts on an empty one; the next tick draws it
        // again.
        if (fortschritt_) err_ << "\r\x1b[K";
        err_ << "talvo-export: " << SichtbarerName(datei) << ": " << text << '\n';
        if (fehler) fehler_ = true;
    }

    // The folder's schema with what every file written defined; false with
    // the message on err. A database took each file's with its rows.
    bool SchreibeSchema() {
        TSchema schema;
        // Merged in the order of the list, not in the order the threads finished, so the result
        // does not depend on timing.
        for (const auto& s : schemata_)
            if (s) schema.Nimm(*s);
        try {
            SchreibeOrdnerSchema(a_.ordner, schema,
                                 form_.format == TOrdnerForm::Format::Csv ? "csv" : "jsonl",
                                 dateien_, *ordnerLauf_, err_);
        } catch (const EExportFehler& e) {
            err_ << "talvo-export: " << SichtbarerName(e.Datei()) << ": " << e.what() << '\n';
            return false;
        }
        return true;
    }

    const TExportAufruf& a_;
    const std::shared_ptr<const TLexikon> lexikon_;
    std::ostream& err_;
    TFileLayer& dateien_;
    const bool fortschritt_;
    // Must stay declared before jobs_, schemata_ and stand_: members are initialised in this
    // order, and those three read it.
    const TListe liste_;
    TSqliteDatenbank* const db_;
    TOrdnerLauf* const ordnerLauf_;
    const TOrdnerForm form_;
    const std::string lexikonPfad_;
    // Never more than there are files: 8 jobs for 3 files become 3. Without a given number the
    // processor count is used, at least 1, since hardware_concurrency may return 0.
    const std::size_t jobs_;
    std::vector<std::optional<TSchema>> schemata_;  // per file, for the folder
    TFortschritt stand_;
    std::atomic<std::size_t> naechste_{0};
    std::atomic<bool> fehler_{false};
    // meldungen_ guards err_ while threads run, schreiber_ guards db_.
    std::mutex meldungen_, schreiber_;
};

}  // namespace

// Returns 0 when everything was written, 1 after a failure and 2 when the database error stems
// from the call itself. A folder, if given, takes precedence over the database.
int ExportiereDatensatz(const TExportAufruf& a, const std::shared_ptr<const TLexikon>& lexikon,
                        std::ostream& err, TFileLayer& dateien, bool fortschritt) {
    std::unique_ptr<TSqliteDatenbank> db;
    std::unique_ptr<TOrdnerLauf> ordnerLauf;
    if (!a.ordner.empty()) {
        if (!BereiteOrdner(a.ordner, err, dateien)) return 1;
        try {
            ordnerLauf = std::make_unique<TOrdnerLauf>(a.ordner, dateien, err);
        } catch (const EExportFehler& e) {
            err << "talvo-export: " << SichtbarerName(e.Datei()) << ": " << e.what() << '\n';
            return 1;
        }
    } else {
        try {
            db = std::make_unique<TSqliteDatenbank>(a.sqlite, a.aufbereitet);
        } catch (const ESqliteFehler& e) {
            err << "talvo-export: " << SichtbarerName(e.Datei()) << ": " << e.what() << '\n';
            if (e.Aufruf()) err << Uebersetzt("Datensatz", "Hilfe: talvo-export --help\n");
            return e.Aufruf() ? 2 : 1;
        }
    }
    // Declared after db and ordnerLauf, so it is destroyed before the targets it points to.
    TDatensatzLauf lauf(a, lexikon, err, dateien, fortschritt, JedeDateiEinmal(a.dateien, dateien),
                        db.get(), ordnerLauf.get());
    return lauf.Lauf();
}

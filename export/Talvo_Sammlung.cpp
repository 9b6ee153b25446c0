/*
 * Exports many files in one run, either into a folder or into one SQLite database. After the call
 * is checked and repeated files are dropped, worker threads draw file indices from a shared
 * counter; each reads a file into a model, looks at it through a view and writes it. Folder
 * outputs are written in parallel, while database calls take turns under a mutex. Each worker
 * reports through its own TPlatz, from which TFortschritt forms the progress line. The schemas
 * gathered per file are merged and written only after all workers have joined.
 */
#include "Talvo_Sammlung.h"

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
#include <map>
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
#include "Talvo_Ausgabe.h"
#include "Talvo_Eingabe.h"
#include "Talvo_ExportAufruf.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Modell.h"
#include "Talvo_Schema.h"
#include "Talvo_Sicht.h"
#include "Talvo_Sqlite.h"
#include "Talvo_ZeilenLeser.h"
#include "Talvo_Ziel.h"
#include "Talvo_Zwischendatei.h"

namespace {

// Without a slash the whole path is the name; "a/b.ads" gives "b.ads", and a path that ends in a
// slash gives an empty string.
std::string Grundname(const std::string& pfad) {
    const std::size_t slash = pfad.rfind('/');
    return slash == std::string::npos ? pfad : pfad.substr(slash + 1);
}

// realpath fails for a path that does not exist; the path then comes back as given and may still
// be relative.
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
    // SIZE_MAX means that no file is in hand. A worker sets it before it calls Fertig, so that
    // Zeile does not count a file both by its share and as finished.
    std::atomic<std::size_t> datei{SIZE_MAX};
    // Moves Zeile from the reading half of a file's share to the writing half.
    std::atomic<bool> schreibt{false};
    TArbeit lesen, schreiben;
};

// What the run has done so far, for the progress line.
class TFortschritt {
  public:
    TFortschritt(const std::vector<std::uint64_t>& groessen, std::size_t plaetze)
        : groessen_(groessen), start_(std::chrono::steady_clock::now()) {
        // Atomics can be neither copied nor moved, so each place is an object of its own on the
        // heap; references to it stay valid when the vector grows.
        for (std::size_t i = 0; i < plaetze; ++i) plaetze_.push_back(std::make_unique<TPlatz>());
        for (const std::uint64_t g : groessen) gesamt_ += g;
    }
    TPlatz& Platz(std::size_t i) { return *plaetze_[i]; }
    // Due once for each file in the list, also for one that failed or was skipped, or the count
    // would never reach the total.
    void Fertig(std::size_t datei) {
        fertigeBytes_ += groessen_[datei];
        ++fertige_;
    }
    // "3/40 Dateien, 1.234 MB von 9.876 MB, 210 MB/s, noch 0:42"
    [[nodiscard]] std::string Zeile() const {
        // The atomics are read one by one without a common lock, so the sum is an estimate for
        // display and not an exact state.
        double bytes = static_cast<double>(fertigeBytes_.load());
        for (const auto& platz : plaetze_) {
            const std::size_t d = platz->datei.load();
            if (d == SIZE_MAX) continue;
            const TArbeit::TStand l = platz->lesen.Stand(), s = platz->schreiben.Stand();
            // Reading makes up the first half of a file's share, writing the second. A file of 100
            // MB adds 25 MB when half read and 75 MB when half written. A total of 0 counts as no
            // progress, which avoids dividing by zero.
            double anteil =
                l.gesamt ? 0.5 * static_cast<double>(l.fertig) / static_cast<double>(l.gesamt) : 0;
            if (platz->schreibt.load())
                anteil = 0.5 + (s.gesamt ? 0.5 * static_cast<double>(s.fertig) /
                                               static_cast<double>(s.gesamt)
                                         : 0);
            bytes += anteil * static_cast<double>(groessen_[d]);
        }
        const double sekunden =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        const double mbs = sekunden > 0 ? bytes / 1e6 / sekunden : 0;
        char text[160];
        // Bytes still to do at the average rate since the start. Without a rate yet, the rest
        // shows as 0 instead of dividing by zero.
        const double rest = mbs > 0 ? (static_cast<double>(gesamt_) - bytes) / 1e6 / mbs : 0;
        // Rounded to whole seconds and split below: 102.4 s gives 102 and shows as 1:42. Minutes
        // are not carried into hours, so 3700 s shows as 61:40.
        const long r = static_cast<long>(rest + 0.5);
        std::snprintf(text, sizeof text,
                      "%zu/%zu Dateien, %.0f von %.0f MB, %.0f MB/s, noch %ld:%02ld",
                      fertige_.load(), groessen_.size(), bytes / 1e6,
                      static_cast<double>(gesamt_) / 1e6, mbs, r / 60, r % 60);
        return text;
    }

  private:
    // Only a reference: the caller's vector must outlive this object and keep its length, since
    // file numbers index it.
    const std::vector<std::uint64_t>& groessen_;
    std::vector<std::unique_ptr<TPlatz>> plaetze_;
    // Summed in the constructor and only read afterwards, so it needs no atomic.
    std::uint64_t gesamt_ = 0;
    std::atomic<std::uint64_t> fertigeBytes_{0};
    std::atomic<std::size_t> fertige_{0};
    std::chrono::steady_clock::time_point start_;
};

// Puts the merged schema in place under a lock on the folder, so that several
// programs writing one folder (xargs -P) each add what they defined.
void SchreibeOrdnerSchema(const std::string& ordner, const TSchema& neu, const char* format,
                          TFileLayer& dateien) {
    // The lock is taken on the folder itself, which works before _schema.json exists.
    const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw EExportFehler(ordner, errno);
    // Closing the descriptor releases the lock on every way out, exceptions included. Declared
    // before datei, it is destroyed after it, so the lock still holds while the output is
    // completed.
    const struct TSchloss {
        int fd;
        ~TSchloss() { ::close(fd); }
    } schloss{fd};
    // Waits while another program holds the lock. Reading, merging and writing must all happen
    // under it; otherwise two programs could start from the same old schema and the later one
    // would drop what the earlier one added.
    if (::flock(fd, LOCK_EX) != 0) throw EExportFehler(ordner, errno);
    const std::string pfad = ordner + "/_schema.json";
    TSchema schema;
    // If there is nothing to open, as on a first run, the merge starts from an empty schema.
    if (std::FILE* alt = std::fopen(pfad.c_str(), "rb")) {
        std::string text;
        char block[65536];
        for (std::size_t n; (n = std::fread(block, 1, sizeof block, alt)) > 0;)
            text.append(block, n);
        std::fclose(alt);
        // A schema that cannot be read is written anew from what this run knows.
        if (!schema.LiesJson(text)) schema = TSchema();
    }
    schema.Nimm(neu);
    TAusgabeDatei datei(pfad, dateien);
    schema.SchreibeJson(datei.Strom(), format);
    datei.Abschliessen();
}

}  // namespace

// Returns 2 for a wrong call, 1 if a file, the target or the schema failed, else 0. A failed file
// is reported and does not stop the others. An empty a.ziel selects the database.
int ExportiereSammlung(const TExportAufruf& a, const std::shared_ptr<const TLexikon>& lexikon,
                       std::ostream& err, TFileLayer& dateien, bool fortschritt) {
    const bool ordner = !a.ziel.empty();
    // Outputs are named after their sources: two of one name would overwrite
    // each other.
    if (ordner) {
        std::map<std::string, std::string> namen;
        for (const std::string& d : a.dateien) {
            const auto [it, neu] = namen.try_emplace(Grundname(d), d);
            // try_emplace keeps the first path under a name, so a/x.ads and b/x.ads collide here
            // unless both are the same file. The test comes before mkdir, so a refused call
            // creates nothing.
            if (!neu && !GleicheDatei(it->second, d)) {
                err << "talvo-export: " << it->second << " und " << d
                    << " haben denselben Namen; ihre Ausgaben würden einander ersetzen\n"
                       "Hilfe: talvo-export --help\n";
                return 2;
            }
        }
        // An existing folder is welcome, but mkdir reports EEXIST for a plain file too, hence the
        // question for the kind below.
        if (::mkdir(a.ziel.c_str(), 0777) != 0 && errno != EEXIST) {
            err << "talvo-export: " << a.ziel << ": " << EInOutError::FromErrno(errno).what()
                << '\n';
            return 1;
        }
        if (dateien.KindOf(a.ziel) != TFileLayer::Kind::Directory) {
            err << "talvo-export: " << a.ziel << ": " << EInOutError::FromErrno(ENOTDIR).what()
                << '\n';
            return 1;
        }
    }
    // Stays null when writing into a folder; from here on db decides which way is taken.
    std::unique_ptr<TSqliteDatenbank> db;
    if (!ordner) {
        try {
            db = std::make_unique<TSqliteDatenbank>(a.sqlite, a.aufbereitet);
        } catch (const ESqliteFehler& e) {
            err << "talvo-export: " << e.Datei() << ": " << e.what() << '\n';
            if (e.Aufruf()) err << "Hilfe: talvo-export --help\n";
            return e.Aufruf() ? 2 : 1;
        }
    }
    std::string lexikonPfad = a.lexikon.empty() ? std::string() : Absolut(a.lexikon);

    // The same file named twice is written once: by device and inode, so
    // that an archive of thousands of files costs one look at each.
    std::vector<std::string> liste;
    // Runs parallel to liste: one index serves both, and schemata as well.
    std::vector<std::uint64_t> groessen;
    std::set<std::pair<std::uint64_t, std::uint64_t>> gesehen;
    std::set<std::string> ohneKennung;  // what cannot be looked at, by name
    for (const std::string& d : a.dateien) {
        TFileIdentity id;
        const bool da = dateien.IdentifyPath(d, id) == 0;
        // Both sets tell through insertion whether the entry is new. A file that cannot be
        // identified stays in the list with size 0, so that a worker still tries it.
        if (da ? !gesehen.emplace(id.device, id.inode).second : !ohneKennung.insert(d).second)
            continue;
        liste.push_back(d);
        groessen.push_back(da ? id.size : 0);
    }
    // hardware_concurrency may return 0, hence the floor of one. There are never more jobs than
    // files: 16 cores and 3 files give 3, an empty list gives 0.
    std::size_t jobs = a.jobs ? a.jobs : std::max(1u, std::thread::hardware_concurrency());
    jobs = std::min(jobs, liste.size());

    TZielForm form;
    form.format = a.format == TExportAufruf::Format::Csv ? TZielForm::Format::Csv
                                                         : TZielForm::Format::JsonLines;
    form.trenner = a.trennerGegeben ? a.trenner : ',';
    form.jsonLines.mitEntitaet = false;
    form.jsonLines.namen = a.namen;

    // One slot per file, sized before the threads start. A worker touches only the slot of the
    // index it drew, so no lock is needed; an empty slot marks a file that failed or was skipped.
    // Merging by index keeps the order independent of which thread was faster.
    std::vector<std::optional<TSchema>> schemata(liste.size());
    std::atomic<std::size_t> naechste{0};
    std::atomic<bool> fehler{false};
    // meldungen guards err, schreiber guards db. No code here takes one while it holds the other.
    std::mutex meldungen, schreiber;
    TFortschritt stand(groessen, jobs);
    // Wipes the progress line before the message: \r returns to its start, the escape sequence
    // erases it. It locks meldungen itself, and std::mutex is not recursive, so a caller must not
    // hold that lock.
    auto melde = [&](const std::string& datei, const std::string& text) {
        const std::lock_guard lock(meldungen);
        if (fortschritt) err << "\r\x1b[K";
        err << "talvo-export: " << datei << ": " << text << '\n';
        fehler = true;
    };

    // The atomic naechste++ gives each index to one worker only; an index past the end ends the
    // loop. Every way out of a pass must clear platz.datei and call Fertig.
    auto arbeite = [&](TPlatz& platz) {
        for (std::size_t i; (i = naechste++) < liste.size();) {
            const std::string& datei = liste[i];
            platz.schreibt = false;
            platz.datei = i;
            try {
                TSqliteQuelle quelle;
                if (db) {
                    TFileIdentity id;
                    if (dateien.IdentifyPath(datei, id) == 0) {
                        quelle.groesse = id.size;
                        quelle.geaendertNs = id.mtimeNs;
                    }
                    quelle.pfad = Absolut(datei);
                    quelle.anzeige = Anzeige(quelle.pfad);
                    quelle.lexikon = lexikonPfad;
                    // Released at the end of this block, so that reading runs in parallel and only
                    // the database calls wait for each other.
                    const std::lock_guard lock(schreiber);
                    // A known file is left out before it is read. It counts as finished and not as
                    // an error, and it adds nothing to this run's schema.
                    if (a.bekannte == TExportAufruf::Bekannte::Ueberspringen &&
                        db->Bekannt(quelle) == TSqliteDatenbank::TBekannt::Gleich) {
                        platz.datei = SIZE_MAX;
                        stand.Fertig(i);
                        continue;
                    }
                }
                // Destruction runs in reverse order, so zwischen outlives modell and sicht; keep
                // it declared first.
                TZwischenDatei zwischen(dateien);
                TAdisModell modell;
                std::optional<std::string> warum;
                // An EInOutError while reading becomes a reason like one from NichtWieGemeint, and
                // both leave by the same path below. Other exceptions go to the outer handlers.
                try {
                    warum = NichtWieGemeint(LiesEingabe(datei, datei, a.lf, a.ohneKopf, zwischen,
                                                        modell, dateien, &platz.lesen));
                } catch (const EInOutError& e) {
                    warum = e.what();
                }
                if (warum) {
                    const std::lock_guard lock(meldungen);
                    if (fortschritt) err << "\r\x1b[K";
                    err << "talvo-export: " << datei << ": " << *warum << '\n';
                    fehler = true;
                    platz.datei = SIZE_MAX;
                    stand.Fertig(i);
                    continue;
                }
                TEntitaetsSicht sicht(modell, modell.Leser());
                sicht.SetLexikon(lexikon);
                sicht.SetAufbereitet(a.aufbereitet);
                sicht.SetUnterstrich(a.unterstrich);
                // A character set given in the call takes precedence over the model's.
                sicht.SetZeichensatz(a.zeichensatz ? *a.zeichensatz : modell.Stand().zeichensatz);
                platz.schreibt = true;
                bool gut = false;
                if (db) {
                    const std::lock_guard lock(schreiber);
                    gut = db->Schreibe(sicht, quelle, &platz.schreiben);
                } else {
                    gut = SchreibeInOrdner(sicht, a.ziel, Grundname(datei), form, dateien,
                                           &platz.schreiben);
                }
                if (gut) {
                    // Only a file whose writing succeeded enters the schema.
                    schemata[i].emplace();
                    schemata[i]->Nimm(sicht);
                } else {
                    // Writing can fail without an exception. The reader is then asked for the
                    // cause: a changed file first, then its own error text, else a general
                    // message. It may be null, hence the tests.
                    TZeilenLeser* leser = modell.Leser();
                    melde(datei, leser && leser->GetZustand() == TZeilenLeser::Zustand::Geaendert
                                     ? "Die Datei wurde während der Ausgabe geändert"
                                 : leser && !leser->Fehlertext().empty()
                                     ? leser->Fehlertext()
                                     : "Die Datei kann nicht mehr gelesen werden");
                }
            } catch (const EExportFehler& e) {
                melde(e.Datei(), e.what());
            } catch (const ESqliteFehler& e) {
                melde(datei, std::string("SQLite: ") + e.what());
            } catch (const EInOutError& e) {
                melde(datei, e.what());
            } catch (const std::bad_alloc&) {
                melde(datei, EInOutError::OutOfMemory().what());
            } catch (const std::exception& e) {
                // Has to stay last, since bad_alloc is a std::exception too. An exception that
                // left a thread's function would end the whole program through std::terminate.
                melde(datei, e.what());
            }
            platz.datei = SIZE_MAX;
            stand.Fertig(i);
        }
    };

    std::vector<std::thread> threads;
    // Counts from 1 because place 0 belongs to the calling thread. std::ref is needed, as
    // std::thread would otherwise copy its argument.
    for (std::size_t t = 1; t < jobs; ++t) threads.emplace_back(arbeite, std::ref(stand.Platz(t)));
    // The progress line comes from a thread of its own, so that this one works too.
    std::atomic<bool> ende{false};
    std::thread anzeige;
    if (fortschritt) {
        anzeige = std::thread([&] {
            while (!ende) {
                // Half a second in five steps, so that the end of the run is noticed after about
                // 100 ms.
                for (int i = 0; i < 5 && !ende; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                if (ende) break;
                const std::lock_guard lock(meldungen);
                err << "\r\x1b[K" << stand.Zeile() << std::flush;
            }
        });
    }
    // With an empty list there is no place 0 to hand over.
    if (jobs > 0) arbeite(stand.Platz(0));
    for (std::thread& t : threads) t.join();
    // Set only after the workers have joined, so progress shows until the last file. Once the
    // display thread has joined too, err needs no lock.
    ende = true;
    if (anzeige.joinable()) {
        anzeige.join();
        err << "\r\x1b[K" << stand.Zeile() << '\n';
    }

    TSchema schema;
    for (const auto& s : schemata)
        if (s) schema.Nimm(*s);
    try {
        // Also reached when some files failed; the schema then covers those that were written.
        if (db) {
            db->SchreibeSchema(schema);
        } else {
            SchreibeOrdnerSchema(a.ziel, schema,
                                 form.format == TZielForm::Format::Csv ? "csv" : "jsonl", dateien);
        }
    } catch (const EExportFehler& e) {
        err << "talvo-export: " << e.Datei() << ": " << e.what() << '\n';
        return 1;
    } catch (const ESqliteFehler& e) {
        err << "talvo-export: " << e.Datei() << ": SQLite: " << e.what() << '\n';
        return 1;
    }
    return fehler ? 1 : 0;
}

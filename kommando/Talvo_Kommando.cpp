/*
 * Frames the run of a command-line tool. Vorab settles the calls that end before any work,
 * LesbarerPfad turns an input into a path that can be read by position, and Fehlerleiter runs the
 * work itself and turns what it throws into a message and a status. Results go to out, messages to
 * err. Nothing is kept between calls: the streams, the spool and the file layer belong to the
 * caller.
 */
#include "Talvo_Kommando.h"

#include <unistd.h>

#include <ostream>
#include <stdexcept>

#include "EInOutError.h"
#include "TFileLayer.h"
#include "Talvo_Ausgabe.h"
#include "Talvo_Lexikon.h"
#include "Talvo_Version.h"
#include "Talvo_Zwischendatei.h"
#include "Uebersetzt.h"

std::string Eingabename(const std::string& datei) {
    return datei == "-" ? Uebersetzt("Kommando", "Standardeingabe") : datei;
}

std::string LesbarerPfad(const std::string& datei, const std::string& name,
                         TZwischenDatei& zwischen, TFileLayer& dateien) {
    if (datei == "-") {
        zwischen.Fuelle(STDIN_FILENO, name);
        return zwischen.Name();
    }
    if (dateien.KindOf(datei) != TFileLayer::Kind::Fifo) return datei;
    // On failure the result is an error number with its sign turned: -2 reaches EExportFehler as
    // 2.
    const int fd = dateien.OpenPipe(datei);
    if (fd < 0) throw EExportFehler(name, -fd);
    // The descriptor opened above is closed on both ways out; without the catch a failing Fuelle
    // would leave it open.
    try {
        zwischen.Fuelle(fd, name);
    } catch (...) {
        dateien.Close(fd);
        throw;
    }
    dateien.Close(fd);
    return zwischen.Name();
}

int Aufruffehler(const TKommando& k, std::ostream& err, const std::string& was) {
    err << k.name << ": " << was << '\n'
        << Uebersetzt("Kommando", "Hilfe: ") << k.name << " --help\n";
    return kExitAufruf;
}

bool AusgabeOk(const TKommando& k, std::ostream& out, std::ostream& err) {
    // Buffered bytes may fail only when they are written out, so the state of out counts after the
    // flush.
    out.flush();
    if (out) return true;
    // 0 means that no error number is known; the general text stands in then.
    const int fehler = SchreibFehler(out);
    err << k.name << Uebersetzt("Kommando", ": Standardausgabe: ")
        << (fehler ? EInOutError::FromErrno(fehler).what()
                   : Uebersetzt("Kommando", "Schreibfehler"))
        << '\n';
    return false;
}

std::optional<int> Vorab(const TKommando& k, TAufrufArt art, const std::string& fehler,
                         std::ostream& out, std::ostream& err) {
    switch (art) {
        case TAufrufArt::Hilfe:
            out << Uebersetzt("Hilfe", k.hilfe);
            // Help that could not be written ends in 1, not 0, so a script notices a full disk.
            return AusgabeOk(k, out, err) ? kExitOk : kExitFehler;
        case TAufrufArt::Version:
            out << k.name << ' ' << kTalvoVersion << '\n';
            return AusgabeOk(k, out, err) ? kExitOk : kExitFehler;
        case TAufrufArt::Fehler:
            return Aufruffehler(k, err, fehler);
        case TAufrufArt::Ausfuehren:
            break;
    }
    return std::nullopt;
}

int LiesLexikon(const TKommando& k, const std::string& pfad, bool lf, TFileLayer& dateien,
                std::ostream& err, std::shared_ptr<const TLexikon>& lexikon) {
    try {
        // lexikon is assigned only once the dictionary is built; after a failure it still holds
        // what the caller passed in.
        lexikon = std::make_shared<const TLexikon>(pfad, dateien, lf);
    } catch (const EKeinLexikon& e) {
        return Aufruffehler(k, err, e.what());
    } catch (const EInOutError& e) {
        err << k.name << ": " << pfad << ": " << e.what() << '\n';
        return kExitFehler;
    }
    return kExitOk;
}

int Fehlerleiter(const TKommando& k, std::ostream& err, const std::string& eingabe,
                 const std::function<int()>& arbeit) {
    // With the name "talvo-export" this is "talvo-export: " for an empty eingabe and
    // "talvo-export: a.adi: " for "a.adi".
    const std::string vorn = std::string(k.name) + ": " + (eingabe.empty() ? "" : eingabe + ": ");
    // The first handler that matches wins: bad_alloc and length_error derive from std::exception
    // and have to stand before it. A length_error, a size no container can hold, is told as lack
    // of memory.
    try {
        return arbeit();
    } catch (const EExportFehler& e) {
        err << k.name << ": " << e.Datei() << ": " << e.what() << '\n';
    } catch (const EInOutError& e) {
        err << vorn << e.what() << '\n';
    } catch (const std::bad_alloc&) {
        err << vorn << EInOutError::OutOfMemory().what() << '\n';
    } catch (const std::length_error&) {
        err << vorn << EInOutError::OutOfMemory().what() << '\n';
    } catch (const std::exception& e) {
        err << vorn << e.what() << '\n';
    } catch (...) {
        err << vorn << Uebersetzt("Kommando", "unerwarteter Fehler\n");
    }
    return kExitFehler;
}

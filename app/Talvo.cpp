// Program entry: hands the files to a viewer that runs already, or becomes the
// viewer: the main window, then the message loop until it closes.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Orv_ini.h"
#include "TApplication.h"
#include "TFileLayer.h"
#include "TIniFile.h"
#include "TSingleInstance.h"
#include "Talvo_Aufruf.h"
#include "Talvo_Sprache.h"
#include "Talvo_main.h"

int main(int argc, char** argv) {
    // Taken before the toolkit sees them: every argument is a file name as
    // given, made absolute here, where the caller's working folder is known.
    const TAufruf aufruf = LiesAufruf({argv + 1, argv + argc}, ArbeitsOrdner());
    // Help and version need no display: printed before the toolkit starts.
    if (aufruf.art != TAufruf::Art::Betrachter) {
        QCoreApplication kern(argc, argv);
        SpracheEinrichten(IniDatei().ReadString("Setup", "Sprache", ""), false);
        const std::string text =
            aufruf.art == TAufruf::Art::Hilfe ? AufrufHilfe() : AufrufVersion();
        const bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                        std::fflush(stdout) == 0;
        return ok ? 0 : 1;
    }
    TApplication app(argc, argv);
    SpracheEinrichten(IniDatei().ReadString("Setup", "Sprache", ""), true);
    // Lets the desktop match the windows to the installed entry and its icon.
    TApplication::setDesktopFileName(QStringLiteral("de.talvo.Talvo"));
    std::unique_ptr<TSingleInstance> instanz;
    if (!aufruf.neuesFenster) {
        instanz = std::make_unique<TSingleInstance>(TSingleInstance::RuntimeFolder(),
                                                    TSingleInstance::SocketName());
        if (instanz->HandOver(aufruf.dateien)) return 0;
        // Another start may have begun to listen meanwhile: it takes the files.
        // Where no socket can be had, this viewer runs on its own.
        if (!instanz->Listen()) {
            if (instanz->HandOver(aufruf.dateien)) return 0;
            instanz.reset();
        }
    }
    THauptDlg haupt(aufruf.dateien, PosixFileLayer());
    if (instanz)
        instanz->OnFiles = [&haupt](const std::vector<std::string>& dateien) {
            RunHandler([&] { haupt.Uebernehmen(dateien); });
        };
    haupt.Anzeigen();
    const int status = TApplication::exec();
    if (instanz) instanz->OnFiles = nullptr;
    return status;
}

// Program entry: the main window, then the message loop until it closes.
#include <string>
#include <vector>

#include "TApplication.h"
#include "TFileLayer.h"
#include "Talvo_main.h"

int main(int argc, char** argv) {
    // Taken before the toolkit sees them: every argument is a file name as given.
    const std::vector<std::string> argumente(argv + 1, argv + argc);
    TApplication app(argc, argv);
    // Lets the desktop match the windows to the installed entry and its icon.
    TApplication::setDesktopFileName(QStringLiteral("de.talvo.Talvo"));
    THauptDlg haupt(argumente, PosixFileLayer());
    haupt.showMaximized();
    haupt.activateWindow();
    return TApplication::exec();
}

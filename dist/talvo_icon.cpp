// Build-time tool: writes the program icon as DIR/NxN/apps/talvo.png for each
// size N given, from the same drawing as the window icon.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "Talvo_Bilder.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: talvo_icon ORDNER GRÖSSE...\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "talvo_icon: ungültige Größe %s\n", argv[i]);
            return 2;
        }
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        const QString file = dir + QStringLiteral("/talvo.png");
        if (!QDir().mkpath(dir) || !TalvoBilder::ProgrammIcon(size).save(file, "PNG")) {
            std::fprintf(stderr, "talvo_icon: %s nicht geschrieben\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}

// The command-line tools run in this process, for the tests that look at
// what they print and the status they end with; or as programs of their own
// where the process matters.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <sstream>
#include <string>
#include <vector>

#include "TFileLayer.h"
#include "Talvo_Export.h"
#include "Talvo_Pruefen.h"

struct TLauf {
    int exit;
    std::string out, err;
};

inline TLauf Exportiere(const std::vector<std::string>& args,
                        TFileLayer& dateien = PosixFileLayer()) {
    std::ostringstream out, err;
    const int exit = ExportMain(args, out, err, dateien);
    return {exit, out.str(), err.str()};
}

inline TLauf Pruefe(const std::vector<std::string>& args, TFileLayer& dateien = PosixFileLayer()) {
    std::ostringstream out, err;
    const int exit = PruefenMain(args, out, err, dateien);
    return {exit, out.str(), err.str()};
}

// The real program, where the process matters: standard input and output,
// the exit status, the address-space limit. p may be set up before.
inline TLauf Starte(QProcess& p, const QString& programm, const QStringList& args,
                    const std::string& eingabe = {}) {
    p.start(programm, args);
    p.write(eingabe.data(), static_cast<qint64>(eingabe.size()));
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(30000)) << programm.toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << programm.toStdString();
    return {p.exitCode(), p.readAllStandardOutput().toStdString(),
            p.readAllStandardError().toStdString()};
}

// A tool's JSON output; a parse error fails the test.
inline QJsonDocument Json(const std::string& text) {
    QJsonParseError fehler;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &fehler);
    EXPECT_EQ(fehler.error, QJsonParseError::NoError) << text;
    return doc;
}

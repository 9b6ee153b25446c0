// The viewer window as the window tests use it: made on a file of their own,
// read to its end, and waited for while its work runs.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <optional>
#include <string>

#include "Talvo_Fenster.h"
#include "Talvo_SichtGrid.h"
#include "TestFiles.h"

// Runs the event loop until the window's work (reading, finding, filtering,
// exporting, copying) has ended and its end has been shown; false after ms.
[[nodiscard]] inline bool Fertig(const TTalvoBetrachter& fenster, int ms = 20000) {
    const bool fertig = QTest::qWaitFor([&fenster] { return !fenster.Arbeitet(); }, ms);
    QCoreApplication::processEvents();
    return fertig;
}

class TFensterTest : public ::testing::Test {
  protected:
    void TearDown() override {
        fenster.reset();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }
    // A window on a new file with these bytes, shown and read to its end.
    TTalvoBetrachter& Oeffne(const std::string& inhalt, TFileLayer& dateien = PosixFileLayer(),
                             const std::string& name = "f.ads") {
        pfad = scratch.Write(name, inhalt);
        return OeffnePfad(pfad, dateien);
    }
    TTalvoBetrachter& OeffnePfad(const std::string& p, TFileLayer& dateien = PosixFileLayer()) {
        fenster = std::make_unique<TTalvoBetrachter>(dateien);
        fenster->SetTitel(p);
        fenster->resize(900, 600);
        fenster->show();
        fenster->LadeDatei();
        EXPECT_TRUE(Fertig(*fenster));
        grid = fenster->AnzeigeGrid();
        return *fenster;
    }

    TScratch scratch;
    std::string pfad;
    // A file layer that fails or reads slowly where a test asks; it outlives
    // the window that reads through it.
    std::optional<TFaultyFiles> files;
    std::unique_ptr<TTalvoBetrachter> fenster;
    TTextGrid* grid = nullptr;
};

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "Orv_ini.h"
#include "TIniFile.h"
#include "TSpeedButton.h"
#include "Talvo_About.h"
#include "Talvo_Fenster.h"
#include "Talvo_main.h"
#include "TestFiles.h"

namespace {

const std::string kAdis = "DH00001100800105052\r\nVN000011ABCDE\r\nZN\r\n";

// Waits for the next modal window of type W and hands it to the answer.
template <typename W>
class TAntwort {
  public:
    explicit TAntwort(std::function<void(W*)> answer) : answer_(std::move(answer)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible()) return;
            timer_.stop();
            seen = true;
            answer_(w);
        });
        timer_.start();
    }
    bool seen = false;

  private:
    std::function<void(W*)> answer_;
    QTimer timer_;
};

class OeffnenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        Neu();
    }
    void TearDown() override {
        haupt.reset();
        faulty.reset();
        qputenv("XDG_CONFIG_HOME", old_);
    }
    // A new main window, as after a restart of the program.
    void Neu(TFileLayer& files = PosixFileLayer()) {
        haupt = std::make_unique<THauptDlg>(std::vector<std::string>{}, files);
        haupt->show();
    }
    [[nodiscard]] std::string Gespeichert() const {
        return IniDatei().ReadString("Setup", "Verzeichnis", "<nichts>");
    }
    [[nodiscard]] QStringList ConfigFiles() const {
        return QDir(config_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    TScratch scratch;
    QTemporaryDir config_;
    QByteArray old_;
    std::unique_ptr<TFaultyFiles> faulty;
    std::unique_ptr<THauptDlg> haupt;
};

TEST_F(OeffnenTest, ChosenFileOpensAndItsDirectoryIsRemembered) {
    const std::string file = scratch.Write("kuh.ads", kAdis);
    QString startDir;
    QStringList filters;
    QString selectedFilter;
    TAntwort<QFileDialog> antwort([&](QFileDialog* d) {
        startDir = d->directory().absolutePath();
        filters = d->nameFilters();
        selectedFilter = d->selectedNameFilter();
        d->selectFile(QString::fromStdString(file));
        static_cast<QDialog*>(d)->accept();
    });
    haupt->OpenBtn->click();
    ASSERT_TRUE(antwort.seen);
    ASSERT_EQ(filters.size(), 3);
    EXPECT_TRUE(filters[0].startsWith("ADIS-Dateien ("));
    EXPECT_TRUE(filters[1].startsWith("Text-Dateien ("));
    EXPECT_TRUE(filters[2].startsWith("Alle Dateien ("));
    EXPECT_EQ(selectedFilter, "ADIS-Dateien");  // shown without its patterns
    ASSERT_EQ(haupt->Betrachter().size(), 1);
    EXPECT_EQ(haupt->Betrachter()[0]->Titel(), file);
    EXPECT_EQ(Gespeichert(), scratch.Path() + "/");

    // After a restart the dialog starts where the last file came from.
    Neu();
    TAntwort<QFileDialog> zweite([&](QFileDialog* d) {
        startDir = d->directory().absolutePath();
        d->reject();
    });
    haupt->FileOpenItem->trigger();
    EXPECT_EQ(startDir.toStdString(), scratch.Path());
    // The toolkit's dialog left no file of its own beside the settings file.
    EXPECT_EQ(ConfigFiles(), QStringList{QString::fromStdString(IniDatei().FileName())});
}

TEST_F(OeffnenTest, CancelWritesNothing) {
    TAntwort<QFileDialog> antwort([](QFileDialog* d) { d->reject(); });
    haupt->FileOpenItem->trigger();
    ASSERT_TRUE(antwort.seen);
    EXPECT_TRUE(haupt->Betrachter().isEmpty());
    EXPECT_TRUE(ConfigFiles().isEmpty());
}

TEST_F(OeffnenTest, NameThatDoesNotExistIsStillRemembered) {
    TAntwort<QFileDialog> antwort([&](QFileDialog* d) {
        d->selectFile(QString::fromStdString(scratch.Path() + "/neu.ads"));
        static_cast<QDialog*>(d)->accept();
    });
    haupt->FileOpenItem->trigger();
    EXPECT_TRUE(haupt->Betrachter().isEmpty());
    EXPECT_EQ(Gespeichert(), scratch.Path() + "/");
}

TEST_F(OeffnenTest, IoErrorLeavesTheDirectoryUnremembered) {
    IniDatei().WriteString("Setup", "Verzeichnis", "/vorher/");
    faulty = std::make_unique<TFaultyFiles>(10, 10);
    Neu(*faulty);
    const std::string file = scratch.Write("kaputt.ads", kAdis);
    QString fehler;
    TAntwort<QFileDialog> antwort([&](QFileDialog* d) {
        d->selectFile(QString::fromStdString(file));
        static_cast<QDialog*>(d)->accept();
    });
    TAntwort<QMessageBox> box([&fehler](QMessageBox* b) {
        fehler = b->text();
        b->accept();
    });
    // Through the event loop, as a menu command: the error reaches the error box there.
    QTimer::singleShot(0, haupt->FileOpenItem, &QAction::trigger);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fehler.isEmpty(); }));
    EXPECT_EQ(fehler, "I/O-Fehler 5.");
    EXPECT_EQ(Gespeichert(), "/vorher/");
}

TEST_F(OeffnenTest, StoredDirectoryWithoutSlashOrGoneIsNotUsed) {
    for (const std::string& stored : {scratch.Path(), scratch.Path() + "/weg/"}) {
        SCOPED_TRACE(stored);
        IniDatei().WriteString("Setup", "Verzeichnis", stored);
        QString startDir;
        TAntwort<QFileDialog> antwort([&](QFileDialog* d) {
            startDir = d->directory().absolutePath();
            d->reject();
        });
        Neu();
        haupt->FileOpenItem->trigger();
        EXPECT_NE(startDir.toStdString(), scratch.Path());
    }
}

TEST_F(OeffnenTest, FiltersIgnoreCase) {
    scratch.Write("kuh.ads", kAdis);
    scratch.Write("KALB.ADS", kAdis);
    scratch.Write("liste.txt", "x");
    IniDatei().WriteString("Setup", "Verzeichnis", scratch.Path() + "/");
    QStringList adis, alle;
    auto listed = [](QFileDialog* d) {
        auto* view = d->findChild<QAbstractItemView*>("listView");
        QStringList names;
        const bool loaded = QTest::qWaitFor([&] {
            names.clear();
            const QModelIndex root = view->rootIndex();
            for (int r = 0; r < view->model()->rowCount(root); ++r)
                names << view->model()->index(r, 0, root).data().toString();
            return names.size() >= 2;
        });
        EXPECT_TRUE(loaded);
        names.sort();
        return names;
    };
    TAntwort<QFileDialog> antwort([&](QFileDialog* d) {
        adis = listed(d);
        d->selectNameFilter(d->nameFilters()[2]);
        QTest::qWait(50);
        alle = listed(d);
        d->reject();
    });
    haupt->FileOpenItem->trigger();
    EXPECT_EQ(adis, QStringList({"KALB.ADS", "kuh.ads"}));
    EXPECT_EQ(alle, QStringList({"KALB.ADS", "kuh.ads", "liste.txt"}));
}

TEST_F(OeffnenTest, AboutBox) {
    TAboutDlg* seen = nullptr;
    bool afterEsc = false;
    TAntwort<TAboutDlg> antwort([&](TAboutDlg* d) {
        seen = d;
        EXPECT_EQ(d->windowTitle(), "Info");
        EXPECT_EQ(d->size(), QSize(298, 218));
        EXPECT_EQ(d->ProductName->text(), "Talvo - Datei - Betrachter");
        EXPECT_TRUE(d->ProductName->font().bold());
        EXPECT_EQ(d->ProductName->font().pixelSize(), 13);
        EXPECT_EQ(d->Version->text(), "Version 1.2");
        EXPECT_EQ(d->ProgramIcon->pixmap().size(), QSize(239, 113));
        EXPECT_EQ(d->OKButton->text(), "OK");
        EXPECT_EQ(d->OKButton->geometry(), QRect(120, 178, 65, 33));
        EXPECT_TRUE(d->OKButton->isDefault());
        QTest::keyClick(d, Qt::Key_Escape);
        afterEsc = d->isVisible();
        QTest::keyClick(d, Qt::Key_Return);
    });
    haupt->HelpAboutItem->trigger();
    ASSERT_NE(seen, nullptr);
    EXPECT_TRUE(afterEsc);

    TAntwort<TAboutDlg> schliessen([](TAboutDlg* d) { d->close(); });
    haupt->HelpAboutItem->trigger();
    EXPECT_TRUE(schliessen.seen);
}

}  // namespace

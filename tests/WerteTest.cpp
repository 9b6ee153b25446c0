#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "TFileSource.h"
#include "Talvo_Modell.h"
#include "Talvo_Werte.h"
#include "Talvo_ZeilenLeser.h"
#include "TestFiles.h"

namespace {

struct Zeile {
    std::uint64_t offset;
    std::string text;
};

std::unique_ptr<TZeilenLeser> Leser(const std::string& path, TFileLayer& files = PosixFileLayer()) {
    return std::make_unique<TZeilenLeser>(std::make_shared<TFileSource>(path, files));
}

// Lines of many sizes, in any order of access, come back cut at CR, Ctrl-Z,
// the end of the file or the kept length.
TEST(ZeilenLeser, ReadsLinesBackFromTheFile) {
    std::string content;
    std::vector<Zeile> lines;
    for (int i = 0; i < 5000; ++i) {
        const std::size_t size = i % 97 == 0 ? 0 : static_cast<std::size_t>((i * 37) % 300);
        lines.push_back({content.size(), std::string(size, static_cast<char>('A' + i % 26))});
        content += lines.back().text + (i % 3 ? "\r\n" : "\r");
    }
    lines.push_back({content.size(), std::string(400000, 'x')});  // longer than a read window
    content += lines.back().text + "\r\n";
    lines.push_back({content.size(), "A\nB"});  // an LF inside is kept
    content += "A\nB\r\n";
    lines.push_back({content.size(), "end"});
    content +=
        "end\x1a"
        "after";
    TScratch scratch;
    auto leser = Leser(scratch.Write("w.ads", content));
    TWerteListe werte;
    for (const Zeile& z : lines) werte.Add(z.offset, 1);
    ASSERT_EQ(werte.Count(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(leser->Zeile(werte.Offset(i), 1 << 20), lines[i].text) << i;
    for (std::size_t i = lines.size(); i-- > 0;)
        ASSERT_EQ(leser->Zeile(werte.Offset(i), 1 << 20), lines[i].text) << i;
    EXPECT_EQ(leser->Zeile(lines[1].offset, 5), lines[1].text.substr(0, 5));
    EXPECT_EQ(leser->Zeile(lines[0].offset, 5), "");
    EXPECT_EQ(leser->Zeile(lines[1].offset, 0), "");

    leser->SetLfEndetZeile(true);
    EXPECT_EQ(leser->Zeile(lines[lines.size() - 2].offset, 100), "A");
    EXPECT_TRUE(leser->Lesbar());
}

// Offsets more than 4 GiB apart within one group of lines (a sparse file), and
// the file line number of each group's first line.
TEST(ZeilenLeser, FarOffsetsAndGroups) {
    TScratch scratch;
    const std::string path = scratch.Write("sparse.ads", "VN1\r\n");
    const std::uint64_t far = 5ULL << 30;
    {
        const int fd = ::open(path.c_str(), O_WRONLY);
        ASSERT_EQ(::pwrite(fd, "VN2\r\n", 5, static_cast<off_t>(far)), 5);
        ::close(fd);
    }
    auto leser = Leser(path);
    TWerteListe werte;
    werte.Add(0, 1);
    werte.Add(far, 2);
    werte.Add(1, 3);
    EXPECT_EQ(leser->Zeile(werte.Offset(1), 10), "VN2");
    EXPECT_EQ(leser->Zeile(werte.Offset(0), 10), "VN1");
    EXPECT_EQ(leser->Zeile(werte.Offset(2), 10), "N1");
    for (std::size_t i = 3; i < 3000; ++i) werte.Add(i, i * 2);
    EXPECT_EQ(werte.GruppenAnfang(2), std::make_pair(std::size_t{0}, std::uint64_t{1}));
    EXPECT_EQ(werte.GruppenAnfang(2500), std::make_pair(std::size_t{2048}, std::uint64_t{4096}));
}

// More lines than one piece of the list holds: every offset comes back, and
// each is found again.
TEST(WerteListe, LinesOverSeveralPieces) {
    TWerteListe werte;
    constexpr std::size_t kZeilen = 1'200'000;
    const auto offset = [](std::size_t i) { return std::uint64_t{i} * 150 + i % 7; };
    for (std::size_t i = 0; i < kZeilen; ++i) werte.Add(offset(i), 2 * i + 1);
    ASSERT_EQ(werte.Count(), kZeilen);
    for (const std::size_t i : {std::size_t{0}, std::size_t{524'287}, std::size_t{524'288},
                                std::size_t{1'048'576}, kZeilen - 1}) {
        EXPECT_EQ(werte.Offset(i), offset(i)) << i;
        EXPECT_EQ(werte.Finde(offset(i), 0, kZeilen), i) << i;
    }
    std::size_t falsch = 0;
    for (std::size_t i = 0; i < kZeilen; ++i) falsch += werte.Offset(i) != offset(i);
    EXPECT_EQ(falsch, 0u);
}

// A huge kept length (from a long definition line) reads only what the line has.
TEST(ZeilenLeser, HugeNextReadsOnlyTheLine) {
    TScratch scratch;
    const std::string lang(600000, 'L');
    auto leser = Leser(scratch.Write("h.ads", "VN1short\r\n" + lang + "\r\nVN3\r\n"));
    const std::size_t huge = std::size_t{1} << 40;
    EXPECT_EQ(leser->Zeile(0, huge), "VN1short");
    EXPECT_EQ(leser->Zeile(10, huge), lang);
    EXPECT_EQ(leser->Zeile(10 + lang.size() + 2, huge), "VN3");
}

// The same number of bytes written over the file, its times then set back to
// what they were: only the change time still tells.
void ZurueckdatiertNeuGeschrieben(const std::string& path) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // File times move in coarse steps: the change must land on a later one.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::FILE* f = std::fopen(path.c_str(), "r+");
    std::fputs("VN000011FGHIJ\r\nVN000011ABCDE\r\n", f);
    std::fclose(f);
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Once the file no longer holds what was loaded, nothing of it is shown;
// a file replaced under its name stays readable through the open descriptor.
TEST(ZeilenLeser, FileChangedAfterLoading) {
    const std::string inhalt = "VN000011ABCDE\r\nVN000011FGHIJ\r\n";
    struct Fall {
        const char* name;
        std::function<void(const std::string& path, TScratch& scratch)> aendern;
        TZeilenLeser::Zustand zustand;
    };
    const Fall faelle[] = {
        {"rewritten in place",
         [](const std::string& p, TScratch&) {
             std::FILE* f = std::fopen(p.c_str(), "r+");
             std::fputs("VN000011FGHIJ\r\nVN000011ABCDE\r\n", f);
             std::fclose(f);
             SpaeterGeaendert(p);
         },
         TZeilenLeser::Zustand::Geaendert},
        {"rewritten in place, modification time set back (touch -r, rsync -t)",
         [](const std::string& p, TScratch&) { ZurueckdatiertNeuGeschrieben(p); },
         TZeilenLeser::Zustand::Geaendert},
        {"truncated",
         [](const std::string& p, TScratch&) { ASSERT_EQ(::truncate(p.c_str(), 20), 0); },
         TZeilenLeser::Zustand::Geaendert},
        {"appended",
         [](const std::string& p, TScratch&) {
             std::FILE* f = std::fopen(p.c_str(), "a");
             std::fputs("VN000011KLMNO\r\n", f);
             std::fclose(f);
         },
         TZeilenLeser::Zustand::Gewachsen},
        {"grown, but its last bytes rewritten",
         [](const std::string& p, TScratch&) {
             std::FILE* f = std::fopen(p.c_str(), "r+");
             std::fseek(f, -3, SEEK_END);
             std::fputs("XYZVN000011KLMNO\r\n", f);
             std::fclose(f);
         },
         TZeilenLeser::Zustand::Geaendert},
        {"replaced by rename",
         [](const std::string& p, TScratch& s) {
             ASSERT_EQ(std::rename(s.Write("neu.ads", "VN000011XXXXX\r\n").c_str(), p.c_str()), 0);
         },
         TZeilenLeser::Zustand::Ersetzt},
        {"deleted", [](const std::string& p, TScratch&) { ASSERT_EQ(std::remove(p.c_str()), 0); },
         TZeilenLeser::Zustand::Ersetzt},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TScratch scratch;
        const std::string path = scratch.Write("s.ads", inhalt);
        auto leser = Leser(path);
        int stoerungen = 0;
        leser->SetBeiStoerung([&stoerungen] { ++stoerungen; });
        EXPECT_EQ(leser->Zeile(15, 14), "VN000011FGHIJ");
        fall.aendern(path, scratch);
        // The window already read still holds the old lines: they must not show.
        EXPECT_EQ(leser->Pruefe(), fall.zustand);
        const bool lesbar = fall.zustand == TZeilenLeser::Zustand::Ersetzt ||
                            fall.zustand == TZeilenLeser::Zustand::Gewachsen;
        EXPECT_EQ(leser->Lesbar(), lesbar);
        EXPECT_EQ(leser->Zeile(0, 14), lesbar ? "VN000011ABCDE" : "");
        EXPECT_EQ(stoerungen, 1);
    }
}

// A change found only while reading back, not by an explicit check.
TEST(ZeilenLeser, ChangeFoundWhenReadingBack) {
    TScratch scratch;
    const std::string path = scratch.Write("s.ads", "VN000011ABCDE\r\n");
    auto leser = Leser(path);
    ASSERT_EQ(::truncate(path.c_str(), 4), 0);
    EXPECT_EQ(leser->Zeile(0, 14), "");
    EXPECT_EQ(leser->GetZustand(), TZeilenLeser::Zustand::Geaendert);
}

// A failed read-back is an error with its message, never an empty value.
TEST(ZeilenLeser, ReadBackErrorIsReportedOnce) {
    TScratch scratch;
    const std::string path = scratch.Write("s.ads", "VN000011ABCDE\r\n");
    TFaultyFiles files(1 << 20);
    auto leser = Leser(path, files);
    int stoerungen = 0;
    leser->SetBeiStoerung([&stoerungen] { ++stoerungen; });
    files.readAtError_ = EIO;
    EXPECT_EQ(leser->Zeile(0, 14), "");
    EXPECT_EQ(leser->Zeile(0, 14), "");
    EXPECT_FALSE(leser->Lesbar());
    EXPECT_EQ(leser->GetZustand(), TZeilenLeser::Zustand::Fehler);
    EXPECT_EQ(leser->Fehlertext(), "I/O-Fehler 31");
    EXPECT_EQ(stoerungen, 1);
}

// A line of the file is found among the value lines by its offset, by
// halving: in one entity's lines, and the entity whose lines hold it, also
// past entities without lines and across groups of lines.
TEST(WerteListe, ValueLineAndEntityByOffset) {
    std::string datei = "DH00001100800101030\r\n";
    std::vector<std::uint64_t> a, c;
    for (int i = 0; i < 3000; ++i) {
        a.push_back(datei.size());
        datei += "VN000011abc\r\n";
    }
    datei += "DN00002200800102030\r\nDN00003300800103030\r\n";
    const std::uint64_t kommentar = datei.size();
    datei += "CN Kommentar\r\n";
    for (int i = 0; i < 3; ++i) {
        c.push_back(datei.size());
        datei += "VN000033xyz\r\n";
    }
    datei += "ZN\r\nDH00004400800104030\r\nZN\r\n";
    TScratch scratch;
    TAdisModell modell;
    modell.Lies(scratch.Write("o.ads", datei), PosixFileLayer());
    ASSERT_EQ(modell.Anzahl(), 4u);
    for (const std::size_t i :
         {std::size_t{0}, std::size_t{1023}, std::size_t{1024}, std::size_t{2999}}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(modell.WertzeileBei(0, a[i]), i);
        EXPECT_EQ(modell.EntitaetBei(a[i]), 0);
        EXPECT_EQ(modell.WertzeileBei(2, a[i]), std::nullopt);
    }
    for (std::size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(modell.WertzeileBei(2, c[i]), i);
        EXPECT_EQ(modell.EntitaetBei(c[i]), 2);
        EXPECT_EQ(modell.WertzeileBei(0, c[i]), std::nullopt);
    }
    // Lines that are no value lines, and offsets inside a line.
    for (const std::uint64_t o :
         {std::uint64_t{0}, kommentar, a[5] + 1, c[2] + 3, std::uint64_t{datei.size()}}) {
        SCOPED_TRACE(o);
        EXPECT_EQ(modell.EntitaetBei(o), -1);
        EXPECT_EQ(modell.WertzeileBei(0, o), std::nullopt);
        EXPECT_EQ(modell.WertzeileBei(1, o), std::nullopt);
        EXPECT_EQ(modell.WertzeileBei(3, o), std::nullopt);
    }
}

}  // namespace

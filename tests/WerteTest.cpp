#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "TFileSource.h"
#include "Talvo_Werte.h"
#include "TestFiles.h"

namespace {

struct Zeile {
    std::uint64_t offset;
    std::string text;
};

// Lines of many sizes, in any order of access, come back cut at CR, Ctrl-Z,
// the end of the file or the kept length.
TEST(WerteListe, ReadsLinesBackFromTheFile) {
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
    auto datei = std::make_shared<TFileSource>(scratch.Write("w.ads", content), PosixFileLayer());
    TWerteListe werte(datei);
    werte.SetNext(1 << 20);
    for (const Zeile& z : lines) werte.Add(z.offset);
    ASSERT_EQ(werte.Count(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(werte[i], lines[i].text) << i;
    for (std::size_t i = lines.size(); i-- > 0;) ASSERT_EQ(werte[i], lines[i].text) << i;

    TWerteListe kurz(datei);
    kurz.SetNext(5);
    kurz.Add(lines[1].offset);
    kurz.Add(lines[0].offset);
    EXPECT_EQ(kurz[0], lines[1].text.substr(0, 5));
    EXPECT_EQ(kurz[1], "");
    TWerteListe nichts(datei);
    nichts.SetNext(-4);
    nichts.Add(lines[1].offset);
    EXPECT_EQ(nichts[0], "");
}

// Offsets more than 4 GiB apart within one group of lines (a sparse file).
TEST(WerteListe, FarOffsets) {
    TScratch scratch;
    const std::string path = scratch.Write("sparse.ads", "VN1\r\n");
    const std::uint64_t far = 5ULL << 30;
    {
        const int fd = ::open(path.c_str(), O_WRONLY);
        ASSERT_EQ(::pwrite(fd, "VN2\r\n", 5, static_cast<off_t>(far)), 5);
        ::close(fd);
    }
    TWerteListe werte(std::make_shared<TFileSource>(path, PosixFileLayer()));
    werte.SetNext(10);
    werte.Add(0);
    werte.Add(far);
    werte.Add(1);
    EXPECT_EQ(werte[1], "VN2");
    EXPECT_EQ(werte[0], "VN1");
    EXPECT_EQ(werte[2], "N1");
}

// A huge kept length (from a long definition line) reads only what the line has.
TEST(WerteListe, HugeNextReadsOnlyTheLine) {
    TScratch scratch;
    const std::string lang(600000, 'L');
    const std::string path = scratch.Write("h.ads", "VN1short\r\n" + lang + "\r\nVN3\r\n");
    TWerteListe werte(std::make_shared<TFileSource>(path, PosixFileLayer()));
    werte.SetNext(std::int64_t{1} << 40);
    werte.Add(0);
    werte.Add(10);
    werte.Add(10 + lang.size() + 2);
    EXPECT_EQ(werte[0], "VN1short");
    EXPECT_EQ(werte[1], lang);
    EXPECT_EQ(werte[2], "VN3");
    EXPECT_EQ(werte[1].size(), lang.size());
}

// A file that shrank after loading shows what is left, without failing.
TEST(WerteListe, FileShrunkAfterLoading) {
    TScratch scratch;
    const std::string path = scratch.Write("s.ads", "VN000011ABCDE\r\nVN000011FGHIJ\r\n");
    TWerteListe werte(std::make_shared<TFileSource>(path, PosixFileLayer()));
    werte.SetNext(14);
    werte.Add(0);
    werte.Add(15);
    ASSERT_EQ(::truncate(path.c_str(), 20), 0);
    EXPECT_EQ(werte[1], "VN000");
    EXPECT_EQ(werte[0], "VN000011ABCDE");
}

}  // namespace

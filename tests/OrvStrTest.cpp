#include <gtest/gtest.h>

#include "Orv_Str.h"

namespace {

TEST(OrvStr, StrRechts) {
    const struct {
        const char* s;
        std::int64_t n;
        const char* expected;
    } cases[] = {
        {"abc/", 1, "/"}, {"abcdef", 3, "def"}, {"abc", 3, "abc"}, {"abc", 10, "abc"},
        {"abc", 0, ""},   {"abc", -2, ""},      {"", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.s) + " " + std::to_string(c.n));
        EXPECT_EQ(StrRechts(c.s, c.n), c.expected);
    }
}

TEST(OrvStr, ZeichenErsetzenUndZaehlen) {
    EXPECT_EQ(ZeichenErsetzen("A B ", ' ', '_'), "A_B_");
    EXPECT_EQ(ZeichenErsetzen("", ' ', '_'), "");
    EXPECT_EQ(ZeichenZaehlen(',', "800105,5,2"), 2u);
    EXPECT_EQ(ZeichenZaehlen('x', "800105"), 0u);
    EXPECT_EQ(ZeichenZaehlen('x', ""), 0u);
    // Exact past 255 characters, where 8-bit counters would wrap around.
    EXPECT_EQ(ZeichenZaehlen(';', std::string(300, ';')), 300u);
    EXPECT_EQ(ZeichenZaehlen(';', std::string(256, ';')), 256u);
}

TEST(OrvStr, ZeichenPos) {
    EXPECT_EQ(ZeichenPos(',', "800105,5,2", 1), 7u);
    EXPECT_EQ(ZeichenPos(',', "800105,5,2", 2), 9u);
    EXPECT_EQ(ZeichenPos(',', "800105,5,2", 3), 0u);
    EXPECT_EQ(ZeichenPos(',', "800105,5,2", 0), 0u);
    EXPECT_EQ(ZeichenPos(',', std::string(300, ','), 0), 0u);
    EXPECT_EQ(ZeichenPos('x', std::string(299, '-') + "x", 1), 300u);
}

TEST(OrvStr, TeilString) {
    const struct {
        char z;
        std::string s;
        std::size_t n;
        std::string expected;
    } cases[] = {
        {',', "800105,5,2", 0, "800105"},
        {',', "800105,5,2", 1, "5"},
        {',', "800105,5,2", 2, "2"},
        {',', "800105,5,2", 3, ""},
        {';', "A;;B", 0, "A"},
        {';', "A;;B", 1, ""},
        {';', "A;;B", 2, "B"},
        {';', "ohne", 0, "ohne"},
        {';', "ohne", 1, ""},
        {';', ";x", 0, ""},
        {';', "x;", 1, ""},
        {';', "", 0, ""},
        {';', std::string(280, 'a') + ";tail", 1, "tail"},
        {';', std::string(280, 'a') + ";tail", 0, std::string(280, 'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s + " part " + std::to_string(c.n));
        EXPECT_EQ(TeilString(c.z, c.s, c.n), c.expected);
    }
}

}  // namespace

/*
 * Runs StrRechts over a table: the last n characters, the whole text when n reaches its length,
 * and nothing for a zero or negative n.
 */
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

}  // namespace

/*
 * Pins down how text becomes a number, how a piece is cut out of a text and how blanks are
 * stripped at its ends, with edge cases set against exact results.
 */
#include <gtest/gtest.h>

#include "TextRoutines.h"

namespace {

struct IntCase {
    const char* text;
    std::int32_t expected;  // kD where the default comes back
};
constexpr std::int32_t kD = -999;

// Hex after $ is taken as a 32-bit pattern, so $FFFFFFFF is -1 and $80000000 the lowest value,
// which written in decimal, -2147483648, gives the default.
TEST(TextToIntDef, Table) {
    const IntCase cases[] = {
        {"5", 5},
        {"05", 5},
        {" 5", 5},
        {"   42", 42},
        {"+7", 7},
        {"-7", -7},
        {"2147483647", 2147483647},
        {"-2147483647", -2147483647},
        {"000000000000000000012", 12},
        {"$FF", 255},
        {"$ff", 255},
        {"$7FFFFFFF", 2147483647},
        {"$FFFFFFFF", -1},
        {"$80000000", -2147483647 - 1},
        {"$0000000001", 1},
        // everything below is no number
        {"", kD},
        {" ", kD},
        {"5 ", kD},
        {"\t5", kD},
        {"+", kD},
        {"-", kD},
        {"$", kD},
        {"-2147483648", kD},
        {"2147483648", kD},
        {"99999999999999999999", kD},
        {"$100000000", kD},
        {"-$5", kD},
        {"$-5", kD},
        {"+$5", kD},
        {"0x10", kD},
        {"1a", kD},
        {"1.5", kD},
        {"$G", kD},
        {"- 5", kD},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToIntDef(c.text, kD), c.expected);
    }
}

// Positions count from 1, and lower ones start at the first character. A count of INT64_MAX just
// means the rest of the text.
TEST(CopyText, Bounds) {
    EXPECT_EQ(CopyText("ABCDEF", 3, 2), "CD");
    EXPECT_EQ(CopyText("ABCDEF", 0, 2), "AB");
    EXPECT_EQ(CopyText("ABCDEF", -5, 100), "ABCDEF");
    EXPECT_EQ(CopyText("ABCDEF", 7, 1), "");
    EXPECT_EQ(CopyText("ABCDEF", 2, -1), "");
    EXPECT_EQ(CopyText("ABCDEF", 5, INT64_MAX), "EF");
    EXPECT_EQ(CopyText("", 1, 1), "");
}

TEST(Trim, Table) {
    EXPECT_EQ(TrimText(std::string_view("\x01 \tA B\r\n\x1f", 9)), "A B");
    EXPECT_EQ(TrimText(" \x20\x00"), "");
}

}  // namespace

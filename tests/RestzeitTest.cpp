// Time left from the speed of the last seconds.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "TRestzeit.h"

namespace {

struct TFall {
    const char* name;
    // Done at ms, measured every 100 ms until bis.
    std::function<std::uint64_t(std::int64_t)> fertig;
    std::int64_t bis;
    std::optional<std::int64_t> sekunden;
};

TEST(RestzeitTest, FollowsTheSpeedOfTheLastSeconds) {
    constexpr std::uint64_t kGesamt = 1000;
    const TFall faelle[] = {
        {"steady", [](std::int64_t ms) { return static_cast<std::uint64_t>(ms / 10); }, 3000, 7},
        // 100 a second for 5 s, then a third of it: 666 done, 334 left at
        // 33.3 a second (the average since the start would say 5 s).
        {"falls to a third",
         [](std::int64_t ms) {
             return static_cast<std::uint64_t>(ms <= 5000 ? ms / 10 : 500 + (ms - 5000) / 30);
         },
         10000, 10},
        {"too soon to say", [](std::int64_t ms) { return static_cast<std::uint64_t>(ms / 10); },
         500, std::nullopt},
        {"stands still",
         [](std::int64_t ms) { return static_cast<std::uint64_t>(ms <= 2000 ? ms / 10 : 200); },
         9000, std::nullopt},
    };
    for (const TFall& f : faelle) {
        TRestzeit rest;
        for (std::int64_t ms = 0; ms <= f.bis; ms += 100) rest.Messe(ms, f.fertig(ms), kGesamt);
        const std::optional<std::int64_t> s = rest.Sekunden();
        EXPECT_EQ(s.has_value(), f.sekunden.has_value()) << f.name;
        if (s && f.sekunden) {
            EXPECT_NEAR(*s, *f.sekunden, 1) << f.name;
        }
    }
}

TEST(RestzeitTest, NewWorkStartsANewMeasure) {
    TRestzeit rest;
    for (std::int64_t ms = 0; ms <= 3000; ms += 100)
        rest.Messe(ms, static_cast<std::uint64_t>(ms), 10000);
    // Another piece of work with another total: nothing is known of it yet.
    rest.Messe(3100, 10, 500);
    EXPECT_FALSE(rest.Sekunden().has_value());
    EXPECT_EQ(TRestzeit::Text(65), "noch 1:05");
    EXPECT_EQ(TRestzeit::Text(std::nullopt), "");
}

}  // namespace

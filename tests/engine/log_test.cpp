// The debug log: every line kept for tests to read; only errors reach the terminal unless a
// verbose run asks for all of them.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine {
namespace {

TEST(LogTest, ShowsErrorsOnTheTerminalAndDebugLinesOnlyWhenAsked) {
    const struct {
        std::optional<Log::Echo> echo; // nullopt: as a new log starts
        const char* shown;
    } cases[] = {
        {std::nullopt, "pebblix: Not consistent list sizes\n"},
        {Log::Echo::Errors, "pebblix: Not consistent list sizes\n"},
        {Log::Echo::All, "found\npebblix: Not consistent list sizes\n"},
        {Log::Echo::None, ""},
    };
    for (const auto& c : cases) {
        Log log;
        if (c.echo) log.setEcho(*c.echo);
        testing::internal::CaptureStderr();
        log.info("found");
        log.error("Not consistent list sizes");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.shown);
        EXPECT_TRUE(log.contains("found")) << "the log keeps every line, shown or not";
    }
}

} // namespace
} // namespace engine

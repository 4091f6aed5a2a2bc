// docs/rules.md shows the landing table the landing test plays: its table is written from
// LandingTable.h (PEBBLIX_WRITE_RULES_DOC=1 rewrites it; tools/regenerate.sh does that), and
// this test fails when the page and the table disagree.
#include "LandingTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace boardtest {
namespace {

// Both markers are searched for byte for byte, line ending included, so a change to either text
// must be made in the page as well.
const std::string BEGIN = "<!-- The table below is written from tests/board/LandingTable.h by "
                          "tools/regenerate.sh: change the rules and that table, not this. -->\n";
const std::string END = "<!-- End of the written table. -->\n";

std::string table() {
    std::string text =
        "| Tile kind, level-file token | Normal | Fire | Air | Gear | Stone | Ice |\n"
        "|---|---|---|---|---|---|---|\n";
    for (const LandingRow& row : LANDING_TABLE) {
        text += std::string("| ") + row.kinds;
        // Normal, Fire and Air share one effect in a row, so it is written three times. The order
        // must match the heading above.
        for (Effect e : {row.normal, row.normal, row.normal, row.gear, row.stone, row.ice})
            text += std::string(" | ") + name(e);
        text += " |\n";
    }
    return text;
}

TEST(RulesDocument, ShowsTheLandingTableTheLandingTestPlays) {
    std::ifstream in(PEBBLIX_RULES_DOC, std::ios::binary);
    ASSERT_TRUE(in) << "cannot read " << PEBBLIX_RULES_DOC;
    std::stringstream page;
    page << in.rdbuf();
    std::string text = page.str();
    const size_t begin = text.find(BEGIN), end = text.find(END);
    // The order is checked too, because the length end - from, an unsigned number, would wrap
    // around if the end marker came first.
    ASSERT_TRUE(begin != std::string::npos && end != std::string::npos && begin < end)
        << PEBBLIX_RULES_DOC << " has lost the markers around its written table";
    const size_t from = begin + BEGIN.size();
    const std::string made = table();
    // Only the variable's presence counts, so even a value of 0 rewrites the page. The run then
    // returns without comparing. Just the text between the markers is replaced, so they survive
    // for the next run.
    if (std::getenv("PEBBLIX_WRITE_RULES_DOC")) {
        text.replace(from, end - from, made);
        std::ofstream(PEBBLIX_RULES_DOC, std::ios::binary) << text;
        return;
    }
    EXPECT_EQ(text.substr(from, end - from), made)
        << PEBBLIX_RULES_DOC << " differs from the landing table: run tools/regenerate.sh";
}

} // namespace
} // namespace boardtest

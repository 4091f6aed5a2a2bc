// Plain boards as a level designer makes them (Normal dice, plain tiles, holes, goals), 4 x 4 to
// 6 x 6 with three or four dice: `pebblix-level solve` finds the same fewest moves as a plain
// breadth-first search written here from the die alone, and its line solves the level when
// `pebblix-level play` plays it.
#include "../support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unordered_set>
#include <vector>

namespace {

int run(const std::string& arguments, std::string& out) {
    std::string command = std::string(PEBBLIX_LEVEL_TOOL) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    return WEXITSTATUS(pclose(pipe));
}

// The text after `"key": ` up to the next comma or closing brace.
std::string field(const std::string& json, const std::string& key) {
    const std::size_t at = json.find("\"" + key + "\": ");
    if (at == std::string::npos) return {};
    const std::size_t from = at + key.size() + 4;
    if (json[from] == '"') return json.substr(from + 1, json.find('"', from + 1) - from - 1);
    return json.substr(from, json.find_first_of(",}", from) - from);
}

// A die by its cell and the faces looking up, forward (+z) and right (+x); opposite faces add
// up to seven. A die placed without an orientation shows 6 up, 4 forward and 2 right.
struct Die {
    int cell = 0;
    int up = 6;
    int forward = 4;
    int right = 2;
};

struct PlainBoard {
    int width = 0;
    int depth = 0;
    std::vector<char> cells; // 'o' a tile, '.' a hole, '1'..'6' a goal; z = 0 is the bottom row
    std::vector<Die> dice;

    bool open(int x, int z) const {
        return x >= 0 && z >= 0 && x < width && z < depth &&
               cells[static_cast<std::size_t>(z * width + x)] != '.';
    }
    std::string file() const {
        std::string text = "pebblix-level 1\norigin: 0 " + std::to_string(depth - 1) + "\ngrid:\n";
        for (int z = depth - 1; z >= 0; --z) {
            text += " ";
            for (int x = 0; x < width; ++x)
                text += std::string(" ") + cells[static_cast<std::size_t>(z * width + x)];
            text += "\n";
        }
        text += "end\n";
        for (const Die& d : dice)
            text += "die Normal at " + std::to_string(d.cell % width) + " " +
                    std::to_string(d.cell / width) + "\n";
        return text;
    }
};

// The roll one cell forward, back, left or right, if the cell is there and free.
std::optional<Die> roll(const PlainBoard& board, const std::vector<Die>& dice, std::size_t which,
                        int way) {
    static constexpr std::array<int, 4> dx = {0, 0, -1, 1};
    static constexpr std::array<int, 4> dz = {1, -1, 0, 0};
    Die d = dice[which];
    const int x = d.cell % board.width + dx[static_cast<std::size_t>(way)];
    const int z = d.cell / board.width + dz[static_cast<std::size_t>(way)];
    if (!board.open(x, z)) return std::nullopt;
    const int to = z * board.width + x;
    for (const Die& other : dice)
        if (other.cell == to) return std::nullopt;
    d.cell = to;
    const Die was = d;
    switch (way) {
    case 0: // tipping forward: the top goes to the front
        d.up = 7 - was.forward;
        d.forward = was.up;
        break;
    case 1:
        d.up = was.forward;
        d.forward = 7 - was.up;
        break;
    case 2:
        d.up = was.right;
        d.right = 7 - was.up;
        break;
    default:
        d.up = 7 - was.right;
        d.right = was.up;
        break;
    }
    return d;
}

bool solved(const PlainBoard& board, const std::vector<Die>& dice) {
    for (std::size_t cell = 0; cell < board.cells.size(); ++cell) {
        const char c = board.cells[cell];
        if (c < '1' || c > '6') continue;
        const bool met = std::any_of(dice.begin(), dice.end(), [&](const Die& d) {
            return d.cell == static_cast<int>(cell) && d.up == c - '0';
        });
        if (!met) return false;
    }
    return true;
}

// The dice are alike, so a position is the sorted set of (cell, faces).
std::uint64_t key(std::vector<Die> dice) {
    std::vector<std::uint64_t> parts;
    for (const Die& d : dice)
        parts.push_back(static_cast<std::uint64_t>(d.cell) << 9U |
                        static_cast<std::uint64_t>(d.up) << 6U |
                        static_cast<std::uint64_t>(d.forward) << 3U |
                        static_cast<std::uint64_t>(d.right));
    std::sort(parts.begin(), parts.end());
    std::uint64_t k = 0;
    for (const std::uint64_t part : parts) k = k << 15U | part;
    return k;
}

// Fewest moves, or nullopt when more than `cap` positions would have to be kept.
std::optional<int> breadthFirst(const PlainBoard& board, std::size_t cap) {
    std::vector<std::vector<Die>> layer = {board.dice};
    std::unordered_set<std::uint64_t> seen = {key(board.dice)};
    for (int moves = 0; !layer.empty(); ++moves) {
        std::vector<std::vector<Die>> next;
        for (const auto& dice : layer) {
            if (solved(board, dice)) return moves;
            for (std::size_t which = 0; which < dice.size(); ++which) {
                for (int way = 0; way < 4; ++way) {
                    auto rolled = roll(board, dice, which, way);
                    if (!rolled) continue;
                    std::vector<Die> after = dice;
                    after[which] = *rolled;
                    if (!seen.insert(key(after)).second) continue;
                    if (seen.size() > cap) return std::nullopt;
                    next.push_back(std::move(after));
                }
            }
        }
        layer = std::move(next);
    }
    return -1; // no way at all
}

// A board whose goals are where a random walk of `walk` rolls left some of its dice.
PlainBoard randomBoard(std::mt19937& random, int size, int diceCount, int walk) {
    PlainBoard board;
    board.width = board.depth = size;
    board.cells.assign(static_cast<std::size_t>(size * size), 'o');
    std::vector<int> order(board.cells.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::shuffle(order.begin(), order.end(), random);
    const int holes = static_cast<int>(random() % static_cast<unsigned>(size + 1));
    for (int i = 0; i < holes; ++i) board.cells[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = '.';
    for (int i = 0; i < diceCount; ++i) board.dice.push_back({order[static_cast<std::size_t>(holes + i)]});
    std::vector<Die> dice = board.dice;
    for (int step = 0; step < walk; ++step) {
        const std::size_t which = random() % dice.size();
        if (auto rolled = roll(board, dice, which, static_cast<int>(random() % 4))) dice[which] = *rolled;
    }
    std::shuffle(dice.begin(), dice.end(), random);
    const int goals = 2 + static_cast<int>(random() % 2);
    for (int i = 0; i < goals; ++i)
        board.cells[static_cast<std::size_t>(dice[static_cast<std::size_t>(i)].cell)] =
            static_cast<char>('0' + dice[static_cast<std::size_t>(i)].up);
    return board;
}

// A board drawn as the level file draws it: rows from the top, `d` a die on a tile.
PlainBoard drawn(int size, const char* rows) {
    PlainBoard board;
    board.width = board.depth = size;
    board.cells.assign(static_cast<std::size_t>(size * size), 'o');
    for (int i = 0; i < size * size; ++i) {
        const char c = rows[i];
        const int cell = (size - 1 - i / size) * size + i % size;
        board.cells[static_cast<std::size_t>(cell)] = c == 'd' ? 'o' : c;
        if (c == 'd') board.dice.push_back({cell});
    }
    return board;
}

TEST(PlainBoards, SolveToTheSameOptimumAsABreadthFirstSearchAndReplayToSolved) {
    testsupport::ScratchFolder scratch;
    // Two found by a random search for long lines (17 and 19 moves), then random ones.
    std::vector<PlainBoard> boards = {
        drawn(5, ".dooo"
                 "oodoo"
                 "5o.oo"
                 "do.oo"
                 ".2o4o"),
        drawn(5, "3dooo"
                 "ooodo"
                 "o.oo."
                 "4..oo"
                 "d4ooo"),
    };
    std::mt19937 random(20261225);
    struct Shape {
        int size;
        int dice;
        int walk;
    };
    const Shape shapes[] = {{4, 3, 30}, {5, 3, 40}, {6, 3, 40}, {4, 4, 20}, {5, 4, 14}, {6, 4, 10}};
    for (const Shape& shape : shapes)
        for (int n = 0; n < 4; ++n)
            boards.push_back(randomBoard(random, shape.size, shape.dice, shape.walk));
    int compared = 0;
    int longest = 0;
    for (std::size_t n = 0; n < boards.size(); ++n) {
        const PlainBoard& board = boards[n];
        const std::string name = "board" + std::to_string(n) + ".level";
        scratch.write(name, board.file());
        const std::string path = (scratch / name).string();
        const std::optional<int> expected = breadthFirst(board, 4'000'000);
        if (!expected) continue; // too big for the plain search; the solver is not judged
        std::string solveOut;
        ASSERT_EQ(run("solve " + path, solveOut), 0) << board.file() << solveOut;
        if (*expected < 0) {
            EXPECT_EQ(field(solveOut, "optimal"), "null") << board.file();
            continue;
        }
        ASSERT_EQ(field(solveOut, "optimal"), std::to_string(*expected)) << board.file();
        std::string playOut;
        ASSERT_EQ(run("play " + path + " --moves \"" + field(solveOut, "moves") + "\"", playOut),
                  0)
            << board.file() << playOut;
        EXPECT_EQ(field(playOut, "solved"), "true") << board.file() << solveOut;
        EXPECT_EQ(field(playOut, "moves"), std::to_string(*expected)) << board.file();
        ++compared;
        longest = std::max(longest, *expected);
    }
    EXPECT_GE(compared, 20) << "most boards must fit the plain search";
    EXPECT_GE(longest, 17) << "the long boards must be among them";
}

} // namespace

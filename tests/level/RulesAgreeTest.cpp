// The game's behaviours and the solver's rules must agree on where everything comes to rest.
//
// Seeded random move sequences are played on every shipped level (and on small boards with
// every tile and die kind) through the game, headless and frame by frame, and through the
// solver's step function. After every move both must show the same dice cells and top faces,
// the same crumbled tiles and the same solved flag.
#include "LevelSession.h"

#include "board/DiceCheck.h"
#include "input/ButtonControls.h"
#include "leveldata/LevelFile.h"
#include "solver/Board.h"
#include "solver/Rules.h"

#include <random>
#include <sstream>

namespace {

using pebblix::Direction;

struct Seen {
    std::vector<std::array<int, 3>> dice; // x, z, top face
    std::vector<bool> crumbled;
    bool solved = false;
    bool operator==(const Seen&) const = default;

    std::string text() const {
        std::ostringstream out;
        for (auto& d : dice) out << "die (" << d[0] << "," << d[1] << ") top " << d[2] << "\n";
        for (size_t i = 0; i < crumbled.size(); ++i)
            if (crumbled[i]) out << "tile " << i << " crumbled\n";
        out << (solved ? "solved" : "not solved") << "\n";
        return out.str();
    }
};

Seen fromRules(const pebblix::RestingState& state, bool solved) {
    Seen seen;
    for (auto& d : state.dice) seen.dice.push_back({d.x, d.z, d.topFace});
    for (auto& t : state.tiles) seen.crumbled.push_back(t.crumbled);
    seen.solved = solved;
    return seen;
}

Seen fromGame(leveltest::LevelSession& s) {
    Seen seen;
    for (size_t i = 0; i < s.level->_dice.size(); ++i) {
        auto [x, z] = s.cell(i);
        int face = s.dieObject(i).get<board::DiceCheck>()->GetNumber({0, 1, 0}, 30);
        seen.dice.push_back({x, z, face});
    }
    engine::SceneObject& root = s.level->object();
    for (size_t i = 0; i < root.childCount(); ++i)
        if (auto* tile = root.child(i).get<board::Tile>())
            seen.crumbled.push_back(tile->isDestroyed);
    seen.solved = s.level->didComplete;
    return seen;
}

engine::Key keyFor(Direction d) {
    switch (d) {
    case Direction::FORWARD:
        return engine::Key::Up;
    case Direction::BACKWARD:
        return engine::Key::Down;
    case Direction::LEFT:
        return engine::Key::Left;
    default:
        return engine::Key::Right;
    }
}

std::vector<std::filesystem::path> boardsToCompare() {
    auto files = pebblix::listLevelFiles(std::string(PEBBLIX_SOURCE_DIR) + "/content/levels");
    auto extra =
        pebblix::listLevelFiles(std::string(PEBBLIX_SOURCE_DIR) + "/tests/fixtures/levels");
    files.insert(files.end(), extra.begin(), extra.end());
    return files;
}

class RulesAgree : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(RulesAgree, AfterEveryMoveOfSeededRandomPlay) {
    auto parsed = pebblix::readLevelFile(GetParam());
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    auto built = pebblix::Board::build(*parsed.level);
    ASSERT_TRUE(built.board) << built.error;
    pebblix::Rules rules(*built.board);

    constexpr int SEQUENCES = 10, MOVES = 40;
    std::mt19937 random(20261223);
    int rolled = 0; // moves the level took, so a board where nothing moves can't pass quietly
    for (int sequence = 0; sequence < SEQUENCES; ++sequence) {
        leveltest::LevelSession game(*parsed.level, "Level050");
        game.begin();
        pebblix::StepResult rest = rules.start();
        ASSERT_EQ(fromGame(game), fromRules(rules.describe(rest.state), rest.solved))
            << GetParam().filename() << " after the intro";

        auto& controls = *game.level->object().get<input::ButtonControls>();
        std::string history;
        for (int move = 0; move < MOVES && !rest.solved; ++move) {
            int die = std::uniform_int_distribution<int>(
                0, static_cast<int>(parsed.level->dice.size()) - 1)(random);
            Direction direction =
                pebblix::ROLL_DIRECTIONS[std::uniform_int_distribution<size_t>(0, 3)(random)];
            pebblix::StepResult next = rules.roll(rest.state, die, direction);
            if (next.outcome == pebblix::StepOutcome::NeverRests ||
                next.outcome == pebblix::StepOutcome::Collides)
                continue;
            history += " " + std::to_string(die) + "fblr"[static_cast<int>(direction) - 1];

            controls.clickDice(game.dieObject(static_cast<size_t>(die)));
            // Read the level once it rests, or as soon as it is solved: a Gear die spins on its
            // goal, and by the end of that spin the completion tumble has turned the dice.
            game.session.tapKey(keyFor(direction));
            ASSERT_TRUE(game.session.stepUntil(
                [&] { return game.level->didComplete || game.ready(); }, game.limit()));
            game.session.step(); // the level's goal test runs in the frame after the landing
            rest = next;
            if (next.outcome == pebblix::StepOutcome::Rested) ++rolled;
            ASSERT_EQ(fromGame(game), fromRules(rules.describe(rest.state), rest.solved))
                << GetParam().filename() << ", sequence " << sequence << ", moves" << history
                << "\ngame:\n"
                << fromGame(game).text() << "rules:\n"
                << fromRules(rules.describe(rest.state), rest.solved).text();
        }
    }
    EXPECT_GE(rolled, SEQUENCES * 3) << "too few moves were taken to compare anything";
}

INSTANTIATE_TEST_SUITE_P(Levels, RulesAgree, testing::ValuesIn(boardsToCompare()),
                         [](const auto& param) {
                             std::string name = param.param.stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

} // namespace

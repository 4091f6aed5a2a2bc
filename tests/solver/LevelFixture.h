// Builds a tiny level from text for the rule tests and plays moves on it.
#pragma once

#include "leveldata/LevelParser.h"
#include "solver/Rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pebblix {

class LevelFixture {
public:
    // `body` is the level file after its version line.
    explicit LevelFixture(const std::string& body) {
        const LevelParseResult parsed = parseLevel("pebblix-level 1\n" + body, "fixture.level");
        if (!parsed.ok()) ADD_FAILURE() << parsed.error;
        level_ = parsed.level.value_or(LevelData{});
        BoardBuildResult built = Board::build(level_);
        if (!built.board) ADD_FAILURE() << built.error;
        board_ = std::make_unique<Board>(std::move(*built.board));
        rules_ = std::make_unique<Rules>(*board_);
        const StepResult start = rules_->start();
        state_ = start.state;
        solved_ = start.solved;
    }

    // Plays one roll; returns whether the level took it.
    bool roll(int die, Direction direction) {
        const StepResult step = rules_->roll(state_, die, direction);
        state_ = step.state;
        solved_ = solved_ || step.solved;
        return step.outcome == StepOutcome::Rested;
    }

    RestingState view() const { return rules_->describe(state_); }
    RestingState::Die die(int index) const { return view().dice[static_cast<std::size_t>(index)]; }
    RestingState::Tile tileAt(int x, int z) const {
        for (const RestingState::Tile& tile : view().tiles) {
            if (tile.x == x && tile.z == z) return tile;
        }
        ADD_FAILURE() << "no tile at " << x << " " << z;
        return {};
    }
    bool solved() const { return solved_; }
    const LevelData& level() const { return level_; }

private:
    LevelData level_;
    std::unique_ptr<Board> board_;
    std::unique_ptr<Rules> rules_;
    PuzzleState state_;
    bool solved_ = false;
};

} // namespace pebblix

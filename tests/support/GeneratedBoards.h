// Small seeded boards for the tests that compare two searches or the game with the rules.
#pragma once

#include "leveldata/DieFaces.h"
#include "leveldata/LevelData.h"

#include <random>
#include <string>

namespace testsupport {

struct BoardRecipe {
    int width = 4;
    int depth = 4;
    int dice = 2;
    int goals = 2;
    // Plain boards have only plain tiles, goals and holes, and Normal dice; otherwise every tile
    // kind and every die kind can appear.
    bool plain = false;
    int holes = 2; // cells without a tile
};

// The same seed and recipe give the same board. Tiles are laid out as level files list them:
// rows from the largest z down, x ascending.
inline pebblix::LevelData generateBoard(const BoardRecipe& recipe, unsigned seed) {
    using pebblix::TYPE;
    std::mt19937 random(seed);
    const auto pick = [&](int below) {
        return std::uniform_int_distribution<int>(0, below - 1)(random);
    };
    const int cells = recipe.width * recipe.depth;
    std::vector<int> kind(static_cast<std::size_t>(cells), static_cast<int>(TYPE::NORMAL));
    std::vector<bool> hole(static_cast<std::size_t>(cells), false);
    for (int i = 0; i < recipe.holes; ++i) hole[static_cast<std::size_t>(pick(cells))] = true;
    if (!recipe.plain) {
        // About every third cell is special; every kind from BLANK to ICE_RIGHT can come up.
        for (int& k : kind) {
            if (pick(3) != 0) continue;
            k = pick(pebblix::TILE_TYPE_COUNT);
            if (k >= 1 && k <= 6) k = static_cast<int>(TYPE::NORMAL); // goals are placed below
        }
    }
    for (int i = 0; i < recipe.goals; ++i) {
        const int cell = pick(cells);
        hole[static_cast<std::size_t>(cell)] = false;
        kind[static_cast<std::size_t>(cell)] = 1 + pick(6);
    }

    pebblix::LevelData level;
    level.levelName = "Generated " + std::to_string(seed);
    const auto xOf = [&](int cell) { return cell % recipe.width - recipe.width / 2; };
    const auto zOf = [&](int cell) { return recipe.depth / 2 - cell / recipe.width; };
    for (int cell = 0; cell < cells; ++cell) {
        if (hole[static_cast<std::size_t>(cell)]) continue;
        level.tiles.push_back(
            {xOf(cell), zOf(cell), static_cast<TYPE>(kind[static_cast<std::size_t>(cell)])});
    }
    const auto all = pebblix::DieFaces::all();
    std::vector<bool> taken(static_cast<std::size_t>(cells), false);
    for (int die = 0; die < recipe.dice; ++die) {
        // A die stands on a tile a die can enter, one die to a cell.
        int cell = pick(cells);
        for (int tries = 0; tries < cells; ++tries, cell = (cell + 1) % cells) {
            const auto c = static_cast<std::size_t>(cell);
            if (!hole[c] && kind[c] != static_cast<int>(TYPE::BLANK) && !taken[c]) break;
        }
        const auto c = static_cast<std::size_t>(cell);
        if (hole[c] || kind[c] == static_cast<int>(TYPE::BLANK) || taken[c]) break;
        taken[c] = true;
        pebblix::DiePlacement placed;
        placed.kind = recipe.plain ? pebblix::DiceType::Normal
                                   : static_cast<pebblix::DiceType>(pick(pebblix::DICE_TYPE_COUNT));
        placed.x = xOf(cell);
        placed.z = zOf(cell);
        placed.orientation = all[static_cast<std::size_t>(pick(24))];
        level.dice.push_back(placed);
    }
    return level;
}

} // namespace testsupport

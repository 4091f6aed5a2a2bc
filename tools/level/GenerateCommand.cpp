// pebblix-level generate: searches for boards whose best line needs their special tiles and dice.
//
// A random board of the given size and tile mix is improved by small changes (a cell, a goal, a
// die's place or turn) that keep or raise its par, as long as it stays solvable within the par
// range and every special kind it uses still changes its par or solvability when made plain.
// The best boards found are written as level files to choose from and name by hand.
#include "DesignReview.h"
#include "design/LevelAnalysis.h"
#include "LevelTool.h"

#include "leveldata/DieFaces.h"
#include "leveldata/LevelFile.h"
#include "leveldata/LevelVocabulary.h"
#include "leveldata/LevelWriter.h"
#include "solver/Rules.h"
#include "solver/Solver.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

namespace leveltool {
namespace {

using pebblix::DiceType;
using pebblix::LevelData;
using pebblix::TYPE;

struct GenerateOptions {
    int width = 5;
    int height = 5;
    std::vector<DiceType> dice{DiceType::Normal};
    std::vector<std::pair<std::string, int>> palette{{"o", 1}}; // grid token and weight
    int goals = 1;
    int parLow = 4;
    int parHigh = 12;
    int keep = 6;
    int restarts = 20;
    int steps = 300;
    unsigned seed = 1;
    std::size_t maxStates = 200'000;
    std::string out = "/tmp/pebblix-candidates";
    std::optional<std::filesystem::path> from;
    bool mustHelp = false; // each special kind made plain leaves no line as short as the par
    std::vector<DesignCheck> design;    // design checks a kept board must pass
    std::vector<ReviewedLevel> shipped; // what the likeness check compares with
};

std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, by))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

std::optional<int> number(const std::string& text) {
    try {
        size_t used = 0;
        int v = std::stoi(text, &used);
        return used == text.size() ? std::optional<int>(v) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<GenerateOptions> parseOptions(const Args& args, std::string& error) {
    GenerateOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) return error = a + " needs a value", std::nullopt;
        const std::string& v = args[++i];
        auto need = [&](std::optional<int> n, int low) -> std::optional<int> {
            if (!n || *n < low)
                error = a + ": expected a whole number of at least " + std::to_string(low) +
                        ", got '" + v + "'";
            return n && *n >= low ? n : std::nullopt;
        };
        if (a == "--size") {
            auto wh = split(v, 'x');
            auto w = wh.size() == 2 ? number(wh[0]) : std::nullopt;
            auto h = wh.size() == 2 ? number(wh[1]) : std::nullopt;
            if (!w || !h || *w < 1 || *h < 1 || *w > 20 || *h > 20)
                return error = "--size: expected WxH within 20x20", std::nullopt;
            o.width = *w;
            o.height = *h;
        } else if (a == "--dice") {
            o.dice.clear();
            for (auto& name : split(v, ',')) {
                auto kind = pebblix::LevelVocabulary::diceFromName(name);
                if (!kind) return error = "--dice: unknown die kind '" + name + "'", std::nullopt;
                o.dice.push_back(*kind);
            }
            if (o.dice.empty() || o.dice.size() > pebblix::MAX_DICE)
                return error = "--dice: one to eight dice", std::nullopt;
        } else if (a == "--tiles") {
            o.palette.clear();
            for (auto& entry : split(v, ',')) {
                auto colon = entry.rfind(':');
                std::string token = colon == std::string::npos ? entry : entry.substr(0, colon);
                auto weight = colon == std::string::npos ? std::optional<int>(1)
                                                         : number(entry.substr(colon + 1));
                if (token != "." && !pebblix::LevelVocabulary::tileFromToken(token))
                    return error = "--tiles: unknown tile token '" + token + "'", std::nullopt;
                if (!weight || *weight < 1)
                    return error = "--tiles: a weight is a whole number of at least 1",
                           std::nullopt;
                o.palette.emplace_back(token, *weight);
            }
            if (o.palette.empty()) return error = "--tiles: no tiles", std::nullopt;
        } else if (a == "--par") {
            auto lh = split(v, '-');
            auto l = lh.size() == 2 ? number(lh[0]) : std::nullopt;
            auto h = lh.size() == 2 ? number(lh[1]) : std::nullopt;
            if (!l || !h || *l < 1 || *h < *l)
                return error = "--par: expected LOW-HIGH", std::nullopt;
            o.parLow = *l;
            o.parHigh = *h;
        } else if (a == "--goals") {
            auto n = need(number(v), 1);
            if (!n) return std::nullopt;
            o.goals = *n;
        } else if (a == "--keep") {
            auto n = need(number(v), 1);
            if (!n) return std::nullopt;
            o.keep = *n;
        } else if (a == "--restarts") {
            auto n = need(number(v), 1);
            if (!n) return std::nullopt;
            o.restarts = *n;
        } else if (a == "--steps") {
            auto n = need(number(v), 0);
            if (!n) return std::nullopt;
            o.steps = *n;
        } else if (a == "--seed") {
            auto n = need(number(v), 0);
            if (!n) return std::nullopt;
            o.seed = static_cast<unsigned>(*n);
        } else if (a == "--max-states") {
            auto n = need(number(v), 1000);
            if (!n) return std::nullopt;
            o.maxStates = static_cast<std::size_t>(*n);
        } else if (a == "--out") {
            o.out = v;
        } else if (a == "--must-help") {
            if (v != "yes" && v != "no") return error = "--must-help: yes or no", std::nullopt;
            o.mustHelp = v == "yes";
        } else if (a == "--design") {
            std::string why;
            auto checks = parseDesignChecks(v, why);
            if (!checks) return error = "--design: " + why, std::nullopt;
            o.design = *checks;
        } else if (a == "--from") {
            o.from = v;
        } else {
            return error = "generate: unknown option '" + a + "'", std::nullopt;
        }
    }
    return o;
}

// A board under construction: a grid of tokens ("." for no tile) and the dice on it.
struct Draft {
    int width = 0;
    int height = 0;
    std::vector<std::string> cells; // row-major, row 0 at the largest z
    std::vector<pebblix::DiePlacement> dice;

    std::string& at(int c, int r) { return cells[static_cast<size_t>(r * width + c)]; }
    const std::string& at(int c, int r) const { return cells[static_cast<size_t>(r * width + c)]; }
};

bool isGoal(const std::string& token) {
    return token.size() == 1 && token[0] >= '1' && token[0] <= '6';
}
bool standable(const std::string& token) { return token != "." && token != "x"; }

// The level a draft stands for, its tiles centred on the origin within half a cell.
LevelData levelOf(const Draft& d) {
    int minC = d.width, maxC = -1, minR = d.height, maxR = -1;
    for (int r = 0; r < d.height; ++r)
        for (int c = 0; c < d.width; ++c)
            if (d.at(c, r) != ".") {
                minC = std::min(minC, c);
                maxC = std::max(maxC, c);
                minR = std::min(minR, r);
                maxR = std::max(maxR, r);
            }
    LevelData level;
    if (maxC < 0) return level;
    // Column c sits at x = c - shiftX; row r at z = shiftZ - r.
    const int shiftX = minC + (maxC - minC) / 2;
    const int shiftZ = minR + (maxR - minR) / 2;
    for (int r = 0; r < d.height; ++r)
        for (int c = 0; c < d.width; ++c)
            if (d.at(c, r) != ".")
                level.tiles.push_back(
                    {c - shiftX, shiftZ - r, *pebblix::LevelVocabulary::tileFromToken(d.at(c, r))});
    for (auto die : d.dice) {
        // Draft dice keep grid coordinates in x (column) and z (row).
        const int c = die.x, r = die.z;
        die.x = c - shiftX;
        die.z = shiftZ - r;
        level.dice.push_back(die);
    }
    return level;
}

// The draft's level without recentring: column c at x = c, row r at z = -r.
LevelData rawLevelOf(const Draft& d) {
    LevelData level;
    for (int r = 0; r < d.height; ++r)
        for (int c = 0; c < d.width; ++c)
            if (d.at(c, r) != ".")
                level.tiles.push_back(
                    {c, -r, *pebblix::LevelVocabulary::tileFromToken(d.at(c, r))});
    for (auto die : d.dice) {
        die.z = -die.z;
        level.dice.push_back(die);
    }
    return level;
}

Draft draftOf(const LevelData& level) {
    int minX = pebblix::BOARD_MAX, maxX = pebblix::BOARD_MIN, minZ = pebblix::BOARD_MAX,
        maxZ = pebblix::BOARD_MIN;
    for (auto& t : level.tiles) {
        minX = std::min(minX, t.x);
        maxX = std::max(maxX, t.x);
        minZ = std::min(minZ, t.z);
        maxZ = std::max(maxZ, t.z);
    }
    Draft d;
    d.width = maxX - minX + 1;
    d.height = maxZ - minZ + 1;
    d.cells.assign(static_cast<size_t>(d.width * d.height), ".");
    for (auto& t : level.tiles)
        d.at(t.x - minX, maxZ - t.z) = std::string(pebblix::LevelVocabulary::tileToken(t.type));
    for (auto die : level.dice) {
        die.x -= minX;
        die.z = maxZ - die.z;
        d.dice.push_back(die);
    }
    return d;
}

struct Verdict {
    bool valid = false;
    int par = 0;
    std::size_t states = 0;
    int clutter = 0;     // special tiles on the board: fewer make a cleaner board of equal par
    double score = -1e9; // what the walk climbs: solvable, then every kind needed, then par
    std::string plain;   // "kind:par" per special kind, "-" for unsolvable
    std::vector<std::string> moves;
};

Verdict judge(const LevelData& level, const GenerateOptions& o) {
    Verdict v;
    // Every special tile of the mix must be on the board: a level teaches what it shows.
    for (auto& [token, weight] : o.palette) {
        if (token == "." || token == "o") continue;
        const TYPE type = *pebblix::LevelVocabulary::tileFromToken(token);
        if (std::none_of(level.tiles.begin(), level.tiles.end(),
                         [&](const pebblix::TilePlacement& t) { return t.type == type; }))
            return v;
    }
    pebblix::SolveLimits limits;
    limits.maxStates = o.maxStates;
    limits.maxMoves = o.parHigh;
    auto result = pebblix::solve(level, limits);
    if (!result.error.empty() || !result.moves || *result.moves < 1 || *result.moves > o.parHigh)
        return v;
    v.par = *result.moves;
    v.states = result.statesExplored;
    v.moves = result.moveList;
    // Made plain, a kind leaves the par as it was only if the plain board has a line of exactly
    // the par: a search that deep decides it.
    limits.maxMoves = v.par;
    int unneeded = 0;
    for (auto& variant : plainVariants(level)) {
        auto plain = pebblix::solve(variant.level, limits);
        const bool unknown = !plain.error.empty() || plain.statesStored >= o.maxStates;
        // With --must-help a kind that only spoils shorter lines is not enough: every best line
        // has to use it, which holds when the plain board has no line of the par or fewer.
        if (unknown || (plain.moves && (o.mustHelp || *plain.moves == v.par))) ++unneeded;
    }
    for (auto& tile : level.tiles)
        if (tile.type != TYPE::NORMAL && (tile.type < TYPE::ONE || tile.type > TYPE::SIX))
            ++v.clutter;
    v.score = v.par - 50.0 * unneeded - 0.01 * v.clutter;
    if (unneeded > 0) return v;
    // The design checks last, as they cost the most: each one failed weighs like a lost kind.
    if (!o.design.empty()) {
        const ReviewedLevel candidate{"this board", level, v.par, ""};
        int failing = 0;
        for (const auto& verdict : reviewCandidate(candidate, o.shipped, o.design, o.mustHelp))
            failing += verdict.passed ? 0 : 1;
        v.score -= 25.0 * failing;
        if (failing > 0) return v;
    }
    v.valid = true;
    return v;
}

class Generator {
public:
    explicit Generator(const GenerateOptions& o) : o_(o), random_(o.seed) {
        for (auto& [token, weight] : o.palette) total_ += weight;
    }

    std::string pickToken() {
        int roll = std::uniform_int_distribution<int>(0, total_ - 1)(random_);
        for (auto& [token, weight] : o_.palette) {
            if (roll < weight) return token;
            roll -= weight;
        }
        return o_.palette.back().first;
    }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    pebblix::DieOrientation anyOrientation() {
        static const auto all = pebblix::DieFaces::all();
        return all[static_cast<size_t>(below(24))];
    }

    std::optional<Draft> fresh() {
        Draft d;
        d.width = o_.width;
        d.height = o_.height;
        for (int i = 0; i < d.width * d.height; ++i) d.cells.push_back(pickToken());
        for (DiceType kind : o_.dice) {
            auto cell = freeCell(d, false);
            if (!cell) return std::nullopt;
            pebblix::DiePlacement die;
            die.kind = kind;
            die.x = cell->first;
            die.z = cell->second;
            die.orientation = anyOrientation();
            die.speed = 200;
            d.dice.push_back(die);
        }
        walkToGoals(d);
        return d;
    }

    // Plays random moves from the start and puts the goals where dice come to rest, showing
    // their top faces: the board is then solvable unless the new goals change the way there.
    void walkToGoals(Draft& d) {
        for (auto& cell : d.cells)
            if (isGoal(cell)) cell = "o";
        LevelData raw = rawLevelOf(d);
        auto built = pebblix::Board::build(raw);
        if (!built.board) return;
        const pebblix::Rules rules(*built.board);
        auto step = rules.start();
        if (step.outcome != pebblix::StepOutcome::Rested) return;
        pebblix::PuzzleState state = step.state;
        const int length = o_.parHigh + below(o_.parHigh + 1);
        for (int i = 0; i < length; ++i) {
            int die = below(static_cast<int>(d.dice.size()));
            auto next =
                rules.roll(state, die, pebblix::ROLL_DIRECTIONS[static_cast<size_t>(below(4))]);
            if (next.outcome == pebblix::StepOutcome::Rested) state = next.state;
        }
        auto view = rules.describe(state);
        std::vector<int> order(d.dice.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        std::shuffle(order.begin(), order.end(), random_);
        int placed = 0;
        for (int i : order) {
            if (placed == o_.goals) break;
            auto& die = view.dice[static_cast<size_t>(i)];
            d.at(die.x, -die.z) = std::to_string(die.topFace);
            ++placed;
        }
    }

    // A random cell that no die stands on; for a goal any cell, for a die a standable non-goal.
    std::optional<std::pair<int, int>> freeCell(const Draft& d, bool forGoal) {
        for (int tries = 0; tries < 200; ++tries) {
            int c = below(d.width), r = below(d.height);
            if (occupied(d, c, r)) continue;
            if (isGoal(d.at(c, r))) continue;
            if (!forGoal && !standable(d.at(c, r))) continue;
            return std::pair{c, r};
        }
        return std::nullopt;
    }
    static bool occupied(const Draft& d, int c, int r) {
        return std::any_of(d.dice.begin(), d.dice.end(),
                           [&](auto& die) { return die.x == c && die.z == r; });
    }

    Draft mutate(Draft d) {
        switch (below(7)) {
        case 6:
            walkToGoals(d);
            break;
        case 0:
        case 1: { // a cell changes its tile
            int c = below(d.width), r = below(d.height);
            if (isGoal(d.at(c, r))) break;
            std::string token = pickToken();
            if (occupied(d, c, r) && !standable(token)) break;
            d.at(c, r) = token;
            break;
        }
        case 2: { // a goal moves
            std::vector<std::pair<int, int>> goals;
            for (int r = 0; r < d.height; ++r)
                for (int c = 0; c < d.width; ++c)
                    if (isGoal(d.at(c, r))) goals.emplace_back(c, r);
            if (goals.empty()) break;
            auto [gc, gr] = goals[static_cast<size_t>(below(static_cast<int>(goals.size())))];
            auto cell = freeCell(d, true);
            if (!cell) break;
            std::swap(d.at(gc, gr), d.at(cell->first, cell->second));
            if (d.at(gc, gr) == "." || d.at(gc, gr) == "x") d.at(gc, gr) = "o";
            break;
        }
        case 3: { // a goal changes its number
            for (int tries = 0; tries < 50; ++tries) {
                int c = below(d.width), r = below(d.height);
                if (isGoal(d.at(c, r))) {
                    d.at(c, r) = std::to_string(1 + below(6));
                    break;
                }
            }
            break;
        }
        case 4: { // a die moves
            auto& die = d.dice[static_cast<size_t>(below(static_cast<int>(d.dice.size())))];
            auto cell = freeCell(d, false);
            if (cell) {
                die.x = cell->first;
                die.z = cell->second;
            }
            break;
        }
        default: { // a die turns
            d.dice[static_cast<size_t>(below(static_cast<int>(d.dice.size())))].orientation =
                anyOrientation();
            break;
        }
        }
        return d;
    }

private:
    const GenerateOptions& o_;
    std::mt19937 random_;
    int total_ = 0;
};

std::string describeGrid(const LevelData& level) { return pebblix::writeLevel(level); }

} // namespace

int generate(const Args& args) {
    std::string error;
    auto options = parseOptions(args, error);
    if (!options) return fail(error);
    if (std::find(options->design.begin(), options->design.end(), DesignCheck::Likeness) !=
        options->design.end())
        options->shipped = reviewFolder(PEBBLIX_LEVELS_DIR).levels;
    const GenerateOptions& o = *options;
    std::optional<LevelData> base;
    if (o.from) {
        auto parsed = pebblix::readLevelFile(*o.from);
        if (!parsed.ok()) return fail(parsed.error);
        base = *parsed.level;
    }
    Generator generator(o);
    struct Candidate {
        Verdict verdict;
        LevelData level;
        std::string text;
    };
    std::map<std::string, Candidate> found; // keyed by the level's text, so each board once
    for (int restart = 0; restart < o.restarts; ++restart) {
        std::optional<Draft> draft =
            base ? std::optional<Draft>(draftOf(*base)) : generator.fresh();
        if (!draft) continue;
        Verdict best = judge(levelOf(*draft), o);
        for (int step = 0; step < o.steps; ++step) {
            Draft next = generator.mutate(*draft);
            Verdict v = judge(levelOf(next), o);
            // Sideways steps keep the walk moving across boards of equal par, towards fewer
            // special tiles.
            if (v.score >= best.score) {
                draft = std::move(next);
                best = std::move(v);
            }
        }
        if (!best.valid || best.par < o.parLow)
            std::fprintf(stderr, "restart %d: %s par %d\n", restart,
                         best.valid ? "valid" : "no valid board", best.par);
        if (best.valid && best.par >= o.parLow) {
            LevelData level = levelOf(*draft);
            std::string text = describeGrid(level);
            found.emplace(text, Candidate{best, level, text});
            std::fprintf(stderr, "restart %d: par %d, %zu states\n", restart, best.par,
                         best.states);
        }
    }
    std::vector<Candidate*> ranked;
    for (auto& [text, candidate] : found) ranked.push_back(&candidate);
    for (auto* c : ranked) {
        pebblix::SolveLimits wide;
        wide.maxStates = 4'000'000;
        for (auto& variant : plainVariants(c->level)) {
            auto plain = pebblix::solve(variant.level, wide);
            c->verdict.plain += " " + variant.kind + ":" +
                                (plain.moves      ? std::to_string(*plain.moves)
                                 : plain.hitLimit ? "?"
                                                  : "-");
        }
        // A count cut short by the state limit is unknown ("?"), not zero best lines.
        auto stats = levelStats(c->level, o.maxStates * 4);
        c->verdict.plain +=
            " | lines " +
            (stats.hitLimit ? std::string("?")
                            : std::to_string(static_cast<long long>(stats.optimalLines))) +
            " first " +
            (stats.hitLimit ? std::string("?") : std::to_string(stats.optimalFirstMoves));
    }
    std::sort(ranked.begin(), ranked.end(), [](auto* a, auto* b) {
        return a->verdict.par != b->verdict.par ? a->verdict.par > b->verdict.par
                                                : a->verdict.states > b->verdict.states;
    });
    std::filesystem::create_directories(o.out);
    int written = 0;
    for (auto* c : ranked) {
        if (written >= o.keep) break;
        auto path = std::filesystem::path(o.out) /
                    ("cand-" + std::to_string(o.seed) + "-" + std::to_string(written) + ".level");
        std::string moves;
        for (auto& m : c->verdict.moves) moves += " " + m;
        std::ofstream file(path);
        std::string text = c->text;
        auto firstLine = text.find('\n') + 1;
        text.insert(firstLine, "# par " + std::to_string(c->verdict.par) + ", " +
                                   std::to_string(c->verdict.states) + " states; plain" +
                                   c->verdict.plain + "\n# line:" + moves + "\n");
        file << text;
        std::printf("%s: par %d, %zu states; plain%s\n  line:%s\n", path.string().c_str(),
                    c->verdict.par, c->verdict.states, c->verdict.plain.c_str(), moves.c_str());
        ++written;
    }
    return written > 0 ? 0 : 1;
}

} // namespace leveltool

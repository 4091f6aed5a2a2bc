// Line-by-line reader of the level file; the first fault ends the read with its line and column.
#include "leveldata/LevelParser.h"

#include "leveldata/DieFaces.h"
#include "leveldata/LevelVocabulary.h"

#include <charconv>
#include <cmath>
#include <map>
#include <utility>

namespace pebblix {

namespace {

// Parses a level text in two passes: the constructor splits it into lines and tokens, dropping
// blank and comment lines, then parse reads the header and lets each line's first token choose a
// reader. One line index moves forward through it all, and the grid reader advances it past its
// own rows. Results gather in a single LevelData; a fault throws a Failure, which parseLevel turns
// into a message. Dice are checked against tiles after the last line, so die lines may stand
// before or after the grid. Lines and tokens are views into the caller's text, which must outlive
// the parser.
constexpr std::string_view HEADER = "pebblix-level";
constexpr int FORMAT_VERSION = 1;
// Highest level number accepted in levelsToUnlock and tutorial.levels. The messages there spell
// out 120, so change them together with this.
constexpr int LEVEL_COUNT = 120;

// The column counts bytes, so a tab adds one and a UTF-8 character adds one for each of its bytes.
struct Token {
    std::string_view text;
    int column = 0; // 1-based
};

// The number counts blank and comment lines too, so messages match the file although those lines
// are not stored. A stored line has at least one token, which is why the readers take tokens[0]
// without a test.
struct Line {
    std::string_view text;
    int number = 0;
    std::vector<Token> tokens;
};

// Thrown from any depth of the reader and caught in parseLevel, so the functions between need no
// error returns. The text holds neither path nor position; parseLevel puts them in front.
struct Failure {
    int line;
    int column;
    std::string expected;
};

// Leading blanks count towards the columns: '  die Ice' gives 'die' at column 3 and 'Ice' at
// column 7.
std::vector<Token> splitTokens(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        // Blanks at the end of the text leave i equal to start, and no empty token is added.
        if (i > start)
            tokens.push_back({text.substr(start, i - start), static_cast<int>(start) + 1});
    }
    return tokens;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

class LevelParser {
public:
    explicit LevelParser(std::string_view text) { splitLines(text); }

    // Call once: the level is moved out at the end, and the seen fields and dice sources are not
    // cleared.
    LevelData parse() {
        std::size_t index = 0;
        readHeader(index);
        while (index < lines_.size()) {
            // The index moves on before the line is handled, so the grid reader starts at the line
            // after 'grid:'.
            const Line& line = lines_[index++];
            const Token& first = line.tokens.front();
            // A field needs at least one character before its colon, so a lone ':' reaches the
            // last branch.
            if (first.text == "die") {
                readDie(line);
            } else if (first.text.size() > 1 && first.text.back() == ':') {
                readField(line, index);
            } else {
                fail(line, first, "expected a field such as 'theme:', a 'die' line or 'grid:'");
            }
        }
        if (!sawGrid_) fail(endLine(), endColumn(), "expected a 'grid:' block");
        if (level_.dice.empty()) fail(endLine(), endColumn(), "expected at least one 'die' line");
        // Comes last because it needs the tiles and dice of the whole file.
        checkDice();
        return std::move(level_);
    }

private:
    // Where the die at the same index of level_.dice was written, for the messages of checkDice.
    // readDie appends to both lists together, which keeps them the same length.
    struct DieSource {
        int line;
        Token x;
    };

    std::vector<Line> lines_;
    int endLine_ = 1;
    LevelData level_;
    // Maps a field name to the line that gave it. The transparent std::less<> lets readField look
    // up a string_view without building a string.
    std::map<std::string, int, std::less<>> seenFields_;
    // Empty until 'origin:' is read; readGrid dereferences it without a test, relying on the one
    // in readField.
    std::optional<std::pair<int, int>> origin_;
    bool sawGrid_ = false;
    std::vector<DieSource> dieSources_;

    // The noreturn mark lets functions such as parseBool and levelNumber end in a call to fail
    // with no return after it.
    [[noreturn]] static void fail(int line, int column, std::string expected) {
        throw Failure{line, column, std::move(expected)};
    }
    [[noreturn]] static void fail(const Line& line, const Token& token, std::string expected) {
        fail(line.number, token.column, std::move(expected));
    }
    // For a token that is missing at the end of a line.
    [[noreturn]] static void failAtEnd(const Line& line, std::string expected) {
        // Points one past the last byte, so a line holding only 'die' is reported at column 4.
        fail(line.number, static_cast<int>(line.text.size()) + 1, std::move(expected));
    }
    int endLine() const { return endLine_; }
    int endColumn() const { return 1; }

    void splitLines(std::string_view text) {
        int number = 0;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view lineText = text.substr(start, end - start);
            // Lets files with Windows line ends read the same. Without it the '\r' would stick to
            // the last token, and 'end' would not match.
            if (!lineText.empty() && lineText.back() == '\r') lineText.remove_suffix(1);
            ++number;
            const std::string_view content = trim(lineText);
            // A '#' starts a comment only as the first non-blank character; later in a line it is
            // part of a token.
            if (!content.empty() && content.front() != '#') {
                // The untrimmed line is stored, so columns include its indentation.
                lines_.push_back({lineText, number, splitTokens(lineText)});
            }
            if (end == text.size()) break;
            start = end + 1;
        }
        // The end of the text is on the empty piece after a final newline, else past the last line.
        endLine_ = text.empty() || text.back() == '\n' ? number : number + 1;
    }

    // Blank and comment lines are already dropped, so they may stand above the header.
    void readHeader(std::size_t& index) {
        if (lines_.empty()) fail(1, 1, "expected 'pebblix-level 1' on the first line");
        const Line& line = lines_[index++];
        if (line.tokens[0].text != HEADER) {
            fail(line, line.tokens[0], "expected 'pebblix-level 1' on the first line");
        }
        if (line.tokens.size() < 2) failAtEnd(line, "expected the format version 1");
        if (parseInt(line, line.tokens[1]) != FORMAT_VERSION) {
            fail(line, line.tokens[1], "expected the format version 1");
        }
        expectNoMore(line, 2);
    }

    // `used` is the number of tokens already read, so tokens[used] is the first extra one and the
    // fault points at it.
    static void expectNoMore(const Line& line, std::size_t used) {
        if (line.tokens.size() > used) {
            fail(line, line.tokens[used], "expected the end of the line");
        }
    }

    static int parseInt(const Line& line, const Token& token) {
        int value = 0;
        const char* begin = token.text.data();
        const char* end = begin + token.text.size();
        const auto [ptr, ec] = std::from_chars(begin, end, value);
        // The whole token must be used up: '12a' stops at the 'a' and fails. A leading '-' is read
        // but '+' is not, and a number too large for int fails through ec.
        if (ec != std::errc() || ptr != end) fail(line, token, "expected a whole number");
        return value;
    }

    // Lets callers ask for a position without checking the length first; a missing token is
    // reported just past the end of the line.
    static const Token& tokenAt(const Line& line, std::size_t i, std::string_view what) {
        if (i >= line.tokens.size()) failAtEnd(line, "expected " + std::string(what));
        return line.tokens[i];
    }

    // The raw text after the field's colon, trimmed.
    static std::string_view restOfLine(const Line& line) {
        // The callers' field names hold no colon, so the first one ends the key and later ones
        // stay in the value: 'theme: a:b' gives 'a:b'.
        const std::size_t colon = line.text.find(':');
        return trim(line.text.substr(colon + 1));
    }

    static bool parseBool(const Line& line, std::size_t i) {
        const Token& token = tokenAt(line, i, "'true' or 'false'");
        // Checked before the value, so 'touchHint: yes now' is reported at 'now', not at 'yes'.
        expectNoMore(line, i + 1);
        if (token.text == "true") return true;
        if (token.text == "false") return false;
        fail(line, token, "expected 'true' or 'false'");
    }

    void readField(const Line& line, std::size_t& index) {
        const Token& key = line.tokens[0];
        const std::string_view name = key.text.substr(0, key.text.size() - 1);
        // This covers 'origin' and 'grid' as well, so a level has at most one grid and its origin
        // cannot change.
        if (const auto seen = seenFields_.find(name); seen != seenFields_.end()) {
            fail(line, key,
                 "expected each field once; " + quoted(name) + " was given on line " +
                     std::to_string(seen->second));
        }
        seenFields_.emplace(std::string(name), line.number);

        if (name == "levelName") {
            // The name may be empty here, while theme and environment go through requiredText,
            // which refuses an empty value. All three may contain spaces.
            level_.levelName = text(line, restOfLine(line));
        } else if (name == "theme") {
            level_.theme = requiredText(line, "a theme name such as 'Default'");
        } else if (name == "environment") {
            level_.environment = requiredText(line, "an environment preset name");
        } else if (name == "idealMoveNumber") {
            const Token& token = tokenAt(line, 1, "the ideal number of moves");
            level_.idealMoveNumber = parseInt(line, token);
            if (level_.idealMoveNumber < 0) fail(line, token, "expected a number of 0 or more");
            expectNoMore(line, 2);
        } else if (name == "levelsToUnlock") {
            level_.levelsToUnlock.clear();
            checkListLength(line);
            for (std::size_t i = 1; i < line.tokens.size(); ++i) {
                // Kept as an index: 'Level012' is stored as 11, whereas tutorial.levels keeps the
                // number as written. No entries at all is accepted and leaves the list empty.
                level_.levelsToUnlock.push_back(levelNumber(line, line.tokens[i]) - 1);
            }
        } else if (name == "willOpenLevelSelect") {
            level_.willOpenLevelSelect = parseBool(line, 1);
        } else if (name == "touchHint") {
            level_.touchHint = parseBool(line, 1);
        } else if (name == "tutorial.levels") {
            // Whichever tutorial field comes first creates the tutorial and the other adds to it,
            // so their order is free. A field with no entries still creates one.
            TutorialData& tutorial = level_.tutorial ? *level_.tutorial : level_.tutorial.emplace();
            checkListLength(line);
            for (std::size_t i = 1; i < line.tokens.size(); ++i) {
                const int number = parseInt(line, line.tokens[i]);
                if (number < 1 || number > LEVEL_COUNT) {
                    fail(line, line.tokens[i], "expected a level number from 1 to 120");
                }
                tutorial.levels.push_back(number);
            }
        } else if (name == "tutorial.images") {
            TutorialData& tutorial = level_.tutorial ? *level_.tutorial : level_.tutorial.emplace();
            checkListLength(line);
            for (std::size_t i = 1; i < line.tokens.size(); ++i) {
                // Entries are split at blanks, so a picture path cannot contain a space.
                tutorial.images.push_back(text(line, line.tokens[i]));
            }
        } else if (name == "origin") {
            const int x = parseInt(line, tokenAt(line, 1, "the x of the grid's top-left cell"));
            const int z = parseInt(line, tokenAt(line, 2, "the z of the grid's top-left cell"));
            expectNoMore(line, 3);
            if (x < BOARD_MIN || x > BOARD_MAX) fail(line, line.tokens[1], rangeText());
            if (z < BOARD_MIN || z > BOARD_MAX) fail(line, line.tokens[2], rangeText());
            origin_ = {x, z};
        } else if (name == "grid") {
            expectNoMore(line, 1);
            // The grid's rows become cells as they are read, so the origin has to be known by now.
            if (!origin_) fail(line, key, "expected 'origin: X Z' before 'grid:'");
            readGrid(line, index);
        } else {
            fail(line, key,
                 "expected a known field (levelName, theme, idealMoveNumber, levelsToUnlock, "
                 "willOpenLevelSelect, environment, tutorial.levels, tutorial.images, touchHint, "
                 "origin, grid)");
        }
    }

    static std::string rangeText() {
        return "expected a cell within " + std::to_string(BOARD_MIN) + ".." +
               std::to_string(BOARD_MAX);
    }

    static std::string requiredText(const Line& line, std::string_view what) {
        const std::string_view value = restOfLine(line);
        // text() accepts an empty value, so it has to be refused here.
        if (value.empty()) failAtEnd(line, "expected " + std::string(what));
        return text(line, value);
    }

    // A text value as the writer can give it back: one line of printable characters, short.
    // (A carriage return or other control character would not survive a write and re-read.)
    static std::string text(const Line& line, std::string_view value) {
        // `value` must be a piece of line.text, since the distance between their data pointers
        // gives the column: in 'theme: Ice' the value starts at offset 7, column 8. An empty value
        // needs no position and takes 1.
        const int column =
            value.empty() ? 1 : static_cast<int>(value.data() - line.text.data()) + 1;
        if (value.size() > MAX_TEXT_BYTES) {
            fail(line.number, column,
                 "expected at most " + std::to_string(MAX_TEXT_BYTES) + " bytes of text, not " +
                     std::to_string(value.size()));
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Where char is signed, UTF-8 bytes above 0x7f would be negative without this cast and
            // be refused as control characters.
            const auto c = static_cast<unsigned char>(value[i]);
            if (c < 0x20 || c == 0x7f) {
                fail(line.number, column + static_cast<int>(i),
                     "expected printable text, not the control character " + std::to_string(c));
            }
        }
        return std::string(value);
    }
    static std::string text(const Line& line, const Token& token) { return text(line, token.text); }

    static void checkListLength(const Line& line) {
        // Token 0 is the key, so a list of 121 entries has 122 tokens and the first one too many
        // is tokens[121].
        if (line.tokens.size() - 1 > MAX_LIST_ENTRIES) {
            fail(line, line.tokens[MAX_LIST_ENTRIES + 1],
                 "expected at most " + std::to_string(MAX_LIST_ENTRIES) + " entries");
        }
    }

    static int levelNumber(const Line& line, const Token& token) {
        constexpr std::string_view prefix = "Level";
        const std::string_view text = token.text;
        // Exactly three characters must follow the prefix: 'Level007' gives 7, while 'Level7' and
        // 'Level0007' fail. 'Level-01' reads as -1 and the range test refuses it, as it does
        // 'Level000'.
        if (text.size() == prefix.size() + 3 && text.substr(0, prefix.size()) == prefix) {
            int number = 0;
            const char* begin = text.data() + prefix.size();
            const auto [ptr, ec] = std::from_chars(begin, text.data() + text.size(), number);
            if (ec == std::errc() && ptr == text.data() + text.size() && number >= 1 &&
                number <= LEVEL_COUNT) {
                return number;
            }
        }
        fail(line, token, "expected a level name from Level001 to Level120");
    }

    // Starts at the line after 'grid:' and leaves the index just past 'end'. Comments and blank
    // lines between rows were dropped earlier and do not count as rows.
    void readGrid(const Line& gridLine, std::size_t& index) {
        sawGrid_ = true;
        std::size_t width = 0;
        int row = 0;
        while (true) {
            if (index >= lines_.size()) {
                fail(endLine(), endColumn(),
                     "expected 'end' to close the grid opened on line " +
                         std::to_string(gridLine.number));
            }
            const Line& line = lines_[index++];
            if (line.tokens[0].text == "end") {
                expectNoMore(line, 1);
                break;
            }
            // Zero means no row has been read yet; a stored line has at least one token, so the
            // first row settles the width.
            if (width == 0) width = line.tokens.size();
            if (line.tokens.size() != width) {
                // Column 0 marks a row that is too short, since real columns start at 1. Such a
                // row is reported at its end, a long one at its first extra cell.
                const Token& at = line.tokens.size() > width ? line.tokens[width] : Token{{}, 0};
                const std::string expected = "expected " + std::to_string(width) +
                                             " cells in every grid row, as in the first";
                if (at.column == 0) failAtEnd(line, expected);
                fail(line, at, expected);
            }
            // Rows run down from the origin's z. With 'origin: -2 3', the third cell of the second
            // row lies at x 0, z 2.
            const int z = origin_->second - row;
            for (std::size_t column = 0; column < width; ++column) {
                const Token& token = line.tokens[column];
                // Empty cells count too: the whole grid lies on the board, which bounds its size.
                const long x = origin_->first + static_cast<long>(column);
                // Two edges are enough: readField kept the origin on the board, and from there x
                // only grows and z only falls.
                if (x > BOARD_MAX || z < BOARD_MIN) {
                    fail(line, token,
                         rangeText() + "; this cell is at x " + std::to_string(x) + ", z " +
                             std::to_string(z));
                }
                if (token.text == LevelVocabulary::NO_TILE) continue;
                const auto type = LevelVocabulary::tileFromToken(token.text);
                if (!type) {
                    fail(line, token,
                         "expected a tile token (" + std::string(LevelVocabulary::tileTokenList()) +
                             ")");
                }
                level_.tiles.push_back({static_cast<int>(x), z, *type});
            }
            ++row;
        }
        if (row == 0) fail(gridLine, gridLine.tokens[0], "expected at least one grid row");
    }

    // The order is fixed: kind, 'at', x, z, then optionally 'up N forward N', then optionally
    // 'speed S'. Parts left out keep the defaults of DiePlacement: up 6, forward 4, speed 45.
    void readDie(const Line& line) {
        DiePlacement die;
        const Token& kindToken =
            tokenAt(line, 1, "a die kind (Normal, Stone, Ice, Gear, Fire, Air)");
        const auto kind = LevelVocabulary::diceFromName(kindToken.text);
        if (!kind)
            fail(line, kindToken, "expected a die kind (Normal, Stone, Ice, Gear, Fire, Air)");
        die.kind = *kind;
        const Token& at = tokenAt(line, 2, "'at X Z'");
        if (at.text != "at") fail(line, at, "expected 'at X Z'");
        const Token& xToken = tokenAt(line, 3, "the die's x");
        die.x = parseInt(line, xToken);
        die.z = parseInt(line, tokenAt(line, 4, "the die's z"));
        if (die.x < BOARD_MIN || die.x > BOARD_MAX) fail(line, xToken, rangeText());
        if (die.z < BOARD_MIN || die.z > BOARD_MAX) fail(line, line.tokens[4], rangeText());
        // The first token not yet read. Each optional part moves it on by its own length, 4 for
        // the orientation and 2 for the speed.
        std::size_t i = 5;
        if (i < line.tokens.size() && line.tokens[i].text == "up") {
            const Token& upToken = tokenAt(line, i + 1, "the face number on top");
            die.orientation.up = parseInt(line, upToken);
            if (die.orientation.up < 1 || die.orientation.up > 6) {
                fail(line, upToken, "expected a face number from 1 to 6");
            }
            const Token& forwardWord = tokenAt(line, i + 2, "'forward N' after 'up N'");
            if (forwardWord.text != "forward") fail(line, forwardWord, "expected 'forward N'");
            const Token& forwardToken = tokenAt(line, i + 3, "the face number facing forward");
            die.orientation.forward = parseInt(line, forwardToken);
            // Opposite faces add up to 7, so with 6 on top the forward face may be 2, 3, 4 or 5,
            // but not 6 itself or 1 below it.
            if (!DieFaces::isValid(die.orientation)) {
                fail(line, forwardToken,
                     "expected a forward face next to the top face " +
                         std::to_string(die.orientation.up) + " (not " +
                         std::to_string(die.orientation.up) + " or " +
                         std::to_string(7 - die.orientation.up) + ")");
            }
            i += 4;
        }
        if (i < line.tokens.size() && line.tokens[i].text == "speed") {
            const Token& speedToken = tokenAt(line, i + 1, "the roll speed in degrees per second");
            float speed = 0;
            const char* begin = speedToken.text.data();
            const char* end = begin + speedToken.text.size();
            const auto [ptr, ec] = std::from_chars(begin, end, speed);
            // The limits are written as negated comparisons so that NaN, which from_chars can read
            // from 'nan', is refused; a plain 'speed < MIN_DIE_SPEED' would let it through.
            if (ec != std::errc() || ptr != end || !(speed >= MIN_DIE_SPEED) ||
                !(speed <= MAX_DIE_SPEED)) {
                fail(line, speedToken, speedRangeText());
            }
            die.speed = speed;
            i += 2;
        }
        // An index still at 5 means neither optional part was read, so the message offers both.
        if (i < line.tokens.size()) {
            fail(line, line.tokens[i],
                 i <= 5 ? "expected 'up N forward N', 'speed S' or the end of the line"
                        : "expected 'speed S' or the end of the line");
        }
        level_.dice.push_back(die);
        dieSources_.push_back({line.number, xToken});
    }

    static std::string speedRangeText() {
        // The cast drops any fraction, so the message is exact only while the limits are whole
        // numbers, as 18 and 5400 are.
        auto whole = [](float v) { return std::to_string(static_cast<int>(v)); };
        return "expected a roll speed from " + whole(MIN_DIE_SPEED) + " to " +
               whole(MAX_DIE_SPEED) + " degrees per second";
    }

    // Reports the first die in file order that breaks a rule, looking at its tile before its
    // neighbours in the list.
    void checkDice() const {
        for (std::size_t i = 0; i < level_.dice.size(); ++i) {
            const DiePlacement& die = level_.dice[i];
            const DieSource& source = dieSources_[i];
            // The single grid gives a cell at most one tile, so the search has at most one match
            // and needs no early exit.
            const TilePlacement* below = nullptr;
            for (const TilePlacement& tile : level_.tiles) {
                if (tile.x == die.x && tile.z == die.z) below = &tile;
            }
            if (!below) {
                fail(source.line, source.x.column,
                     "expected the die on a tile; the grid has no tile at x " +
                         std::to_string(die.x) + ", z " + std::to_string(die.z));
            }
            // A blank cell cannot be entered, so no die may start on one.
            if (below->type == TYPE::BLANK) {
                fail(source.line, source.x.column,
                     "expected the die on a tile it can stand on; x " + std::to_string(die.x) +
                         ", z " + std::to_string(die.z) + " is a blank cell");
            }
            // Comparing with earlier dice only sees each pair once, and puts the fault on the
            // later die while naming the line of the earlier one.
            for (std::size_t j = 0; j < i; ++j) {
                if (level_.dice[j].x == die.x && level_.dice[j].z == die.z) {
                    fail(source.line, source.x.column,
                         "expected one die per cell; the die on line " +
                             std::to_string(dieSources_[j].line) + " stands here");
                }
            }
        }
    }
};

} // namespace

// The level is assigned only after parse returns, so a fault never exposes a half-read one. Only
// Failure is caught; other exceptions, such as running out of memory, pass to the caller.
// LevelData owns its strings, so the result does not depend on `text` afterwards. The path is used
// just for the message, as in 'a.level:3:7: expected a whole number'.
LevelParseResult parseLevel(std::string_view text, std::string_view path) {
    LevelParseResult result;
    try {
        result.level = LevelParser(text).parse();
    } catch (const Failure& failure) {
        result.error = std::string(path) + ":" + std::to_string(failure.line) + ":" +
                       std::to_string(failure.column) + ": " + failure.expected;
    }
    return result;
}

} // namespace pebblix

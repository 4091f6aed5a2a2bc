// Writing a session's input to a replay file and feeding it back frame by frame.
#include "input/InputRecording.h"

#include <array>
#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>

namespace input {

namespace {

using engine::Key;

constexpr const char* MAGIC = "pebblix-replay";
// parse accepts exactly this number, and its error messages spell out the 1 in their text, so a
// new version must change those too.
constexpr int VERSION = 1;

// Indexed by the value of Key, so the order must match that enum. The names are also what replay
// files hold: renaming one makes parse refuse older recordings that use it.
constexpr std::array<const char*, static_cast<size_t>(Key::Count)> KEY_NAMES = {
    "Unknown", "A",         "B",           "C",
    "D",       "E",         "F",           "G",
    "H",       "I",         "J",           "K",
    "L",       "M",         "N",           "O",
    "P",       "Q",         "R",           "S",
    "T",       "U",         "V",           "W",
    "X",       "Y",         "Z",           "Num0",
    "Num1",    "Num2",      "Num3",        "Num4",
    "Num5",    "Num6",      "Num7",        "Num8",
    "Num9",    "Up",        "Down",        "Left",
    "Right",   "Tab",       "Space",       "Enter",
    "Escape",  "Backspace", "LeftShift",   "RightShift",
    "LeftAlt", "RightAlt",  "LeftControl", "RightControl",
    "F1",      "F2",        "F3",          "F4",
    "F5",      "F6",        "F7",          "F8",
    "F9",      "F10",       "F11",         "F12"};

// Indexed by the value of engine::TouchPhase when writing, and the index is cast back when
// reading, so both orders must agree.
constexpr std::array<const char*, 5> PHASE_NAMES = {"began", "moved", "stationary", "ended",
                                                    "canceled"};

// max_digits10 is 9 for a float, enough for the text to read back as the same value: 0.1f is
// written as 0.100000001. The stream's default of 6 digits would let a replay drift from its
// session.
std::string number(float v) {
    std::ostringstream out;
    out << std::setprecision(std::numeric_limits<float>::max_digits10) << v;
    return out.str();
}

} // namespace

// Any value outside the table, Key::Count included, gives "Unknown" instead of reading past the
// end.
const char* keyName(Key key) {
    auto i = static_cast<size_t>(key);
    return i < KEY_NAMES.size() ? KEY_NAMES[i] : "Unknown";
}

// Matches the exact spelling, case included. The search starts at 1 because entry 0 is "Unknown",
// which is also the answer for a name that is not found; parse treats that answer as an error.
Key keyNamed(const std::string& name) {
    for (size_t i = 1; i < KEY_NAMES.size(); ++i)
        if (name == KEY_NAMES[i]) return static_cast<Key>(i);
    return Key::Unknown;
}

// --- recording -------------------------------------------------------------------------------

std::optional<InputRecorder> InputRecorder::create(const std::filesystem::path& file, float dt,
                                                   std::optional<int> level, std::string* error) {
    InputRecorder r;
    // Binary mode keeps each line end a plain "\n" on every platform; truncating discards an
    // earlier recording at the same path.
    r.out_.open(file, std::ios::binary | std::ios::trunc);
    if (!r.out_) {
        if (error) *error = "cannot write the replay file " + file.string();
        return std::nullopt;
    }
    r.out_ << MAGIC << " " << VERSION << "\n"
           << "dt " << number(dt) << "\n";
    if (level) r.out_ << "level " << *level << "\n";
    return r;
}

// Call once per frame with rising frame numbers: parse refuses an event whose frame is lower than
// the one before it. Only changes since the last call are written, so a quiet frame leaves no
// line.
void InputRecorder::capture(std::uint64_t frame, const engine::InputState& in) {
    const std::string at = std::to_string(frame) + " ";
    // Remembers whether some key or mouse button went down this frame; releases do not count.
    bool edge = false;
    for (size_t i = 1; i < static_cast<size_t>(Key::Count); ++i) {
        Key k = static_cast<Key>(i);
        bool down = in.keyDown(k), up = in.keyUp(k), held = in.key(k);
        if (!down && !up) continue;
        edge = edge || down;
        // At most one press and one release a frame; their order follows from what is held.
        if (down && up && held) out_ << at << "up " << keyName(k) << "\n";
        // With the lines around it this keeps the final state right. Tapped and let go: down, up.
        // Held, let go and pressed again: up, down. Written in the wrong order, playback would
        // leave the key stuck or lost.
        if (down) out_ << at << "down " << keyName(k) << "\n";
        if (up && !held) out_ << at << "up " << keyName(k) << "\n";
    }
    // pointer_ holds the last written position, so a resting pointer costs no lines.
    if (engine::Vec2 p = in.pointerPosition(); p.x != pointer_.x || p.y != pointer_.y) {
        pointer_ = in.pointerPosition();
        out_ << at << "pointer " << number(pointer_.x) << " " << number(pointer_.y) << "\n";
    }
    if (in.pointerOverInterface() != over_) {
        over_ = in.pointerOverInterface();
        out_ << at << "over " << (over_ ? 1 : 0) << "\n";
    }
    for (int b = 0; b < engine::InputState::MOUSE_BUTTONS; ++b) {
        bool down = in.mouseButtonDown(b), up = in.mouseButtonUp(b), held = in.mouseButton(b);
        edge = edge || down;
        // Mouse buttons follow the same order rule as keys.
        if (down && up && held) out_ << at << "release " << b << "\n";
        if (down) out_ << at << "press " << b << "\n";
        if (up && !held) out_ << at << "release " << b << "\n";
    }
    // A held key repeating counts as a key press for "any key", without an edge.
    if (in.anyKeyDown() && !edge) out_ << at << "repeat\n";
    // hadTouches_ lets one "touches 0" line through after the last finger lifts; feed keeps the
    // touches it was last given, so without that line they would never clear.
    if (!in.touches().empty() || hadTouches_) {
        out_ << at << "touches " << in.touches().size();
        for (const engine::Touch& t : in.touches())
            out_ << " " << t.fingerId << " " << number(t.position.x) << " " << number(t.position.y)
                 << " " << number(t.deltaPosition.x) << " " << number(t.deltaPosition.y) << " "
                 << PHASE_NAMES[static_cast<size_t>(t.phase)];
        out_ << "\n";
        hadTouches_ = !in.touches().empty();
    }
}

// A stream that failed once stays failed, so the result speaks for all earlier writes as well.
// framesPlayed is a count: after frames 0 to 9 it is 10, and parse wants it above the last event's
// frame number.
bool InputRecorder::finish(std::uint64_t framesPlayed) {
    out_ << "end " << framesPlayed << "\n";
    out_.flush();
    return static_cast<bool>(out_);
}

// --- playing back ----------------------------------------------------------------------------

std::optional<InputReplay> InputReplay::read(const std::filesystem::path& file,
                                             std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read the replay file " + file.string();
        return std::nullopt;
    }
    // Takes the whole file into memory and leaves all checking to parse, with the path serving as
    // the name in its messages.
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), error);
}

// Goes through the text line by line and stops at the first fault, so a replay is returned only
// when every line was understood. Settings and the end line are handled first; whatever is left
// must be an event that starts with a frame number.
std::optional<InputReplay> InputReplay::parse(const std::string& text, const std::string& name,
                                              std::string* error) {
    InputReplay replay;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    bool ended = false, sawDt = false;
    // Captures lineNumber by reference, so a message names the line being read, as in "name:12:
    // why". Checks made after the loop report the last line.
    auto fail = [&](const std::string& why) -> std::optional<InputReplay> {
        if (error) *error = name + ":" + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Files saved with Windows line ends leave a "\r" that would otherwise stick to the last
        // word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string first;
        words >> first;
        // True when no word is left on the line. It takes a word to find out, so it must come
        // after the line's own values have been read.
        auto rest = [&] {
            std::string extra;
            return !(words >> extra);
        };
        if (lineNumber == 1) {
            int version = 0;
            if (first != MAGIC || !(words >> version) || !rest())
                return fail("not a replay file (it must start with \"pebblix-replay 1\")");
            if (version != VERSION)
                return fail("replay version " + std::to_string(version) +
                            " is not one this game plays (it plays version 1)");
            continue;
        }
        if (ended) return fail("nothing may follow the end line");
        if (first == "dt") {
            float dt = 0;
            // The finite test turns away values that are not real numbers, and zero is refused
            // because a frame must take some time.
            if (!(words >> dt) || !rest() || !std::isfinite(dt) || dt <= 0 || dt > 1)
                return fail("dt needs seconds above 0 and at most 1");
            replay.dt_ = dt;
            sawDt = true;
            continue;
        }
        if (first == "level") {
            int level = 0;
            if (!(words >> level) || !rest() || level < 1 || level > 120)
                return fail("level needs a level number from 1 to 120");
            replay.level_ = level;
            continue;
        }
        if (first == "end") {
            std::uint64_t end = 0;
            if (!(words >> end) || !rest()) return fail("end needs the number of frames played");
            // end counts frames from 0, so a last event in frame 9 needs an end of at least 10; 9
            // would leave that event unplayed.
            if (!replay.frames_.empty() && end <= replay.frames_.back().number)
                return fail("the end comes before the last event");
            replay.end_ = end;
            ended = true;
            continue;
        }
        // An event: frame number, then what happened.
        std::uint64_t frame = 0;
        {
            // The whole word must be a number: "12x" stops before the end of the stream and is
            // refused. The minus sign is checked by hand because reading "-1" into an unsigned
            // type wraps to a huge value instead of failing.
            std::istringstream n(first);
            if (first.empty() || first[0] == '-' || !(n >> frame) || !n.eof())
                return fail("unknown line \"" + line + "\"");
        }
        // feed only moves forward through frames_, so an event out of order could never be played.
        // An equal frame number is fine.
        if (!replay.frames_.empty() && frame < replay.frames_.back().number)
            return fail("frame " + std::to_string(frame) + " comes after frame " +
                        std::to_string(replay.frames_.back().number));
        std::string what;
        words >> what;
        Event e{};
        if (what == "down" || what == "up") {
            std::string key;
            words >> key;
            // One branch serves both words, since they differ only in the kind of event.
            e.kind = what == "down" ? Event::Kind::Down : Event::Kind::Up;
            e.key = keyNamed(key);
            if (e.key == Key::Unknown || !rest()) return fail("unknown key \"" + key + "\"");
        } else if (what == "press" || what == "release") {
            e.kind = what == "press" ? Event::Kind::Press : Event::Kind::Release;
            if (!(words >> e.button) || !rest() || e.button < 0 ||
                e.button >= engine::InputState::MOUSE_BUTTONS)
                return fail(what + " needs a mouse button 0, 1 or 2");
        } else if (what == "pointer") {
            e.kind = Event::Kind::Pointer;
            if (!(words >> e.position.x >> e.position.y) || !rest())
                return fail("pointer needs x and y");
        } else if (what == "over") {
            e.kind = Event::Kind::Over;
            int flag = 0;
            if (!(words >> flag) || !rest() || (flag != 0 && flag != 1))
                return fail("over needs 0 or 1");
            e.flag = flag == 1;
        } else if (what == "repeat") {
            // Stored as a Down with Key::Unknown, which cannot clash with a real press because an
            // unknown key name is refused above. feed tells the two apart by that key.
            e.kind = Event::Kind::Down;
            e.key = Key::Unknown; // a held key pressed again
            if (!rest()) return fail("repeat takes nothing more");
        } else if (what == "touches") {
            e.kind = Event::Kind::Touches;
            size_t count = 0;
            // The limit is checked before any touch is read, so a damaged count cannot make the
            // loop below run away.
            if (!(words >> count) || count > 10) return fail("touches needs a count up to 10");
            for (size_t i = 0; i < count; ++i) {
                engine::Touch t;
                std::string phase;
                if (!(words >> t.fingerId >> t.position.x >> t.position.y >> t.deltaPosition.x >>
                      t.deltaPosition.y >> phase))
                    return fail("a touch needs id, x, y, dx, dy and its phase");
                size_t p = 0;
                while (p < PHASE_NAMES.size() && phase != PHASE_NAMES[p]) ++p;
                // Reaching the table's end means no name matched; the cast below must not see that
                // index.
                if (p == PHASE_NAMES.size()) return fail("unknown touch phase \"" + phase + "\"");
                t.phase = static_cast<engine::TouchPhase>(p);
                e.touches.push_back(t);
            }
            if (!rest()) return fail("more touches than the count says");
        } else {
            return fail("unknown event \"" + what + "\"");
        }
        // Events of one frame share an entry. Lines for frames 5, 5 and 7 make two entries, the
        // first with two events. Comparing with the last entry is enough because the order was
        // checked above, and it keeps each frame number unique, as feed expects.
        if (replay.frames_.empty() || replay.frames_.back().number != frame)
            replay.frames_.push_back({frame, {}});
        replay.frames_.back().events.push_back(std::move(e));
    }
    if (lineNumber == 0) return fail("the file is empty");
    if (!sawDt) return fail("no dt line: the frame time the session was played at");
    // The end line is written last by finish, so its absence shows a recording that was broken
    // off.
    if (!ended) return fail("the file ends without its end line; it may be cut short");
    return replay;
}

// Call with rising frame numbers and without gaps: entries older than `frame` are skipped, not
// applied. state_ lives on between calls because the file holds changes only; a key pressed in
// frame 5 and released in frame 9 stays held in between without any events.
void InputReplay::feed(std::uint64_t frame, engine::InputState& in) {
    state_.beginFrame();
    while (next_ < frames_.size() && frames_[next_].number < frame) ++next_;
    if (next_ < frames_.size() && frames_[next_].number == frame) {
        // Applied in file order, which is what makes an up followed by a down of the same key end
        // as held.
        for (const Event& e : frames_[next_].events) {
            switch (e.kind) {
            case Event::Kind::Down:
                if (e.key != Key::Unknown) {
                    state_.pressKey(e.key);
                    break;
                }
                // A repeat names no key, so the first held key in enum order is pressed again to
                // stand for it; when none is held, nothing happens.
                for (size_t k = 1; k < static_cast<size_t>(Key::Count); ++k)
                    if (state_.key(static_cast<Key>(k))) {
                        state_.pressKey(static_cast<Key>(k));
                        break;
                    }
                break;
            case Event::Kind::Up:
                state_.releaseKey(e.key);
                break;
            case Event::Kind::Press:
                state_.pressMouse(e.button);
                break;
            case Event::Kind::Release:
                state_.releaseMouse(e.button);
                break;
            case Event::Kind::Pointer:
                state_.setPointer(e.position);
                break;
            case Event::Kind::Over:
                state_.setPointerOverInterface(e.flag);
                break;
            case Event::Kind::Touches:
                state_.setTouches(e.touches);
                break;
            }
        }
        // Each entry is played once; a second call with the same frame number would find no
        // events.
        ++next_;
    }
    in = state_;
}

} // namespace input

// Reading a replay file and feeding it back frame by frame.
#include "input/InputReplay.h"

#include "engine/content/AtomicFile.h"
#include "engine/core/QuotedText.h"

#include <cmath>
#include <sstream>

namespace input {

using engine::Key;

// Turns a recorded session's text into checked events in frame order, then plays them back as
// input states. Reading loads the file under a size limit and hands its text to parse, which
// builds a complete replay or returns nothing but the first fault. From then on feed walks the
// events with a cursor that only moves forward, and apply changes one InputState kept between
// frames, so a key stays down across frames with no events. That is why frames must be fed in
// rising order.
std::optional<InputReplay> InputReplay::read(const std::filesystem::path& file,
                                             std::string* error) {
    std::string why;
    auto text = engine::readWholeFile(file, &why, MAX_REPLAY_BYTES);
    if (!text) {
        if (error) *error = "cannot read the replay file: " + why;
        return std::nullopt;
    }
    return parse(*text, file.string(), error);
}

// Works in one pass over the lines: dt, level, file and end are known by their first word, and
// whatever else comes is taken as an event starting with a frame number. The replay is built in a
// local, so a fault on a late line leaves the caller with nothing half read. `name` serves only to
// label error messages.
std::optional<InputReplay> InputReplay::parse(const std::string& text, const std::string& name,
                                              std::string* error) {
    InputReplay replay;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    bool ended = false, sawDt = false;
    // Puts the current line number in the message, as in "name:12: why". With no line read yet the
    // number is left out; for the checks after the loop it is that of the last line.
    auto fail = [&](const std::string& why) -> std::optional<InputReplay> {
        if (error)
            *error = name + (lineNumber > 0 ? ":" + std::to_string(lineNumber) : "") + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        // getline removes only the newline, so a file with CRLF line ends would otherwise keep a
        // '\r' on each line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The first line is not skipped even when blank or a comment, since it must hold the
        // format's name. Blank lines and comments are still accepted after the end line, because
        // this test comes before that one.
        if (lineNumber > 1 && (line.empty() || line[0] == '#')) continue;
        std::istringstream words(line);
        std::string first;
        words >> first;
        // Takes a word from the line when there is one, so it must run after the line's own fields
        // are read. It also returns true once an extraction has failed, so the numeric fields test
        // their own reads first.
        auto nothingMore = [&] {
            std::string extra;
            return !(words >> extra);
        };
        // A version such as "1.5" reads as 1 and leaves ".5" behind, which nothingMore refuses.
        if (lineNumber == 1) {
            int version = 0;
            if (first != REPLAY_MAGIC || !(words >> version) || !nothingMore())
                return fail("not a replay file (it must start with \"pebblix-replay 1\")");
            if (version != REPLAY_VERSION)
                return fail("replay version " + std::to_string(version) +
                            " is not one this game plays (it plays version 1)");
            continue;
        }
        if (ended) return fail("nothing may follow the end line");
        if (first == "dt") {
            float dt = 0;
            // NaN compares false with both limits, so the range test alone would let it through;
            // isfinite covers that.
            if (!(words >> dt) || !nothingMore() || !std::isfinite(dt) || dt < MIN_FRAME_SECONDS ||
                dt > MAX_FRAME_SECONDS)
                return fail("dt needs seconds from 0.001 to 1");
            replay.dt_ = dt;
            sawDt = true;
            continue;
        }
        if (first == "level") {
            int level = 0;
            if (!(words >> level) || !nothingMore() || level < 1 || level > 120)
                return fail("level needs a level number from 1 to 120");
            replay.level_ = level;
            continue;
        }
        if (first == "file") {
            std::string fileName, hex;
            words >> fileName >> hex;
            // Only the player's own files, by bare name: a replay never reaches outside its folder.
            if (fileName != "pebblix_save.dat" && fileName != "pebblix_prefs.txt")
                return fail("file names pebblix_save.dat or pebblix_prefs.txt, not " +
                            engine::quoted(fileName));
            auto bytes = fromHex(hex);
            if (!bytes || !nothingMore()) return fail("the bytes of " + fileName + " are not hex");
            // Each player file may appear once, so there is never a question of which bytes the
            // session starts from.
            for (const ReplayStartFile& f : replay.startFiles_)
                if (f.name == fileName) return fail(fileName + " is given twice");
            replay.startFiles_.push_back({fileName, std::move(*bytes)});
            continue;
        }
        if (first == "end") {
            std::uint64_t end = 0;
            std::string count;
            words >> count;
            std::istringstream n(count);
            // Extracting into an unsigned number accepts "-1" and wraps it to a huge value, so a
            // minus sign is refused by hand. The eof test refuses trailing characters: "400x"
            // reads 400 but stops before the x.
            if (count.empty() || count[0] == '-' || !(n >> end) || !n.eof() || !nothingMore() ||
                end > MAX_REPLAY_FRAMES)
                return fail("end needs the number of frames played, up to " +
                            std::to_string(MAX_REPLAY_FRAMES));
            // `end` counts frames from 0, so it must be above the last event's frame: an event at
            // frame 399 needs an end of at least 400.
            if (!replay.events_.empty() && end <= replay.events_.back().frame)
                return fail("the end comes before the last event");
            replay.end_ = end;
            ended = true;
            continue;
        }
        // An event: frame number, then what happened.
        std::uint64_t frame = 0;
        {
            // A misspelled header word such as "levl" also lands here and is reported as an
            // unknown line, since it is not a whole number.
            std::istringstream n(first);
            if (first.empty() || first[0] == '-' || !(n >> frame) || !n.eof())
                return fail("unknown line " + engine::quoted(line));
        }
        // Equal frame numbers are allowed, as one frame can hold several events. feed depends on
        // this order, because it never looks back.
        if (!replay.events_.empty() && frame < replay.events_.back().frame)
            return fail("frame " + std::to_string(frame) + " comes after frame " +
                        std::to_string(replay.events_.back().frame));
        std::string what;
        words >> what;
        Event e{};
        e.frame = frame;
        if (what == "down" || what == "up") {
            std::string key;
            words >> key;
            e.kind = what == "down" ? Event::Kind::Down : Event::Kind::Up;
            e.key = keyNamed(key);
            if (e.key == Key::Count || !nothingMore())
                return fail("unknown key " + engine::quoted(key));
        } else if (what == "press" || what == "release") {
            e.kind = what == "press" ? Event::Kind::Press : Event::Kind::Release;
            if (!(words >> e.button) || !nothingMore() || e.button < 0 ||
                e.button >= engine::InputState::MOUSE_BUTTONS)
                return fail(what + " needs a mouse button 0, 1 or 2");
        } else if (what == "pad") {
            std::string change, button;
            words >> change >> button;
            if (change != "down" && change != "up") return fail("pad needs down or up");
            e.kind = change == "down" ? Event::Kind::PadDown : Event::Kind::PadUp;
            e.padButton = padButtonNamed(button);
            if (e.padButton == engine::PadButton::Count || !nothingMore())
                return fail("unknown pad button " + engine::quoted(button));
        } else if (what == "stick") {
            e.kind = Event::Kind::Stick;
            // Written as "not within 1" rather than "greater than 1", so that NaN is refused too.
            if (!(words >> e.position.x >> e.position.y) || !nothingMore() ||
                !(std::abs(e.position.x) <= 1) || !(std::abs(e.position.y) <= 1))
                return fail("stick needs x and y from -1 to 1");
        } else if (what == "pointer" || what == "screen") {
            e.kind = what == "pointer" ? Event::Kind::Pointer : Event::Kind::Screen;
            if (!(words >> e.position.x >> e.position.y) || !nothingMore() ||
                !std::isfinite(e.position.x) || !std::isfinite(e.position.y))
                return fail(what + " needs x and y");
            // Only a screen size has a lower limit; a pointer position may be zero or negative.
            if (e.kind == Event::Kind::Screen && (e.position.x < 1 || e.position.y < 1))
                return fail("screen needs a width and height of at least 1");
        } else if (what == "over") {
            e.kind = Event::Kind::Over;
            int flag = 0;
            if (!(words >> flag) || !nothingMore() || (flag != 0 && flag != 1))
                return fail("over needs 0 or 1");
            e.flag = flag == 1;
        } else if (what == "repeat") {
            e.kind = Event::Kind::Repeat;
            if (!nothingMore()) return fail("repeat takes nothing more");
        } else if (what == "touches") {
            e.kind = Event::Kind::Touches;
            size_t count = 0;
            // The count is checked before the loop, so it bounds the work one line can ask for.
            // "touches 0" is valid and stores an empty set.
            if (!(words >> count) || count > 10) return fail("touches needs a count up to 10");
            std::vector<engine::Touch> touches;
            for (size_t i = 0; i < count; ++i) {
                engine::Touch t;
                std::string phase;
                if (!(words >> t.fingerId >> t.position.x >> t.position.y >> t.deltaPosition.x >>
                      t.deltaPosition.y >> phase))
                    return fail("a touch needs id, x, y, dx, dy and its phase");
                auto named = touchPhaseNamed(phase);
                if (!named) return fail("unknown touch phase " + engine::quoted(phase));
                t.phase = *named;
                touches.push_back(t);
            }
            if (!nothingMore()) return fail("more touches than the count says");
            // The index is taken before the push, so it is the place the new set is about to fill:
            // 0 for the first touches line, 1 for the second.
            e.touches = static_cast<std::uint32_t>(replay.touchSets_.size());
            replay.touchSets_.push_back(std::move(touches));
        } else {
            return fail("unknown event " + engine::quoted(what));
        }
        replay.events_.push_back(e);
    }
    if (lineNumber == 0) return fail("the file is empty");
    // Without this check a file lacking dt would silently play at the member's default of 1/60
    // second.
    if (!sawDt) return fail("no dt line: the frame time the session was played at");
    if (!ended) return fail("the file ends without its end line; it may be cut short");
    return replay;
}

void InputReplay::feed(std::uint64_t frame, engine::InputState& in) {
    // Starts the new frame before its events are applied, so that the presses and releases below
    // belong to this frame.
    state_.beginFrame();
    while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
    // Events of one frame are applied in file order, and the cursor stops at the first later one.
    // With events at 12 and 14, feeding 13 applies nothing and leaves the cursor on 14.
    for (; next_ < events_.size() && events_[next_].frame == frame; ++next_) apply(events_[next_]);
    in = state_;
}

void InputReplay::apply(const Event& e) {
    switch (e.kind) {
    case Event::Kind::Down:
        state_.pressKey(e.key);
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
    case Event::Kind::Repeat: {
        // Pressing what is already held again gives "any key" and no edge.
        bool pressed = false;
        // Searches keys, then mouse buttons, then pad buttons, and presses again only the first
        // one found held. When nothing is held the event has no effect.
        for (size_t k = 0; k < static_cast<size_t>(Key::Count) && !pressed; ++k)
            if (state_.key(static_cast<Key>(k))) {
                state_.pressKey(static_cast<Key>(k));
                pressed = true;
            }
        for (int b = 0; b < engine::InputState::MOUSE_BUTTONS && !pressed; ++b)
            if (state_.mouseButton(b)) {
                state_.pressMouse(b);
                pressed = true;
            }
        for (size_t b = 0; b < static_cast<size_t>(engine::PadButton::Count) && !pressed; ++b)
            if (state_.padButton(static_cast<engine::PadButton>(b))) {
                state_.pressPad(static_cast<engine::PadButton>(b));
                pressed = true;
            }
        break;
    }
    case Event::Kind::Pointer:
        state_.setPointer(e.position);
        break;
    case Event::Kind::Over:
        state_.setPointerOverInterface(e.flag);
        break;
    case Event::Kind::Screen:
        // The size is kept outside the InputState, so the caller reads it through screen() after
        // feeding the frame. Until the first screen event it is 1280 by 720.
        screen_ = e.position;
        break;
    case Event::Kind::Touches:
        // parse stored this index together with its set, so it is always in range.
        state_.setTouches(touchSets_[e.touches]);
        break;
    case Event::Kind::PadDown:
        state_.pressPad(e.padButton);
        break;
    case Event::Kind::PadUp:
        state_.releasePad(e.padButton);
        break;
    case Event::Kind::Stick:
        state_.setLeftStick(e.position);
        break;
    }
}

} // namespace input

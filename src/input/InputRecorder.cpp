// Writing a session's input to a replay file.
#include "input/InputRecorder.h"

namespace input {

using engine::Key;

// Any file already at that path is emptied. The header lines go out before the first captured
// frame, with each start file's bytes as hex so that binary content stays on one line.
std::optional<InputRecorder> InputRecorder::create(const std::filesystem::path& file, float dt,
                                                   std::optional<int> level,
                                                   const std::vector<ReplayStartFile>& startFiles,
                                                   std::string* error) {
    InputRecorder r;
    r.out_.open(file, std::ios::binary | std::ios::trunc);
    if (!r.out_) {
        if (error) *error = "cannot write the replay file " + file.string();
        return std::nullopt;
    }
    r.out_ << REPLAY_MAGIC << " " << REPLAY_VERSION << "\n"
           << "dt " << exactNumber(dt) << "\n";
    if (level) r.out_ << "level " << *level << "\n";
    for (const ReplayStartFile& f : startFiles)
        r.out_ << "file " << f.name << " " << toHex(f.bytes) << "\n";
    // The stream buffers, so a full disk may show only when the data is pushed out; flushing here
    // reports it before the session begins.
    r.out_.flush();
    if (!r.out_) {
        if (error) *error = "cannot write the replay file " + file.string();
        return std::nullopt;
    }
    return r;
}

// Compares the input with what was last written and puts out only the differences, each line led
// by the frame number. A frame in which nothing changed adds nothing to the file.
void InputRecorder::capture(std::uint64_t frame, const engine::InputState& in,
                            engine::Vec2 screen) {
    const std::string at = std::to_string(frame) + " ";
    // Frame 0 writes the size even if it equals the initial screen_, so the file states a starting
    // size.
    if (frame == 0 || screen.x != screen_.x || screen.y != screen_.y) {
        screen_ = screen;
        out_ << at << "screen " << exactNumber(screen.x) << " " << exactNumber(screen.y) << "\n";
    }
    // Set by presses of keys, mouse buttons and pad buttons, not by releases; the "repeat" test
    // further down relies on it.
    bool edge = false;
    for (size_t i = 0; i < static_cast<size_t>(Key::Count); ++i) {
        Key k = static_cast<Key>(i);
        bool down = in.keyDown(k), up = in.keyUp(k), held = in.key(k);
        if (!down && !up) continue;
        edge = edge || down;
        // At most one press and one release a frame; their order follows from what is held.
        if (down && up && held) out_ << at << "up " << keyName(k) << "\n";
        // A tap within one frame, no longer held, gives down then up. A held key let go and
        // pressed again gives up then down. Either way the last line agrees with the held state.
        if (down) out_ << at << "down " << keyName(k) << "\n";
        if (up && !held) out_ << at << "up " << keyName(k) << "\n";
    }
    if (engine::Vec2 p = in.pointerPosition(); p.x != pointer_.x || p.y != pointer_.y) {
        pointer_ = p;
        out_ << at << "pointer " << exactNumber(p.x) << " " << exactNumber(p.y) << "\n";
    }
    if (in.pointerOverInterface() != over_) {
        over_ = in.pointerOverInterface();
        out_ << at << "over " << (over_ ? 1 : 0) << "\n";
    }
    for (int b = 0; b < engine::InputState::MOUSE_BUTTONS; ++b) {
        bool down = in.mouseButtonDown(b), up = in.mouseButtonUp(b), held = in.mouseButton(b);
        edge = edge || down;
        if (down && up && held) out_ << at << "release " << b << "\n";
        if (down) out_ << at << "press " << b << "\n";
        if (up && !held) out_ << at << "release " << b << "\n";
    }
    for (size_t i = 0; i < static_cast<size_t>(engine::PadButton::Count); ++i) {
        auto b = static_cast<engine::PadButton>(i);
        bool down = in.padButtonDown(b), up = in.padButtonUp(b), held = in.padButton(b);
        edge = edge || down;
        // The same ordering as for keys: the early release is written only when the button ends
        // the frame held.
        if (down && up && held) out_ << at << "pad up " << padButtonName(b) << "\n";
        if (down) out_ << at << "pad down " << padButtonName(b) << "\n";
        if (up && !held) out_ << at << "pad up " << padButtonName(b) << "\n";
    }
    // The platform gives the stick once a frame, so its tilt at the frame is all there is.
    if (engine::Vec2 s = in.leftStick(); s.x != stick_.x || s.y != stick_.y) {
        stick_ = s;
        out_ << at << "stick " << exactNumber(s.x) << " " << exactNumber(s.y) << "\n";
    }
    // Something held pressed again counts for "any key" without an edge of its own.
    if (in.anyKeyDown() && !edge) out_ << at << "repeat\n";
    // While fingers are down the whole list is written each frame. hadTouches_ adds one "touches
    // 0" line after the last finger leaves, without which playback would keep the old touches.
    if (!in.touches().empty() || hadTouches_) {
        out_ << at << "touches " << in.touches().size();
        for (const engine::Touch& t : in.touches())
            out_ << " " << t.fingerId << " " << exactNumber(t.position.x) << " "
                 << exactNumber(t.position.y) << " " << exactNumber(t.deltaPosition.x) << " "
                 << exactNumber(t.deltaPosition.y) << " " << touchPhaseName(t.phase);
        out_ << "\n";
        hadTouches_ = !in.touches().empty();
    }
}

// Stream errors stick, so this one check after the flush also covers failed writes in earlier
// captures.
bool InputRecorder::finish(std::uint64_t framesPlayed) {
    out_ << "end " << framesPlayed << "\n";
    out_.flush();
    return static_cast<bool>(out_);
}

} // namespace input

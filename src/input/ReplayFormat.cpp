// Key and touch phase names, exact numbers and hex for replay files.
#include "input/ReplayFormat.h"

#include <array>
#include <iomanip>
#include <limits>
#include <sstream>

namespace input {

namespace {

using engine::Key;

// Converts keys, pad buttons, touch phases, floats and raw bytes to replay text and back. Entry i
// of a name table belongs to enum value i, so the tables must keep the order of their enums. The
// same table serves both directions, which lets a listed name read back as the value it was
// written for.
constexpr std::array<const char*, static_cast<size_t>(Key::Count)> KEY_NAMES = {
    "Other",   "A",         "B",           "C",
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

// The enum sets the size: an extra name does not compile, but a missing one leaves a null pointer
// that the name search must not meet.
constexpr std::array<const char*, static_cast<size_t>(engine::PadButton::Count)> PAD_NAMES = {
    "A",      "B",        "X",        "Y",        "Back", "Start", "LeftShoulder", "RightShoulder",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};

constexpr std::array<const char*, 5> PHASE_NAMES = {"began", "moved", "stationary", "ended",
                                                    "canceled"};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

// A value outside the table, such as `Count`, is written as "Other" and so reads back as entry 0.
const char* keyName(Key key) {
    auto i = static_cast<size_t>(key);
    return i < KEY_NAMES.size() ? KEY_NAMES[i] : "Other";
}

// Case matters: "space" gives `Count`. That answer keeps an unknown name apart from the real entry
// "Other".
Key keyNamed(std::string_view name) {
    for (size_t i = 0; i < KEY_NAMES.size(); ++i)
        if (name == KEY_NAMES[i]) return static_cast<Key>(i);
    return Key::Count;
}

const char* padButtonName(engine::PadButton button) {
    auto i = static_cast<size_t>(button);
    return i < PAD_NAMES.size() ? PAD_NAMES[i] : "Unknown";
}

engine::PadButton padButtonNamed(std::string_view name) {
    for (size_t i = 0; i < PAD_NAMES.size(); ++i)
        if (name == PAD_NAMES[i]) return static_cast<engine::PadButton>(i);
    return engine::PadButton::Count;
}

// Indexes without a range check, so the phase must be one of the five listed.
const char* touchPhaseName(engine::TouchPhase phase) {
    return PHASE_NAMES[static_cast<size_t>(phase)];
}

std::optional<engine::TouchPhase> touchPhaseNamed(std::string_view name) {
    for (size_t i = 0; i < PHASE_NAMES.size(); ++i)
        if (name == PHASE_NAMES[i]) return static_cast<engine::TouchPhase>(i);
    return std::nullopt;
}

std::string exactNumber(float value) {
    std::ostringstream out;
    // `max_digits10` is 9 for a float: 1/60 becomes 0.0166666675, where the default six digits
    // would give 0.0166667, a different float.
    out << std::setprecision(std::numeric_limits<float>::max_digits10) << value;
    return out.str();
}

std::string toHex(std::string_view bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // Unsigned, so that byte 0xff shifts to 15 and not to a negative index.
    for (unsigned char b : bytes) {
        hex += DIGITS[b >> 4];
        hex += DIGITS[b & 15];
    }
    return hex;
}

std::optional<std::string> fromHex(std::string_view hex) {
    // An even length also keeps `hex[i + 1]` in range below.
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "1f" this is 1 * 16 + 15 = 31.
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

} // namespace input

// The browser build's C++ library is a step behind the desktop's in C++20. The web build
// includes this before every file, filling the gaps the game meets:
// - std::from_chars and std::to_chars for floats (options, level files, settings, JSON), the
//   same contracts on top of strtof, strtod and snprintf, which use the "C" locale there;
// - std::bit_cast, on the compiler's own built-in.
#pragma once

#include <bit>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace pebblix_web {

// What std::from_chars accepts in its general format: an optional '-', then decimal digits
// with an optional point and exponent, or inf / infinity / nan; no blanks, '+' or hex prefix.
template <class T, class Convert>
std::from_chars_result readFloat(const char* first, const char* last, T& value, Convert convert) {
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    bool refused = digits == last || *digits == '+' || *digits == '-' ||
                   std::isspace(static_cast<unsigned char>(*digits)) ||
                   (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'));
    if (refused) return {first, std::errc::invalid_argument};
    std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    T read = convert(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

// The shortest text that reads back as `value`: fixed or exponent notation, whichever is
// shorter (fixed on a tie), as std::to_chars without a format writes it.
inline std::to_chars_result writeShortestFloat(char* first, char* last, float value) {
    char best[64] = {}, candidate[64] = {};
    auto readsBack = [value](const char* text) { return std::strtof(text, nullptr) == value; };
    for (int digits = 0; digits <= 9; ++digits) {
        std::snprintf(candidate, sizeof candidate, "%.*e", digits, static_cast<double>(value));
        if (readsBack(candidate)) break;
    }
    std::strcpy(best, candidate);
    for (int decimals = 0; decimals <= 50; ++decimals) {
        int n = std::snprintf(candidate, sizeof candidate, "%.*f", decimals,
                              static_cast<double>(value));
        if (n > 0 && n < static_cast<int>(sizeof candidate) && readsBack(candidate)) {
            if (std::strlen(candidate) <= std::strlen(best)) std::strcpy(best, candidate);
            break;
        }
    }
    std::size_t length = std::strlen(best);
    if (static_cast<std::size_t>(last - first) < length) return {last, std::errc::value_too_large};
    std::memcpy(first, best, length);
    return {first + length, std::errc()};
}

} // namespace pebblix_web

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return pebblix_web::readFloat(first, last, value,
                                  [](const char* s, char** e) { return std::strtof(s, e); });
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return pebblix_web::readFloat(first, last, value,
                                  [](const char* s, char** e) { return std::strtod(s, e); });
}

inline to_chars_result to_chars(char* first, char* last, float value) {
    return pebblix_web::writeShortestFloat(first, last, value);
}

#ifndef __cpp_lib_bit_cast
template <class To, class From> constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "bit_cast needs types of the same size");
    return __builtin_bit_cast(To, from);
}
#endif

} // namespace std

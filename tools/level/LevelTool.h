// The commands of pebblix-level, each taking the arguments after its name.
#pragma once

#include "solver/Solver.h"

#include <string>
#include <vector>

namespace leveltool {

using Args = std::vector<std::string>;

int play(const Args& args);
int solve(const Args& args);
int check(const Args& args);
int generate(const Args& args);
int stats(const Args& args);
int mechanics(const Args& args);
int design(const Args& args);
int daily(const Args& args);

// Prints "pebblix-level: <message>" on stderr and returns the exit code for a usage fault.
int fail(const std::string& message);

// The exit code of a search stopped by a limit: no answer either way.
inline constexpr int GAVE_UP = 3;

// Reads the value of `--max-states` (a whole number above 0) or `--max-seconds` (seconds above
// 0) into `limits`; false for anything else.
bool parseLimit(const std::string& option, const std::string& value, pebblix::SolveLimits& limits);

} // namespace leveltool

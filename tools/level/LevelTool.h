// The commands of pebblix-level, each taking the arguments after its name.
#pragma once

#include <string>
#include <vector>

namespace leveltool {

using Args = std::vector<std::string>;

int play(const Args& args);
int solve(const Args& args);
int check(const Args& args);

// Prints "pebblix-level: <message>" on stderr and returns the exit code for a usage fault.
int fail(const std::string& message);

} // namespace leveltool

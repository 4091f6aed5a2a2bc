// Shared helpers for the content tests: a scratch folder that cleans up after itself.
#pragma once

#include "../support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace contenttest {

using TempFolder = testsupport::ScratchFolder;

} // namespace contenttest

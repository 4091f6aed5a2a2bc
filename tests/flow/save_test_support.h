// Shared helpers for the save-file tests: a scratch folder that cleans up after itself.
#pragma once

#include "../support/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace savetest {

using ScratchFolder = testsupport::ScratchFolder;

} // namespace savetest

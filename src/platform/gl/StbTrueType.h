// Includes stb_truetype's declarations without its warnings.
#pragma once

#pragma GCC system_header
#include <stb/stb_truetype.h>

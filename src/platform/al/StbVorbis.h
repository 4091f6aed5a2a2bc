// Includes stb_vorbis's declarations (its implementation lives in StbVorbis.cpp).
#pragma once

#pragma GCC system_header
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>
#undef STB_VORBIS_HEADER_ONLY

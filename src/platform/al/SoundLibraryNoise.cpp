// Quietening OpenAL Soft and ALSA, which print to stderr when no sound card answers.
#include "platform/al/SoundLibraryNoise.h"

#include <cstdlib>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace platform::al {

#ifdef __EMSCRIPTEN__
void SoundLibraryNoise::silence() {} // a browser has its own sound, and no ALSA
#else

namespace {
// ALSA's error handler type (alsa/error.h); the library is looked up at run time, as OpenAL
// itself loads it, so the game neither links ALSA nor needs its headers.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
} // namespace

void SoundLibraryNoise::silence() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // Kept open: OpenAL's own dlopen of ALSA finds this same copy with its handler set.
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
        auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (set) set(ignoreAlsaError);
    }
}

#endif

} // namespace platform::al

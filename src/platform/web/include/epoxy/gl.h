// In the browser WebGL2 is OpenGL ES 3.0 with its functions linked directly, so this stands in
// for the desktop's GL loader: the renderer compiles unchanged and asks for ES shaders.
#pragma once

#include <GLES3/gl3.h>

#include <cstring>

inline bool epoxy_is_desktop_gl() { return false; }
// WebGL2 is OpenGL ES 3.0 (epoxy's numbering: major × 10 + minor).
inline int epoxy_gl_version() { return 30; }
inline bool epoxy_has_gl_extension(const char* name) {
    const char* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!list || !name || !*name) return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = list; (at = std::strstr(at, name)); at += length)
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

// In the browser WebGL2 is OpenGL ES 3.0 with its functions linked directly, so this stands in
// for the desktop's GL loader: the renderer compiles unchanged and asks for ES shaders.
#pragma once

#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }

// FrameStats: what the renderer did in its latest frame, for benchmarks and tests.
#pragma once

namespace platform::gl {

struct FrameStats {
    int drawCalls = 0; // every glDraw* call, shadows and interface included
    int shadowDrawCalls = 0;
    int instances = 0; // mesh instances drawn in the camera passes
    int batches = 0;   // instanced batches in the camera passes
};

} // namespace platform::gl

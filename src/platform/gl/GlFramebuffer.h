// GlFramebuffer: an offscreen colour (and optional depth) target, multisampled or not.
#pragma once

#include <epoxy/gl.h>

namespace platform::gl {

class GlFramebuffer {
public:
    GlFramebuffer() = default;
    ~GlFramebuffer() { release(); }
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // (Re)creates the target when its size or sample count changed. A multisampled target
    // renders to renderbuffers; a plain one to a texture that later passes can read.
    void ensure(int width, int height, int samples, bool depth);
    // A depth-only texture for shadow maps, compared on lookup.
    void ensureShadowMap(int size);
    // Stands for a framebuffer made elsewhere (the window's), which this never deletes.
    void adopt(GLuint framebuffer, int width, int height);

    GLuint id() const { return framebuffer_; }
    GLuint colorTexture() const { return colorTexture_; }
    GLuint depthTexture() const { return depthTexture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void bind() const {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glViewport(0, 0, width_, height_);
    }

private:
    void release();
    GLuint framebuffer_ = 0, colorTexture_ = 0, colorBuffer_ = 0, depthBuffer_ = 0,
           depthTexture_ = 0;
    int width_ = 0, height_ = 0, samples_ = -1;
    bool depth_ = false;
    bool adopted_ = false;
};

} // namespace platform::gl

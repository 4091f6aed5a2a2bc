// Offscreen render targets.
#include "platform/gl/GlFramebuffer.h"

#include <stdexcept>

namespace platform::gl {

// Holds one render target at a time: a colour target, a depth-only shadow map, or a framebuffer
// adopted from elsewhere. The two ensure methods keep what they have if it fits; otherwise they
// clear it through release and build anew, leaving the new framebuffer bound without setting the
// viewport, which bind does. release deletes what this object made, spares an adopted framebuffer,
// and zeroes the names so that a second call deletes nothing. A GL context must be current for all
// of this, including destruction.
void GlFramebuffer::release() {
    if (framebuffer_ && !adopted_) glDeleteFramebuffers(1, &framebuffer_);
    adopted_ = false;
    if (colorTexture_) glDeleteTextures(1, &colorTexture_);
    if (depthTexture_) glDeleteTextures(1, &depthTexture_);
    if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    framebuffer_ = colorTexture_ = depthTexture_ = colorBuffer_ = depthBuffer_ = 0;
}

void GlFramebuffer::adopt(GLuint framebuffer, int width, int height) {
    // Frees the target made here before its names are overwritten. An adopted one owns nothing, so
    // its id is simply replaced.
    if (!adopted_) release();
    framebuffer_ = framebuffer;
    width_ = width;
    height_ = height;
    adopted_ = true;
}

void GlFramebuffer::ensure(int width, int height, int samples, bool depth) {
    // Sample counts are compared as given: 0 and 1 both build a texture below, yet changing from
    // one to the other rebuilds it. An adopted framebuffer is never reused here.
    if (framebuffer_ && !adopted_ && width == width_ && height == height_ && samples == samples_ &&
        depth == depth_)
        return;
    release();
    width_ = width;
    height_ = height;
    samples_ = samples;
    depth_ = depth;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // This branch leaves colorTexture() at 0, so the picture has to be resolved into a plain
    // target before a shader can sample it.
    if (samples > 1) {
        glGenRenderbuffers(1, &colorBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  colorBuffer_);
    } else {
        glGenTextures(1, &colorTexture_);
        glBindTexture(GL_TEXTURE_2D, colorTexture_);
        // The null pointer reserves storage only; the contents are undefined until something is
        // cleared or drawn.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // The default minifying filter expects mipmaps, and without them the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_,
                               0);
    }
    if (depth) {
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        // Depth must have the same sample count as colour, or the framebuffer is incomplete.
        if (samples > 1)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width,
                                             height);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  depthBuffer_);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the offscreen render target is incomplete");
}

void GlFramebuffer::ensureShadowMap(int size) {
    if (framebuffer_ && size == width_) return;
    release();
    width_ = height_ = size;
    samples_ = 0;
    depth_ = true;
    glGenTextures(1, &depthTexture_);
    glBindTexture(GL_TEXTURE_2D, depthTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup returns the result of a comparison instead of the depth. With 0.4 stored, a
    // reference of 0.3 passes and gives 1, while 0.6 fails and gives 0. The shader needs a shadow
    // sampler for this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
    // There is no colour attachment, so drawing and reading colour are turned off; some GL
    // versions call the framebuffer incomplete otherwise.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the shadow map target is incomplete");
}

} // namespace platform::gl

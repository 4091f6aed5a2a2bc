// GlShader: a compiled and linked GLSL program, with its uniform locations looked up once.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace platform::gl {

class PictureCache;

class GlShader {
public:
    // The #version line for the current context: "330 core" on desktop, "300 es" on phones.
    static std::string versionPrefix();

    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Compiles and links; false with `error` holding the driver's log. Given a cache, a program
    // linked on an earlier run is loaded as the driver's own binary instead: that spares the
    // GLSL compiler, which costs a software driver about 10 MB of memory and some time.
    bool build(const std::string& name, const char* vertexSource, const char* fragmentSource,
               std::string* error, const PictureCache* cache = nullptr);
    void use() const { glUseProgram(program_); }
    GLint uniform(const std::string& name);
    GLuint program() const { return program_; }

private:
    bool load(const PictureCache& cache, const std::string& file, std::uint64_t key);
    void store(const PictureCache& cache, const std::string& file, std::uint64_t key) const;

    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

} // namespace platform::gl

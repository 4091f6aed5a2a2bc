// GlShader: a compiled and linked GLSL program, with its uniform locations looked up once.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace platform::gl {

class GlShader {
public:
    // The #version line for the current context: "330 core" on desktop, "300 es" on phones.
    static std::string versionPrefix();

    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Compiles and links; false with `error` holding the driver's log.
    bool build(const std::string& name, const char* vertexSource, const char* fragmentSource,
               std::string* error);
    void use() const { glUseProgram(program_); }
    GLint uniform(const std::string& name);
    GLuint program() const { return program_; }

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

} // namespace platform::gl

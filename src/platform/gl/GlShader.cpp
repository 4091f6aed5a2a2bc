// Compiling the renderer's programs for desktop or ES contexts.
#include "platform/gl/GlShader.h"

#include <vector>

namespace platform::gl {

namespace {
GLuint compile(GLenum stage, const std::string& source, std::string& log) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> message(static_cast<size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, message.data());
        log = message.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

std::string GlShader::versionPrefix() {
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\n";
}

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

bool GlShader::build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                     std::string* error) {
    std::string log;
    std::string prefix = versionPrefix();
    GLuint vs = compile(GL_VERTEX_SHADER, prefix + vertexSource, log);
    if (!vs) {
        if (error) *error = name + " vertex shader: " + log;
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, prefix + fragmentSource, log);
    if (!fs) {
        glDeleteShader(vs);
        if (error) *error = name + " fragment shader: " + log;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetProgramInfoLog(program_, sizeof text, nullptr, text);
        if (error) *error = name + " link: " + text;
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    return true;
}

GLint GlShader::uniform(const std::string& name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint location = glGetUniformLocation(program_, name.c_str());
    uniforms_.emplace(name, location);
    return location;
}

} // namespace platform::gl

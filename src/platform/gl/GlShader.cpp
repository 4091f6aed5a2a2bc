// Compiling the renderer's programs for desktop or ES contexts.
#include "platform/gl/GlShader.h"

#include "platform/gl/PictureCache.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::gl {

namespace {
// Builds GL programs from vertex and fragment source, and can keep a linked program's driver
// binary in a PictureCache so that a later build skips compiling. build() puts the context's
// #version line before both sources, derives a key from the result and tries load(); if that
// yields nothing it compiles both stages, links them and passes the program to store(). A key of 0
// means no caching and turns off both load() and store(). A GL context must be current throughout,
// and uniform() belongs after a successful build because it asks the linked program.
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
        // The extra zero byte keeps the text terminated even when the driver reports a log length
        // of 0.
        std::vector<char> message(static_cast<size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, message.data());
        log = message.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// A driver's binary is only good for that driver and these sources; a new build of the game
// compiles afresh too. No key (0) when the driver cannot hand binaries out.
std::uint64_t binaryKey(const std::string& vertex, const std::string& fragment) {
#ifdef __EMSCRIPTEN__
    (void)vertex, (void)fragment;
    return 0; // WebGL has no program binaries
#else
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0) return 0;
    auto text = [](GLenum what) {
        // glGetString can return null, from which a std::string must not be built.
        const auto* s = reinterpret_cast<const char*>(glGetString(what));
        return std::string(s ? s : "");
    };
    static const std::uint64_t program = PictureCache::fileKey("/proc/self/exe");
    // The lowest bit is forced on so that a real key is never 0, which callers read as "no key": a
    // hash of 6 becomes 7, and a hash of 0 becomes 1.
    return PictureCache::hash(text(GL_VENDOR) + "\n" + text(GL_RENDERER) + "\n" +
                                  text(GL_VERSION) + "\n" + vertex + "\n" + fragment,
                              program) |
           1;
#endif
}
} // namespace

std::string GlShader::versionPrefix() {
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\n";
}

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

bool GlShader::build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                     std::string* error, const PictureCache* cache) {
    std::string log;
    std::string prefix = versionPrefix();
    const std::string vertex = prefix + vertexSource, fragment = prefix + fragmentSource;
    // The name becomes part of a file name, so its spaces turn into dashes: "my shader" gives
    // "program-my-shader".
    std::string file = "program-" + name;
    std::replace(file.begin(), file.end(), ' ', '-');
    const std::uint64_t key = cache ? binaryKey(vertex, fragment) : 0;
    if (key && load(*cache, file, key)) return true;
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, log);
    if (!vs) {
        if (error) *error = name + " vertex shader: " + log;
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, log);
    if (!fs) {
        glDeleteShader(vs);
        if (error) *error = name + " fragment shader: " + log;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
#ifndef __EMSCRIPTEN__
    // The hint only takes effect at the next link, so it has to come before glLinkProgram.
    if (key) glProgramParameteri(program_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#endif
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetProgramInfoLog(program_, sizeof text, nullptr, text);
        if (error) *error = name + " link: " + text;
        glDeleteProgram(program_);
        // Back to 0 so that the destructor does not delete the same program again.
        program_ = 0;
        return false;
    }
    if (key) store(*cache, file, key);
    return true;
}

// The file holds the binary's format, then the binary.
bool GlShader::load(const PictureCache& cache, const std::string& file, std::uint64_t key) {
#ifdef __EMSCRIPTEN__
    (void)cache, (void)file, (void)key;
    return false;
#else
    auto bytes = cache.read(file, key);
    GLenum format = 0;
    // Anything no longer than the format field has no binary after it and counts as a miss.
    if (!bytes || bytes->size() <= sizeof format) return false;
    std::memcpy(&format, bytes->data(), sizeof format);
    program_ = glCreateProgram();
    glProgramBinary(program_, format, bytes->data() + sizeof format,
                    static_cast<GLsizei>(bytes->size() - sizeof format));
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    // A driver that refuses its old binary (updated since) gets the program compiled again.
    while (glGetError() != GL_NO_ERROR) {}
    glDeleteProgram(program_);
    program_ = 0;
    return false;
#endif
}

void GlShader::store(const PictureCache& cache, const std::string& file, std::uint64_t key) const {
#ifdef __EMSCRIPTEN__
    (void)cache, (void)file, (void)key;
#else
    GLint length = 0;
    glGetProgramiv(program_, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    GLenum format = 0;
    // Room for the format is left in front, because GL reports the format only while it writes the
    // binary behind it.
    std::string bytes(sizeof format + static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    glGetProgramBinary(program_, length, &written, &format, bytes.data() + sizeof format);
    if (written <= 0) return;
    std::memcpy(bytes.data(), &format, sizeof format);
    // Cut to the bytes really written, since load() takes everything after the format as the
    // binary.
    bytes.resize(sizeof format + static_cast<size_t>(written));
    cache.write(file, key, bytes);
#endif
}

// Asks the driver once per name and answers from the map afterwards. A name the program lacks
// gives -1, which is remembered too; glUniform calls ignore that location.
GLint GlShader::uniform(const std::string& name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint location = glGetUniformLocation(program_, name.c_str());
    uniforms_.emplace(name, location);
    return location;
}

} // namespace platform::gl

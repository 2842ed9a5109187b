/*
 * Turns a pair of shader sources into a linked GL program. Link compiles the vertex stage, then
 * the fragment stage, and gives up at the first failure, deleting what it had made so far and
 * passing the driver's log back.
 */
#include "platform/render/GlLink.h"

#include <epoxy/gl.h>

#include "platform/render/GlShaders.h"

namespace narik::glshaders {

namespace {

// Returns 0 on failure with the log in `error`, cut to the buffer's size; on success `error` is
// left untouched.
GLuint Compile(GLenum type, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

unsigned Link(const char* vertex, const char* fragment, bool gles, std::string& error,
              const std::string& defines) {
    GLuint v = Compile(GL_VERTEX_SHADER, WithVersion(vertex, gles, defines), error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, WithVersion(fragment, gles, defines), error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace narik::glshaders

/*
 * Builds a GL program from two shader sources in the constructor, turning a compile or link
 * failure into an exception that carries the shader's name and the driver's log. An object that
 * finishes construction therefore holds a linked program, which its destructor deletes.
 */
#include "engine/render/gl/GlProgram.h"

#include <stdexcept>

namespace engine::render::gl {

namespace {

// The driver's log of a shader or program (getter is glGetShaderInfoLog or glGetProgramInfoLog).
template <typename Getter>
std::string InfoLog(GLuint object, Getter getter) {
    // A longer log is cut to 2047 characters and the closing zero.
    char log[2048] = {};
    getter(object, sizeof log, nullptr, log);
    return log;
}

GLuint Compile(GLenum stage, const char* source, const char* name) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = InfoLog(shader, glGetShaderInfoLog);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader ") + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                                 " does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, const char* name) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the vertex shader already
        // made is deleted here.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are merely marked for deletion and go when the program does, so this is
    // right whether or not the link succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = InfoLog(id_, glGetProgramInfoLog);
        glDeleteProgram(id_);
        id_ = 0;
        throw std::runtime_error(std::string("shader ") + name + " does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    if (id_ != 0) glDeleteProgram(id_);
}

}  // namespace engine::render::gl

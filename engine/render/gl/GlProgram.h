#pragma once

#include <epoxy/gl.h>

#include <string>

namespace engine::render::gl {

// A linked GLSL program; throws std::runtime_error with the compiler's log when a stage does not build.
class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource, const char* name);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return id_; }
    void Use() const { glUseProgram(id_); }
    // -1 for a uniform the program does not use.
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace engine::render::gl

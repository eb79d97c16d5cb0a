// SPDX-License-Identifier: MIT
// ShaderProgram: a linked GL program made from vertex and fragment source written without a
// version line (the context's dialect is prepended), with its uniform locations looked up once.
#pragma once

#include <glm/glm.hpp>
#include <ostream>
#include <string>

#include "platform/render/GlApi.hpp"

namespace cl {

class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure says why on err (with the driver's log) and stays unusable.
    // Needs a current context; the program lives until this object does.
    bool Build(const char* name, const std::string& vertexSource, const std::string& fragmentSource,
               std::ostream& err);
    bool ready() const { return program_ != 0; }

    void Use() const { gl::UseProgram(program_); }
    // -1 for a uniform the program does not use (setting it is then harmless).
    GLint Uniform(const char* name) const { return gl::GetUniformLocation(program_, name); }

  private:
    GLuint program_ = 0;
};

}  // namespace cl

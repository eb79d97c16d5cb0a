// SPDX-License-Identifier: MIT
#include "platform/render/detail/ShaderProgram.hpp"

#include <algorithm>
#include <vector>

namespace cl {
namespace {

// Compiles a vertex and a fragment shader, links them and takes over the new program only when
// every step has succeeded. On failure Build writes the driver's message to err, deletes what the
// attempt made and leaves any earlier program in place. Compile puts the version line in front of
// each body, so the sources passed in must not carry their own.
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    gl::GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    gl::GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

// Returns 0 on failure, and only then writes to log.
GLuint Compile(GLenum kind, const std::string& body, std::string* log) {
    const std::string source = std::string(gl::ShaderVersionLine()) + body;
    // Points into source, which must outlive the ShaderSource call; the null lengths there mean
    // the text ends at its terminator.
    const char* text = source.c_str();
    const GLuint shader = gl::CreateShader(kind);
    gl::ShaderSource(shader, 1, &text, nullptr);
    gl::CompileShader(shader);
    GLint ok = GL_FALSE;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        *log = ShaderLog(shader);
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) gl::DeleteProgram(program_);
}

bool ShaderProgram::Build(const char* name, const std::string& vertexSource,
                          const std::string& fragmentSource, std::ostream& err) {
    std::string log;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, &log);
    if (!vertex) {
        err << "chromalift: the " << name << " vertex shader does not compile:\n" << log << "\n";
        return false;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, &log);
    if (!fragment) {
        // The vertex shader has already compiled and would leak on this early return.
        gl::DeleteShader(vertex);
        err << "chromalift: the " << name << " fragment shader does not compile:\n" << log << "\n";
        return false;
    }
    const GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vertex);
    gl::AttachShader(program, fragment);
    gl::LinkProgram(program);
    // Done before the link result is read, so success and failure both release the shaders.
    gl::DeleteShader(vertex);  // the program keeps them while it lives
    gl::DeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        gl::GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        // A reported length of 0 still gives one zero byte, which prints as an empty string.
        std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
        gl::GetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
        gl::DeleteProgram(program);
        err << "chromalift: the " << name << " shader does not link:\n" << text.data() << "\n";
        return false;
    }
    // Uniform locations looked up in the old program don't carry over, so callers must ask for
    // them again after a rebuild.
    if (program_) gl::DeleteProgram(program_);
    program_ = program;
    return true;
}

}  // namespace cl

// SPDX-License-Identifier: MIT
#include "platform/render/GlApi.hpp"

#include <cstring>

namespace cl::gl {

namespace {

// The entry point of type Pointer that does nothing and answers zero.
template <typename Pointer>
struct StandIn;
template <typename Result, typename... Args>
struct StandIn<Result (*)(Args...)> {
    static Result Call(Args...) { return Result(); }
};

bool es = true;
bool software = false;

}  // namespace

#define CL_GL_DEFINE(type, name) type name = &StandIn<type>::Call;
CL_GL_FUNCTIONS(CL_GL_DEFINE)
#undef CL_GL_DEFINE

namespace {

void UseStandIns() {
#define CL_GL_STAND_IN(type, name) name = &StandIn<type>::Call;
    CL_GL_FUNCTIONS(CL_GL_STAND_IN)
#undef CL_GL_STAND_IN
}

}  // namespace

bool Load(ProcLoader loader, std::string* missing) {
#define CL_GL_LOAD(type, name)                         \
    name = reinterpret_cast<type>(loader("gl" #name)); \
    if (!name) {                                       \
        if (missing) *missing = "gl" #name;            \
        UseStandIns();                                 \
        return false;                                  \
    }
    CL_GL_FUNCTIONS(CL_GL_LOAD)
#undef CL_GL_LOAD
    const auto* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
    es = version && std::strstr(version, "OpenGL ES") != nullptr;
    const auto* renderer = reinterpret_cast<const char*>(GetString(GL_RENDERER));
    software = renderer && (std::strstr(renderer, "llvmpipe") ||
                            std::strstr(renderer, "softpipe") || std::strstr(renderer, "Software"));
    return true;
}

bool IsEs() {
    return es;
}
bool IsSoftware() {
    return software;
}

const char* ShaderVersionLine() {
    // GLSL wants the version before anything else, and ES fragment shaders have no default float
    // precision, so it is set here.
    return es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

}  // namespace cl::gl

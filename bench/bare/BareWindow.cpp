// SPDX-License-Identifier: MIT
// The reference for scripts/bench-compare.sh: the least a game can do with the same libraries, a
// bare SDL2 window with an OpenGL ES 3.0 context that draws one triangle. Windowed, it shows the
// window, draws once, reports when that first frame was presented and then sleeps in the event
// wait (redrawing only on expose) until it is closed or stopped. With --screenshot it renders one
// frame in a hidden window, reads it back and exits, the counterpart of the game's --screenshot.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// The few GL ES 3.0 entry points one triangle needs, loaded through SDL.
using GLenum = unsigned int;
using GLuint = unsigned int;
using GLint = int;
using GLsizei = int;
using GLfloat = float;
using GLbitfield = unsigned int;
using GLsizeiptr = long;

// Every slot has the exact signature its entry point is called through, since Load casts to the
// slot's own type. The table starts zeroed in main, so a slot not yet loaded is null.
struct Gl {
    void (*ClearColor)(GLfloat, GLfloat, GLfloat, GLfloat);
    void (*Clear)(GLbitfield);
    void (*Viewport)(GLint, GLint, GLsizei, GLsizei);
    GLuint (*CreateShader)(GLenum);
    void (*ShaderSource)(GLuint, GLsizei, const char* const*, const GLint*);
    void (*CompileShader)(GLuint);
    GLuint (*CreateProgram)();
    void (*AttachShader)(GLuint, GLuint);
    void (*LinkProgram)(GLuint);
    void (*UseProgram)(GLuint);
    void (*GenBuffers)(GLsizei, GLuint*);
    void (*BindBuffer)(GLenum, GLuint);
    void (*BufferData)(GLenum, GLsizeiptr, const void*, GLenum);
    void (*GenVertexArrays)(GLsizei, GLuint*);
    void (*BindVertexArray)(GLuint);
    void (*VertexAttribPointer)(GLuint, GLint, GLenum, unsigned char, GLsizei, const void*);
    void (*EnableVertexAttribArray)(GLuint);
    void (*DrawArrays)(GLenum, GLint, GLsizei);
    void (*ReadPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
};

// F is deduced from the slot, so the cast follows the field's declared type. The compiler cannot
// tell whether the name belongs to that slot: the two must be kept in step by hand.
template <class F>
bool Load(F& slot, const char* name) {
    slot = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    return slot != nullptr;
}

// Needs a current GL context. The chain stops at the first entry point not found, leaving the
// later slots null, so the table may be used only after a true result.
bool LoadGl(Gl& gl) {
    return Load(gl.ClearColor, "glClearColor") && Load(gl.Clear, "glClear") &&
           Load(gl.Viewport, "glViewport") && Load(gl.CreateShader, "glCreateShader") &&
           Load(gl.ShaderSource, "glShaderSource") && Load(gl.CompileShader, "glCompileShader") &&
           Load(gl.CreateProgram, "glCreateProgram") && Load(gl.AttachShader, "glAttachShader") &&
           Load(gl.LinkProgram, "glLinkProgram") && Load(gl.UseProgram, "glUseProgram") &&
           Load(gl.GenBuffers, "glGenBuffers") && Load(gl.BindBuffer, "glBindBuffer") &&
           Load(gl.BufferData, "glBufferData") && Load(gl.GenVertexArrays, "glGenVertexArrays") &&
           Load(gl.BindVertexArray, "glBindVertexArray") &&
           Load(gl.VertexAttribPointer, "glVertexAttribPointer") &&
           Load(gl.EnableVertexAttribArray, "glEnableVertexAttribArray") &&
           Load(gl.DrawArrays, "glDrawArrays") && Load(gl.ReadPixels, "glReadPixels");
}

// The null length array tells GL that the source ends at its zero byte.
GLuint Shader(const Gl& gl, GLenum kind, const char* source) {
    const GLuint shader = gl.CreateShader(kind);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    return shader;
}

// Leaves the program and the vertex array bound for good. Draw binds nothing itself, so this must
// run once before it, on the same context.
void SetUpTriangle(const Gl& gl) {
    const GLuint program = gl.CreateProgram();
    // Location 0 in the shader is the attribute index that is described and enabled below; change
    // them together.
    gl.AttachShader(program, Shader(gl, 0x8B31 /* GL_VERTEX_SHADER */,
                                    "#version 300 es\nlayout(location=0) in vec2 p;\n"
                                    "void main(){gl_Position=vec4(p,0.0,1.0);}\n"));
    gl.AttachShader(program, Shader(gl, 0x8B30 /* GL_FRAGMENT_SHADER */,
                                    "#version 300 es\nprecision mediump float;\nout vec4 c;\n"
                                    "void main(){c=vec4(0.9,0.3,0.2,1.0);}\n"));
    gl.LinkProgram(program);
    gl.UseProgram(program);
    // Clip-space x, y pairs, passed through by the vertex shader. In a 540 x 960 viewport, x from
    // -0.6 to 0.6 spans pixels 108 to 432, and y from -0.5 to 0.6 spans 240 to 768.
    const float corners[] = {-0.6f, -0.5f, 0.6f, -0.5f, 0.0f, 0.6f};
    GLuint vao = 0;
    GLuint vbo = 0;
    gl.GenVertexArrays(1, &vao);
    gl.BindVertexArray(vao);
    gl.GenBuffers(1, &vbo);
    gl.BindBuffer(0x8892 /* GL_ARRAY_BUFFER */, vbo);
    gl.BufferData(0x8892, sizeof corners, corners, 0x88E4 /* GL_STATIC_DRAW */);
    // Takes its data from the buffer bound at this moment, so the bind above must come first.
    // Stride 0 means tightly packed pairs, 8 bytes apart, and the null pointer is offset 0 in that
    // buffer.
    gl.VertexAttribPointer(0, 2, 0x1406 /* GL_FLOAT */, 0, 0, nullptr);
    gl.EnableVertexAttribArray(0);
}

// Draws into the back buffer and leaves the swap to the caller, which lets the screenshot path
// read the pixels without presenting.
void Draw(const Gl& gl, SDL_Window* window) {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    gl.Viewport(0, 0, w, h);
    gl.ClearColor(0.1f, 0.12f, 0.2f, 1.0f);
    gl.Clear(0x4000 /* GL_COLOR_BUFFER_BIT */);
    gl.DrawArrays(0x0004 /* GL_TRIANGLES */, 0, 3);
}

}  // namespace

int main(int argc, char** argv) {
    const bool screenshot = argc > 1 && std::strcmp(argv[1], "--screenshot") == 0;
    // The video driver is picked inside SDL_Init, so the hint has to be set before it.
    if (screenshot) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    // SDL reads these attributes when it creates the window and the context; set later, they would
    // not affect either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Hidden in both modes at first; the windowed path shows it once the triangle is set up.
    SDL_Window* window =
        SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // Creating the context also makes it current, which LoadGl and every later GL call depend on.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    Gl gl{};
    if (!context || !LoadGl(gl)) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SetUpTriangle(gl);
    if (screenshot) {
        Draw(gl, window);
        std::vector<unsigned char> pixels(540u * 960u * 4u);
        // Reads the back buffer just drawn and returns only when the pixels are in memory, so no
        // glFinish is needed. A row is 2160 bytes, a multiple of GL's default 4-byte alignment, so
        // rows carry no padding.
        gl.ReadPixels(0, 0, 540, 960, 0x1908 /* GL_RGBA */, 0x1401 /* GL_UNSIGNED_BYTE */,
                      pixels.data());
        SDL_Quit();
        // Row 480, column 270: byte 4 * 259470 = 1037880 is that pixel's red. The triangle gives
        // about 230 and the background about 26, so 100 separates them and the exit status tells
        // whether the triangle was drawn.
        return pixels[4 * (480 * 540 + 270)] > 100 ? 0 : 1;  // the triangle's middle is red
    }
    SDL_ShowWindow(window);
    Draw(gl, window);
    SDL_GL_SwapWindow(window);
    timespec now{};
    // Wall-clock time, taken after the swap returns, can be set against a start time noted by
    // another process.
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(stderr, "first frame presented at %lld.%09ld\n",
                 static_cast<long long>(now.tv_sec), now.tv_nsec);
    SDL_Event event;
    // Blocks without using the CPU until an event arrives; an error returns 0 and also ends the
    // loop.
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT) break;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            // The back buffer's contents are undefined after a swap, so an expose needs a full
            // redraw and not just another swap.
            Draw(gl, window);
            SDL_GL_SwapWindow(window);
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// SPDX-License-Identifier: MIT
#include "platform/render/Window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/BackBufferCopy.hpp"
#include "platform/render/GlApi.hpp"

namespace cl {
namespace {

constexpr const char* kSoftwareRasterThreads = "2";

// SDL's video system and the GL driver are set up once and kept for the process: reloading the
// driver for each window is slow, and unloading it drops memory its globals still point at.
bool EnsureVideo(bool preferOffscreen, const std::string& windowClass, std::ostream& err) {
    static bool ready = false;
    if (ready) return true;
    // SDL reads the class from the environment when its video system starts; a user's wins.
    if (!windowClass.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", windowClass.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", windowClass.c_str(), 0);
    }
    // Mesa's software rasteriser wakes each of its threads (one per core) for every frame, however
    // little of it is drawn, and the game's frames are mostly a few small boxes of a phone-sized
    // window: on few threads they cost less in all. A user's setting wins; GPU drivers ignore it.
    setenv("LP_NUM_THREADS", kSoftwareRasterThreads, 0);
    // One finger is one pointer: neither device may mirror its events as the other's.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The window loop handles SIGINT and SIGTERM itself; tools and tests keep the defaults.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (preferOffscreen && !std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        err << "chromalift: cannot start the video system: " << SDL_GetError() << "\n";
        return false;
    }
    ready = true;
    return true;
}

// The GL driver's loading: done once, here or ahead on a thread of its own. The thread is SDL's,
// so SDL frees what it keeps for each thread (its error text) when the thread ends.
struct DriverLoading {
    bool loaded = false;
    std::string error;  // why the last attempt failed
    SDL_Thread* ahead = nullptr;

    ~DriverLoading() { WaitAhead(); }
    void Load() {
        loaded = SDL_GL_LoadLibrary(nullptr) == 0;
        // SDL keeps its error text per thread: it is read where the load ran.
        error = loaded ? "" : SDL_GetError();
    }
    static int LoadOnThread(void* driver) {
        static_cast<DriverLoading*>(driver)->Load();
        return 0;
    }
    void WaitAhead() {
        if (ahead) SDL_WaitThread(ahead, nullptr);
        ahead = nullptr;
    }
};

DriverLoading& Driver() {
    static DriverLoading driver;
    return driver;
}

bool EnsureGl(std::ostream& err) {
    DriverLoading& driver = Driver();
    if (driver.ahead) {
        driver.WaitAhead();
    } else if (!driver.loaded) {
        driver.Load();
    }
    if (driver.loaded) return true;
    err << "chromalift: cannot load OpenGL: " << driver.error << "\n";
    return false;
}

struct ContextRequest {
    int profile;
    int major;
    int minor;
    int samples;
};

// A smaller desktop gets a window that fits, still portrait.
glm::ivec2 FitToDesktop(glm::ivec2 wanted) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return wanted;
    const float shrink = std::min({1.0f, 0.92f * static_cast<float>(usable.w) / wanted.x,
                                   0.92f * static_cast<float>(usable.h) / wanted.y});
    return glm::max(glm::ivec2(glm::vec2(wanted) * shrink), glm::ivec2(90, 160));
}

// The size Open asks for: the settings' own for a hidden window, else fitted to the desktop.
glm::ivec2 RequestedSize(const WindowSettings& settings) {
    if (settings.hidden)
        return glm::max(glm::ivec2(settings.width, settings.height), glm::ivec2(1));
    return FitToDesktop(glm::max(glm::ivec2(settings.width, settings.height), glm::ivec2(90, 160)));
}

// A window meant to be seen needs a display. Without one SDL falls back to a driver that draws
// nowhere, and the game would run unseen until killed; unless that driver was asked for by name
// (SDL_VIDEODRIVER), say so and give up.
bool NoDisplay(std::ostream& err) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string current = driver ? driver : "";
    if (current != "offscreen" && current != "dummy") return false;
    if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked && current == asked) return false;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    err << "chromalift: cannot open a display ";
    if ((!display || !*display) && (!wayland || !*wayland))
        err << "(DISPLAY is unset)";
    else
        err << "(no display server answers at " << (display && *display ? display : wayland) << ")";
    err << "; the game needs one to show its window\n";
    return true;
}

void SetIcon(SDL_Window* window, const PixelImage& icon) {
    if (icon.empty() || icon.rgba.size() < static_cast<std::size_t>(icon.width) * icon.height * 4)
        return;
    // SDL copies the pixels, so the surface only borrows them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                           icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// One attempt at a hidden window with a context of this kind, current and with GL loaded.
struct Attempt {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    void Close() {
        if (context) {
            SDL_GL_MakeCurrent(window, nullptr);
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        *this = {};
    }
};

Attempt TryContext(const std::string& title, glm::ivec2 size, Uint32 flags,
                   const ContextRequest& request, std::string& error) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, request.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, request.samples);
    Attempt attempt;
    attempt.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      size.x, size.y, flags);
    if (!attempt.window) {
        error = SDL_GetError();
        return {};
    }
    attempt.context = SDL_GL_CreateContext(attempt.window);
    if (!attempt.context) {
        error = SDL_GetError();
        attempt.Close();
        return {};
    }
    std::string missing;
    if (!gl::Load(SDL_GL_GetProcAddress, &missing)) {
        error = "the OpenGL driver lacks " + missing;
        attempt.Close();
    }
    return attempt;
}

}  // namespace

bool Window::StartVideo(const WindowSettings& settings, std::ostream& err) {
    return EnsureVideo(settings.hidden, settings.windowClass, err) &&
           (settings.hidden || !NoDisplay(err));
}

bool Window::LoadDriverAhead(const WindowSettings& settings, std::ostream& err) {
    if (!StartVideo(settings, err)) return false;
    DriverLoading& driver = Driver();
    // Without a thread, Open loads it.
    if (!driver.loaded && !driver.ahead)
        driver.ahead = SDL_CreateThread(&DriverLoading::LoadOnThread, "gl-driver", &driver);
    return true;
}

ViewportLayout Window::PlannedLayout(const WindowSettings& settings) {
    glm::ivec2 size = RequestedSize(settings);
    SDL_DisplayMode desktop;
    if (settings.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 &&
        desktop.h > 0)
        size = {desktop.w, desktop.h};
    return ViewportLayout(size, size, glm::ivec2(0), settings.widestAspect);
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::ostream& err) {
    if (!StartVideo(settings, err) || !EnsureGl(err)) return nullptr;

    const glm::ivec2 size = RequestedSize(settings);
    // Every attempt is made hidden: the player sees one window, shown once its context is settled.
    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    std::string lastError = "no context was tried";
    Attempt chosen;
    ContextRequest kind{};
    for (const ContextRequest& request : {ContextRequest{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, 0},
                                          ContextRequest{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, 0}}) {
        chosen = TryContext(settings.title, size, flags, request, lastError);
        kind = request;
        if (chosen.window) break;
    }
    if (!chosen.window) {
        err << "chromalift: cannot open a window with OpenGL ES 3.0 or OpenGL 3.3: " << lastError
            << "\n";
        return nullptr;
    }
    // Smooth edges only on a GPU: a software rasteriser pays for every sample. The samples are
    // chosen with the window, so a GPU gets a second hidden window; the first is kept if the
    // driver refuses.
    if (settings.multisamples > 0 && !gl::IsSoftware()) {
        kind.samples = settings.multisamples;
        std::string ignored;
        Attempt smooth = TryContext(settings.title, size, flags, kind, ignored);
        if (smooth.window) {
            std::swap(chosen, smooth);
            smooth.Close();
            SDL_GL_MakeCurrent(chosen.window, chosen.context);
        } else {
            SDL_GL_MakeCurrent(chosen.window, chosen.context);
            std::string missing;
            gl::Load(SDL_GL_GetProcAddress, &missing);
        }
    }
    SetIcon(chosen.window, settings.icon);
    std::unique_ptr<Window> result(new Window(chosen.window, chosen.context));
    result->showAtFirstPresent_ = !settings.hidden;
    result->widestAspect_ = settings.widestAspect;
    if (!settings.hidden) result->StartKeeping();
    result->RefreshLayout();
    return result;
}

Window::Window(SDL_Window* window, void* context) : window_(window), context_(context) {}

void Window::StartKeeping() {
    // On a GPU a swap flips buffers, which is cheaper than any copy; a software rasteriser copies
    // the whole back buffer to the window at each swap anyway, so copying part of it is cheaper.
    if (gl::IsSoftware()) copy_ = BackBufferCopy::ForCurrentContext();
    keeping_.SetPossible(copy_ != nullptr);
}

Window::~Window() {
    // A context still current is only marked for deletion; release it so it really goes.
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
}

std::uint32_t Window::id() const {
    return SDL_GetWindowID(window_);
}

bool Window::RefreshLayout() {
    glm::ivec2 points(1), pixels(1);
    SDL_GetWindowSize(window_, &points.x, &points.y);
    SDL_GL_GetDrawableSize(window_, &pixels.x, &pixels.y);
    const glm::ivec2 before = layout_.screenSize();
    layout_ = ViewportLayout(points, pixels, logicalSize_, widestAspect_);
    keeping_.Forget();  // a resized buffer holds nothing drawn yet
    return layout_.screenSize() != before;
}

void Window::SetLogicalSize(glm::ivec2 size) {
    logicalSize_ = size;
    RefreshLayout();
}

void Window::Resize(int width, int height) {
    if (isFullscreen()) return;
    SDL_SetWindowSize(window_, std::max(1, width), std::max(1, height));
    RefreshLayout();
}

void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        SDL_Log("chromalift: full screen refused: %s", SDL_GetError());
    RefreshLayout();
}

bool Window::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetSwapInterval(int interval) {
    if (interval == swapInterval_) return;
    swapInterval_ = interval;
    SDL_GL_SetSwapInterval(interval);  // a refusal keeps the driver's choice; the loop caps anyway
}

bool Window::isGles() const {
    return gl::IsEs();
}

void Window::Raise() {
    SDL_RaiseWindow(window_);
}

void Window::Present() {
    // Shown with its first frame, so the player never sees an empty window.
    if (showAtFirstPresent_) {
        showAtFirstPresent_ = false;
        SDL_ShowWindow(window_);
    }
    // The back buffer takes the window's size only at a swap: a frame is copied only while the
    // window has the size of the last one shown and of the frame drawn (a copy beyond the
    // buffer's edge is an error that ends the process).
    const glm::ivec2 drawable = layout_.drawable();
    if (copy_ && keeping_.keepRequested() && drawable == shownSize_ &&
        copy_->WindowSize() == drawable) {
        for (const glm::ivec4& box : keeping_.changed())
            copy_->Copy(box);
        keeping_.Shown();
        return;
    }
    SDL_GL_SwapWindow(window_);
    shownSize_ = drawable;
    keeping_.Forget();  // after a swap the back buffer's content is undefined
}

void Window::ReadViewportRows(int first, int count, std::uint8_t* into) const {
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(layout_.origin().x, layout_.origin().y + first, layout_.size().x, count, GL_RGBA,
                   GL_UNSIGNED_BYTE, into);
}

void Window::PrepareDrawable() {
    gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl::Flush();
}

PixelImage Window::ReadViewportPixels() const {
    PixelImage image;
    image.width = layout_.size().x;
    image.height = layout_.size().y;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(layout_.origin().x, layout_.origin().y, image.width, image.height, GL_RGBA,
                   GL_UNSIGNED_BYTE, image.rgba.data());
    image.FlipRows();
    return image;
}

}  // namespace cl

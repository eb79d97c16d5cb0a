// SPDX-License-Identifier: MIT
// Window: the game's SDL window and its OpenGL context (ES 3.0 preferred, desktop 3.3 core as the
// fallback), with the portrait viewport inside it. Offscreen (hidden, under SDL's offscreen
// video driver) it serves screenshots and rendering tests with no display server.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <ostream>
#include <string>

#include "platform/render/FrameKeeping.hpp"
#include "platform/render/PixelImage.hpp"
#include "platform/render/ViewportLayout.hpp"

struct SDL_Window;

namespace cl {

class BackBufferCopy;

struct WindowSettings {
    std::string title = "Chromalift";
    // Window size in points; portrait by default. Shrunk to fit a smaller desktop.
    int width = 540;
    int height = 960;
    bool fullscreen = false;  // the desktop's full screen, keeping its resolution
    bool hidden = false;      // never shown: screenshots and tests
    // The widest shape the game's viewport takes in this window (ViewportLayout).
    float widestAspect = ViewportLayout::kWidestAspect;
    // Smooth mesh edges on a GPU; none on a software rasteriser (it would double the frame's cost)
    // or when the driver refuses.
    int multisamples = 4;
    // The desktop's name for the window (X11 WM_CLASS, Wayland app id), which its desktop entry
    // names as StartupWMClass; empty keeps SDL's default. Set by the first window opened.
    std::string windowClass;
    PixelImage icon;  // straight-alpha RGBA, top row first; empty: the desktop's default
};

class Window {
  public:
    // Opens the window with a current GL context and loaded GL entry points. On failure returns
    // nullptr after saying why on err. Several windows may be opened one after another; the video
    // system and GL driver stay loaded for the rest of the process once opened.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::ostream& err);
    // The first part of Open alone: starts the video system and, for a window meant to be seen,
    // makes sure there is a display. A caller can tell early whether Open can succeed, and do
    // other work while Open loads the GL driver (most of its time). False after saying why.
    static bool StartVideo(const WindowSettings& settings, std::ostream& err);
    // StartVideo, then the GL driver loaded on a thread of its own, so this thread can build what
    // its first frame needs meanwhile; the next Open waits for the driver (and says why if it did
    // not load). Nothing else of SDL's video may be used until then. False after saying why.
    static bool LoadDriverAhead(const WindowSettings& settings, std::ostream& err);
    // The layout a window opened now with these settings will have, as far as it is known before
    // it opens (after StartVideo): a high-DPI screen may give it more pixels.
    static ViewportLayout PlannedLayout(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    std::uint32_t id() const;
    // Where the viewport lies now; valid until the next RefreshLayout.
    const ViewportLayout& layout() const { return layout_; }
    // Re-reads the window's size; call after SDL reports a resize. Returns whether the screen
    // size the game sees changed.
    bool RefreshLayout();
    // Tells the game a lower screen resolution than the viewport's (0 x 0: the viewport's own).
    void SetLogicalSize(glm::ivec2 size);

    // Resizes the window (points). Ignored in full screen.
    void Resize(int width, int height);
    void SetFullscreen(bool fullscreen);
    bool isFullscreen() const;
    // Puts the window above the desktop's others, with the keyboard: a question to answer.
    void Raise();
    // Frames per vertical blank to wait in Present; 0 turns vertical sync off. Drivers that refuse
    // are left as they are.
    void SetSwapInterval(int interval);
    int swapInterval() const { return swapInterval_; }
    bool isGles() const;

    // Shows the frame drawn since the last Present (and, the first time, the window itself): the
    // part the renderer asked for, keeping the frame, when it asked (see FrameKeeping); else the
    // whole frame, swapped.
    void Present();
    // Between the renderer and Present; possible only for a shown window on a software
    // rasteriser whose window system can copy part of the back buffer to the window.
    FrameKeeping& keeping() { return keeping_; }
    // The viewport's pixels of the frame being drawn (call before Present), top row first.
    PixelImage ReadViewportPixels() const;
    // Rows first..first + count - 1 of the viewport, counted from its bottom, bottom row first,
    // RGBA, into `into` (count x the viewport's width x 4 bytes): a frame read a band at a time
    // needs no copy of its own the size of the frame.
    void ReadViewportRows(int first, int count, std::uint8_t* into) const;
    // Clears the drawable and sends the work off without waiting: a software rasteriser's threads
    // then fault its memory in while the caller builds the first frame, instead of during it.
    void PrepareDrawable();

  private:
    Window(SDL_Window* window, void* context);
    void StartKeeping();

    SDL_Window* window_;
    void* context_;
    ViewportLayout layout_;
    glm::ivec2 logicalSize_{0};
    float widestAspect_ = ViewportLayout::kWidestAspect;
    int swapInterval_ = -2;  // not set yet
    bool showAtFirstPresent_ = false;
    std::unique_ptr<BackBufferCopy> copy_;
    FrameKeeping keeping_;
    glm::ivec2 shownSize_{-1};  // the drawable's size at the last swap
};

}  // namespace cl

// SPDX-License-Identifier: MIT
// What the game can ask of the screen: the platform it runs on, the size of its portrait viewport,
// vertical sync, the frame rate cap and resolution requests. Plain state: the window layer reads
// it and reports the real viewport size back.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace cl {

class Display {
  public:
    // A resolution the game asked for; refreshRate in Hz.
    struct Resolution {
        int width = 0;
        int height = 0;
        bool fullScreen = false;
        int refreshRate = 0;
    };
    using ResolutionHook = std::function<void(const Resolution&)>;

    // The running platform's name, "Linux" unless set (tests set "Android").
    const std::string& platformName() const { return platform; }
    void SetPlatformName(std::string name) { platform = std::move(name); }
    bool isAndroid() const { return platform == "Android"; }

    // The game's viewport in pixels, not the monitor: 1080 x 1920 headless; the window layer
    // sets it whenever the window's size changes.
    int screenWidth() const { return width; }
    int screenHeight() const { return height; }
    void SetScreenSize(int newWidth, int newHeight);

    // Frames per vertical blank to wait for; 0 turns vertical sync off.
    int vSyncCount() const { return vSync; }
    void SetVSyncCount(int count) { vSync = count; }

    // Frame rate cap in frames per second; -1 means no cap.
    int targetFrameRate() const { return frameRate; }
    void SetTargetFrameRate(int framesPerSecond) { frameRate = framesPerSecond; }

    // Records a resolution request and passes it to the hook, if one is installed. The viewport
    // size changes only when the window layer reports a new size.
    void SetResolution(int width, int height, bool fullScreen, int preferredRefreshRate);

    // The last request, or none before the first.
    const std::optional<Resolution>& requestedResolution() const { return requested; }

    // Installed by the window layer to act on requests; an empty function removes it.
    void SetResolutionHook(ResolutionHook hook) { onResolution = std::move(hook); }

  private:
    std::string platform = "Linux";
    int width = 1080;
    int height = 1920;
    int vSync = 1;
    int frameRate = -1;
    std::optional<Resolution> requested;
    ResolutionHook onResolution;
};

}  // namespace cl

// SPDX-License-Identifier: MIT
// BrowserAnalytics: the analytics log in the browser. Each event's JSON line goes to the console
// and onto the end of the "chromalift.analytics" item in localStorage, which keeps the latest
// kMaxLines lines so the log cannot fill the page's storage. Storage that throws only loses the
// stored copy; the console still hears every event.
#pragma once

#include "platform/Analytics.hpp"

namespace cl {

class BrowserAnalytics final : public JsonEventLog {
  public:
    static constexpr const char* kStorageKey = "chromalift.analytics";
    static constexpr int kMaxLines = 500;

    explicit BrowserAnalytics(GameClock gameSeconds,
                              WallClock wallClock = std::chrono::system_clock::now);

  private:
    void AppendLine(const std::string& line) override;
};

}  // namespace cl

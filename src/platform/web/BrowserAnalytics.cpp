// SPDX-License-Identifier: MIT
#include "platform/web/BrowserAnalytics.hpp"

#include <emscripten/emscripten.h>

namespace cl {
namespace {

// clang-format off
EM_JS(void, AppendAnalyticsLine, (const char* keyPointer, const char* linePointer, int maxLines), {
    var line = UTF8ToString(linePointer);
    console.log(line.substring(0, line.length - 1));  // without its line feed
    try {
        var key = UTF8ToString(keyPointer);
        var lines = (window.localStorage.getItem(key) || "") + line;
        var kept = lines.split("\n");
        // The text ends with a line feed, so the last part is empty.
        if (kept.length - 1 > maxLines) lines = kept.slice(kept.length - 1 - maxLines).join("\n");
        window.localStorage.setItem(key, lines);
    } catch (e) {
        // No storage (a private mode): the console copy is all there is.
    }
});
// clang-format on

}  // namespace

BrowserAnalytics::BrowserAnalytics(GameClock gameSeconds, WallClock wallClock)
    : JsonEventLog(std::move(gameSeconds), std::move(wallClock)) {}

void BrowserAnalytics::AppendLine(const std::string& line) {
    AppendAnalyticsLine(kStorageKey, line.c_str(), kMaxLines);
}

}  // namespace cl

// SPDX-License-Identifier: MIT
#include "platform/Analytics.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/RegularFile.hpp"

namespace cl {

namespace {

// Shortest text that reads back as the same value; JSON has no NaN or infinity, so those are
// written as null.
template <typename Number>
std::string ShortestNumber(Number value) {
    if (!std::isfinite(value)) return "null";
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// A JSON string literal; bytes that are not UTF-8 become U+FFFD rather than throwing.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string UtcText(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

JsonEventLog::JsonEventLog(GameClock gameSeconds, WallClock wallClock)
    : gameSeconds(std::move(gameSeconds)), wallClock(std::move(wallClock)) {}

void JsonEventLog::GameStarted(const std::string& levelName) {
    Write("game_started", ",\"level\":" + Quoted(levelName));
}

void JsonEventLog::GameFinished(bool levelComplete, float score, const std::string& levelName) {
    Write("game_finished", std::string(",\"complete\":") + (levelComplete ? "true" : "false") +
                               ",\"score\":" + ShortestNumber(score) +
                               ",\"level\":" + Quoted(levelName));
}

void JsonEventLog::CustomEvent(const std::string& eventName) {
    Write("custom", ",\"event\":" + Quoted(eventName));
}

void JsonEventLog::Write(const char* op, const std::string& fields) {
    // Fields in a fixed order, written by hand: a JSON object type would sort the keys.
    AppendLine("{\"t\":" + ShortestNumber(gameSeconds()) + ",\"utc\":\"" + UtcText(wallClock()) +
               "\",\"op\":\"" + op + "\"" + fields + "}\n");
}

JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& file, GameClock gameSeconds,
                                       WallClock wallClock)
    : JsonEventLog(std::move(gameSeconds), std::move(wallClock)), path(file) {
    std::string why;
    fd = OpenRegularFile(path, O_RDWR | O_APPEND | O_CREAT, 0666, &why);
    if (fd < 0) {
        WarnOnce("cannot open (" + why + ")");
        return;
    }
    tailUnchecked = true;
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (fd >= 0) ::close(fd);
}

// True when the file has bytes and its last one is not a newline: a write cut short by a crash or
// a full disk.
bool JsonLinesAnalytics::EndsMidLine() const {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size <= 0) return false;
    char last = '\n';
    return ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n';
}

void JsonLinesAnalytics::AppendLine(const std::string& record) {
    if (fd < 0) return;
    // A torn last line stays as it is, but the next record must not be glued onto it.
    std::string line;
    if (tailUnchecked) {
        tailUnchecked = false;
        if (EndsMidLine()) {
            line = "\n";
            if (!tornWarned) {
                tornWarned = true;
                std::cerr << "chromalift: the analytics log " << path.string()
                          << " has an unfinished last line (left as it is); new events start on "
                             "the next line\n";
            }
        }
    }
    line += record;
    // One write per line: O_APPEND puts it whole at the end, after any other writer's line.
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            WarnOnce("cannot write to");
            tailUnchecked = true;  // part of this line may have reached the file; try again later
            return;
        }
        written += static_cast<std::size_t>(n);
    }
}

void JsonLinesAnalytics::WarnOnce(const std::string& what) {
    if (warned) return;
    warned = true;
    std::cerr << "chromalift: " << what << " the analytics log " << path.string()
              << "; events are not recorded\n";
}

void MemoryAnalytics::GameStarted(const std::string& levelName) {
    recorded.push_back({AnalyticsEvent::Op::GameStarted, levelName, false, 0.0f});
}

void MemoryAnalytics::GameFinished(bool levelComplete, float score, const std::string& levelName) {
    recorded.push_back({AnalyticsEvent::Op::GameFinished, levelName, levelComplete, score});
}

void MemoryAnalytics::CustomEvent(const std::string& eventName) {
    recorded.push_back({AnalyticsEvent::Op::Custom, eventName, false, 0.0f});
}

std::vector<std::string> MemoryAnalytics::EventTexts() const {
    std::vector<std::string> texts;
    texts.reserve(recorded.size());
    for (const AnalyticsEvent& e : recorded) {
        switch (e.op) {
            case AnalyticsEvent::Op::GameStarted:
                texts.push_back("game_started " + e.name);
                break;
            case AnalyticsEvent::Op::GameFinished: {
                char score[32];
                const auto end = std::to_chars(score, score + sizeof score, e.score).ptr;
                texts.push_back(std::string("game_finished ") + (e.complete ? "true " : "false ") +
                                std::string(score, end) + " " + e.name);
                break;
            }
            case AnalyticsEvent::Op::Custom:
                texts.push_back("custom " + e.name);
                break;
        }
    }
    return texts;
}

}  // namespace cl

// SPDX-License-Identifier: MIT
#include "platform/Analytics.hpp"

#include <charconv>
#include <cmath>
#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>
#include <utility>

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

// True when the file has bytes and its last one is not a newline: a write cut short by a crash or
// a full disk.
bool EndsMidLine(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size <= 0) return false;
    in.seekg(size - 1);
    char last = '\n';
    in.get(last);
    return in && last != '\n';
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
    out.open(path, std::ios::out | std::ios::app | std::ios::binary);
    if (!out) {
        WarnOnce("cannot open");
        return;
    }
    tailUnchecked = true;
}

void JsonLinesAnalytics::AppendLine(const std::string& record) {
    if (!out.is_open()) return;
    // A torn last line stays as it is, but the next record must not be glued onto it.
    std::string line;
    if (tailUnchecked) {
        tailUnchecked = false;
        if (EndsMidLine(path)) {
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
    out << line;
    out.flush();
    if (!out) {
        WarnOnce("cannot write to");
        out.clear();           // try again with the next event: the disk may have room by then
        tailUnchecked = true;  // part of this line may have reached the file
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

// SPDX-License-Identifier: MIT
// The analytics sink the game reports level starts, level ends and custom events to. Play writes
// them to a JSON-lines log; tests read them from memory; --no-analytics drops them.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cl {

class Analytics {
  public:
    virtual ~Analytics() = default;

    // A level begins; levelName like "LevelID_3".
    virtual void GameStarted(const std::string& levelName) = 0;
    // A level ends, won (levelComplete) or lost, with its score.
    virtual void GameFinished(bool levelComplete, float score, const std::string& levelName) = 0;
    // A named event such as "LevelSuccess:Level_3".
    virtual void CustomEvent(const std::string& eventName) = 0;
};

// Each event as one JSON object on a line of its own, handed to the log's AppendLine:
//   {"t":12.5,"utc":"2026-12-23T18:00:00Z","op":"game_started","level":"LevelID_3"}
//   {"t":…,"utc":…,"op":"game_finished","complete":true,"score":7,"level":"LevelID_3"}
//   {"t":…,"utc":…,"op":"custom","event":"LevelSuccess:Level_3"}
class JsonEventLog : public Analytics {
  public:
    using GameClock = std::function<double()>;
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    void GameStarted(const std::string& levelName) final;
    void GameFinished(bool levelComplete, float score, const std::string& levelName) final;
    void CustomEvent(const std::string& eventName) final;

  protected:
    // `gameSeconds` gives "t", the game seconds since launch; `wallClock` gives "utc" (the system
    // clock unless a test fixes it). Both are called once per event; whatever they refer to must
    // outlive this object.
    JsonEventLog(GameClock gameSeconds, WallClock wallClock);
    // One line, its line feed included.
    virtual void AppendLine(const std::string& line) = 0;

  private:
    // The common fields, then `fields` (already JSON, starting with a comma).
    void Write(const char* op, const std::string& fields);

    GameClock gameSeconds;
    WallClock wallClock;
};

// The log as a file, each line flushed at once so a crash loses nothing already reported. A file
// that cannot be written gives one warning on stderr; the game goes on without the log. A log
// whose last line was cut short (a crash, a full disk) is left as it is; the next event starts on
// a new line, with one note on stderr.
class JsonLinesAnalytics final : public JsonEventLog {
  public:
    // The usual file name inside the data directory.
    static constexpr const char* kFileName = "analytics.jsonl";

    // Opens `file` for appending; anything but a regular file there is refused with a warning.
    JsonLinesAnalytics(const std::filesystem::path& file, GameClock gameSeconds,
                       WallClock wallClock = std::chrono::system_clock::now);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

  private:
    void AppendLine(const std::string& record) override;
    void WarnOnce(const std::string& what);
    bool EndsMidLine() const;

    std::filesystem::path path;
    int fd = -1;
    bool warned = false;
    // The file's end has not been looked at since opening or since a failed write.
    bool tailUnchecked = false;
    bool tornWarned = false;
};

// One recorded event of MemoryAnalytics. `name` is the level name or the event name; `complete`
// and `score` are set for GameFinished only.
struct AnalyticsEvent {
    enum class Op { GameStarted, GameFinished, Custom };
    Op op = Op::Custom;
    std::string name;
    bool complete = false;
    float score = 0.0f;
};

// Keeps every event in order, for tests.
class MemoryAnalytics final : public Analytics {
  public:
    void GameStarted(const std::string& levelName) override;
    void GameFinished(bool levelComplete, float score, const std::string& levelName) override;
    void CustomEvent(const std::string& eventName) override;

    // Every event so far, oldest first; the reference is valid until the next event or Clear.
    const std::vector<AnalyticsEvent>& events() const { return recorded; }

    // The events as short texts, easy to compare in a test: "game_started LevelID_0",
    // "custom LevelStart:Level_0", "game_finished true 7 LevelID_0" (score in shortest form).
    std::vector<std::string> EventTexts() const;

    void Clear() { recorded.clear(); }

  private:
    std::vector<AnalyticsEvent> recorded;
};

// Hands every event to an inner log and to a second listener (a replay recorder keeping the
// attempt's events). The listener must outlive the tee.
class AnalyticsTee final : public Analytics {
  public:
    AnalyticsTee(std::unique_ptr<Analytics> inner, Analytics& listener)
        : inner_(std::move(inner)), listener_(&listener) {}
    void GameStarted(const std::string& levelName) override {
        if (inner_) inner_->GameStarted(levelName);
        listener_->GameStarted(levelName);
    }
    void GameFinished(bool levelComplete, float score, const std::string& levelName) override {
        if (inner_) inner_->GameFinished(levelComplete, score, levelName);
        listener_->GameFinished(levelComplete, score, levelName);
    }
    void CustomEvent(const std::string& eventName) override {
        if (inner_) inner_->CustomEvent(eventName);
        listener_->CustomEvent(eventName);
    }

  private:
    std::unique_ptr<Analytics> inner_;
    Analytics* listener_;
};

// Drops every event (--no-analytics).
class NullAnalytics final : public Analytics {
  public:
    void GameStarted(const std::string&) override {}
    void GameFinished(bool, float, const std::string&) override {}
    void CustomEvent(const std::string&) override {}
};

}  // namespace cl

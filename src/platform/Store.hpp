// SPDX-License-Identifier: MIT
// Store: the player's key-value store as the game sees it: ints, floats and texts by key, with
// defaults. Everything the player earns lives here. The whole store is small, so it is held in
// memory and each change is written through to the platform's backing (SQLite on the desktop,
// before the call returns; the browser's IndexedDB on the web, which commits within moments).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace cl {

class Store {
  public:
    // One stored value. Keys and texts are byte strings, kept exactly as given.
    struct Entry {
        enum class Type { Int, Float, Text };
        std::string key;
        Type type = Type::Int;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string text;
    };

    virtual ~Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Reads: a missing key reads as the default. A key stored with another type is read when that
    // is safe (a whole number in text, a number where text is expected); otherwise it reads as the
    // default, with one warning per key, and the value is kept aside under another key when it is
    // next overwritten, so no stored value is lost unseen.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, std::string defaultValue = "") const;
    bool HasKey(const std::string& key) const;

    // Writes: each one is durable when it returns (in the browser, moments later: see
    // IndexedDbStore), replacing any value of any type under the key. If the backing refuses (a
    // full or read-only disk, storage the browser denies), the backend warns once per session and
    // the value is kept in memory, so the session plays on.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // A flush point for callers that expect one: whatever a backing still holds back is written.
    void Save() { Flush(); }

    // Every entry, sorted by the bytes of the key. A snapshot: later writes do not change it.
    std::vector<Entry> Entries() const;

    // False when the values live in memory only (the backing could not be opened).
    virtual bool persistent() const = 0;

    // What the player should be told about their saved progress, set by the backing as it
    // happens: the unusable file was kept aside under another name, or changes cannot be saved.
    // `news` counts the reports, so the game tells each one once (`told` is the game's mark).
    struct Trouble {
        std::string keptAs;           // the name the unusable store file was moved to
        bool notSaving = false;       // changes live in memory only, for this session
        bool inUseElsewhere = false;  // another running copy saves this progress; not this one
        int trialLevel = -1;          // a level tried out of turn: nothing of the run is saved
        int news = 0;
    };
    const Trouble& trouble() const { return trouble_; }
    int told = 0;
    bool toldInUse = false;  // the second window's screen has been shown

    // Another running copy of the game is the writer of this progress: what this one sets stays
    // in memory. Told to the player like the other troubles.
    void ReportInUseElsewhere() {
        trouble_.inUseElsewhere = true;
        ++trouble_.news;
    }
    // A run on another level than the saved one: its progress is not saved.
    void ReportTrialLevel(int level) {
        trouble_.trialLevel = level;
        ++trouble_.news;
    }

    // The name a value is kept under when a value of another type replaces it unread.
    static std::string KeptAsideKey(const std::string& key) { return key + ".unreadable"; }

  protected:
    Store() = default;

    // A backend's load at open: the entries it found.
    void Load(std::map<std::string, Entry> loaded) { entries = std::move(loaded); }

    // Writing through one change, called before the cached entries change. A backend that
    // cannot write reports it itself; the cache changes all the same.
    virtual void WriteEntry(const Entry& entry) = 0;
    virtual void EraseEntry(const std::string& key) = 0;
    virtual void EraseAll() = 0;
    // Writes what the backing holds back; backings that write through have nothing to do.
    virtual void Flush() {}

    void ReportKeptAside(std::string keptAs) {
        trouble_.keptAs = std::move(keptAs);
        ++trouble_.news;
    }
    void ReportNotSaving() {
        if (trouble_.notSaving) return;
        trouble_.notSaving = true;
        ++trouble_.news;
    }

  private:
    Trouble trouble_;
    void Put(Entry entry);
    // Says once per key that a stored value cannot be read as the type asked for.
    void WarnUnreadable(const Entry& stored, const char* wanted) const;
    mutable std::map<std::string, bool> warnedUnreadable;

    std::map<std::string, Entry> entries;  // the whole store; it is small and read often
};

}  // namespace cl

// SPDX-License-Identifier: MIT
// Store: the player's key-value store as the game sees it: ints, floats and texts by key, with
// defaults. Everything the player earns lives here. The whole store is small, so it is held in
// memory and each change is written through to the platform's backing (SQLite on the desktop,
// the browser's storage on the web) before the call returns.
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

    // Reads: a missing key, or a key stored with another type, reads as the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, std::string defaultValue = "") const;
    bool HasKey(const std::string& key) const;

    // Writes: each one is durable when it returns, replacing any value of any type under the
    // key. If the backing refuses (a full or read-only disk, storage the browser denies), the
    // backend warns once per session and the value is kept in memory, so the session plays on.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // A flush point for callers that expect one; every write is already durable.
    void Save() {}

    // Every entry, sorted by the bytes of the key. A snapshot: later writes do not change it.
    std::vector<Entry> Entries() const;

    // False when the values live in memory only (the backing could not be opened).
    virtual bool persistent() const = 0;

    // What the player should be told about their saved progress, set by the backing as it
    // happens: the unusable file was kept aside under another name, or changes cannot be saved.
    // `news` counts the reports, so the game tells each one once (`told` is the game's mark).
    struct Trouble {
        std::string keptAs;     // the name the unusable store file was moved to
        bool notSaving = false;  // changes live in memory only, for this session
        int news = 0;
    };
    const Trouble& trouble() const { return trouble_; }
    int told = 0;

  protected:
    Store() = default;

    // A backend's load at open: the entries it found.
    void Load(std::map<std::string, Entry> loaded) { entries = std::move(loaded); }

    // Writing through one change, called before the cached entries change. A backend that
    // cannot write reports it itself; the cache changes all the same.
    virtual void WriteEntry(const Entry& entry) = 0;
    virtual void EraseEntry(const std::string& key) = 0;
    virtual void EraseAll() = 0;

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

    std::map<std::string, Entry> entries;  // the whole store; it is small and read often
};

}  // namespace cl

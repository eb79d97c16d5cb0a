// SPDX-License-Identifier: MIT
#include "platform/Store.hpp"

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <optional>

namespace cl {
namespace {

using Type = Store::Entry::Type;

// The readings of one type as another that lose nothing: a whole number written as text (as
// older builds or hand edits leave it), a whole-valued float, a number as its text.
std::optional<int> AsInt(const Store::Entry& e) {
    switch (e.type) {
        case Type::Int:
            return e.intValue;
        case Type::Float:
            // The upper bound is strict because the largest int, 2147483647, rounds up to
            // 2147483648.0f as a float, and casting that back to int would be undefined. The
            // lowest int is a power of two, so it is exact and may be included. 3.0f reads as 3,
            // while 2.5f, NaN and the infinities give nothing.
            if (std::isfinite(e.floatValue) && std::trunc(e.floatValue) == e.floatValue &&
                e.floatValue >= static_cast<float>(std::numeric_limits<int>::min()) &&
                e.floatValue < static_cast<float>(std::numeric_limits<int>::max()))
                return static_cast<int>(e.floatValue);
            return std::nullopt;
        case Type::Text: {
            int value = 0;
            const char* begin = e.text.data();
            const char* end = begin + e.text.size();
            const auto [stop, error] = std::from_chars(begin, end, value);
            // The whole text must be the number: "-12" reads as -12, but "12 " and "12.0" stop
            // before the end, and digits beyond the int range set an error.
            if (begin != end && error == std::errc() && stop == end) return value;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// A text such as "0.5" gives nothing here, so GetFloat falls back to its default and Put keeps the
// text aside before a float replaces it.
std::optional<float> AsFloat(const Store::Entry& e) {
    if (e.type == Type::Float) return e.floatValue;
    if (e.type == Type::Int) return static_cast<float>(e.intValue);
    return std::nullopt;  // a text is not taken for a setting's number
}

std::optional<std::string> AsText(const Store::Entry& e) {
    if (e.type == Type::Text) return e.text;
    if (e.type == Type::Int) return std::to_string(e.intValue);
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, e.floatValue);
    // to_chars writes the shortest digits that read back as the same float and adds no terminating
    // zero, so the length comes from result.ptr.
    return std::string(text, result.ptr);
}

// Uses the same conversions as the getters, so Put sets aside just those values a getter of the
// new type would have refused.
bool ReadableAs(const Store::Entry& stored, Type type) {
    switch (type) {
        case Type::Int:
            return AsInt(stored).has_value();
        case Type::Float:
            return AsFloat(stored).has_value();
        case Type::Text:
            return AsText(stored).has_value();
    }
    return false;
}

const char* TypeName(Type type) {
    switch (type) {
        case Type::Int:
            return "a whole number";
        case Type::Float:
            return "a number";
        case Type::Text:
            return "a text";
    }
    return "a value";
}

}  // namespace

void Store::WarnUnreadable(const Entry& stored, const char* wanted) const {
    // One warning per key for the life of the store, since getters may be called repeatedly; a
    // later set or delete does not reset it.
    if (warnedUnreadable[stored.key]) return;
    warnedUnreadable[stored.key] = true;
    std::cerr << "chromalift: the stored \"" << stored.key << "\" is " << TypeName(stored.type)
              << " where " << wanted << " belongs; its default is used, and the value is kept as \""
              << KeptAsideKey(stored.key) << "\" when it is next changed\n";
}

// A missing key gives the default silently; an unreadable value also warns. A converted value is
// returned without rewriting the entry, so a stored text "12" stays a text until the next set.
int Store::GetInt(const std::string& key, int defaultValue) const {
    const auto it = entries.find(key);
    if (it == entries.end()) return defaultValue;
    if (const std::optional<int> value = AsInt(it->second)) return *value;
    WarnUnreadable(it->second, TypeName(Type::Int));
    return defaultValue;
}

float Store::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = entries.find(key);
    if (it == entries.end()) return defaultValue;
    if (const std::optional<float> value = AsFloat(it->second)) return *value;
    WarnUnreadable(it->second, TypeName(Type::Float));
    return defaultValue;
}

std::string Store::GetString(const std::string& key, std::string defaultValue) const {
    const auto it = entries.find(key);
    if (it == entries.end()) return defaultValue;
    if (std::optional<std::string> value = AsText(it->second)) return *value;
    WarnUnreadable(it->second, TypeName(Type::Text));
    return defaultValue;
}

bool Store::HasKey(const std::string& key) const {
    return entries.count(key) != 0;
}

void Store::SetInt(const std::string& key, int value) {
    Entry e;
    e.key = key;
    e.type = Entry::Type::Int;
    e.intValue = value;
    Put(std::move(e));
}

void Store::SetFloat(const std::string& key, float value) {
    Entry e;
    e.key = key;
    e.type = Entry::Type::Float;
    e.floatValue = value;
    Put(std::move(e));
}

void Store::SetString(const std::string& key, const std::string& value) {
    Entry e;
    e.key = key;
    e.type = Entry::Type::Text;
    e.text = value;
    Put(std::move(e));
}

void Store::Put(Entry e) {
    // A value the game could not read is not overwritten unseen: it moves to a key of its own
    // first, where --store-dump shows it and a person can mend it.
    if (const auto old = entries.find(e.key);
        old != entries.end() && old->second.type != e.type && !ReadableAs(old->second, e.type)) {
        // Works on a copy and writes it before the new value, so a kill between the two writes
        // leaves the old value under both keys instead of losing it. With "abc" stored, SetInt
        // comes through here; with "12" it simply overwrites.
        Entry aside = old->second;
        aside.key = KeptAsideKey(e.key);
        WriteEntry(aside);
        std::string asideKey = aside.key;
        entries.insert_or_assign(std::move(asideKey), std::move(aside));
    }
    // Must come before the move below, which empties e. The map is updated whatever happens to
    // this write, so the session sees the new value even when saving fails.
    WriteEntry(e);
    std::string key = e.key;
    entries.insert_or_assign(std::move(key), std::move(e));
}

// Removes this key alone; a value set aside from it earlier stays under its own key.
void Store::DeleteKey(const std::string& key) {
    EraseEntry(key);
    entries.erase(key);
}

void Store::DeleteAll() {
    EraseAll();
    entries.clear();
}

// Returns copies, set-aside values included, so the caller may change the store while walking the
// list.
std::vector<Store::Entry> Store::Entries() const {
    // std::string compares as unsigned bytes, so the map's order is the byte order of the keys.
    std::vector<Entry> list;
    list.reserve(entries.size());
    for (const auto& [key, entry] : entries)
        list.push_back(entry);
    return list;
}

}  // namespace cl

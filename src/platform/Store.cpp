// SPDX-License-Identifier: MIT
#include "platform/Store.hpp"

namespace cl {

int Store::GetInt(const std::string& key, int defaultValue) const {
    const auto it = entries.find(key);
    return it != entries.end() && it->second.type == Entry::Type::Int ? it->second.intValue
                                                                      : defaultValue;
}

float Store::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = entries.find(key);
    return it != entries.end() && it->second.type == Entry::Type::Float ? it->second.floatValue
                                                                        : defaultValue;
}

std::string Store::GetString(const std::string& key, std::string defaultValue) const {
    const auto it = entries.find(key);
    return it != entries.end() && it->second.type == Entry::Type::Text ? it->second.text
                                                                       : defaultValue;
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
    WriteEntry(e);
    std::string key = e.key;
    entries.insert_or_assign(std::move(key), std::move(e));
}

void Store::DeleteKey(const std::string& key) {
    EraseEntry(key);
    entries.erase(key);
}

void Store::DeleteAll() {
    EraseAll();
    entries.clear();
}

std::vector<Store::Entry> Store::Entries() const {
    // std::string compares as unsigned bytes, so the map's order is the byte order of the keys.
    std::vector<Entry> list;
    list.reserve(entries.size());
    for (const auto& [key, entry] : entries)
        list.push_back(entry);
    return list;
}

}  // namespace cl

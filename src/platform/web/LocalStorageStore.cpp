#include "platform/web/LocalStorageStore.hpp"

#include <emscripten/emscripten.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>

namespace cl {
namespace {

// Each call answers false (or null) when the page's storage throws, as private modes do.
// clang-format off
EM_JS(int, StorageUsable, (), {
    try {
        var probe = "chromalift.probe";
        window.localStorage.setItem(probe, "1");
        window.localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// Every item under the prefix as "key\tvalue\n" lines (both escaped, so neither holds a tab or
// a line feed), in a buffer the caller frees; null when storage cannot be read.
// clang-format off
EM_JS(char*, StorageReadAll, (const char* prefixPointer), {
    try {
        var prefix = UTF8ToString(prefixPointer);
        var storage = window.localStorage;
        var text = "";
        for (var k = 0; k < storage.length; ++k) {
            var name = storage.key(k);
            if (name === null || name.indexOf(prefix) !== 0) continue;
            text += name.substring(prefix.length) + "\t" + storage.getItem(name) + "\n";
        }
        var size = lengthBytesUTF8(text) + 1;
        var pointer = _malloc(size);
        stringToUTF8(text, pointer, size);
        return pointer;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(int, StorageSet, (const char* name, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(int, StorageRemove, (const char* name), {
    try {
        window.localStorage.removeItem(UTF8ToString(name));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(int, StorageRemoveAll, (const char* prefixPointer), {
    try {
        var prefix = UTF8ToString(prefixPointer);
        var storage = window.localStorage;
        var names = [];
        for (var k = 0; k < storage.length; ++k) {
            var name = storage.key(k);
            if (name !== null && name.indexOf(prefix) === 0) names.push(name);
        }
        names.forEach(function(name) { storage.removeItem(name); });
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string LocalStorageStore::Escape(const std::string& bytes) {
    static const char* hex = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size());
    for (const unsigned char c : bytes) {
        if (c > 0x20 && c < 0x7f && c != '%') {
            text += static_cast<char>(c);
        } else {
            text += '%';
            text += hex[c >> 4];
            text += hex[c & 0xf];
        }
    }
    return text;
}

std::optional<std::string> LocalStorageStore::Unescape(const std::string& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return bytes;
}

std::string LocalStorageStore::EncodeValue(const Entry& entry) {
    switch (entry.type) {
        case Entry::Type::Int:
            return "i" + std::to_string(entry.intValue);
        case Entry::Type::Float: {
            // The bit pattern, so every value (a NaN included) reads back exactly.
            std::uint32_t bits = 0;
            std::memcpy(&bits, &entry.floatValue, sizeof bits);
            char text[16];
            const auto end = std::to_chars(text, text + sizeof text, bits, 16).ptr;
            return "f" + std::string(text, end);
        }
        case Entry::Type::Text:
            return "t" + Escape(entry.text);
    }
    return {};
}

std::optional<Store::Entry> LocalStorageStore::DecodeValue(const std::string& key,
                                                           const std::string& value) {
    if (value.empty()) return std::nullopt;
    Entry entry;
    entry.key = key;
    const char* first = value.data() + 1;
    const char* last = value.data() + value.size();
    switch (value[0]) {
        case 'i': {
            entry.type = Entry::Type::Int;
            const auto [end, ec] = std::from_chars(first, last, entry.intValue);
            if (ec != std::errc() || end != last || first == last) return std::nullopt;
            return entry;
        }
        case 'f': {
            entry.type = Entry::Type::Float;
            std::uint32_t bits = 0;
            const auto [end, ec] = std::from_chars(first, last, bits, 16);
            if (ec != std::errc() || end != last || first == last) return std::nullopt;
            std::memcpy(&entry.floatValue, &bits, sizeof bits);
            return entry;
        }
        case 't': {
            entry.type = Entry::Type::Text;
            auto text = Unescape(value.substr(1));
            if (!text) return std::nullopt;
            entry.text = std::move(*text);
            return entry;
        }
        default:
            return std::nullopt;
    }
}

std::unique_ptr<LocalStorageStore> LocalStorageStore::Open(std::ostream& warnings) {
    std::unique_ptr<LocalStorageStore> store(new LocalStorageStore());
    char* all = StorageUsable() ? StorageReadAll(kPrefix) : nullptr;
    if (!all) {
        warnings << "chromalift: this browser does not let the page keep data; progress is kept "
                    "in memory only for this session\n";
        return store;
    }
    const std::string text(all);
    std::free(all);
    std::map<std::string, Entry> entries;
    int skipped = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        const std::size_t tab = line.find('\t');
        const auto key = tab == std::string::npos ? std::nullopt : Unescape(line.substr(0, tab));
        const auto entry = key ? DecodeValue(*key, line.substr(tab + 1)) : std::nullopt;
        if (entry) {
            entries.insert_or_assign(entry->key, *entry);
        } else {
            ++skipped;
        }
    }
    if (skipped > 0)
        warnings << "chromalift: " << skipped << " unreadable entries of the stored progress "
                 << "were ignored\n";
    store->Load(std::move(entries));
    store->available_ = true;
    return store;
}

void LocalStorageStore::SetLostHook(LostHook hook) {
    onLost_ = std::move(hook);
    if (!available_) Lost();
}

void LocalStorageStore::Lost() {
    available_ = false;
    if (told_) return;
    told_ = true;
    if (onLost_) onLost_();
}

void LocalStorageStore::WriteEntry(const Entry& entry) {
    if (!available_) return;
    const std::string name = kPrefix + Escape(entry.key);
    if (!StorageSet(name.c_str(), EncodeValue(entry).c_str())) {
        std::cerr << "chromalift: the browser refused to save progress; changes are kept in "
                     "memory for this session\n";
        Lost();
    }
}

void LocalStorageStore::EraseEntry(const std::string& key) {
    if (!available_) return;
    const std::string name = kPrefix + Escape(key);
    if (!StorageRemove(name.c_str())) Lost();
}

void LocalStorageStore::EraseAll() {
    if (available_ && !StorageRemoveAll(kPrefix)) Lost();
}

}  // namespace cl

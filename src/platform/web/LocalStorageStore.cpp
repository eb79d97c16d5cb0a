// SPDX-License-Identifier: MIT
#include "platform/web/LocalStorageStore.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <iostream>
#include <map>

#include "platform/StoreItemText.hpp"

namespace cl {
namespace {

// Each call answers false (or null) when the page's storage throws, as private modes do.
// clang-format off
EM_JS(int, StorageUsable, (), {
    try {
        // Storage can be present and still throw on a write, so one is tried here. The probe's
        // name lies outside "chromalift.store.", so StorageReadAll would never take it for an
        // entry.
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
            // The page's other items share this storage; only names that begin with the prefix
            // belong to the store.
            if (name === null || name.indexOf(prefix) !== 0) continue;
            text += name.substring(prefix.length) + "\t" + storage.getItem(name) + "\n";
        }
        // lengthBytesUTF8 leaves out the closing zero, so one byte is added for it. With no items
        // the result is a one-byte buffer, not null, which lets Open tell an empty store from an
        // unreadable one.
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
        // Names are gathered first and removed afterwards: removing during the walk would shift
        // the indexes, and k would step over some items.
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

}  // namespace

std::unique_ptr<LocalStorageStore> LocalStorageStore::Open(std::ostream& warnings) {
    std::unique_ptr<LocalStorageStore> store(new LocalStorageStore());
    char* all = StorageUsable() ? StorageReadAll(kPrefix) : nullptr;
    if (!all) {
        warnings << "chromalift: this browser does not let the page keep data; progress is kept "
                    "in memory only for this session\n";
        // available_ is still false here, so WriteEntry and the erase methods return at once and
        // the page's storage is left alone.
        return store;
    }
    const std::string text(all);
    std::free(all);
    std::map<std::string, Entry> entries;
    int skipped = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        // A last line without a line feed runs to the end of the text; at then passes size() and
        // the loop ends.
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        const std::size_t tab = line.find('\t');
        // Escaped keys hold no tab, so the first one is the separator. A line without a tab gives
        // no key, which also keeps the value from being decoded, and it counts as skipped.
        const auto key =
            tab == std::string::npos ? std::nullopt : StoreItemText::Unescape(line.substr(0, tab));
        const auto entry =
            key ? StoreItemText::DecodeValue(*key, line.substr(tab + 1)) : std::nullopt;
        if (entry) {
            // Should two stored names unescape to the same key, the one read later wins.
            entries.insert_or_assign(entry->key, *entry);
        } else {
            ++skipped;
        }
    }
    if (skipped > 0)
        warnings << "chromalift: " << skipped << " unreadable entries of the stored progress "
                 << "were ignored\n";
    store->Load(std::move(entries));
    // Set only after the entries are loaded; from here on changes are written through to the
    // browser.
    store->available_ = true;
    return store;
}

void LocalStorageStore::SetLostHook(LostHook hook) {
    onLost_ = std::move(hook);
    if (!available_) Lost();
}

void LocalStorageStore::Lost() {
    // Nothing sets this back to true, so after one refusal the browser is not asked again this
    // session.
    available_ = false;
    if (told_) return;
    // Set before the hook runs, so a hook that leads back here is not called a second time.
    told_ = true;
    if (onLost_) onLost_();
}

void LocalStorageStore::WriteEntry(const Entry& entry) {
    if (!available_) return;
    const std::string name = kPrefix + StoreItemText::Escape(entry.key);
    if (!StorageSet(name.c_str(), StoreItemText::EncodeValue(entry).c_str())) {
        std::cerr << "chromalift: the browser refused to save progress; changes are kept in "
                     "memory for this session\n";
        Lost();
    }
}

void LocalStorageStore::EraseEntry(const std::string& key) {
    if (!available_) return;
    const std::string name = kPrefix + StoreItemText::Escape(key);
    // Removing a name that is not stored does not throw, so erasing an unknown key does not count
    // as lost storage.
    if (!StorageRemove(name.c_str())) Lost();
}

void LocalStorageStore::EraseAll() {
    if (available_ && !StorageRemoveAll(kPrefix)) Lost();
}

}  // namespace cl

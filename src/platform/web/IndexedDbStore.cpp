// SPDX-License-Identifier: MIT
#include "platform/web/IndexedDbStore.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <iostream>
#include <map>

#include "platform/StoreItemText.hpp"

namespace cl {
namespace {

// Every item as "key\tvalue\n" lines (both escaped, so neither holds a tab or a line feed), in a
// buffer the caller frees; null when the page could not open its database.
// clang-format off
EM_JS(char*, StoreReadAll, (), {
    var text = Module["chromaliftStore"] ? Module["chromaliftStore"].text() : null;
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
});

// UTF8ToString copies both strings before the call returns, so callers may pass temporaries. This
// bridge and those below use the page's store object unchecked; callers reach them only once
// available_ is true.
EM_JS(void, StoreSet, (const char* key, const char* value), {
    Module["chromaliftStore"].set(UTF8ToString(key), UTF8ToString(value));
});

EM_JS(void, StoreRemove, (const char* key), {
    Module["chromaliftStore"].remove(UTF8ToString(key));
});

EM_JS(void, StoreRemoveAll, (), {
    Module["chromaliftStore"].removeAll();
});

EM_JS(void, StoreCommitNow, (), {
    Module["chromaliftStore"].commitNow();
});

EM_JS(void, StoreKeep, (), {
    Module["chromaliftStore"].keep();
});

// The callback holds no pointer to the C++ store: it goes through the exported function, which
// looks up the open store each time.
EM_JS(void, StoreListenForRefusals, (), {
    Module["chromaliftStore"].onRefused(function(full) { _chromalift_store_refused(full ? 1 : 0); });
});
// clang-format on

}  // namespace

IndexedDbStore* IndexedDbStore::open_ = nullptr;

std::unique_ptr<IndexedDbStore> IndexedDbStore::Open(std::ostream& warnings) {
    std::unique_ptr<IndexedDbStore> store(new IndexedDbStore());
    char* all = StoreReadAll();
    // This store is returned without available_ or open_ set, so its writes never reach the page.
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
    // For "a\tb\n", end is 3 and at becomes 4, the text's size, which ends the loop. A last line
    // without a line feed is still read, and a line without a tab counts as skipped.
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        const std::size_t tab = line.find('\t');
        const auto key =
            tab == std::string::npos ? std::nullopt : StoreItemText::Unescape(line.substr(0, tab));
        const auto entry =
            key ? StoreItemText::DecodeValue(*key, line.substr(tab + 1)) : std::nullopt;
        if (entry) {
            // When a key occurs twice, the later line wins.
            entries.insert_or_assign(entry->key, *entry);
        } else {
            ++skipped;
        }
    }
    if (skipped > 0)
        warnings << "chromalift: " << skipped << " unreadable entries of the stored progress "
                 << "were ignored\n";
    store->Load(std::move(entries));
    // Set only after Load, so nothing done while loading can write items back to the page. open_
    // is set before listening starts, so a refusal reported at once finds its store.
    store->available_ = true;
    open_ = store.get();
    StoreListenForRefusals();
    return store;
}

IndexedDbStore::~IndexedDbStore() {
    // A newer store may have taken over open_; destroying an older one must not clear it.
    if (open_ == this) open_ = nullptr;
}

void IndexedDbStore::SetRefusalHook(RefusalHook hook) {
    onRefusal_ = std::move(hook);
    if (!available_) {
        Tell(Refusal::Unusable);
    } else if (pendingTell_) {
        // Cleared before Tell, which sets it again if the new hook is empty.
        pendingTell_ = false;
        Tell(refusal_);
    }
}

// Reports at most one refusal per store. Without a hook the refusal waits for SetRefusalHook, and
// a later one replaces it: Refused followed by Full delivers Full. told_ is set before the hook
// runs, so a refusal raised inside the hook is not reported again.
void IndexedDbStore::Tell(Refusal refusal) {
    if (told_) return;
    if (!onRefusal_) {
        pendingTell_ = true;
        refusal_ = refusal;
        return;
    }
    told_ = true;
    onRefusal_(refusal);
}

void IndexedDbStore::CommitRefused(bool full) {
    std::cerr << "chromalift: the browser refused to save progress"
              << (full ? " (no room left)" : "") << "; trying again shortly\n";
    Tell(full ? Refusal::Full : Refusal::Refused);
}

void IndexedDbStore::AskToKeep() {
    if (!available_ || askedToKeep_) return;
    askedToKeep_ = true;
    StoreKeep();
}

void IndexedDbStore::WriteEntry(const Entry& entry) {
    // The watcher hears of each write, even when the store is in memory only.
    if (watch_) watch_(entry);
    if (!available_) return;
    StoreSet(StoreItemText::Escape(entry.key).c_str(), StoreItemText::EncodeValue(entry).c_str());
}

void IndexedDbStore::EraseEntry(const std::string& key) {
    // Escaped just as WriteEntry does, so the key matches the one stored.
    if (available_) StoreRemove(StoreItemText::Escape(key).c_str());
}

void IndexedDbStore::EraseAll() {
    if (available_) StoreRemoveAll();
}

void IndexedDbStore::Flush() {
    if (available_) StoreCommitNow();
}

}  // namespace cl

// C linkage keeps the plain name the script calls, and a refusal that arrives after the store is
// gone is dropped.
extern "C" EMSCRIPTEN_KEEPALIVE void chromalift_store_refused(int full) {
    if (cl::IndexedDbStore* store = cl::IndexedDbStore::open()) store->CommitRefused(full != 0);
}

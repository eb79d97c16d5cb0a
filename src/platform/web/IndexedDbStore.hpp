// SPDX-License-Identifier: MIT
// IndexedDbStore: the player's store in the browser's IndexedDB (IndexedDbStore.js, the page's
// half), one item per key, each value marked with its type (StoreItemText). The page reads every
// item before the game starts, so reads are served from memory; each change is handed to the page,
// which commits it in the background within moments. A store kept in localStorage by an earlier
// build is moved over once. Where the page may not use storage (some private modes) the store
// keeps its values in memory for the session; where a commit is refused (a full disk) the page
// keeps the changes and tries again until there is room. Either is told once.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/Store.hpp"

namespace cl {

class IndexedDbStore final : public Store {
  public:
    enum class Refusal {
        Unusable,  // the page may not keep data: this session's progress lives in memory only
        Full,      // no room on the device: kept in memory and saved once there is room
        Refused,   // another refusal: kept in memory and tried again
    };
    // Told once per session, the first time storage is found unusable or refuses a change.
    using RefusalHook = std::function<void(Refusal)>;
    // Sees every change handed to the page.
    using WriteWatch = std::function<void(const Entry&)>;

    // Reads every stored entry. Entries that cannot be read are skipped with a warning.
    static std::unique_ptr<IndexedDbStore> Open(std::ostream& warnings);
    ~IndexedDbStore() override;

    bool persistent() const override { return available_; }
    // Installs the hook; called at once if storage is already known to be unusable.
    void SetRefusalHook(RefusalHook hook);
    void SetWriteWatch(WriteWatch watch) { watch_ = std::move(watch); }
    // Asks the browser, once, to keep the store when space runs short rather than evict it.
    void AskToKeep();

    // The page's report of a refused commit (through chromalift_store_refused).
    void CommitRefused(bool full);
    static IndexedDbStore* open() { return open_; }

  private:
    IndexedDbStore() = default;

    void WriteEntry(const Entry& entry) override;
    void EraseEntry(const std::string& key) override;
    void EraseAll() override;
    void Flush() override;
    void Tell(Refusal refusal);

    bool available_ = false;
    bool told_ = false;
    bool pendingTell_ = false;
    Refusal refusal_ = Refusal::Unusable;
    bool askedToKeep_ = false;
    RefusalHook onRefusal_;
    WriteWatch watch_;
    static IndexedDbStore* open_;
};

}  // namespace cl

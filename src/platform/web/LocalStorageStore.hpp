// SPDX-License-Identifier: MIT
// LocalStorageStore: the player's store in the browser's localStorage, one item per key under
// the "chromalift.store." prefix, each value marked with its type (StoreItemText). localStorage is
// synchronous, so every set is written through before the call returns and closing the tab loses
// nothing. Where the page may not use storage (private modes, storage switched off, a full quota)
// the store keeps its values in memory for the session and says so once.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/Store.hpp"

namespace cl {

class LocalStorageStore final : public Store {
  public:
    static constexpr const char* kPrefix = "chromalift.store.";
    // Told once per session, the first time storage is found unusable (at open or at a write).
    using LostHook = std::function<void()>;

    // Reads every stored entry. Entries that cannot be read are skipped with a warning.
    static std::unique_ptr<LocalStorageStore> Open(std::ostream& warnings);

    bool persistent() const override { return available_; }
    // Installs the hook; called at once if storage is already known to be unusable.
    void SetLostHook(LostHook hook);

  private:
    LocalStorageStore() = default;

    void WriteEntry(const Entry& entry) override;
    void EraseEntry(const std::string& key) override;
    void EraseAll() override;
    void Lost();

    bool available_ = false;
    bool told_ = false;
    LostHook onLost_;
};

}  // namespace cl

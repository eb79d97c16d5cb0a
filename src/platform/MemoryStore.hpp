// SPDX-License-Identifier: MIT
// MemoryStore: a store that lives in memory only, for runs that must leave nothing behind and
// start from nothing, such as each play of the level simulator (a fresh player every time).
#pragma once

#include "platform/Store.hpp"

namespace cl {

class MemoryStore final : public Store {
  public:
    MemoryStore() = default;
    bool persistent() const override { return false; }

  private:
    void WriteEntry(const Entry&) override {}
    void EraseEntry(const std::string&) override {}
    void EraseAll() override {}
};

}  // namespace cl

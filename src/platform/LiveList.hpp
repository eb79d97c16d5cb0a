// SPDX-License-Identifier: MIT
// LiveList: a typed view of one of a scene's lists of switched-on components (Scene::Live<T>),
// for range-for: each entry is a T*.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/RecycledMemory.hpp"

namespace cl {

class Component;

template <class T>
class LiveList {
  public:
    explicit LiveList(const RecycledVector<Component*>& list) : list_(&list) {}

    class iterator {
      public:
        explicit iterator(RecycledVector<Component*>::const_iterator at) : at_(at) {}
        T* operator*() const { return static_cast<T*>(*at_); }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const iterator&) const = default;

      private:
        RecycledVector<Component*>::const_iterator at_;
    };

    iterator begin() const { return iterator(list_->begin()); }
    iterator end() const { return iterator(list_->end()); }
    std::size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }

  private:
    const RecycledVector<Component*>* list_;
};

}  // namespace cl

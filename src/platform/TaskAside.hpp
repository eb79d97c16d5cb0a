// SPDX-License-Identifier: MIT
// TaskAside: one task run on a thread of its own while the caller goes on, or at once on the
// caller's thread when no thread can be had. Wait, or the destructor, returns once it is done.
#pragma once

#include <functional>
#include <system_error>
#include <thread>

namespace cl {

class TaskAside {
  public:
    explicit TaskAside(const std::function<void()>& task) {
        try {
            thread_ = std::thread(task);
        } catch (const std::system_error&) {
            task();
        }
    }
    ~TaskAside() { Wait(); }
    TaskAside(const TaskAside&) = delete;
    TaskAside& operator=(const TaskAside&) = delete;

    void Wait() {
        if (thread_.joinable()) thread_.join();
    }

  private:
    std::thread thread_;
};

}  // namespace cl

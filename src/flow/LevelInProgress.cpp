// SPDX-License-Identifier: MIT
#include "flow/LevelInProgress.hpp"

#include "platform/Store.hpp"

namespace cl {

namespace {
// One game per thread (the tests run several engines one after another on one thread).
thread_local bool resumeLevels = false;
}  // namespace

void SetResumeLevels(bool on) {
    resumeLevels = on;
}

bool ResumeLevels() {
    return resumeLevels;
}

void ForgetLevelInProgress(Store& store) {
    if (store.HasKey(kLevelInProgressKey)) store.DeleteKey(kLevelInProgressKey);
}

}  // namespace cl

// SPDX-License-Identifier: MIT
#include "platform/render/StopSignals.hpp"

namespace cl {
namespace {

// Counts stop signals in a handler that does nothing more; the constructor zeroes the count before
// installing it.
volatile std::sig_atomic_t stopSignals = 0;

extern "C" void OnStopSignal(int) {
    stopSignals = stopSignals + 1;
}

}  // namespace

StopSignals::StopSignals() {
    stopSignals = 0;
    previousInt_ = std::signal(SIGINT, OnStopSignal);
    previousTerm_ = std::signal(SIGTERM, OnStopSignal);
}

StopSignals::~StopSignals() {
    // A failed install returned SIG_ERR, which is no handler to put back, so the default is set.
    std::signal(SIGINT, previousInt_ == SIG_ERR ? SIG_DFL : previousInt_);
    std::signal(SIGTERM, previousTerm_ == SIG_ERR ? SIG_DFL : previousTerm_);
}

int StopSignals::received() {
    return stopSignals;
}

}  // namespace cl

// SPDX-License-Identifier: MIT
#include "platform/render/FramePacer.hpp"

#include <chrono>
#include <thread>

namespace cl {

// Measures the time between frames and, under a frame cap, sleeps until the next slot begins.
double SteadyClock::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::SleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

double FramePacer::BeginFrame(int framesPerSecond) {
    const double slot = framesPerSecond > 0 ? 1.0 / framesPerSecond : 0.0;
    if (!started_) {
        started_ = true;
        last_ = clock_->Now();
        next_ = last_ + slot;
        return slot > 0.0 ? slot : 1.0 / 60.0;
    }
    double now = clock_->Now();
    if (slot > 0.0) {
        if (now < next_) {
            clock_->SleepFor(next_ - now);
            now = clock_->Now();
        }
        // At 50 frames per second with a slot due at 1.00, starting at 1.01 puts the next at 1.02,
        // but starting at 1.03 is over a slot late and puts it at 1.05.
        next_ = now - next_ > slot ? now + slot : next_ + slot;
    } else {
        next_ = now;
    }
    const double dt = now - last_;
    last_ = now;
    return dt > 0.0 ? dt : 0.0;
}

}  // namespace cl

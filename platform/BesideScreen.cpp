/*
 * Hands jobs to a helper thread and calls `serve` while waiting for them. busy_ marks a job
 * started and not yet waited for; each way of waiting clears it, and a new job starts only after
 * that.
 */
#include "platform/BesideScreen.h"

#include <utility>

namespace vrx {

BesideScreen::BesideScreen(std::function<void()> serve) : serve_(std::move(serve)) {}

BesideScreen::~BesideScreen() { settle(); }

void BesideScreen::run(const std::function<void()>& work) {
    std::exception_ptr failure;
    start([&] {
        try {
            work();
        } catch (...) {
            // Carried over to the calling thread, where run() throws it again after end() has
            // returned.
            failure = std::current_exception();
        }
    });
    std::exception_ptr stop;
    try {
        end();
    } catch (...) {
        stop = std::current_exception();
    }
    if (failure) std::rethrow_exception(failure);
    if (stop) std::rethrow_exception(stop);
}

void BesideScreen::start(std::function<void()> job) {
    end();
    busy_ = true;
    thread_.start(std::move(job));
}

// The screen is served to the end, what `serve` threw or not.
void BesideScreen::end() {
    if (!busy_) return;
    std::exception_ptr stop;
    thread_.serveUntilEnd([&] {
        try {
            if (serve_) serve_();
        } catch (...) {
            if (!stop) stop = std::current_exception();
        }
    });
    // Cleared before the rethrow, so that the next start() does not wait for a job that has
    // already ended.
    busy_ = false;
    if (stop) std::rethrow_exception(stop);
}

void BesideScreen::runOnWayOut(std::function<void()> job) {
    // A job that waited for its own thread would never end.
    if (thread_.isCurrent()) {
        job();
        return;
    }
    if (busy_) thread_.serveQuietlyUntilEnd(serve_);
    thread_.start(std::move(job));
    thread_.serveQuietlyUntilEnd(serve_);
    busy_ = false;
}

void BesideScreen::settle() {
    if (!busy_) return;
    thread_.wait();
    busy_ = false;
}

}  // namespace vrx

#include "platform/HelperThread.h"

#include <QElapsedTimer>
#include <utility>

namespace vrx {

namespace {

// How long a stopping job may take before what it waits on is given up: a
// cancelled statement ends within a fraction of a second on a server that
// answers.
constexpr std::chrono::milliseconds kPatience(5000);

}  // namespace

HelperThread::HelperThread() : thread_([this] { loop(); }) {}

HelperThread::~HelperThread() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void HelperThread::start(std::function<void()> job) {
    {
        const std::lock_guard lock(mutex_);
        job_ = std::move(job);
        busy_ = true;
    }
    changed_.notify_all();
}

void HelperThread::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !busy_; });
}

bool HelperThread::wait(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return !busy_; });
}

void HelperThread::serveUntilEnd(const std::function<void()>& serve) {
    while (!wait(kServeInterval))
        if (serve) serve();
}

bool HelperThread::windDown(const std::function<void()>& serve, const std::function<void()>& breakOff) {
    if (waitServed(serve, kPatience)) return true;
    breakOff();
    waitServed(serve, std::chrono::milliseconds::max());
    return false;
}

void HelperThread::serveQuietlyUntilEnd(const std::function<void()>& serve) {
    waitServed(serve, std::chrono::milliseconds::max());
}

bool HelperThread::waitServed(const std::function<void()>& serve, std::chrono::milliseconds limit) {
    QElapsedTimer waited;
    waited.start();
    while (!wait(kServeInterval)) {
        if (waited.elapsed() >= limit.count()) return false;
        try {
            if (serve) serve();
        } catch (...) {
            // The job is stopping already.
        }
    }
    return true;
}

void HelperThread::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return busy_ || stopping_; });
        if (!busy_) return;
        std::function<void()> job = std::exchange(job_, {});
        lock.unlock();
        job();
        job = {};  // what the job holds goes before its end is told
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace vrx

#include "platform/HelperThread.h"

#include <QElapsedTimer>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace vrx {

namespace {

// How long a stopping job may take before what it waits on is given up: a
// cancelled statement ends within a fraction of a second on a server that
// answers.
constexpr std::chrono::milliseconds kPatience(5000);

}  // namespace

struct HelperThread::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::function<void()> job;
    bool busy = false;
    bool stopping = false;
};

HelperThread::HelperThread() { begin(); }

HelperThread::~HelperThread() {
    stop();
    thread_.join();
}

void HelperThread::begin() {
    state_ = std::make_shared<State>();
    thread_ = std::thread([state = state_] { loop(*state); });
}

// The thread ends once its job, if any, has ended.
void HelperThread::stop() {
    {
        const std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->changed.notify_all();
}

void HelperThread::letGo() {
    stop();
    thread_.detach();
    begin();
}

void HelperThread::start(std::function<void()> job) {
    {
        const std::lock_guard lock(state_->mutex);
        state_->job = std::move(job);
        state_->busy = true;
    }
    state_->changed.notify_all();
}

void HelperThread::wait() {
    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, [&] { return !state_->busy; });
}

bool HelperThread::wait(std::chrono::milliseconds timeout) {
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_for(lock, timeout, [&] { return !state_->busy; });
}

void HelperThread::serveUntilEnd(const std::function<void()>& serve) {
    while (!wait(kServeInterval))
        if (serve) serve();
}

bool HelperThread::windDown(const std::function<void()>& serve, const std::function<void()>& breakOff) {
    if (windDown(serve)) return true;
    breakOff();
    waitServed(serve, std::chrono::milliseconds::max());
    return false;
}

bool HelperThread::windDown(const std::function<void()>& serve) { return waitServed(serve, kPatience); }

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

void HelperThread::loop(State& state) {
    std::unique_lock lock(state.mutex);
    for (;;) {
        state.changed.wait(lock, [&] { return state.busy || state.stopping; });
        if (!state.busy) return;
        std::function<void()> job = std::exchange(state.job, {});
        lock.unlock();
        job();
        job = {};  // what the job holds goes before its end is told
        lock.lock();
        state.busy = false;
        state.changed.notify_all();
    }
}

}  // namespace vrx

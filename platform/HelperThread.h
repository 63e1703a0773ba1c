#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace vrx {

// How often the screen is served while work beside it goes on.
inline constexpr std::chrono::milliseconds kServeInterval(50);

// One thread that runs its owner's jobs one at a time and is kept between
// them: the database engine sets a thread up at its first call, which cost
// more than a short statement itself when each had a thread of its own.
class HelperThread {
public:
    HelperThread();
    ~HelperThread();
    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;

    // Hands the job to the thread; the one before must have been waited
    // for. The job must not throw.
    void start(std::function<void()> job);
    // Returns once the job has returned.
    void wait();
    // The same, or false once `timeout` has passed first.
    bool wait(std::chrono::milliseconds timeout);
    // The same, calling `serve` at every interval meanwhile. What `serve`
    // throws leaves at once, the job still running: its owner stops it.
    void serveUntilEnd(const std::function<void()>& serve);
    // Waits for a job its owner has asked to stop, serving as above (what
    // `serve` throws changes nothing: the job is stopping already). A job
    // still running after a few seconds (a server that does not answer) is
    // broken off once with `breakOff`, and the wait goes on. True when the
    // job ended without that.
    bool windDown(const std::function<void()>& serve, const std::function<void()>& breakOff);
    // The same for a job that nothing breaks off (an attach): false when it
    // is still running after those seconds.
    bool windDown(const std::function<void()>& serve);
    // Leaves the running job, which nothing stops, to end on its own: the
    // thread goes with it, and the next job gets a thread of its own.
    void letGo();
    // Returns once the job has returned, serving as above and dropping what
    // `serve` throws: for a way out that must not throw.
    void serveQuietlyUntilEnd(const std::function<void()>& serve);
    // True on the thread itself, that is inside a job.
    bool isCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    // Shared with the thread, which a job let go keeps after its owner went.
    struct State;

    void begin();
    void stop();
    bool waitServed(const std::function<void()>& serve, std::chrono::milliseconds limit);
    static void loop(State& state);

    std::shared_ptr<State> state_;
    std::thread thread_;
};

}  // namespace vrx

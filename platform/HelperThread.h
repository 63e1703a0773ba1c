#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace vrx {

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

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace vrx

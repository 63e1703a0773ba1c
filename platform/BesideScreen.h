#pragma once

#include <exception>
#include <functional>

#include "platform/HelperThread.h"

namespace vrx {

// Runs work that may wait for a busy disk or take long on its own (a save,
// a rename, a sort) on a thread beside the screen's, and serves the screen
// meanwhile: `serve` is called at every interval until the work ends. What
// `serve` throws (the user's "Cancelar") leaves once the work has ended,
// which cannot be stopped halfway; the work's own failure comes first.
// A run has one, and its statements take their serve from it too: only
// they are given up when the server does not answer.
class BesideScreen {
public:
    explicit BesideScreen(std::function<void()> serve);
    ~BesideScreen();
    BesideScreen(const BesideScreen&) = delete;
    BesideScreen& operator=(const BesideScreen&) = delete;

    const std::function<void()>& serve() const { return serve_; }

    // Runs `work` and returns once it has ended.
    void run(const std::function<void()>& work);
    // The same in two steps, so that the caller goes on meanwhile: a job
    // started (which must not throw) is ended before the next starts.
    void start(std::function<void()> job);
    void end();
    // Ends a started job without serving nor throwing, for a way out that
    // must not throw.
    void settle();
    // Runs `job` (which must not throw) once the started one has ended and
    // returns once it has, serving meanwhile and dropping what `serve`
    // throws: for a way out of a run that must not throw, where the user
    // has clicked "Cancelar" already. Inside a job it runs in place.
    void runOnWayOut(std::function<void()> job);

private:
    std::function<void()> serve_;
    bool busy_ = false;
    HelperThread thread_;
};

}  // namespace vrx

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/BesideScreen.h"

using namespace vrx;

namespace {

struct Cancelar {};

}  // namespace

// Work beside the screen that the user stops, that fails, or both: the
// screen is served until the work has ended, however long it takes after
// the serve threw (nothing gives it up), and only then does the serve's
// exception leave, the work's own failure first. The same instance serves
// the next work as if nothing had happened.
TEST(BesideScreen, WhatTheServeThrowsLeavesOnceTheWorkHasEnded) {
    enum class Leaves { Nothing, Stop, Failure };
    const struct {
        const char* what;
        bool stops;
        bool fails;
        Leaves leaves;
    } cases[] = {
        {"served", false, false, Leaves::Nothing},
        {"stopped", true, false, Leaves::Stop},
        {"failed", false, true, Leaves::Failure},
        {"stopped and failed", true, true, Leaves::Failure},
    };
    std::atomic<int> serves{0};
    std::atomic<bool> stopping{false};
    BesideScreen beside([&] {
        ++serves;
        if (stopping) throw Cancelar();
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        serves = 0;
        stopping = false;
        int servedAfterStop = 0;
        bool ended = false;
        // The work goes on until the screen was served a few times after
        // the stop: a sort or a flush that still needs its time.
        const auto work = [&] {
            while (serves < 3 || (c.stops && serves < 10)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (c.stops) servedAfterStop = serves - 3;
            ended = true;
            if (c.fails) throw std::runtime_error("disco");
        };
        const Leaves leaves = [&] {
            try {
                if (c.stops)
                    beside.run([&] {
                        while (serves < 3) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                        stopping = true;
                        work();
                    });
                else
                    beside.run(work);
                return Leaves::Nothing;
            } catch (const Cancelar&) {
                return Leaves::Stop;
            } catch (const std::runtime_error&) {
                return Leaves::Failure;
            }
        }();
        EXPECT_EQ(leaves, c.leaves);
        EXPECT_TRUE(ended);
        if (c.stops) {
            EXPECT_GE(servedAfterStop, 6);
        }
    }
    stopping = false;
    bool again = false;
    beside.run([&] { again = true; });
    EXPECT_TRUE(again);
}

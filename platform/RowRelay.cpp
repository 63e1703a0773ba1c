/*
 * A bounded queue between two threads, guarded by one mutex and one condition variable. row()
 * fills a batch without locking, flush() queues it once there is room, and finish() queues the
 * remainder and marks the end. deliver() takes at most one batch per call; result() is meant for
 * after it returns true.
 */
#include "platform/RowRelay.h"

#include <utility>

namespace vrx {

namespace {

// Large enough that the hand-over costs little per row, small enough that
// the waiting batches hold little memory.
constexpr qsizetype kBatchRows = 512;
constexpr size_t kWaitingBatches = 4;

}  // namespace

void RowRelay::columns(const QVector<SqlColumn>& columns) {
    {
        const std::lock_guard lock(mutex_);
        columns_ = columns;
    }
    changed_.notify_all();
}

void RowRelay::row(QVariantList&& values) {
    filling_.append(std::move(values));
    if (filling_.size() >= kBatchRows) flush();
}

void RowRelay::flush() {
    std::unique_lock lock(mutex_);
    // stop() must also end this wait: with four batches queued and nobody taking them, the
    // fetching thread would otherwise stay here forever.
    changed_.wait(lock, [&] { return batches_.size() < kWaitingBatches || stopped_; });
    if (stopped_) throw Stopped();
    batches_.push_back(std::exchange(filling_, {}));
    lock.unlock();
    changed_.notify_all();
}

void RowRelay::finish(qint64 affected, std::exception_ptr error) {
    {
        const std::lock_guard lock(mutex_);
        // Does not wait for room, so the last, partly filled batch may be a fifth one in the
        // queue.
        if (!filling_.isEmpty()) batches_.push_back(std::exchange(filling_, {}));
        affected_ = affected;
        error_ = std::move(error);
        finished_ = true;
    }
    changed_.notify_all();
}

bool RowRelay::deliver(RowReceiver& receiver, std::chrono::milliseconds timeout) {
    std::optional<QVector<SqlColumn>> columns;
    QVector<QVariantList> batch;
    bool ended = false;
    {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, timeout, [&] { return columns_ || !batches_.empty() || finished_; });
        columns = std::exchange(columns_, std::nullopt);
        if (!batches_.empty()) {
            batch = std::move(batches_.front());
            batches_.pop_front();
        }
        // With two batches left after finish(), the first call returns false and the second true.
        ended = finished_ && batches_.empty();
    }
    changed_.notify_all();  // room for the fetching side
    // The receiver runs without the lock, so the fetching thread can queue more meanwhile.
    if (columns) receiver.columns(*columns);
    for (QVariantList& values : batch) receiver.row(std::move(values));
    return ended;
}

bool RowRelay::finished() {
    const std::lock_guard lock(mutex_);
    return finished_;
}

void RowRelay::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    changed_.notify_all();
}

qint64 RowRelay::result() {
    const std::lock_guard lock(mutex_);
    if (error_) std::rethrow_exception(error_);
    return affected_;
}

}  // namespace vrx

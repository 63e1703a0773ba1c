#pragma once

#include <QVector>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>

#include "platform/SqlResult.h"

namespace vrx {

// Carries a statement's rows from the thread that fetches them to the one
// that asked for them, a batch at a time, so that the receiver only ever
// runs on the asking thread. A few batches wait at most: the fetching
// thread holds there until the asking one has taken them.
class RowRelay : public RowReceiver {
public:
    // What the fetching side meets once stop() was called.
    struct Stopped {};

    // The fetching side.
    void columns(const QVector<SqlColumn>& columns) override;
    void row(QVariantList&& values) override;
    // The statement ended, with its count of changed rows or its error.
    void finish(qint64 affected, std::exception_ptr error);

    // The asking side: hands the receiver the first batch that waits, or
    // arrives within `timeout`, and no more, so that the asking thread has
    // its turn between batches; true once the statement has ended and
    // every row was handed over.
    bool deliver(RowReceiver& receiver, std::chrono::milliseconds timeout);
    bool finished();
    // No more rows are wanted: the fetching side leaves at its next batch.
    void stop();
    // After the end: the count of changed rows, or the statement's error.
    qint64 result();

private:
    void flush();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<QVector<SqlColumn>> columns_;
    std::deque<QVector<QVariantList>> batches_;
    QVector<QVariantList> filling_;  // the fetching side's own
    bool finished_ = false;
    bool stopped_ = false;
    qint64 affected_ = 0;
    std::exception_ptr error_;
};

}  // namespace vrx

#pragma once

#include <QString>
#include <QVariantMap>
#include <future>

#include "platform/Connection.h"
#include "platform/SqlResult.h"

namespace vrx {

// A read started on a connection of its own, on a thread of its own, so
// that a long scan runs while its caller reads something else; the rows
// are taken when they are needed. It reads what the database holds
// committed when it starts.
class ReadAhead {
public:
    ReadAhead(const ConnectionParams& params, const QString& sql, const QVariantMap& values = {});
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The rows, once read; the read's error when it failed. Once only.
    SqlResult take();

private:
    // A future of std::async waits for its read when it goes: a connection
    // is never left reading alone.
    std::future<SqlResult> rows_;
};

}  // namespace vrx

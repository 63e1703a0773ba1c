#pragma once

#include <QString>
#include <QVariantMap>
#include <exception>

#include "platform/Connection.h"
#include "platform/HelperThread.h"
#include "platform/SqlResult.h"

namespace vrx {

// A read started on a connection of its own, on a thread of its own, so
// that a long scan runs while its caller reads something else; the rows
// are taken when they are needed. It reads what the database holds
// committed when it starts.
class ReadAhead {
public:
    // Connects here with the caller's parameters; the read runs on the
    // thread. The caller's wait handler runs while take() waits, as during
    // the caller's own statements.
    ReadAhead(Connection& caller, const QString& sql, const QVariantMap& values = {});
    // A read still running is cancelled: its connection is never left
    // reading alone. The connection is detached beside the caller's wait
    // handler, as the read ran.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The rows, once read; the read's error when it failed. Once only.
    // What the wait handler throws cancels the read and leaves the call
    // (ConnectionLost when the server did not answer that in time).
    SqlResult take();

private:
    bool stop();

    Connection& caller_;
    Connection connection_;
    SqlResult rows_;
    std::exception_ptr error_;
    bool reading_ = false;
    HelperThread helper_;
};

}  // namespace vrx

#include "platform/ReadAhead.h"

#include "platform/DatabaseError.h"

namespace vrx {

ReadAhead::ReadAhead(Connection& caller, const QString& sql, const QVariantMap& values) : caller_(caller) {
    connection_.setParams(caller.params());
    try {
        connection_.open();
    } catch (const DatabaseError&) {
        error_ = std::current_exception();
        return;
    }
    reading_ = true;
    helper_.start([this, sql, values] {
        try {
            rows_ = connection_.query(sql, values);
        } catch (...) {
            error_ = std::current_exception();
        }
    });
}

// Detaching waits for the server too: it goes beside the screen, and is
// broken off when the server does not answer it.
ReadAhead::~ReadAhead() {
    if (reading_) stop();
    helper_.start([this] { connection_.close(); });
    helper_.windDown(caller_.waitHandler(), [this] { connection_.breakOff(); });
}

SqlResult ReadAhead::take() {
    if (reading_) {
        try {
            helper_.serveUntilEnd(caller_.waitHandler());
        } catch (...) {
            if (!stop()) throw ConnectionLost();
            throw;
        }
        reading_ = false;
    }
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
    return std::move(rows_);
}

// The engine cancels the read; false when the server did not answer that
// and the connection was broken off.
bool ReadAhead::stop() {
    reading_ = false;
    connection_.cancelStatement();
    return helper_.windDown(caller_.waitHandler(), [this] { connection_.breakOff(); });
}

}  // namespace vrx

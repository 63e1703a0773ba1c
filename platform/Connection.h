#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "platform/DatabaseError.h"
#include "platform/SqlResult.h"
#include "platform/TextCodec.h"

namespace vrx {

// What a connection needs to attach. A database without "host:" opens in
// the embedded engine, in this process; "host:path" talks to a server.
struct ConnectionParams {
    QString database;
    QString user;
    QString password;  // never logged nor shown
    QString role;
    QString charset = "WIN1252";
    int dialect = 3;
};

// Tables a transaction keeps to itself for writing from its start: a
// transaction that writes to one of them waits until the keeper ends, and
// a keeper waits at its start for a writer or another keeper to end, at
// most `seconds`; then the engine's lock time-out (DatabaseError). Readers
// are not held up.
struct TableReservation {
    QStringList tables;
    int seconds = 0;
};

// One attachment to a Firebird database, with the one transaction that its
// users share. Statements outside that transaction run in one of their own,
// committed at once.
class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    ConnectionParams& params() { return params_; }
    const ConnectionParams& params() const { return params_; }
    void setParams(const ConnectionParams& params) { params_ = params; }
    // Runs before every connect, and may change the parameters.
    void setBeforeConnect(std::function<void(Connection&)> handler) { beforeConnect_ = std::move(handler); }
    // While a statement runs, the calling thread calls the handler every
    // twentieth of a second or so (a screen lets its events arrive), and
    // the statement runs on a helper thread; its rows still reach the
    // receiver on the calling thread. A handler that throws stops the
    // statement: the engine cancels it and the exception leaves the call.
    // Statements the handler runs on this connection meanwhile run on the
    // calling thread. None by default: statements run on the calling thread.
    void setWaitHandler(std::function<void()> handler);

    void open();
    void close();
    bool isOpen() const;
    // Connects when closed: the next use after a disconnect reconnects.
    void ensureOpen();

    static void createDatabase(const ConnectionParams& params, int pageSize = 8192);
    void dropDatabase();

    // The shared transaction. Prefer TransactionScope, which keeps the
    // "start only when none is active" rule.
    bool inTransaction() const;
    void startTransaction(const TableReservation& reservation = {});
    void commit();
    void rollback();

    // Parameters are bound, never pasted: '?' takes them in order. The
    // named forms take ":NAME" markers, matched without regard to case.
    // A text with characters the connection's encoding cannot hold is
    // refused (DatabaseError), never stored with '?' in their place. A lost
    // attachment closes the connection; the next use connects again.
    SqlResult query(const QString& sql, const QVariantList& params = {});
    SqlResult query(const QString& sql, const QVariantMap& params);
    // The same, handing each row to the receiver as it is fetched instead
    // of keeping it; returns the number of rows the statement changed.
    qint64 query(const QString& sql, const QVariantList& params, RowReceiver& receiver);
    qint64 query(const QString& sql, const QVariantMap& params, RowReceiver& receiver);
    // Returns the number of rows the statement changed.
    qint64 execute(const QString& sql, const QVariantList& params = {});
    qint64 execute(const QString& sql, const QVariantMap& params);

signals:
    void disconnected();

private:
    friend class PreparedStatement;
    struct Impl;

    template <typename F>
    auto watched(F&& body) {
        try {
            return body();
        } catch (const DatabaseError& e) {
            noteFailure(e);
            throw;
        }
    }
    void noteFailure(const DatabaseError& error);

    ConnectionParams params_;
    std::function<void(Connection&)> beforeConnect_;
    std::unique_ptr<Impl> impl_;
};

// A statement prepared once for a loop that runs it with other values at
// every turn (rows staged one by one), freed when it goes. Each run goes as
// Connection::execute's does, in the shared transaction when there is one
// and beside the wait handler when one is set. It must not outlive its
// connection; after a reconnect it is prepared again.
class PreparedStatement {
public:
    PreparedStatement(Connection& connection, const QString& sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    // Returns the number of rows the statement changed.
    qint64 execute(const QVariantList& params);

private:
    struct Handle;

    void prepare();
    void drop();

    Connection& connection_;
    QString sql_;
    std::unique_ptr<Handle> handle_;
};

// "Start only when none is active; commit or roll back only what you
// started." Rolls back on destruction unless committed. A reservation
// applies to a transaction the scope starts, not to one it joins.
class TransactionScope {
public:
    explicit TransactionScope(Connection& connection, const TableReservation& reservation = {});
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    bool startedHere() const { return started_; }
    void commit();
    void rollback();

private:
    Connection& connection_;
    bool started_ = false;
    bool done_ = false;
};

}  // namespace vrx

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
    // How long a change waits for a row another attachment holds before it
    // fails with the engine's lock time-out. Without a bound, a transaction
    // left open elsewhere (a second window, another run, the engine's
    // tools) held a run for as long as it stayed open.
    int lockTimeoutSeconds = 60;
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

// What a transaction's statements see of the others' work: each what was
// committed when it began, or all what was committed when the transaction
// began (one state of the database for many reads), and its own changes.
enum class Isolation { ReadCommitted, Snapshot };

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
    // statement: the engine cancels it and the exception leaves the call;
    // a server that does not answer that within a few seconds loses the
    // attachment (ConnectionLost), the handler still running meanwhile.
    // A transaction's start runs there too, and the handler's exception
    // stops its wait for a reserved table as it stops a statement. Commits
    // and rollbacks run there as well, but what the handler throws during
    // them waits for the next statement; a server that does not answer
    // them within a few seconds after it threw loses the attachment
    // (ConnectionLost).
    // A connect runs there too, its before-connect handler here: what the
    // handler throws waits for the attach, and a server that does not
    // answer within a few seconds after it threw loses the connection
    // (ConnectionLost), the attach left to end on a thread of its own.
    // Statements the handler runs on this connection meanwhile run on the
    // calling thread. None by default: statements run on the calling thread.
    void setWaitHandler(std::function<void()> handler);
    const std::function<void()>& waitHandler() const;

    void open();
    // While a statement runs on the helper thread, the attachment closes
    // once that statement has ended.
    void close();
    bool isOpen() const;
    // Connects when closed: the next use after a disconnect reconnects.
    void ensureOpen();

    // From another thread: the engine cancels the statement running on
    // this connection, which fails with the engine's cancel error.
    void cancelStatement();
    // From another thread, when the server does not answer even that: the
    // client side of the attachment is closed, which ends the call waiting
    // on it. The connection is lost.
    void breakOff();

    static void createDatabase(const ConnectionParams& params, int pageSize = 8192);
    void dropDatabase();

    // The shared transaction. Prefer TransactionScope, which keeps the
    // "start only when none is active" rule.
    bool inTransaction() const;
    void startTransaction(const TableReservation& reservation = {}, Isolation isolation = Isolation::ReadCommitted);
    void commit();
    void rollback();

    // Parameters are bound, never pasted: '?' takes them in order. The
    // named forms take ":NAME" markers, matched without regard to case.
    // A text with characters the connection's encoding cannot hold, or that
    // the engine would not store as it reads them, is refused
    // (DatabaseError), never stored with '?' or others in their place. A lost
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
    friend class TransactionScope;
    struct Impl;

    // A transaction of a scope's own while another is open: the open one is
    // set aside, neither joined nor ended, until restoreTransaction.
    void startOwnTransaction(const TableReservation& reservation);
    void restoreTransaction();

    template <typename F>
    auto watched(F&& body) {
        const DeferredClose deferred{*this};
        try {
            return body();
        } catch (const DatabaseError& e) {
            noteFailure(e);
            throw;
        }
    }
    void noteFailure(const DatabaseError& error);
    void closeIfDeferred();
    struct DeferredClose {
        Connection& connection;
        ~DeferredClose() { connection.closeIfDeferred(); }
    };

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
    // Join: a transaction already open is the caller's, and this scope's
    // work becomes part of it (a step of a larger piece of work). Own: a
    // screen's save, which must neither join nor end the work of whoever
    // holds the open transaction (an export run that let the screen's
    // events in): that one is set aside until this scope ends. Snapshot:
    // joins as Join does, but one it starts sees one state of the
    // database (Isolation::Snapshot) for many reads.
    enum class Mode { Join, Own, Snapshot };

    explicit TransactionScope(Connection& connection, Mode mode = Mode::Join)
        : TransactionScope(connection, mode, {}) {}
    TransactionScope(Connection& connection, const TableReservation& reservation)
        : TransactionScope(connection, Mode::Join, reservation) {}
    TransactionScope(Connection& connection, Mode mode, const TableReservation& reservation);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    bool startedHere() const { return started_; }
    void commit();
    void rollback();

private:
    void putBack();

    Connection& connection_;
    bool started_ = false;
    bool done_ = false;
    bool setAside_ = false;
};

}  // namespace vrx

#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include "platform/Connection.h"

namespace vrx::test {

// A Firebird server of its own for one test: the installed server binary,
// run as an ordinary child process from a scratch folder that holds its
// configuration, security database, lock and temporary files, listening
// on 127.0.0.1 at a port that was free. Nothing it does touches the
// engine other tests embed, nor a server the machine may run.
class FirebirdServer {
public:
    FirebirdServer();
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer&) = delete;
    FirebirdServer& operator=(const FirebirdServer&) = delete;

    // Starts the server (again, after kill(), on the same port and files);
    // false with failure() telling why when it cannot.
    bool start();
    const QString& failure() const { return failure_; }
    // Ends the server at once, as a crash or a pulled cable would.
    void kill();
    // Freezes the server, as a hung machine or a dead network path would:
    // its connections stay open and nothing answers on them.
    void stopAnswering();
    void answerAgain();

    // Parameters that reach `fileName` of the scratch folder through the
    // server, as its administrator.
    ConnectionParams params(const QString& fileName) const;
    // Where `fileName` of the scratch folder lies, for a file put there.
    QString folder() const { return dir_.path(); }

private:
    bool prepareFolder();
    bool writeConfiguration();
    bool createSecurityDatabase();
    bool waitUntilListening();
    void signal(int number);

    QTemporaryDir dir_;
    QProcess process_;
    QString password_;
    quint16 port_ = 0;
    QString failure_;
};

}  // namespace vrx::test

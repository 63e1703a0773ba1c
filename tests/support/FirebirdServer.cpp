#include "tests/support/FirebirdServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace vrx::test {

namespace {

const QString kServerBinary = "/usr/sbin/firebird";
const QString kIsql = "/usr/bin/isql-fb";
// What the server loads from its root folder besides the configuration,
// which is ours. The character sets' module is refused through a link
// (the server checks where it really lies), so its folder is copied.
const char* const kLinkedFromRoot[] = {"plugins", "UDF", "firebird.msg", "plugins.conf"};
const char* const kCopiedFromRoot[] = {"intl/libfbintl.so", "intl/fbintl.conf"};
constexpr int kStartWaitMs = 20000;
// Tests run in parallel, each with a server: another may bind the free
// port first. A server that cannot bind its port ends within this time.
constexpr int kStartAttempts = 3;
constexpr int kBindCheckMs = 300;

// The folder the packaged server takes as its root (plugins, messages).
QString installedRoot() {
    for (const QString& arch : QDir("/usr/lib").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString root = "/usr/lib/" + arch + "/firebird/3.0";
        if (QFileInfo::exists(root + "/plugins")) return root;
    }
    return {};
}

sockaddr_in loopback(quint16 port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// A port nobody listens on now: the one the system hands out for port 0.
quint16 freePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(0);
    socklen_t len = sizeof a;
    quint16 port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

bool accepts(quint16 port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(port);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

}  // namespace

FirebirdServer::FirebirdServer()
    : password_(QString::number(QRandomGenerator::global()->generate64(), 36)), port_(freePort()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FIREBIRD", dir_.path());
    env.insert("FIREBIRD_LOCK", dir_.filePath("lock"));
    env.insert("FIREBIRD_TMP", dir_.filePath("tmp"));
    env.remove("ISC_USER");
    env.remove("ISC_PASSWORD");
    process_.setProcessEnvironment(env);
    process_.setWorkingDirectory(dir_.path());
    process_.setProcessChannelMode(QProcess::MergedChannels);
}

FirebirdServer::~FirebirdServer() {
    if (process_.state() == QProcess::NotRunning) return;
    answerAgain();
    process_.terminate();
    if (!process_.waitForFinished(5000)) kill();
}

bool FirebirdServer::start() {
    failure_.clear();
    const bool first = !QFileInfo::exists(dir_.filePath("security3.fdb"));
    if (first && !(prepareFolder() && createSecurityDatabase())) return false;
    for (int attempt = 1;; ++attempt) {
        // In the foreground ("-d"): detached, it would leave this process behind.
        process_.start(kServerBinary, {"-d"});
        if (waitUntilListening()) return true;
        // A restart keeps its port; a first start moves to another one.
        if (!first || attempt == kStartAttempts) return false;
        port_ = freePort();
        if (!writeConfiguration()) return false;
    }
}

bool FirebirdServer::prepareFolder() {
    const QString root = installedRoot();
    if (!dir_.isValid() || port_ == 0)
        failure_ = "no scratch folder or free port";
    else if (!QFileInfo(kServerBinary).isExecutable())
        failure_ = kServerBinary + " is not installed";
    else if (!QFileInfo(kIsql).isExecutable())
        failure_ = kIsql + " is not installed";
    else if (root.isEmpty())
        failure_ = "the server's plugin folder was not found";
    if (!failure_.isEmpty()) return false;
    // The server may run as its own system user: it must reach its folder.
    QFile::setPermissions(dir_.path(), QFile::permissions(dir_.path()) | QFile::ReadOther | QFile::ExeOther |
                                           QFile::ReadGroup | QFile::ExeGroup);
    QDir(dir_.path()).mkpath("lock");
    QDir(dir_.path()).mkpath("tmp");
    QDir(dir_.path()).mkpath("intl");
    for (const char* name : kLinkedFromRoot) QFile::link(root + "/" + name, dir_.filePath(name));
    for (const char* name : kCopiedFromRoot) QFile::copy(root + "/" + name, dir_.filePath(name));
    QFile(dir_.filePath("databases.conf")).open(QIODevice::WriteOnly);
    return writeConfiguration();
}

bool FirebirdServer::writeConfiguration() {
    QFile conf(dir_.filePath("firebird.conf"));
    if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        failure_ = "cannot write " + conf.fileName();
        return false;
    }
    conf.write(QString("RemoteServicePort = %1\n"
                       "RemoteBindAddress = 127.0.0.1\n"
                       "SecurityDatabase = %2\n"
                       "AuthServer = Srp\n"
                       "UserManager = Srp\n"
                       "UdfAccess = None\n")
                   .arg(port_)
                   .arg(dir_.filePath("security3.fdb"))
                   .toUtf8());
    return true;
}

// The security database, made in the embedded engine under the scratch
// configuration, holding the one administrator the tests log in as.
bool FirebirdServer::createSecurityDatabase() {
    QProcess isql;
    isql.setProcessEnvironment(process_.processEnvironment());
    isql.setWorkingDirectory(dir_.path());
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(kIsql, {"-q", "-user", "SYSDBA"});
    isql.write(QString("CREATE DATABASE '%1';\nCREATE USER SYSDBA PASSWORD '%2';\nCOMMIT;\nQUIT;\n")
                   .arg(dir_.filePath("security3.fdb"), password_)
                   .toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(kStartWaitMs) || isql.exitCode() != 0 ||
        !QFileInfo::exists(dir_.filePath("security3.fdb"))) {
        failure_ = "the security database was not created: " + QString::fromLocal8Bit(isql.readAll());
        return false;
    }
    return true;
}

bool FirebirdServer::waitUntilListening() {
    for (int waited = 0; waited < kStartWaitMs; waited += 100) {
        if (process_.state() == QProcess::NotRunning || process_.waitForFinished(100)) {
            failure_ = QString("the server stopped at start (%1): %2")
                           .arg(process_.errorString(), QString::fromLocal8Bit(process_.readAll()));
            return false;
        }
        // Another server may answer on the port this one failed to bind.
        if (accepts(port_)) {
            if (!process_.waitForFinished(kBindCheckMs)) return true;
            failure_ = QString("the server stopped at start: %1").arg(QString::fromLocal8Bit(process_.readAll()));
            return false;
        }
    }
    failure_ = QString("the server did not listen on port %1").arg(port_);
    kill();
    return false;
}

void FirebirdServer::kill() {
    process_.kill();
    process_.waitForFinished(5000);
}

void FirebirdServer::signal(int number) {
    // Process id 0 would signal this test's own process group.
    if (const qint64 pid = process_.processId(); pid > 0) ::kill(static_cast<pid_t>(pid), number);
}

void FirebirdServer::stopAnswering() { signal(SIGSTOP); }

void FirebirdServer::answerAgain() { signal(SIGCONT); }

ConnectionParams FirebirdServer::params(const QString& fileName) const {
    ConnectionParams p;
    p.database = QString("127.0.0.1/%1:%2").arg(port_).arg(dir_.filePath(fileName));
    p.user = "SYSDBA";
    p.password = password_;
    p.charset = "WIN1252";
    return p;
}

}  // namespace vrx::test

#include "platform/SaveFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>

#include "platform/BesideScreen.h"

namespace vrx {

namespace {

const char* const kCannotWrite = "Não foi possível gravar o arquivo \"%1\": %2.";

// How much written data may wait for the disk: beyond it the system is
// asked to start writing it out, so that the final flush of a large file
// does not hold its caller for the whole file.
constexpr qint64 kWritebackBytes = qint64{8} * 1024 * 1024;

SaveFileWrite& systemWrite() {
    static SaveFileWrite write = ::write;
    return write;
}

SaveFileSync& systemSync() {
    static SaveFileSync sync = ::fsync;
    return sync;
}

FileRemove& systemRemove() {
    static FileRemove remove = ::unlink;
    return remove;
}

// The cause as the user reads it; an unforeseen one keeps the system's own
// text after the Portuguese one.
QString causeOf(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return "o disco está cheio";
    case ENOENT:
    case ENOTDIR:
        return "a pasta não existe";
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ETXTBSY:
        return "acesso negado ou arquivo em uso";
    default:
        return "a gravação falhou (" + QString::fromLocal8Bit(std::strerror(error)) + ")";
    }
}

QByteArray temporaryName(const QByteArray& path) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = path + ".";
    for (int i = 0; i < 6; ++i) name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return name + ".tmp";
}

// Removes the temporary files of `path` that no live save file holds: a
// live one keeps a shared lock on its file, so the exclusive one fails.
void removeLeftovers(const QString& path) {
    const QFileInfo info(path);
    const QRegularExpression own("^" + QRegularExpression::escape(info.fileName()) + "\\.[A-Za-z0-9]{6}\\.tmp$");
    const QDir folder = info.dir();
    for (const QString& name : folder.entryList({info.fileName() + ".*.tmp"}, QDir::Files | QDir::Hidden)) {
        if (!own.match(name).hasMatch()) continue;
        const QByteArray local = QFile::encodeName(folder.filePath(name));
        const int fd = ::open(local.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(local.constData());
        ::close(fd);
    }
}

}  // namespace

void setSaveFileWrite(SaveFileWrite write) { systemWrite() = write ? write : ::write; }

void setSaveFileSync(SaveFileSync sync) { systemSync() = sync ? sync : ::fsync; }

bool removeFile(const QString& path) { return systemRemove()(QFile::encodeName(path).constData()) == 0; }

void setFileRemove(FileRemove remove) { systemRemove() = remove ? remove : ::unlink; }

QString fileErrorCause(int error) { return causeOf(error); }

SaveFile::SaveFile(const QString& path) : path_(path) {}

SaveFile::~SaveFile() { drop(); }

bool SaveFile::open() {
    const QByteArray local = QFile::encodeName(path_);
    struct stat existing {};
    const bool replacing = ::stat(local.constData(), &existing) == 0;
    removeLeftovers(path_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = temporaryName(local);
        fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temporary_ = name;
            hold_ = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
            if (hold_ >= 0) ::flock(hold_, LOCK_SH);
            written_ = writtenBack_ = 0;
            // The new file keeps the permissions of the one it replaces.
            if (replacing) ::fchmod(fd_, existing.st_mode & 07777);
            return true;
        }
        if (errno != EEXIST) return fail(errno);
    }
    return fail(EEXIST);
}

bool SaveFile::write(const QByteArray& bytes) {
    if (fd_ < 0) return fail(error_ ? error_ : EBADF);
    if (!beside_) {
        const int error = writeOut(bytes);
        return error == 0 || fail(error);
    }
    if (!endAside()) return false;
    startAside([this, bytes] { asideError_ = writeOut(bytes); });
    return true;
}

void SaveFile::writeBeside(BesideScreen& beside) { beside_ = &beside; }

void SaveFile::startAside(std::function<void()> job) {
    beside_->start(std::move(job));
    aside_ = true;
}

// Every byte, then a request to start writing once enough waits for the
// disk (only a request: what the disk refuses shows in the final flush).
// The error number, or 0.
int SaveFile::writeOut(const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = systemWrite()(fd_, data, size_t(left));
        if (written < 0 && errno == EINTR) continue;
        // A write that takes nothing and reports nothing has no room left.
        if (written <= 0) return written < 0 ? errno : ENOSPC;
        data += written;
        left -= written;
        written_ += written;
    }
    if (written_ - writtenBack_ >= kWritebackBytes) {
        ::sync_file_range(fd_, writtenBack_, written_ - writtenBack_, SYNC_FILE_RANGE_WRITE);
        writtenBack_ = written_;
    }
    return 0;
}

// Waits for the helper's write or flush, serving meanwhile; its failure is
// the file's.
bool SaveFile::endAside() {
    if (!aside_) return true;
    aside_ = false;
    beside_->end();
    const int error = std::exchange(asideError_, 0);
    return error == 0 || fail(error);
}

bool SaveFile::finish() {
    if (fd_ < 0) return fail(error_ ? error_ : EBADF);
    if (!endAside()) return false;
    const auto flush = [fd = fd_] {
        // Devices that cannot be synchronised answer EINVAL: their data went out.
        return systemSync()(fd) != 0 && errno != EINVAL ? errno : 0;
    };
    if (beside_) {
        startAside([this, flush] { asideError_ = flush(); });
        if (!endAside()) return false;
    } else if (const int error = flush()) {
        return fail(error);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return fail(errno);
    finished_ = true;
    return true;
}

bool SaveFile::replace() {
    if (!finished_) return fail(error_ ? error_ : EBADF);
    if (::rename(temporary_.constData(), QFile::encodeName(path_).constData()) != 0) return fail(errno);
    temporary_.clear();
    drop();
    return true;
}

bool SaveFile::save(const QByteArray& bytes) { return open() && write(bytes) && finish() && replace(); }

QString SaveFile::errorMessage() const {
    if (!error_) return {};
    return QString(kCannotWrite).arg(QDir::toNativeSeparators(path_), causeOf(error_));
}

bool SaveFile::fail(int error) {
    if (!error_) error_ = error;
    drop();
    return false;
}

// Removing a temporary file waits for the disk to be told of its blocks,
// and a write still made on it must end before it is closed: where the
// file writes beside the screen, so does its drop.
void SaveFile::drop() {
    const bool aside = std::exchange(aside_, false);
    const int fd = std::exchange(fd_, -1);
    const int hold = std::exchange(hold_, -1);
    const QByteArray temporary = std::exchange(temporary_, {});
    finished_ = false;
    const auto release = [fd, hold, temporary] {
        if (fd >= 0) ::close(fd);
        if (!temporary.isEmpty()) systemRemove()(temporary.constData());
        if (hold >= 0) ::close(hold);
    };
    if (beside_ && (aside || !temporary.isEmpty()))
        beside_->runOnWayOut(release);
    else
        release();
}

}  // namespace vrx

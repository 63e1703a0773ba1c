#pragma once

#include <sys/types.h>
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace vrx {

class BesideScreen;

// Writes a file under a temporary name beside it and puts it in the
// file's place only once every byte was taken and the data reached the
// disk, so that a full disk or a failing device leaves the old file as it
// was (or none). Each write is checked for all its bytes, and the final
// flush to the disk and the close for their answers, which a buffered
// save does not tell apart from success on every system.
//
// The first failure drops the temporary file; errorMessage() then names
// the file and the cause in Portuguese. A save file destroyed before
// replace() drops its temporary file too. A run killed meanwhile leaves it
// ("<file>.<six letters>.tmp"): open() removes such leftovers of its file,
// but not the one a live save file holds.
class SaveFile {
public:
    explicit SaveFile(const QString& path);
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Creates the temporary file.
    bool open();
    bool write(const QByteArray& bytes);
    // Flushes the data to the disk and closes the file, which keeps its
    // temporary name: files that must appear together are all finished
    // before any takes its name.
    bool finish();
    // The finished file takes its final name, replacing the old file.
    bool replace();
    // open(), write(), finish() and replace() in one.
    bool save(const QByteArray& bytes);
    // From now on each write and the final flush run beside the screen,
    // which `beside` serves while the next waits for them: a disk another
    // program keeps busy may hold a write for most of a second and the
    // flush for seconds. A write's failure then shows at the next write or
    // flush; what the serve throws, once the write or flush has ended.
    // A dropped file is removed beside the screen too. `beside` outlives
    // the save file.
    void writeBeside(BesideScreen& beside);

    const QString& fileName() const { return path_; }
    bool failed() const { return error_ != 0; }
    // "Não foi possível gravar o arquivo "<file>": o disco está cheio."
    QString errorMessage() const;

private:
    bool fail(int error);
    void drop();
    int writeOut(const QByteArray& bytes);
    void startAside(std::function<void()> job);
    bool endAside();

    QString path_;
    QByteArray temporary_;  // local file name of the temporary file
    int fd_ = -1;
    int hold_ = -1;  // keeps a shared lock on the temporary file while it lives
    int error_ = 0;
    off_t written_ = 0, writtenBack_ = 0;
    BesideScreen* beside_ = nullptr;  // writes and flushes when set
    bool aside_ = false;              // one of them was started and not ended
    int asideError_ = 0;              // of the last one beside the screen
    bool finished_ = false;
};

// The cause of a failed file operation as the user reads it: "o disco está
// cheio", "acesso negado ou arquivo em uso"...
QString fileErrorCause(int error);

// The system call every save file writes through. A test that has no
// right to mount a small file system stands a device in for a disk that
// fills up here; nothing else replaces it.
using SaveFileWrite = ssize_t (*)(int fd, const void* data, size_t size);
void setSaveFileWrite(SaveFileWrite write);
// The same for the final flush: a test stands a slow disk in for it.
using SaveFileSync = int (*)(int fd);
void setSaveFileSync(SaveFileSync sync);

// Removes a file, as the system's unlink does; true when it went. A test
// stands a slow disk in for the system call.
bool removeFile(const QString& path);
using FileRemove = int (*)(const char* path);
void setFileRemove(FileRemove remove);

}  // namespace vrx

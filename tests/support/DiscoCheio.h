#pragma once

#include <QString>

namespace vrx::test {

// A folder on a small file system that fills up. Run as root (as CI
// runs), a tmpfs is mounted over the folder; otherwise the folder stays
// as it is and the save files of this process meet, for the files under
// it, a device that refuses every byte past the room left. Both go
// through the module's one write path.
class DiscoCheio {
public:
    // Mounts over `pasta`, which is created when missing.
    explicit DiscoCheio(const QString& pasta);
    ~DiscoCheio();
    DiscoCheio(const DiscoCheio&) = delete;
    DiscoCheio& operator=(const DiscoCheio&) = delete;

    const QString& pasta() const { return pasta_; }
    // Takes the room of the file system but `livres` bytes, counted as the
    // file system counts them: in pages of 4096 bytes, each file's own.
    void enche(qint64 livres);

private:
    QString pasta_;
    bool montado_ = false;
};

}  // namespace vrx::test

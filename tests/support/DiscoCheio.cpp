#include "tests/support/DiscoCheio.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "platform/SaveFile.h"

namespace vrx::test {

namespace {

const char* const kEnchimento = ".enchimento";

// The stand-in device: the folder it covers and the bytes it still takes
// (negative: no limit yet).
struct Dispositivo {
    QString pasta;
    qint64 livres = -1;
};

Dispositivo& dispositivo() {
    static Dispositivo d;
    return d;
}

bool cobre(int fd) {
    const QString aberto = QFile::symLinkTarget(QString("/proc/self/fd/%1").arg(fd));
    return !dispositivo().pasta.isEmpty() && aberto.startsWith(dispositivo().pasta + "/");
}

ssize_t gravaLimitado(int fd, const void* dados, size_t tamanho) {
    Dispositivo& d = dispositivo();
    if (d.livres < 0 || !cobre(fd)) return ::write(fd, dados, tamanho);
    if (d.livres == 0) {
        errno = ENOSPC;
        return -1;
    }
    const ssize_t gravados = ::write(fd, dados, std::min(tamanho, size_t(d.livres)));
    if (gravados > 0) d.livres -= gravados;
    return gravados;
}

// Writes until the file system refuses, then gives `livres` bytes back.
void encheTmpfs(const QString& pasta, qint64 livres) {
    const QByteArray caminho = QFile::encodeName(QDir(pasta).filePath(kEnchimento));
    const int fd = ::open(caminho.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) throw std::runtime_error("enchimento não criado");
    const QByteArray bloco(1 << 16, 'x');
    off_t tamanho = 0;
    for (ssize_t n; (n = ::write(fd, bloco.constData(), size_t(bloco.size()))) > 0;) tamanho += n;
    const bool ok = ::ftruncate(fd, std::max<off_t>(0, tamanho - livres)) == 0;
    ::close(fd);
    if (!ok) throw std::runtime_error("enchimento não reduzido");
}

}  // namespace

DiscoCheio::DiscoCheio(const QString& pasta) : pasta_(QFileInfo(pasta).absoluteFilePath()) {
    QDir().mkpath(pasta_);
    if (::geteuid() == 0)
        montado_ = ::mount("tmpfs", QFile::encodeName(pasta_).constData(), "tmpfs", 0, "size=4m") == 0;
    if (montado_) return;
    dispositivo() = {QFileInfo(pasta_).canonicalFilePath(), -1};
    setSaveFileWrite(gravaLimitado);
}

DiscoCheio::~DiscoCheio() {
    if (montado_) {
        ::umount2(QFile::encodeName(pasta_).constData(), MNT_DETACH);
        return;
    }
    setSaveFileWrite(nullptr);
    dispositivo() = {};
}

void DiscoCheio::enche(qint64 livres) {
    if (montado_)
        encheTmpfs(pasta_, livres);
    else
        dispositivo().livres = livres;
}

}  // namespace vrx::test

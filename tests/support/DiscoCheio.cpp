#include "tests/support/DiscoCheio.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "platform/SaveFile.h"

namespace vrx::test {

namespace {

const char* const kEnchimento = ".enchimento";

constexpr qint64 kPagina = 4096;

// The stand-in device: the folder it covers and, as a tmpfs counts them,
// the pages it still has (negative: no limit yet) and the bytes each file
// took. A removed file gives nothing back: no test writes after a refusal.
struct Dispositivo {
    QString pasta;
    qint64 paginas = -1;
    QHash<QString, qint64> gravados;  // by the file's name
};

Dispositivo& dispositivo() {
    static Dispositivo d;
    return d;
}

QString arquivoDe(int fd) { return QFile::symLinkTarget(QString("/proc/self/fd/%1").arg(fd)); }

// A write takes what fits in the file's last page and in the free pages.
ssize_t gravaLimitado(int fd, const void* dados, size_t tamanho) {
    Dispositivo& d = dispositivo();
    const QString arquivo = arquivoDe(fd);
    if (d.paginas < 0 || !arquivo.startsWith(d.pasta + "/")) return ::write(fd, dados, tamanho);
    qint64& jaGravados = d.gravados[arquivo];
    const qint64 naUltimaPagina = (kPagina - jaGravados % kPagina) % kPagina;
    const qint64 cabe = std::min<qint64>(qint64(tamanho), naUltimaPagina + d.paginas * kPagina);
    if (cabe == 0) {
        errno = ENOSPC;
        return -1;
    }
    const ssize_t gravados = ::write(fd, dados, size_t(cabe));
    if (gravados > 0) {
        d.paginas -= (std::max<qint64>(0, gravados - naUltimaPagina) + kPagina - 1) / kPagina;
        jaGravados += gravados;
    }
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
    dispositivo() = {QFileInfo(pasta_).canonicalFilePath(), -1, {}};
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
        dispositivo().paginas = livres / kPagina;
}

}  // namespace vrx::test

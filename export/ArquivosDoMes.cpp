#include "export/ArquivosDoMes.h"

#include <QDir>
#include <QFile>

namespace vrx {

void ArquivosDoMes::guarda(std::unique_ptr<SaveFile> arquivo) { prontos_.push_back(std::move(arquivo)); }

void ArquivosDoMes::semArquivo(const QString& nome) { ausentes_ << nome; }

QString ArquivosDoMes::coloca() {
    for (const std::unique_ptr<SaveFile>& arquivo : prontos_)
        if (!arquivo->replace()) return arquivo->errorMessage();
    for (const QString& nome : ausentes_) QFile::remove(QDir(pasta_).filePath(nome));
    return {};
}

}  // namespace vrx

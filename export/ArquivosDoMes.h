#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/SaveFile.h"

namespace vrx {

// The month's files of one run, each finished under a temporary name
// beside its own. They take their names together once the run has
// written them all, so that the month folder always holds the files of
// one run: a run that stops, fails or is killed before that leaves the
// previous set as it was, and the temporary files of a run that ends are
// dropped with this object.
class ArquivosDoMes {
public:
    explicit ArquivosDoMes(const QString& pasta) : pasta_(pasta) {}

    void guarda(std::unique_ptr<SaveFile> arquivo);
    // A file of the month (a name in the folder) that this run did not
    // write: no older copy may stay under its name beside the new set.
    void semArquivo(const QString& nome);
    // Gives every file its name and removes the older copies of the files
    // not written; the message of the first file that could not take its
    // name, or an empty text.
    QString coloca();

private:
    QString pasta_;
    std::vector<std::unique_ptr<SaveFile>> prontos_;
    QStringList ausentes_;
};

}  // namespace vrx

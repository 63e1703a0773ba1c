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
    // What the user reads after a failure when the folder kept the previous set.
    static inline const QString kNenhumSubstituido = "Nenhum arquivo da pasta do mês foi substituído.";

    explicit ArquivosDoMes(const QString& pasta) : pasta_(pasta) {}

    // The name an older file takes while the new one takes its place; a
    // save's sweep of its own temporary files never takes it.
    static QString aParte(const QString& caminho);
    // A run killed between moving an older file aside and placing the new
    // one left its name empty: the older file goes back, before this run
    // writes anything, so that a run that then fails keeps it.
    void devolveAfastados() const;

    void guarda(std::unique_ptr<SaveFile> arquivo);
    // A file of the month (a name in the folder) that this run did not
    // write: no older copy may stay under its name beside the new set.
    void semArquivo(const QString& nome);
    // Gives every file its name and removes the older copies of the files
    // not written; an empty text, or the first failure followed by what
    // the folder holds now. The older files are moved aside first and put
    // back when a file cannot take its name, so that the folder keeps the
    // previous set; the text names any file that could not be put back.
    QString coloca();
    // The names of the files this run wrote that are not in the folder
    // under their names.
    QStringList naoColocados() const;

private:
    // A name of the folder during coloca(): its older file moved aside and
    // whether this run's file took its place.
    struct Troca {
        explicit Troca(const QString& c, SaveFile* n = nullptr) : caminho(c), novo(n) {}
        QString caminho, aParte;
        SaveFile* novo = nullptr;
        bool colocado = false;
    };

    bool afasta(Troca& troca, QString& falha);
    QStringList desfaz(std::vector<Troca>& trocas);

    QString pasta_;
    std::vector<std::unique_ptr<SaveFile>> prontos_;
    QStringList ausentes_;
    QStringList colocados_;
};

}  // namespace vrx

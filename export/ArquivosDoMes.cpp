/*
 * Swaps a set of finished temporary files into the month folder and rolls back when one cannot
 * take its name. The names are collected first; coloca() then works through one list of swaps, and
 * desfaz() walks that same list backwards after a failure. Both record in colocados_ the new files
 * that ended up in the folder, and naoColocados() answers from it, so before coloca() it reports
 * all the files handed in.
 */
#include "export/ArquivosDoMes.h"

#include <cerrno>
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vrx {

namespace {

// A failed rename leaves its cause in errno, which afasta() turns into the user's message.
bool renomeia(const QString& de, const QString& para) {
    return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0;
}

const char* const kNaoSubstituido = "Não foi possível substituir o arquivo \"%1\": %2.";
const char* const kNaoRemovido = "Não foi possível remover o arquivo \"%1\": %2.";
const char* const kNaoRestaurados =
    "Estes arquivos da pasta do mês não puderam voltar à geração anterior: %1. Os demais não foram substituídos.";

QString nomeDe(const QString& caminho) { return QFileInfo(caminho).fileName(); }

const QString kSufixoAParte = ".anterior";

// exists() follows a symbolic link, so a link to a missing target would look like a free name; the
// second test counts it as taken.
bool ocupado(const QString& caminho) {
    const QFileInfo info(caminho);
    return info.exists() || info.isSymLink();
}

}  // namespace

QString ArquivosDoMes::aParte(const QString& caminho) { return caminho + kSufixoAParte; }

void ArquivosDoMes::devolveAfastados() const {
    const QDir pasta(pasta_);
    for (const QString& nome : pasta.entryList({"*" + kSufixoAParte}, QDir::Files | QDir::Hidden)) {
        // Cutting the suffix gives the original name back: "a.xml.anterior" returns to "a.xml",
        // unless something already holds that name.
        const QString caminho = pasta.filePath(nome.chopped(kSufixoAParte.size()));
        if (!ocupado(caminho)) renomeia(pasta.filePath(nome), caminho);
    }
}

void ArquivosDoMes::guarda(std::unique_ptr<SaveFile> arquivo) { prontos_.push_back(std::move(arquivo)); }

void ArquivosDoMes::semArquivo(const QString& nome) { ausentes_ << nome; }

// The older file of the name goes aside; a name with none needs nothing.
// Whatever else holds the name (a folder) is no file of the month: it
// stays, and the name is refused.
bool ArquivosDoMes::afasta(Troca& troca, QString& falha) {
    if (!ocupado(troca.caminho)) return true;
    const QString afastado = aParte(troca.caminho);
    // A folder is refused with EISDIR before any rename is tried, because the rename could succeed
    // and carry the folder away.
    const int erro = QFileInfo(troca.caminho).isDir() ? EISDIR : renomeia(troca.caminho, afastado) ? 0 : errno;
    if (erro == 0) {
        troca.aParte = afastado;
        return true;
    }
    falha = QString(troca.novo ? kNaoSubstituido : kNaoRemovido)
                .arg(QDir::toNativeSeparators(troca.caminho), fileErrorCause(erro));
    return false;
}

QString ArquivosDoMes::coloca() {
    std::vector<Troca> trocas;
    for (const std::unique_ptr<SaveFile>& arquivo : prontos_) trocas.emplace_back(arquivo->fileName(), arquivo.get());
    // These entries have no new file, so novo stays null and moving the older file aside is all
    // that the loop below does for them.
    for (const QString& nome : ausentes_) trocas.emplace_back(QDir(pasta_).filePath(nome));
    QString falha;
    for (Troca& troca : trocas) {
        if (!afasta(troca, falha)) break;
        if (troca.novo && !(troca.colocado = troca.novo->replace())) {
            falha = troca.novo->errorMessage();
            break;
        }
    }
    if (falha.isEmpty()) {
        // The older files are deleted only here, once every swap has succeeded, because until then
        // desfaz() may need them.
        for (const Troca& troca : trocas) {
            if (!troca.aParte.isEmpty()) removeFile(troca.aParte);
            if (troca.novo) colocados_ << nomeDe(troca.caminho);
        }
        return {};
    }
    const QStringList substituidos = desfaz(trocas);
    return falha + "\r" +
           (substituidos.isEmpty() ? kNenhumSubstituido : QString(kNaoRestaurados).arg(substituidos.join(", ")));
}

// Puts the older files back in their names, in the reverse order; a new
// file whose name had none goes. The names that did not get back what
// they held.
QStringList ArquivosDoMes::desfaz(std::vector<Troca>& trocas) {
    QStringList substituidos;
    for (auto troca = trocas.rbegin(); troca != trocas.rend(); ++troca) {
        // With nothing set aside, an entry that was never reached or not placed counts as
        // restored, and a placed file is removed. Otherwise the older file is renamed back over
        // whatever now holds the name.
        const bool devolvido = troca->aParte.isEmpty() ? !troca->colocado || removeFile(troca->caminho)
                                                       : renomeia(troca->aParte, troca->caminho);
        if (devolvido) continue;
        substituidos.prepend(nomeDe(troca->caminho));
        // The new file could not be taken out again, so it still counts as placed.
        if (troca->colocado) colocados_ << nomeDe(troca->caminho);
    }
    return substituidos;
}

QStringList ArquivosDoMes::naoColocados() const {
    QStringList nomes;
    for (const std::unique_ptr<SaveFile>& arquivo : prontos_)
        if (!colocados_.contains(nomeDe(arquivo->fileName()))) nomes << nomeDe(arquivo->fileName());
    return nomes;
}

}  // namespace vrx

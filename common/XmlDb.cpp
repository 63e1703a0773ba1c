/*
 * Keeps dataset packets in a database table keyed by file name and takes over files still found on
 * disk. existe and carrega call importa first, so such a file replaces the row before it is looked
 * up; salva skips that step, as its data supersedes the file. Both routes write through grava,
 * which finds the row, inserts or updates it in a transaction and, once it is stored, calls
 * renomeiaImportado. They share cdsXML_DB_, which procura reopens for one name at a time.
 */
#include "common/XmlDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <stdexcept>

#include "common/Configuracao.h"
#include "common/frmAppException.h"
#include "platform/Connection.h"
#include "platform/DatabaseError.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

const char* const kConsulta = "select * from XMLFORFILES where NOMEARQUIVO =:NOME";
const char* const kApaga = "delete from XMLFORFILES where NOMEARQUIVO =:NOME";
const QString kPrefixoImportado = "_IMPORTADO_";

// The file on this machine, its name matched without regard to case as
// Windows matches it.
QString arquivoLocal(const QString& arquivo) {
    const QFileInfo info(localPath(arquivo));
    return fileInFolder(info.path(), info.fileName());
}

}  // namespace

XmlDb::XmlDb(Connection& conexao) : conexao_(conexao) {
    cdsXML_DB_.setConnection(&conexao);
    cdsXML_DB_.setCommandText(kConsulta);
    // The handler only records the error; grava explains it after the transaction has ended, so no
    // message to the user holds the transaction open.
    cdsXML_DB_.setOnUpdateError(
        [this](ClientDataSet&, const DatabaseError& erro, UpdateKind) { erroGravacao_ = erro; });
}

QString XmlDb::nomeDaLinha(const QString& arquivo) {
    // Either slash ends the folder part: "D:\dados\Contas.xml" gives "CONTAS.XML". Without a slash
    // lastIndexOf answers -1, and -1 + 1 keeps the whole name.
    return arquivo.mid(arquivo.lastIndexOf(QRegularExpression("[\\\\/]")) + 1).toUpper();
}

bool XmlDb::salva(ClientDataSet& cds, const QString& arquivo, bool mesmoVazio) {
    if (!mesmoVazio && cds.isEmpty()) return false;
    // A dataset tied to a file would write itself there on close.
    cds.setFileName({});
    // This alters the caller's dataset as well: its pending changes become plain data and can no
    // longer be told apart or applied as changes.
    cds.mergeChangeLog();
    return grava(arquivo, cds.saveToStream());
}

bool XmlDb::existe(const QString& arquivo) {
    importa(arquivo);
    procura(nomeDaLinha(arquivo));
    const bool achou = !cdsXML_DB_.isEmpty() && !cdsXML_DB_.fieldByName("NOMEARQUIVO").asString().isEmpty();
    cdsXML_DB_.close();
    return achou;
}

void XmlDb::carrega(ClientDataSet& cds, const QString& arquivo) {
    importa(arquivo);
    const QString nome = nomeDaLinha(arquivo);
    procura(nome);
    if (!cdsXML_DB_.isEmpty()) {
        const QByteArray pacote = cdsXML_DB_.fieldByName("ARQUIVO").asBytes();
        cds.setFileName({});
        cds.loadFromStream(pacote, nome);
    }
    cdsXML_DB_.close();
}

bool XmlDb::apaga(const QString& arquivo) {
    try {
        // The count of deleted rows is not looked at, so a name without a row also answers true.
        conexao_.execute(kApaga, QVariantMap{{"NOME", nomeDaLinha(arquivo)}});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void XmlDb::procura(const QString& nome) {
    // Closed first, so that open runs the query for the new name instead of staying on the earlier
    // row.
    cdsXML_DB_.close();
    cdsXML_DB_.setParam("NOME", nome);
    cdsXML_DB_.open();
}

void XmlDb::importa(const QString& arquivo) {
    QFile arquivoEmDisco(arquivoLocal(arquivo));
    if (!arquivoEmDisco.exists()) return;
    // An unreadable file throws instead of counting as absent, so existe and carrega do not answer
    // from an older row.
    if (!arquivoEmDisco.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            ("Não foi possível ler o arquivo " + arquivo + ": " + arquivoEmDisco.errorString()).toStdString());
    grava(arquivo, arquivoEmDisco.readAll());
}

bool XmlDb::grava(const QString& arquivo, const QByteArray& pacote) {
    const QString nome = nomeDaLinha(arquivo);
    procura(nome);
    if (cdsXML_DB_.isEmpty()) {
        cdsXML_DB_.append();
        cdsXML_DB_.fieldByName("NOMEARQUIVO").setValue(nome);
    } else {
        cdsXML_DB_.edit();
    }
    cdsXML_DB_.fieldByName("ARQUIVO").setValue(pacote);
    cdsXML_DB_.post();

    // Cleared so that an error recorded by an earlier write is not explained as this one's.
    erroGravacao_.reset();
    TransactionScope transacao(conexao_);
    const bool falhou = cdsXML_DB_.applyUpdates(-1) > 0;
    if (falhou)
        transacao.rollback();
    else
        transacao.commit();
    cdsXML_DB_.close();
    if (falhou) {
        if (erroGravacao_) TrataErroBanco(*erroGravacao_);
        return false;
    }
    // Needed after salva too: a file left under its own name would be imported over the row just
    // written at the next existe or carrega.
    renomeiaImportado(arquivo);
    return true;
}

void XmlDb::renomeiaImportado(const QString& arquivo) {
    const QString origem = arquivoLocal(arquivo);
    if (!QFileInfo::exists(origem)) return;
    const QFileInfo info(origem);
    const QString destino = info.dir().filePath(kPrefixoImportado + info.fileName());
    // An older imported copy holds data the database already has; left in
    // place it would block the rename and the file would be imported again
    // over newer data at every use.
    QFile::remove(destino);
    // A failed rename only warns, because the row is already committed; grava still answers true.
    if (!QFile::rename(origem, destino))
        messages().warning("Os dados de " + arquivo +
                           " foram gravados no banco de dados, mas o arquivo não pôde ser renomeado para " +
                           kPrefixoImportado + info.fileName() + ".\rRenomeie ou remova o arquivo.");
}

}  // namespace vrx

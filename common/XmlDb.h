#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/ClientDataSet.h"
#include "platform/DatabaseError.h"

namespace vrx {

class Connection;

// Data packets kept in the accounting database instead of files: table
// XMLFORFILES, one row per upper-cased file name without its folder. A
// packet file still found on disk is imported the first time its name is
// used and then renamed "_IMPORTADO_" + its name in its folder, so it is
// never imported again over newer data. `arquivo` is always the full path
// the data stands for, as the location codes give it.
class XmlDb {
public:
    explicit XmlDb(Connection& conexao);

    // Stores the dataset's packet (change log merged) under the file's name;
    // with `mesmoVazio` false an empty dataset stores nothing. A failed
    // write is rolled back, explained to the user and answers false; the
    // file on disk then stays where it was.
    bool salva(ClientDataSet& cds, const QString& arquivo, bool mesmoVazio);
    // Imports the file when it is on disk, then answers whether a row of
    // its name exists.
    bool existe(const QString& arquivo);
    // Imports the file when it is on disk, then loads the stored packet
    // into `cds`; without a row `cds` is left as it is.
    void carrega(ClientDataSet& cds, const QString& arquivo);
    // Deletes the row of the file's name; false when that fails.
    bool apaga(const QString& arquivo);

    // The row's name for a path: its file name, upper-cased.
    static QString nomeDaLinha(const QString& arquivo);

private:
    void procura(const QString& nome);
    void importa(const QString& arquivo);
    bool grava(const QString& arquivo, const QByteArray& pacote);
    void renomeiaImportado(const QString& arquivo);

    Connection& conexao_;
    ClientDataSet cdsXML_DB_{"cdsXML_DB"};
    std::optional<DatabaseError> erroGravacao_;
};

}  // namespace vrx

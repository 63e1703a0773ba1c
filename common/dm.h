#pragma once

#include <QString>
#include <optional>

#include "common/GlobalInstance.h"
#include "common/XmlDb.h"
#include "platform/Abort.h"
#include "platform/ClientDataSet.h"
#include "platform/Connection.h"
#include "platform/report/ClientDataSetSource.h"

namespace vrx {

// A connect of the data module that failed, its message shown and the
// application's end requested: whatever used the connection stops there.
class ConexaoRecusada : public Abort {};

// The shared data module: the connections to the year's accounting
// database (Conexao) and to the chart database (ConexaoPCASP), the entity
// header, the report header and the scratch datasets every other part of
// the module uses. The one transaction on Conexao is its shared
// transaction (TransactionScope).
//
// Constructing it touches no database; DataModuleCreate connects.
class Tdm {
public:
    Tdm();
    ~Tdm();
    Tdm(const Tdm&) = delete;
    Tdm& operator=(const Tdm&) = delete;

    Connection Conexao;
    Connection ConexaoPCASP;

    // The exercise year as a text: written at each connect of Conexao from
    // the settings key "ano", and by the main window's first show from
    // CADCLI.MEXER.
    QString AnoExercicio;

    // The entity header: "SELECT * FROM CADCLI" (MEXER, CLNT1, EST, CGC, ...).
    ClientDataSet qrCliente{"qrCliente"};
    ClientDataSet cdsCli{"cdsCli"};
    // CADCLI with the report texts END_CGC (address and formatted CNPJ)
    // and ANO, the header of every annex.
    ClientDataSet cdsCabRel{"cdsCabRel"};
    // The annexes' reports read the header through this source.
    ClientDataSetSource ppCliente{cdsCabRel};
    // Scratch row sets: close, set the command text, open. Their update
    // errors are explained by TrataErroBanco.
    ClientDataSet cdsAUX{"cdsAUX"};
    ClientDataSet cdsAUX1{"cdsAUX1"};
    ClientDataSet cdsAUX2{"cdsAUX2"};
    // The recent-files list in "ARQAUDESPRECENTE.XML" of the data folder.
    ClientDataSet cdsRecente{"cdsRecente"};

    // What the chart engine is built for: the header's state and year.
    struct EstadoExercicio {
        QString Estado;
        QString Exercicio;
    };
    // Opens the entity header, which connects Conexao, and answers its
    // state and year. A failure is reported through the global exception
    // handler and answers nothing, so that no engine is built.
    std::optional<EstadoExercicio> DataModuleCreate();

    // Prepare each connect. The global exception handler is (re)installed
    // first, so that it is in place before any database error can occur.
    // When the database is not found the user is told once, the
    // application's end is requested and the connect is abandoned (Abort);
    // later connects give up at once.
    void ConexaoBeforeConnect(Connection& conexao);
    void ConexaoPCASPBeforeConnect(Connection& conexao);

    // The packet store of XMLFORFILES (see XmlDb).
    bool SAVE_XML_DB(ClientDataSet& CDS, const QString& ARQUIVO);
    bool SAVE_XML_DB_VAZIO(ClientDataSet& CDS, const QString& ARQUIVO);
    bool XML_DB_EXISTE(const QString& ARQUIVO);
    void LOAD_XML_DB(ClientDataSet& CDS, const QString& ARQUIVO);
    bool XML_DB_DELETE(const QString& ARQUIVO);
    // Moves ARQUIVO to the end of the recent-files list, stamped now.
    void XML_RECENTES(const QString& ARQUIVO);

    // After an annex print: offers to publish its PDF in the portal table
    // when the entity publishes and the user may; true when it was stored.
    bool SALVA_WEB(const QString& SUBGRUPO, const QString& SIGLA, const QString& TITULO, const QString& PERIODO,
                   const QString& ARQUIVO);

private:
    void reconecta();

    bool baseAusente_ = false;
    bool basePcaspAusente_ = false;
    XmlDb xmlDb_{Conexao};
};

// The instance the program begin created.
inline Tdm& dm() { return GlobalInstance<Tdm>::get(); }

}  // namespace vrx

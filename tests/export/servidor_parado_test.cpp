#include <gtest/gtest.h>

#include <functional>

#include "export/cadastros/Registros.h"
#include "platform/Abort.h"
#include "tests/support/ExportacaoTeste.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;
using vrx::test::FirebirdServer;
using vrx::test::ModulosExportacao;

namespace {

// An account with a line to reconcile, and a creditor with a commitment of
// January.
const char* const kDados[] = {
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO, EMPRESA, CLASSQZ, DT_INSERIR_QORNA)"
    " VALUES ('1', '001', '1', '1111', 1, '1', DATE '2017-01-01')",
    "INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, NOME, CREDI) VALUES ('1', 0, 'SALDO UM', 1)",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO) VALUES (1, 'PREFEITURA DE TESTE', '11.222.333/0001-81', '1')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (1, 1, 'N', '333903900')",
    "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (10, '11.444.777/0001-61', 'CREDOR')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (10, 1, 10, DATE '2017-01-10', 100)",
};

}  // namespace

// The server stops answering while a staging inserts its rows and the user
// clicks "Cancelar": the lost connection leaves the staging at once, as no
// data problem of the month (nothing is logged) and without a connect
// attempt on the screen's thread, the screen served until the attachment
// is given up. (The creditor's registry problems are logged as ever.)
TEST(StagingComServidorParado, TheLostConnectionLeavesTheStagingUnlogged) {
    FirebirdServer server;
    if (!server.start()) GTEST_SKIP() << "no Firebird server: " << server.failure().toStdString();
    test::FixtureDatabases::copyTo(test::FixtureDatabases::Kind::Accounting, server.folder(), "ZENT2017.FDB");
    const ConnectionParams params = server.params("ZENT2017.FDB");
    Connection conexao;
    conexao.setParams(params);
    Connection observador;
    observador.setParams(params);
    test::executa(conexao, kDados);
    const struct {
        const char* staging;
        const char* tabela;
        Registro registro;
    } casos[] = {
        {"conciliação", "KESTRO_CONCILIA", cadastros::ConciliacaoBancaria()},
        {"fornecedores", "KESTRO_FORNECEDOR", cadastros::Fornecedores()},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.staging);
        // An insert that takes a while, so that the server stops during it.
        conexao.execute(QString("CREATE TRIGGER LENTO_%1 FOR %1 BEFORE INSERT AS DECLARE I INTEGER = 0; BEGIN"
                                " WHILE (I < 20000000) DO I = I + 1; END")
                            .arg(caso.tabela));
        ModulosExportacao m(1);
        bool parado = false;
        int depoisDaParada = 0;
        conexao.setWaitHandler([&] {
            if (!parado) {
                const char* const inserindo =
                    "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$SQL_TEXT CONTAINING ?";
                if (observador.query(inserindo, {QString("INSERT INTO ") + caso.tabela}).value(0, 0).toInt() == 0)
                    return;
                server.stopAnswering();
                parado = true;
            }
            ++depoisDaParada;
            throw Abort();  // as the run's serve does once "Cancelar" was clicked
        });
        EXPECT_THROW(test::escreveRegistro(m, caso.registro, &conexao), ConnectionLost);
        EXPECT_TRUE(parado);
        EXPECT_GT(depoisDaParada, 2);
        EXPECT_EQ(test::linhasDoLog(m.servicos.cdsXML_Erros).filter("FALHA AO GRAVAR"), QStringList());
        EXPECT_FALSE(conexao.isOpen());
        conexao.setWaitHandler({});
        server.answerAgain();
        observador.close();
    }
}

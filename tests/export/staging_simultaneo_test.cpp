#include <gtest/gtest.h>

#include <array>
#include <span>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "export/cadastros/Registros.h"
#include "export/cadastros/TransacaoStaging.h"
#include "tests/support/ExportacaoTeste.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;
using vrx::test::executa;
using vrx::test::ModulosExportacao;

namespace {

// Three reconciliation lines of entity 1, and January already staged, so
// that February stages once.
const char* const kConciliacao[] = {
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO, EMPRESA, CLASSQZ, DT_INSERIR_QORNA)"
    " VALUES ('1', '001', '1', '1111', 1, '1', DATE '2017-01-01')",
    "INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, NOME, CREDI) VALUES ('1', 0, 'SALDO', 1)",
    "INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, NOME, CREDI) VALUES ('1', 1, 'CHEQUE UM', 2)",
    "INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, NOME, CREDI) VALUES ('1', 1, 'CHEQUE DOIS', 3)",
    "INSERT INTO KESTRO_CONCILIA (EMPRESA, REF, BANCO, AGENCIA, CONTA, TIPOCONTA, ID)"
    " VALUES (1, '01.2017', '001', '1', '1', '1', 1)",
};

const QString kOcupado =
    "A geração de %1 da entidade 1 aguarda há 10 segundos para gravar %2: a tabela está em uso por outra conexão "
    "(outra geração de arquivos ou outro programa).\rAguarde o término desse uso e gere os arquivos novamente.";
const QString kFevereiroOcupado = QString(kOcupado).arg("02/2017", "%1");

int quantos(Connection& c, const QString& sql) { return c.query(sql).value(0, 0).toInt(); }

}  // namespace

// Two runs of one month and entity through a server: the second starts
// while the first holds its staging (a trigger keeps the first's insert
// waiting on a row another attachment holds, so that the first's wait
// handler runs inside the staging). The second never stages beside the
// first; it waits, and with the first held up behind it, stops naming the
// month and entity. The first run's file has each line once.
TEST(StagingSimultaneo, ASecondRunOfTheMonthNeverStagesTheReconciliationTwice) {
    test::FirebirdServer servidor;
    if (!servidor.start()) GTEST_SKIP() << "no Firebird server: " << servidor.failure().toStdString();
    QTemporaryDir pasta;
    test::FixtureDatabases::copyTo(test::FixtureDatabases::Kind::Accounting, pasta.path(), "ZENT2017.FDB");
    const QString banco = QDir(pasta.path()).filePath("ZENT2017.FDB");
    // The server may run as its own system user: it must reach the copy.
    const auto todos = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::WriteOther |
                       QFile::ExeOther | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup;
    QFile::setPermissions(pasta.path(), todos);
    QFile::setPermissions(banco, todos);
    Connection primeira, segunda, porteiro;
    ConnectionParams remoto = servidor.params({});
    remoto.database = remoto.database.section(':', 0, 0) + ":" + banco;
    for (Connection* c : {&primeira, &segunda, &porteiro}) c->setParams(remoto);
    executa(primeira, kConciliacao);
    // The first run's inserts wait for the gate's row, which the porter holds.
    executa(primeira, std::array{
                          "CREATE TABLE PORTAO (N INTEGER)",
                          "INSERT INTO PORTAO (N) VALUES (0)",
                          "CREATE TRIGGER PORTAO_CONCILIA FOR KESTRO_CONCILIA BEFORE INSERT AS BEGIN"
                          " IF (RDB$GET_CONTEXT('USER_SESSION', 'PORTAO') = '1') THEN UPDATE PORTAO SET N = N + 1; END",
                          "SELECT RDB$SET_CONTEXT('USER_SESSION', 'PORTAO', '1') FROM RDB$DATABASE",
                      });
    TransactionScope portao(porteiro);
    porteiro.execute("UPDATE PORTAO SET N = 1");
    ModulosExportacao m1(2), m2(2);

    QString parada;
    bool segundaRodou = false;
    // Called while the first run's statement waits: inside its staging,
    // the gate opens and the second run goes.
    primeira.setWaitHandler([&] {
        if (segundaRodou || !primeira.inTransaction()) return;
        segundaRodou = true;
        portao.rollback();  // a commit would be an update conflict for the first run
        try {
            test::escreveRegistro(m2, cadastros::ConciliacaoBancaria(), &segunda);
        } catch (const StagingOcupado& e) {
            parada = e.message();
        }
    });
    const QString arquivo = test::escreveRegistro(m1, cadastros::ConciliacaoBancaria(), &primeira).xml;
    primeira.setWaitHandler({});

    ASSERT_TRUE(segundaRodou);
    EXPECT_EQ(parada, kFevereiroOcupado.arg("a Conciliação Bancária"));
    EXPECT_EQ(test::textosDe(arquivo, "aux:descricaoSobrValoConciliado"),
              (QStringList{"CHEQUE UM", "CHEQUE DOIS", "SALDO"}));
    EXPECT_EQ(quantos(segunda, "SELECT COUNT(*) FROM KESTRO_CONCILIA WHERE REF = '02.2017'"), 3);
}

// Another run holds the creditors' staging (of any month): this one stops
// naming its month and entity and stages nothing beside it. The screen
// keeps its events while the staging waits.
TEST(StagingSimultaneo, CreditorsHeldByAnotherRunStopTheStaging) {
    ModulosExportacao m(2);
    m.conexao().execute(
        "INSERT INTO DESFOR (CODIF, INSMF, NOME, CEPCI, UF) VALUES (1, '11.444.777/0001-61', 'CREDOR DE TESTE', 'VILA',"
        " 'QZ')");
    m.conexao().execute("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (1, 1, 'N', '333903900')");
    m.conexao().execute(
        "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (1, 1, 1, DATE '2017-02-10', 1)");
    m.conexao().execute("INSERT INTO KESTRO_FORNECEDOR (CPFCNPJ, REF) VALUES ('X', '01.2017')");
    Connection outra;
    outra.setParams(m.banco.params());
    TransactionScope outraGeracao(outra);
    outra.execute("INSERT INTO KESTRO_FORNECEDOR (CPFCNPJ, REF) VALUES ('Y', '01.2017')");

    int eventos = 0;
    m.conexao().setWaitHandler([&] { ++eventos; });
    try {
        test::escreveRegistro(m, cadastros::Fornecedores());
        ADD_FAILURE() << "the creditors were staged beside the other run";
    } catch (const StagingOcupado& e) {
        EXPECT_EQ(e.message(), kFevereiroOcupado.arg("os Fornecedores"));
    }
    m.conexao().setWaitHandler({});
    // The statements before the staging let events in a few times at most.
    EXPECT_GT(eventos, 20);
    outraGeracao.commit();
    EXPECT_EQ(quantos(m.conexao(), "SELECT COUNT(*) FROM KESTRO_FORNECEDOR WHERE REF = '02.2017'"), 0);
}

// A March run whose January reconciliation was never staged stages January
// first: held there by another connection, it stops naming March, the
// month the user runs.
TEST(StagingSimultaneo, AHeldStagingNamesTheMonthBeingRunNotTheOneStaged) {
    ModulosExportacao m(3);
    executa(m.conexao(), std::span(kConciliacao).first(4));
    Connection outra;
    outra.setParams(m.banco.params());
    TransactionScope outroPrograma(outra);
    outra.execute(
        "INSERT INTO KESTRO_CONCILIA (EMPRESA, REF, BANCO, AGENCIA, CONTA, TIPOCONTA, ID)"
        " VALUES (2, '01.2017', '001', '1', '9', '1', 99)");
    try {
        test::escreveRegistro(m, cadastros::ConciliacaoBancaria());
        ADD_FAILURE() << "the reconciliation was staged beside the other connection";
    } catch (const StagingOcupado& e) {
        EXPECT_EQ(e.message(), QString(kOcupado).arg("03/2017", "a Conciliação Bancária"));
    }
}

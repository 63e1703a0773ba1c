#include <gtest/gtest.h>

#include <unistd.h>

#include <QFile>
#include <QScopeGuard>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "common/InstallationSettings.h"
#include "export/ParametrosGeracao.h"
#include "export/cadastros/Registros.h"
#include "platform/Abort.h"
#include "platform/DatabaseError.h"
#include "platform/IniFile.h"
#include "platform/SaveFile.h"
#include "tests/export/ArquivosAnteriores.h"
#include "tests/support/AmbienteExecucao.h"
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

namespace {

// What makes a step slow: it first counts in generator EM_ETAPA, which the
// test watches from a connection of its own, so that the run is known to
// be at that step.
#define DECLARA_LENTO " DECLARE I INTEGER = 0; DECLARE N BIGINT;"
#define LENTO " N = GEN_ID(EM_ETAPA, 1); WHILE (I < 20000000) DO I = I + 1;"

// A bank account with a line to reconcile and a creditor with a
// commitment of March: both stagings have rows to insert.
const char* const kCadastros[] = {
    "CREATE SEQUENCE EM_ETAPA",
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO, EMPRESA, CLASSQZ, DT_INSERIR_QORNA)"
    " VALUES ('1', '001', '1', '1111', 1, '1', DATE '2017-01-01')",
    "INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, NOME, CREDI) VALUES ('1', 0, 'SALDO UM', 1)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (1, 1, 'N', '333903900')",
    "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (10, '11.444.777/0001-61', 'CREDOR DE TESTE')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (10, 1, 10, DATE '2017-03-10', 100)",
};

struct EtapaParada {
    const char* etapa;
    std::vector<const char*> lenta;  // makes the step slow
};

const EtapaParada kEtapas[] = {
    {"conciliação", {"CREATE TRIGGER LENTA FOR KESTRO_CONCILIA BEFORE INSERT AS" DECLARA_LENTO " BEGIN" LENTO " END"}},
    {"fornecedores",
     {"CREATE TRIGGER LENTA FOR KESTRO_FORNECEDOR BEFORE INSERT AS" DECLARA_LENTO " BEGIN" LENTO " END"}},
    // The opening budget, which the checks read ahead on a connection of
    // their own, reads the sources of the journal's budget lines.
    {"verificações",
     {"CREATE FUNCTION DEMORADA RETURNS VARCHAR(10) AS" DECLARA_LENTO " BEGIN" LENTO " RETURN '01'; END",
      "ALTER TABLE CONDIA_VRX DROP FONGRUPO", "ALTER TABLE CONDIA_VRX ADD FONGRUPO COMPUTED BY (DEMORADA())",
      "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, DATAE, BALCO, DEBIT, CREDI)"
      " VALUES (1, 2, 1, DATE '2017-01-02', '521110000', 10, 0)"}},
    // The commit of the creditors' staging.
    {"commit",
     {"CREATE TRIGGER MARCA FOR KESTRO_FORNECEDOR AFTER INSERT AS DECLARE N INTEGER; BEGIN"
      " N = RDB$SET_CONTEXT('USER_TRANSACTION', 'LENTA', '1'); END",
      "CREATE TRIGGER LENTA ON TRANSACTION COMMIT AS" DECLARA_LENTO
      " BEGIN IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'LENTA') IS NULL) THEN EXIT;" LENTO " END"}},
};

// The installation's accounting database through the server.
ConnectionParams pelaRede(test::AmbienteExecucao& a, const FirebirdServer& server) {
    ConnectionParams p = server.params({});
    p.database = p.database.section(':', 0, 0) + ":" + a.instalacao.caminhoContabil();
    return p;
}

// Points the installation at the server: the settings in server mode on the
// same folders, the installation's login the server's.
void instalaPelaRede(test::AmbienteExecucao& a, const FirebirdServer& server) {
    const ConnectionParams login = server.params({});
    a.instalacao.pasta().writeZent("Ano=2017\nSO_Servidor=LINUX\nServidor=" + login.database.section(':', 0, 0) +
                                   "\nCaminho_Base_Dados={ROOT}/\nDiretorio_Servidor={ROOT}/");
    IniFile instalacao(a.instalacao.pasta().path(InstallationSettings::FileName));
    instalacao.writeString("INSTALACAO", "USUARIO", login.user);
    instalacao.writeString("INSTALACAO", "SENHA", login.password);
    instalacao.save();
}

// Answers again when the run has not ended within the bound, so that a
// wait that never ends fails the test instead of holding it.
class Descongela {
public:
    Descongela(FirebirdServer& server, std::chrono::seconds limite)
        : thread_([&server, limite](std::stop_token parar) {
              std::mutex m;
              std::unique_lock trava(m);
              std::condition_variable_any espera;
              espera.wait_for(trava, parar, limite, [] { return false; });
              if (!parar.stop_requested()) server.answerAgain();
          }) {}

private:
    std::jthread thread_;
};

constexpr auto kLimite = std::chrono::seconds(30);

// An installation whose run reaches every step, served by the server, with
// what `lenta` makes slow and the previous run's files in March's folder.
struct ExecucaoPelaRede {
    ExecucaoPelaRede(FirebirdServer& server, const std::vector<const char*>& lenta) {
        a.udm.CriaPCASP("QZ", "2017");
        test::executa(a.contabil(), kCadastros);
        test::executa(a.contabil(), lenta);
        for (Connection* c : {&a.contabil(), &a.dm.Conexao, &a.dm.ConexaoPCASP}) c->close();
        instalaPelaRede(a, server);
        a.dm.Conexao.open();  // as the program begin leaves it
    }

    test::AmbienteExecucao a;
    const QString pasta = a.saida.filePath("3");
    const QMap<QString, QByteArray> anteriores = test::gravaAnteriores(pasta);
};

// Stops the server the first time `chegou` answers on a turn of the
// screen's events, and clicks "Cancelar" then; counts the turns served from
// then to the run's message. Answers again when it goes.
class ParadaDoServidor {
public:
    ParadaDoServidor(FirebirdServer& server, test::AmbienteExecucao& a, std::function<bool()> chegou)
        : server_(server) {
        QObject::connect(&tela_, &QTimer::timeout, [this, &a, chegou = std::move(chegou)] {
            if (parado) {
                ++voltas_;
                return;
            }
            if (!chegou()) return;
            server_.stopAnswering();
            parado = std::chrono::steady_clock::now();
            descongela_.emplace(server_, kLimite);
            a.ui.whileShown = [this] { voltasAteAMensagem = voltas_; };
            a.execucao.servicos().progresso._Parar = true;
        });
        tela_.start(0);
    }
    ~ParadaDoServidor() { server_.answerAgain(); }

    std::optional<std::chrono::steady_clock::time_point> parado;
    int voltasAteAMensagem = -1;

private:
    FirebirdServer& server_;
    QTimer tela_;
    int voltas_ = 0;
    std::optional<Descongela> descongela_;
};

// The run ended within the bound saying that the connection was lost, the
// screen served while it waited, the month folder as the previous run left it.
void terminouPelaPerda(ExecucaoPelaRede& e, const ParadaDoServidor& parada, FimExecucao fim) {
    EXPECT_EQ(fim, FimExecucao::Cancelada);
    ASSERT_TRUE(parada.parado);
    EXPECT_LT(std::chrono::steady_clock::now() - *parada.parado, kLimite);
    EXPECT_EQ(e.a.ui.texts(), QStringList{"Operação Cancelada pelo Usuário!\r\r" + ConnectionLost().message() +
                                          "\rOs Arquivos da Pasta do Mês Não Foram Substituídos."});
    EXPECT_GT(parada.voltasAteAMensagem, 20);
    EXPECT_EQ(test::arquivosDaPasta(e.pasta), e.anteriores);
}

}  // namespace

// The server stops answering while a run is at a step that talks to it, and
// the user clicks "Cancelar": the run ends within seconds saying that the
// connection was lost, the screen's events are served throughout, and the
// month folder keeps the previous run's files.
TEST(ExecucaoComServidorParado, CancelEndsTheRunSayingTheConnectionWasLost) {
    FirebirdServer server;
    if (!server.start()) GTEST_SKIP() << "no Firebird server: " << server.failure().toStdString();
    for (const EtapaParada& caso : kEtapas) {
        SCOPED_TRACE(caso.etapa);
        ExecucaoPelaRede e(server, caso.lenta);
        Connection observador;
        observador.setParams(pelaRede(e.a, server));
        const ParadaDoServidor parada(server, e.a, [&] {
            return observador.query("SELECT GEN_ID(EM_ETAPA, 0) FROM RDB$DATABASE").value(0, 0).toLongLong() > 0;
        });
        terminouPelaPerda(e, parada, e.a.executa(e.a.entradas()));
    }
}

namespace {

// The first flush of the month's files (the generation settings' save,
// before the run reads anything, takes two) stops the server, and ends once
// "Cancelar" was clicked.
constexpr int kPrimeiraDescargaDoMes = 3;
std::atomic<FirebirdServer*> pararNaDescarga{nullptr};
std::atomic<int> descargas{0};
std::atomic<bool> paradoNaDescarga{false};
std::atomic<bool> canceladoNaDescarga{false};

int descargaComServidorParado(int fd) {
    if (++descargas == kPrimeiraDescargaDoMes) {
        if (FirebirdServer* server = pararNaDescarga.exchange(nullptr)) {
            server->stopAnswering();
            paradoNaDescarga = true;
            canceladoNaDescarga.wait(false);
        }
    }
    return ::fsync(fd);
}

}  // namespace

// "Cancelar" clicked while no statement waits on the stopped server (a
// month's file is being saved beside the screen): the rollback of the run's
// reads loses the connection, and the run says so too.
TEST(ExecucaoComServidorParado, CancelBetweenStatementsSaysTheConnectionWasLost) {
    FirebirdServer server;
    if (!server.start()) GTEST_SKIP() << "no Firebird server: " << server.failure().toStdString();
    ExecucaoPelaRede e(server, {});
    pararNaDescarga = &server;
    descargas = 0;
    paradoNaDescarga = false;
    canceladoNaDescarga = false;
    setSaveFileSync(descargaComServidorParado);
    const auto restaura = qScopeGuard([] {
        setSaveFileSync(nullptr);
        pararNaDescarga = nullptr;
        canceladoNaDescarga = true;
        canceladoNaDescarga.notify_all();
    });
    const ParadaDoServidor parada(server, e.a, [&] {
        if (!paradoNaDescarga) return false;
        canceladoNaDescarga = true;
        canceladoNaDescarga.notify_all();
        return true;
    });
    terminouPelaPerda(e, parada, e.a.executa(e.a.entradas()));
}

// A run starts with the shared connection closed (an earlier run lost it)
// while the server does not answer, and the user clicks "Cancelar": the
// connect waits beside the screen, and the run ends within seconds saying
// that the connection was lost, neither ending the program nor taking the
// database for missing. Once the server answers again the next run
// connects.
TEST(ExecucaoComServidorParado, CancelEndsTheRunWhoseConnectWaitsSayingTheConnectionWasLost) {
    FirebirdServer server;
    if (!server.start()) GTEST_SKIP() << "no Firebird server: " << server.failure().toStdString();
    ExecucaoPelaRede e(server, {});
    e.a.dm.Conexao.close();
    QFile::remove(ParametrosGeracao::arquivo());
    server.stopAnswering();
    {
        const Descongela descongela(server, kLimite);
        const auto inicio = std::chrono::steady_clock::now();
        // The server stopped already, "Cancelar" is clicked once the run
        // waits for the connect: on the second turn that finds the run's
        // settings saved, the save beside the screen over before it.
        int salvos = 0;
        const ParadaDoServidor parada(server, e.a,
                                      [&] { return QFile::exists(ParametrosGeracao::arquivo()) && ++salvos == 2; });
        terminouPelaPerda(e, parada, e.a.executa(e.a.entradas()));
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, kLimite);
        EXPECT_FALSE(e.a.ui.exitRequested());
    }
    e.a.ui.clear();
    EXPECT_NE(e.a.executa(e.a.entradas()), FimExecucao::Cancelada);
    EXPECT_TRUE(e.a.dm.Conexao.isOpen());
    EXPECT_FALSE(e.a.ui.exitRequested());
}

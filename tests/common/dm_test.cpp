#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>
#include <optional>

#include "common/LaunchArguments.h"
#include "common/dm.h"
#include "common/frmAppException.h"
#include "platform/Abort.h"
#include "platform/Application.h"
#include "platform/ClientDataSet.h"
#include "platform/DataErrors.h"
#include "platform/DatabaseError.h"
#include "platform/TextCodec.h"
#include "tests/support/InstalacaoTeste.h"
#include "tests/support/OutroPrograma.h"
#include "tests/support/PortalTables.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedMessageService.h"

using namespace vrx;
using vrx::test::InstalacaoTeste;

namespace {

const QString kBaseNaoEncontrada = "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.";

// The shared data module of an installation, registered as dm().
struct ModuloDeDados {
    Tdm dm;
    GlobalInstance<Tdm>::Scope registro{dm};
    std::optional<Tdm::EstadoExercicio> motor;  // state and year the engine is to be built for

    void cria() { motor = dm.DataModuleCreate(); }
};

}  // namespace

TEST(Tdm, CreationConnectsWhereTheSettingsSayAndReadsTheHeader) {
    InstalacaoTeste instalacao;
    test::ScriptedMessageService ui;
    ModuloDeDados m;
    m.cria();

    EXPECT_TRUE(ui.shown().isEmpty());
    EXPECT_EQ(m.dm.AnoExercicio, "2017");
    EXPECT_EQ(m.dm.Conexao.params().database, instalacao.caminhoContabil());
    EXPECT_EQ(m.dm.Conexao.params().user, "KRVZENT8");
    ASSERT_TRUE(m.motor);
    EXPECT_EQ(m.motor->Estado, "QZ");
    EXPECT_EQ(m.motor->Exercicio, "2017");

    m.dm.ConexaoPCASP.open();
    EXPECT_EQ(m.dm.ConexaoPCASP.params().database, instalacao.pasta().path("CODLIB/VRX_PCASP.FDB"));
    EXPECT_EQ(m.dm.ConexaoPCASP.params().charset, "WIN1252");
}

// The year's database is not there: one message, an end request, and no
// further attempt however often the connection is used again.
TEST(Tdm, AMissingYearDatabaseIsReportedOnceAndEndsTheApplication) {
    const char* const chaves[] = {
        "Ano=2016\nSO_Servidor=LINUX\nCaminho_Base_Dados={ROOT}/",  // no ZENT2016.FDB
        "SO_Servidor=LINUX\nCaminho_Base_Dados={ROOT}/",            // no year: "ZENT.FDB"
    };
    for (const char* zent : chaves) {
        InstalacaoTeste instalacao;
        instalacao.pasta().writeZent(zent);
        test::ScriptedMessageService ui;
        ModuloDeDados m;
        m.cria();
        EXPECT_THROW(m.dm.qrCliente.open(), Abort);
        EXPECT_THROW(m.dm.Conexao.ensureOpen(), Abort);

        ASSERT_EQ(ui.shown().size(), 1) << zent;
        EXPECT_EQ(ui.shown()[0].text, kBaseNaoEncontrada);
        EXPECT_EQ(ui.shown()[0].title, "Erro na Base de Dados");
        EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
        EXPECT_TRUE(ui.exitRequested());
        EXPECT_FALSE(m.motor);
    }
}

TEST(Tdm, AMissingChartDatabaseHasItsOwnMessage) {
    InstalacaoTeste instalacao(InstalacaoTeste::Pcasp::Ausente);
    test::ScriptedMessageService ui;
    ModuloDeDados m;
    m.cria();
    EXPECT_THROW(m.dm.ConexaoPCASP.open(), Abort);
    EXPECT_THROW(m.dm.ConexaoPCASP.open(), Abort);

    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown()[0].text,
              QString("Base de Dados do sistema não encontrada VRX_PCASP.FDB!!! O Sistema será finalizado."));
    EXPECT_EQ(ui.shown()[0].title, "Erro na Base de Dados");
    EXPECT_TRUE(ui.exitRequested());
}

// The year's database is there and does not open. A login the engine
// refuses (a quote left open, a name longer than it takes) names the
// installation's settings file; a database another engine holds for itself
// is in use. The engine's own text follows the explanation.
TEST(Tdm, ARefusedLoginAndADatabaseInUseAreToldAsSuch) {
    const QString recusado =
        "O acesso à Base de Dados do sistema ZENT2017.FDB foi recusado: o banco de dados não aceita o usuário e a "
        "senha das chaves USUARIO e SENHA da seção [INSTALACAO] do arquivo %1.\rO Sistema será finalizado.\r\r"
        "Texto original: ";
    const QString emUso =
        "A Base de Dados do sistema ZENT2017.FDB está em uso por outro programa, que a abriu de forma exclusiva. "
        "Feche esse programa e abra o sistema novamente.\rO Sistema será finalizado.\r\rTexto original: ";
    const struct {
        QString usuario;  // empty: the other program holds the database
        QString texto;
    } casos[] = {
        {"\"KRVZENT8", recusado},
        {QString(40, 'K'), recusado},
        {"", emUso},
    };
    for (const auto& caso : casos) {
        InstalacaoTeste instalacao;
        const QString ini = instalacao.pasta().path("VRXQZ_INSTALACAO.INI");
        std::optional<test::OutroPrograma> outro;
        if (caso.usuario.isEmpty()) {
            instalacao.contabil().close();
            outro.emplace(instalacao.contabil().params(), test::OutroPrograma::Motor::Exclusivo);
            ASSERT_TRUE(outro->consulta("SELECT 'ABERTA' FROM RDB$DATABASE").contains("ABERTA"));
        } else {
            instalacao.pasta().write("VRXQZ_INSTALACAO.INI", "[INSTALACAO]\r\nUSUARIO=" + caso.usuario + "\r\n");
        }
        test::ScriptedMessageService ui;
        ModuloDeDados m;
        m.cria();

        ASSERT_EQ(ui.shown().size(), 1) << qPrintable(caso.usuario);
        const QString esperado = QString(caso.texto).replace("%1", QDir::toNativeSeparators(ini));
        EXPECT_TRUE(ui.shown()[0].text.startsWith(esperado)) << qPrintable(ui.shown()[0].text);
        EXPECT_GT(ui.shown()[0].text.size(), esperado.size());  // the engine's text
        EXPECT_EQ(ui.shown()[0].title, "Erro na Base de Dados");
        EXPECT_TRUE(ui.exitRequested());
        EXPECT_FALSE(m.motor);
    }
}

// The year's database file is there and the engine will not open it: a
// damaged file, or one its administrator shut down for maintenance. Each
// cause is told as itself, not as a server out of reach, and the engine's
// text follows.
TEST(Tdm, ADamagedOrShutDownDatabaseIsToldAsSuch) {
    const struct {
        const char* what;
        std::function<void(const QString&)> spoil;
        QString text;
    } cases[] = {
        {"damaged",
         [](const QString& base) {
             QFile f(base);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.write(QByteArray(16384, 'x'));
         },
         "A Base de Dados do sistema ZENT2017.FDB está danificada: o arquivo não é uma base de dados que o motor "
         "consiga ler. Restaure a última cópia de segurança ou entre em contato com o suporte.\rO Sistema será "
         "finalizado.\r\rTexto original: "},
        {"shut down",
         [](const QString& base) {
             // The engine's own tool, as an administrator shuts a database down.
             ASSERT_EQ(QProcess::execute("gfix", {"-shut", "full", "-force", "0", base, "-user", "SYSDBA"}), 0);
         },
         "A Base de Dados do sistema ZENT2017.FDB está desligada para manutenção pelo administrador do banco de "
         "dados. Aguarde o fim da manutenção e abra o sistema novamente.\rO Sistema será finalizado.\r\r"
         "Texto original: "},
    };
    for (const auto& caso : cases) {
        SCOPED_TRACE(caso.what);
        InstalacaoTeste instalacao;
        instalacao.contabil().close();
        caso.spoil(instalacao.caminhoContabil());
        test::ScriptedMessageService ui;
        ModuloDeDados m;
        m.cria();

        ASSERT_EQ(ui.shown().size(), 1);
        EXPECT_TRUE(ui.shown()[0].text.startsWith(caso.text)) << qPrintable(ui.shown()[0].text);
        EXPECT_GT(ui.shown()[0].text.size(), caso.text.size());  // the engine's text
        EXPECT_EQ(ui.shown()[0].title, "Erro na Base de Dados");
        EXPECT_TRUE(ui.exitRequested());
    }
}

// The year's database out of reach for another cause than a missing file,
// a refused login or another engine (here a server that is not running):
// the explanation says so and the engine's text names the cause.
TEST(Tdm, ADatabaseOutOfReachIsToldWithTheEnginesCause) {
    InstalacaoTeste instalacao;
    instalacao.pasta().writeZent("Ano=2017\nSO_Servidor=LINUX\nCaminho_Base_Dados=127.0.0.1/1:{ROOT}/");
    test::ScriptedMessageService ui;
    ModuloDeDados m;
    m.cria();

    ASSERT_EQ(ui.shown().size(), 1);
    const QString esperado =
        "Não foi possível abrir a Base de Dados do sistema ZENT2017.FDB: o servidor do banco de dados não respondeu "
        "ou o motor não pôde ser iniciado (servidor parado, rede fora do ar ou pasta de travas do motor sem "
        "acesso).\rO Sistema será finalizado.\r\rTexto original: ";
    EXPECT_TRUE(ui.shown()[0].text.startsWith(esperado)) << qPrintable(ui.shown()[0].text);
    EXPECT_TRUE(ui.shown()[0].text.toUpper().contains("UNABLE TO COMPLETE NETWORK REQUEST"))
        << qPrintable(ui.shown()[0].text);
    EXPECT_EQ(ui.shown()[0].title, "Erro na Base de Dados");
    EXPECT_TRUE(ui.exitRequested());
}

TEST(Tdm, AConnectionFailureReopensTheConnection) {
    InstalacaoTeste instalacao;
    test::ScriptedMessageService ui;
    ModuloDeDados m;
    m.cria();
    m.dm.Conexao.close();

    TfrmAppException().AppException(std::runtime_error("Unable to complete network request to host \"srv\"."));
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_TRUE(ui.shown()[0].text.startsWith("FALHA DE CONEXÃO. TENTE NOVAMENTE!!"));
    EXPECT_TRUE(m.dm.Conexao.isOpen());
}

// Columns of the character sets the accounting databases hold, with the
// bytes older programs left in them: each text reads as its column's
// character set says (NONE and ISO8859_1 ones as Windows-1252, quotes,
// dashes and "€" included; UTF8 ones whole; any other set as the engine
// converts it), typed texts are stored as those bytes and read back the
// same, a fixed-length text keeps its characters, and a character a column
// cannot hold is refused.
TEST(Tdm, TextsOfEveryCharacterSetReadAsTheirColumnSays) {
    InstalacaoTeste instalacao;
    test::ScriptedMessageService ui;
    ModuloDeDados m;
    m.cria();
    Connection& c = m.dm.Conexao;
    EXPECT_TRUE(c.params().charset.isEmpty());
    const QString latino = "Ação “São João” – 5 €";
    const QString unicode = "Łódź “Ação” – €";
    const QByteArray cp1252 = encodeText(latino, TextEncoding::Windows1252);
    const struct {
        const char* coluna;
        const char* tipo;
        QByteArray bytes;  // as older programs left them
        QString texto;
        const char* recusado;  // a character the column cannot hold
    } colunas[] = {
        {"C_NONE", "VARCHAR(40) CHARACTER SET NONE", cp1252, latino, "Ł"},
        {"C_WIN", "VARCHAR(40) CHARACTER SET WIN1252", cp1252, latino, "Ł"},
        {"C_ISO", "VARCHAR(40) CHARACTER SET ISO8859_1", cp1252, latino, "Ł"},
        {"C_UTF", "VARCHAR(40) CHARACTER SET UTF8", unicode.toUtf8(), unicode, nullptr},
        {"H_ISO", "BLOB SUB_TYPE TEXT CHARACTER SET ISO8859_1", cp1252, latino, "✓"},
        {"H_UTF", "BLOB SUB_TYPE TEXT CHARACTER SET UTF8", unicode.toUtf8(), unicode, nullptr},
        // Sets the engine converts: each text stored in its own set's bytes.
        {"C_850", "VARCHAR(40) CHARACTER SET DOS850", "CONCEI\x80\xC7O S\xC6o Jo\xC6o", "CONCEIÇÃO São João", nullptr},
        {"C_1250", "VARCHAR(40) CHARACTER SET WIN1250", "\xA3\xF3\x64\x9F \x84\x41\x93", "Łódź „A“", nullptr},
        {"C_ISO2", "VARCHAR(40) CHARACTER SET ISO8859_2", "\xA3\xF3\x64\xBC", "Łódź", nullptr},
        {"F_850", "CHAR(9) CHARACTER SET DOS850", "CONCEI\x80\xC7O", "CONCEIÇÃO", nullptr},
        {"H_1250", "BLOB SUB_TYPE TEXT CHARACTER SET WIN1250", "\xA3\xF3\x64\x9F", "Łódź", nullptr},
        // A fixed UTF8 text holds its characters, not the bytes they may take.
        {"F_UTF", "CHAR(4) CHARACTER SET UTF8", QString("Łódź").toUtf8(), "Łódź", nullptr},
    };
    QStringList definicoes{"ID INTEGER NOT NULL PRIMARY KEY"};
    for (const auto& col : colunas) definicoes << QString(col.coluna) + " " + col.tipo;
    // The bytes as older programs wrote them, over a connection without a
    // character set.
    Connection antigo;
    antigo.setParams(instalacao.contabil().params());
    antigo.params().charset.clear();
    antigo.execute("CREATE TABLE T_CHARSETS (" + definicoes.join(", ") + ")");
    antigo.execute("INSERT INTO T_CHARSETS (ID) VALUES (1)");
    antigo.execute("INSERT INTO T_CHARSETS (ID) VALUES (2)");
    for (const auto& col : colunas)
        antigo.execute(QString("UPDATE T_CHARSETS SET %1 = CAST(? AS VARCHAR(160) CHARACTER SET %2) WHERE ID = 1")
                           .arg(col.coluna, QString(col.tipo).section(' ', -1)),
                       {col.bytes});

    // Typed through the module's connection into row 2.
    for (const auto& col : colunas)
        c.execute(QString("UPDATE T_CHARSETS SET %1 = ? WHERE ID = 2").arg(col.coluna), {col.texto});
    const SqlResult r = c.query("SELECT * FROM T_CHARSETS ORDER BY ID");
    for (const auto& col : colunas) {
        EXPECT_EQ(r.value(0, col.coluna).toString(), col.texto) << col.coluna;
        EXPECT_EQ(r.value(1, col.coluna).toString(), col.texto) << col.coluna;
        const QString bytes =
            QString(col.tipo).startsWith("BLOB") ? "BLOB SUB_TYPE BINARY" : "VARCHAR(160) CHARACTER SET OCTETS";
        EXPECT_EQ(c.query(QString("SELECT CAST(%1 AS %2) FROM T_CHARSETS WHERE ID = 2").arg(col.coluna, bytes))
                      .value(0, 0)
                      .toByteArray(),
                  col.bytes)
            << col.coluna;
    }
    EXPECT_EQ(
        c.query("SELECT ID FROM T_CHARSETS WHERE C_ISO = ? AND C_UTF = ? AND ID = 1", {latino, unicode}).value(0, 0),
        1);

    for (const char* coluna : {"C_850", "C_ISO2", "H_1250"})
        EXPECT_THROW(c.execute(QString("UPDATE T_CHARSETS SET %1 = ? WHERE ID = 2").arg(coluna), {"Obra ✓"}),
                     DatabaseError)
            << coluna;

    // A text given for bytes is written as the accounting system's texts.
    EXPECT_EQ(c.query("SELECT CAST(? AS VARCHAR(40) CHARACTER SET OCTETS) FROM RDB$DATABASE", {latino})
                  .value(0, 0)
                  .toByteArray(),
              cp1252);

    ClientDataSet ds;
    ds.setConnection(&c);
    ds.setCommandText("SELECT * FROM T_CHARSETS WHERE ID = 2");
    ds.open();
    ds.edit();
    for (const auto& col : colunas) {
        if (!col.recusado) continue;
        try {
            ds.fieldByName(col.coluna).setValue(QString("Obra ") + col.recusado);
            ADD_FAILURE() << col.coluna << " took " << col.recusado;
        } catch (const DataSetError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QString("O campo \"%1\" contém caracteres que o banco de dados não comporta: %2")
                          .arg(col.coluna, col.recusado));
        }
    }
    ds.fieldByName("C_UTF").setValue("Gdańsk ✓");
    ds.post();
    EXPECT_EQ(ds.applyUpdates(0), 0);
    EXPECT_EQ(c.query("SELECT C_UTF FROM T_CHARSETS WHERE ID = 2").value(0, 0), "Gdańsk ✓");
}

TEST(Tdm, ReportHeaderFormatsTheCnpjFromItsDigits) {
    const struct {
        const char* cgc;
        const char* endCgc;
    } casos[] = {
        {"12.345.678/0001-90", "Rua A, 10  -  CNPJ: 12.345.678/0001-90"},
        {"12345678000190", "Rua A, 10  -  CNPJ: 12.345.678/0001-90"},
        {"12.345.678/0001", "Rua A, 10  -  CNPJ: 12.345.678/0001"},  // not 14 digits: as stored
    };
    InstalacaoTeste instalacao;
    test::ScriptedMessageService ui;
    ModuloDeDados m;
    for (const auto& caso : casos) {
        instalacao.contabil().execute("UPDATE CADCLI SET CGC = ?", {caso.cgc});
        m.dm.cdsCabRel.close();
        m.dm.cdsCabRel.open();
        EXPECT_EQ(m.dm.cdsCabRel.fieldByName("END_CGC").asString(), caso.endCgc);
    }
    EXPECT_EQ(m.dm.cdsCabRel.fieldByName("ANO").asString(), QString("Orçamento Programa     -     Exercício de  2017"));
    EXPECT_EQ(m.dm.cdsCabRel.fieldByName("CLNT1").asString(), QString("Município de Teste"));
}

TEST(Tdm, ScratchUpdateErrorsAreExplained) {
    InstalacaoTeste instalacao;
    instalacao.contabil().execute("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'Prefeitura')");
    test::ScriptedMessageService ui;
    ModuloDeDados m;
    ClientDataSet& aux = m.dm.cdsAUX1;
    aux.setCommandText("SELECT EMPRESA, NOME FROM TABEMPRESA");
    aux.open();
    aux.append();
    aux.fieldByName("EMPRESA").setValue(1);
    aux.post();

    EXPECT_EQ(aux.applyUpdates(-1), 1);
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_TRUE(ui.shown()[0].text.contains("Violação de Chave Primária!"));
}

TEST(Tdm, SalvaWebPublishesUnderTheHeadersYearAndEntity) {
    const QString chave = "chave-de-teste";
    InstalacaoTeste instalacao;
    instalacao.pasta().write("VRXQZ_INSTALACAO.INI", "[INSTALACAO]\r\nCHAVE_CIFRA=" + chave + "\r\n");
    test::setPortalSwitch(instalacao.contabil(), "S");
    test::addUser(instalacao.contabil(), chave, "7", QString(19, 'N') + "S");
    instalacao.pasta().write("ANEXO.PDF", "%PDF anexo");
    setLaunchArguments(LaunchArguments::fromCommandLine({"vrxqz", "ok", "7", "Maria"}));
    test::ScriptedMessageService ui;
    ui.queue(MessageAnswer::Yes);
    ModuloDeDados m;

    EXPECT_TRUE(m.dm.SALVA_WEB("RELPRESTACAO", "ANX1", "Anexo 01", "03 - Março", instalacao.pasta().path("ANEXO.PDF")));
    const SqlResult linha = instalacao.contabil().query("SELECT EXERCICIO, ENTIDADE, PDF FROM TAB_TRANSP_WEB");
    ASSERT_EQ(linha.rowCount(), 1);
    EXPECT_EQ(linha.value(0, "EXERCICIO").toString(), "2017");
    EXPECT_EQ(linha.value(0, "ENTIDADE").toInt(), 1);
    EXPECT_EQ(linha.value(0, "PDF").toByteArray(), "%PDF anexo");
    setLaunchArguments({});
}

TEST(Tdm, RecentFilesKeepOneStampedRowPerName) {
    InstalacaoTeste instalacao;
    test::ScriptedMessageService ui;
    ModuloDeDados m;
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    m.dm.XML_RECENTES("C:\\A.XML");
    m.dm.XML_RECENTES("C:\\B.XML");
    m.dm.XML_RECENTES("C:\\A.XML");

    ClientDataSet lista;
    lista.loadFromFile(instalacao.pasta().path("ARQ2017/ARQAUDESPRECENTE.XML"));
    QStringList nomes;
    for (lista.first(); !lista.eof(); lista.next()) {
        nomes << lista.fieldByName("ARQUIVO").asString();
        EXPECT_GE(lista.fieldByName("DATAHORA").asDateTime(), antes);
    }
    EXPECT_EQ(nomes, QStringList({"C:\\B.XML", "C:\\A.XML"}));
}

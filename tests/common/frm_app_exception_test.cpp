/*
 * Checks how errors become message boxes, through TfrmAppException::AppException for errors in
 * general and TrataErroBanco for those met while saving, and whether TestaConexao finds a
 * database. Most database errors are provoked in a real engine on scratch tables and caught with
 * raised(); the rest are built by hand. A ScriptedMessageService collects the boxes instead of
 * showing them, so it has to exist before the handler is called, and onlyMessage() picks out the
 * single box expected. The later tests need SettingsAndDatabase, because there the code under test
 * locates the database through the settings file and not through a connection handed to it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QThread>
#include <functional>
#include <thread>

#include "common/frmAppException.h"
#include "platform/Connection.h"
#include "platform/DataErrors.h"
#include "platform/DatabaseError.h"
#include "tests/support/DatabaseFailure.h"
#include "tests/support/FixtureDatabases.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedMessageService.h"
#include "tests/support/SettingsFolder.h"

using namespace vrx;
using vrx::test::AccountingDatabase;
using vrx::test::FixtureDatabases;
using vrx::test::raised;
using vrx::test::ScriptedMessageService;
using vrx::test::SettingsFolder;

namespace {

// Part of three expected texts: the two functions below and `estrutura` in the dataset test.
const QString kComo = "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!";

// The comparison is exact, so the blank after the last full stop belongs to the text. The closing
// sentence also differs from the one in colunaNaoEncontrada, which is why the two do not share it.
QString tabelaNaoEncontrada(const QString& tabela) {
    return "A Tabela \"" + tabela +
           "\" não foi encontrada no banco de dados !! \rAtualize a estrutura dos arquivos!!!\r" + kComo +
           "\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"CODLIB\" pelo "
           "atualizador automático ou pela internet no site. ";
}

// `coluna` is the name as the statement wrote it, alias included: selecting P.NAO_HA gives
// "P.NAO_HA", not "NAO_HA".
QString colunaNaoEncontrada(const QString& coluna) {
    return "O Campo \"" + coluna + "\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\r" +
           kComo +
           "\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"CODLIB\" através do "
           "módulo \"atualizador automático via internet\" ou pelo site.";
}

// A parent and a child table with every kind of constraint the errors
// below come from, and one row in each.
void createScratchTables(Connection& c) {
    // The constraint name matters, since TrataErroBanco works from the error's text and the engine
    // quotes the name there.
    c.execute("CREATE TABLE T_PAI (ID INTEGER NOT NULL, NOME VARCHAR(10), CONSTRAINT PK_T_PAI PRIMARY KEY (ID))");
    c.execute(
        "CREATE TABLE T_FILHO (ID INTEGER NOT NULL PRIMARY KEY, PAI INTEGER, V INTEGER,"
        " CONSTRAINT FK_FILHO_PAI FOREIGN KEY (PAI) REFERENCES T_PAI (ID))");
    // With the row (1, 1, 5) below, a later insert of (3, 1, 5) has a fresh ID and an existing
    // parent, so V = 5 is the only thing that can be refused.
    c.execute("CREATE UNIQUE INDEX UNQ_T_FILHO_V ON T_FILHO (V)");
    // The quotes inside the text are needed: TrataErroBanco shows it only up to the first one, as
    // VALOR_MENOR_ANULADO ".
    c.execute("CREATE EXCEPTION E_VALOR 'VALOR_MENOR_ANULADO \"T_FILHO\" valor negativo'");
    c.execute("INSERT INTO T_PAI VALUES (1, 'a')");
    c.execute("INSERT INTO T_FILHO VALUES (1, 1, 5)");
}

// Two users update one row: the second waits for the first, which then
// commits, and the waiting update fails with the engine's conflict error.
DatabaseError updateConflict(const ConnectionParams& params) {
    Connection first, watcher;
    first.setParams(params);
    watcher.setParams(params);
    // The transaction stays open after the update and keeps the row locked until the commit
    // further down.
    first.startTransaction();
    first.execute("UPDATE T_PAI SET NOME = 'primeiro' WHERE ID = 1");
    DatabaseError error("nenhum erro");
    // The second update blocks, so it needs a thread and a connection of its own. It writes
    // `error` by reference, which may be read only after the join.
    std::thread second([&] {
        Connection c;
        c.setParams(params);
        error = raised([&] { c.execute("UPDATE T_PAI SET NOME = 'segundo' WHERE ID = 1"); });
    });
    // Waits until the second update is really running, for 1000 tries 10 ms apart, or roughly ten
    // seconds. Committing earlier could let that update start afterwards and find no conflict. The
    // watcher must not keep a transaction open across the loop, because the monitoring tables show
    // one snapshot per transaction. Its own query begins with SELECT and so does not count itself.
    for (int tries = 0; tries < 1000; ++tries) {
        const SqlResult waiting = watcher.query(
            "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$SQL_TEXT STARTING WITH 'UPDATE T_PAI'");
        if (waiting.value(0, 0).toInt() > 0) break;
        QThread::msleep(10);
    }
    // It has to be a commit: after a rollback the waiting update would find the row unchanged and
    // succeed. It is also reached when the tries run out, so the thread is not left waiting for
    // the lock.
    first.commit();
    second.join();
    return error;
}

// A row another attachment holds and does not let go (a transaction left
// open elsewhere), met by a change that waits a second for it.
DatabaseError heldRow(const ConnectionParams& params) {
    Connection first;
    first.setParams(params);
    first.startTransaction();
    first.execute("UPDATE T_PAI SET NOME = 'primeiro' WHERE ID = 1");
    // Only the second connection gets the short time-out. Because its wait ends by itself, no
    // thread is needed here, unlike in updateConflict().
    ConnectionParams impaciente = params;
    impaciente.lockTimeoutSeconds = 1;
    Connection second;
    second.setParams(impaciente);
    const DatabaseError held = raised([&] { second.execute("UPDATE T_PAI SET NOME = 'segundo' WHERE ID = 1"); });
    // Comes after the failure, since releasing the row earlier would let the second update
    // through. It also leaves the row free and unchanged for an updateConflict() on the same
    // database.
    first.rollback();
    return held;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. With no box at all
// it returns an empty message, so the caller's comparisons fail instead of reading from an empty
// list.
const Message& onlyMessage(const ScriptedMessageService& messages) {
    EXPECT_EQ(messages.shown().size(), 1) << messages.texts().join("\n---\n").toStdString();
    static const Message none;
    return messages.shown().isEmpty() ? none : messages.shown().first();
}

}  // namespace

TEST(AppException, TranslatesRealEngineErrors) {
    AccountingDatabase db;
    Connection& c = db.connection();
    createScratchTables(c);
    const struct {
        const char* nome;
        const char* sql;
        QString texto;  // "%M" stands for the error's own text
        QString titulo;
    } casos[] = {
        {"duplicate key", "INSERT INTO T_PAI VALUES (1, 'b')",
         "Chave Primária já existente. Regitro não pode ser duplicado", "Atenção"},
        {"foreign key", "INSERT INTO T_FILHO (ID, PAI) VALUES (2, 9)",
         "Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram excluídos",
         "Atenção"},
        {"missing column", "SELECT NAO_HA FROM T_PAI", colunaNaoEncontrada("NAO_HA"), "ERRO DE ESTRUTURA"},
        {"missing column with alias", "SELECT P.NAO_HA FROM T_PAI P", colunaNaoEncontrada("P.NAO_HA"),
         "ERRO DE ESTRUTURA"},
        {"missing table", "SELECT * FROM NAO_EXISTE", tabelaNaoEncontrada("NAO_EXISTE"), "ERRO DE ESTRUTURA"},
        {"code without a message of its own", "INSERT INTO T_FILHO VALUES (3, 1, 5)",
         "O seguinte erro ocorreu...\rErro:Já existe um registro com este valor, que não pode se repetir.\r\r"
         "Texto original: %M",
         "Atenção"},
    };
    // Each case gets its own message service, so a box left by one case cannot be counted in the
    // next.
    for (const auto& caso : casos) {
        ScriptedMessageService messages;
        const DatabaseError e = raised([&] { c.execute(caso.sql); });
        TfrmAppException().AppException(e);
        const Message& m = onlyMessage(messages);
        // The engine's text is known only once the error has been raised, so "%M" is filled in
        // here and not in the table.
        EXPECT_EQ(m.text, QString(caso.texto).replace("%M", e.message())) << caso.nome;
        EXPECT_EQ(m.title, caso.titulo) << caso.nome;
        EXPECT_EQ(m.icon, MessageIcon::Information) << caso.nome;
    }
}

// A user without the right to a table reads first, in Portuguese, what
// the case is; the engine's English text follows.
TEST(AppException, EngineTextsInEnglishFollowTheirExplanation) {
    AccountingDatabase db;
    ConnectionParams semDireito = db.params();
    // Only the user name differs from the fixture's login. The connection itself is accepted and
    // the SELECT is what gets refused, as the ASSERT below makes sure.
    semDireito.user = "SEM_DIREITO";
    Connection c;
    c.setParams(semDireito);
    const DatabaseError e = raised([&] { c.query("SELECT * FROM CADCLI"); });
    ASSERT_TRUE(e.message().contains("no permission for SELECT access to TABLE CADCLI")) << e.what();
    // Both entry points must give this same explanation; only the sentence in front of it differs.
    const QString explicado =
        "O usuário de acesso ao banco de dados não tem permissão para esta operação. Peça ao administrador do banco "
        "de dados que conceda a permissão.\r\rTexto original: " +
        e.message();

    ScriptedMessageService messages;
    TfrmAppException().AppException(e);
    EXPECT_EQ(onlyMessage(messages).text, "O seguinte erro ocorreu...\rErro:" + explicado);
    messages.clear();
    TrataErroBanco(e.message());
    EXPECT_EQ(onlyMessage(messages).text, "Ocorreram Problemas...\r" + explicado);
}

TEST(AppException, UpdateConflictOfTwoUsers) {
    AccountingDatabase db;
    createScratchTables(db.connection());
    const DatabaseError conflict = updateConflict(db.params());
    ASSERT_TRUE(conflict.hasCode(335544451)) << conflict.what();

    ScriptedMessageService messages;
    TfrmAppException().AppException(conflict);
    EXPECT_EQ(onlyMessage(messages).text,
              "A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por "
              "outro Usuário");

    // Posted from a dataset, the same error is a deadlock: the application ends.
    messages.clear();
    // Only the text is passed here, without the engine's codes, and that ends the application.
    // Given the DatabaseError itself, TrataErroBanco reports the same conflict as a row in use and
    // lets the program go on, as a later test shows.
    EXPECT_TRUE(TrataErroBanco(conflict.message()));
    EXPECT_EQ(onlyMessage(messages).text,
              "Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o problema entre em "
              "contato com seu representante ou suporte técnico, informando o problema abaixo.\r\r"
              "Descrição do problema: \r" +
                  conflict.message());
    EXPECT_EQ(onlyMessage(messages).icon, MessageIcon::Warning);
    EXPECT_TRUE(messages.exitRequested());
}

// A row another attachment holds and does not let go (a transaction left
// open elsewhere): the change waits only for the connection's lock
// time-out, then fails with the message of an update conflict.
TEST(AppException, ARowHeldElsewhereEndsTheWaitNamingTheConflict) {
    AccountingDatabase db;
    createScratchTables(db.connection());
    // By the time this returns, the holder has rolled back and the row is free; the message
    // depends on the error alone.
    const DatabaseError held = heldRow(db.params());
    EXPECT_TRUE(held.hasCode(335544451)) << held.what();  // the engine's update conflict

    ScriptedMessageService messages;
    TfrmAppException().AppException(held);
    EXPECT_EQ(onlyMessage(messages).text.toStdString(),
              "A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por "
              "outro Usuário");
}

TEST(AppException, EngineCodesPickTheFirstThatHasAMessage) {
    SettingsFolder folder;
    // The corruption message names the support contact, and this is where it reads it from.
    folder.write("VRXQZ_INSTALACAO.INI", "[INSTALACAO]\r\nCONTATO_SUPORTE=suporte@fabricante\r\n");
    // Codes are tried in order. In the second case 335544569 has no message of its own, so
    // 335544324 supplies it; in the third it stands alone and the general text is used. The
    // engine's text is appended without a separator, hence "Ativaerro do motor".
    const struct {
        QList<qint64> codes;
        QString texto;
    } casos[] = {
        {{335544404},
         "Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate "
         "suporte@fabricante"},
        {{335544569, 335544324}, "Endereço inválido para o Banco de dados. Conexão não está Ativaerro do motor"},
        {{335544569}, "O seguinte erro ocorreu...\rErro:erro do motor"},
    };
    for (const auto& caso : casos) {
        ScriptedMessageService messages;
        TfrmAppException().AppException(DatabaseError(caso.codes, -902, {"erro do motor"}));
        EXPECT_EQ(onlyMessage(messages).text, caso.texto);
    }
}

TEST(AppException, LostConnectionShowsOnceAndReconnects) {
    AccountingDatabase db;
    Connection& c = db.connection();
    int prepared = 0;
    // Set on the fixture's connection only. The failing connection below is a separate object, so
    // the count rises just when the handler reopens this one.
    c.setBeforeConnect([&](Connection&) { ++prepared; });
    setReconnectHandler([&] {
        c.close();
        c.open();
    });
    ConnectionParams unreachable = FixtureDatabases::login();
    // Host, port and path in Firebird's notation. Port 1 of the local machine is expected to have
    // no server, so the attempt fails at the network and the path is never looked at.
    unreachable.database = "127.0.0.1/1:/dados/ZENT2017.FDB";
    const DatabaseError lost = raised([&] {
        Connection n;
        n.setParams(unreachable);
        n.open();
    });
    ASSERT_TRUE(lost.message().toUpper().contains("UNABLE TO COMPLETE")) << lost.what();

    ScriptedMessageService messages;
    TfrmAppException().AppException(lost);
    EXPECT_EQ(onlyMessage(messages).text, "FALHA DE CONEXÃO. TENTE NOVAMENTE!!" + lost.message());
    EXPECT_EQ(prepared, 1);  // reopened through its preparation

    // A reconnect that fails again leaves the one message already shown.
    messages.clear();
    setReconnectHandler([] { throw DatabaseError("Unable to complete network request"); });
    // A lost connection is recognised by its text in any letter case, here carried by a dataset
    // error and not a database error. The handler's own exception must not escape.
    EXPECT_NO_THROW(TfrmAppException().AppException(DataSetError("unable to complete network request")));
    EXPECT_EQ(onlyMessage(messages).text,
              QString("FALHA DE CONEXÃO. TENTE NOVAMENTE!!unable to complete network request"));
    // The handler is shared by the whole program, so it is cleared to keep later tests from
    // running into the one that throws.
    setReconnectHandler({});
}

TEST(AppException, DataAccessConversionAndOtherErrorTexts) {
    enum Kind { DataSet, Convert, Other };
    const QString estrutura =
        "!! \rAtualize a estrutura dos arquivos!!!\r" + kComo +
        "\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"CODLIB\" pelo "
        "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.";
    // A case gives title and icon only where they differ from the defaults. Near neighbours are
    // deliberate: "Key violation" alone and the same words followed by an index name lead to
    // different messages, and 'PercConsumo' is spelt out as "Percentual de Consumo" while
    // 'CustoTotal' keeps its name. The percent sign is added to the value and the upper limit in
    // both.
    const struct {
        Kind kind;
        const char* m;
        QString texto;  // empty: nothing shown
        QString titulo = "Atenção";
        MessageIcon icone = MessageIcon::Information;
    } casos[] = {
        {DataSet, "qrX: Field 'NOME' not found", "O Campo \"NOME\" não foi encontrado na tabela qrX" + estrutura,
         "ERRO DE ESTRUTURA"},
        {DataSet, "cdsY: Field 'VALOR' is not of the expected type",
         "O Tipo do Campo \"VALOR\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\rEntre no \"Módulo "
         "Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da Estrutura\"!!!\r\rCaso a "
         "atualização não resolver o problema, atualize a \"Definição das tabelas\" pela internet no site.",
         "ERRO DE ESTRUTURA"},
        {DataSet, "Key violation", "Não foi possível inserir este Registro. Violação de Chave!!", "Atenção",
         MessageIcon::Warning},
        {DataSet, "Key violation on index PK_X",
         "Violação de chave primária! Código já existe! Verifique! \rKey violation on index PK_X"},
        {DataSet, "Field 'NOME' must have a value", "O Campo 'NOME' deve ser preenchido!!"},
        {DataSet, "Field value required. Field: NOME", "O Campo NOME deve ser preenchido!!"},
        {DataSet, "'31/02/2017' is not a valid date", "Data inválida, favor redigitá-la."},
        {DataSet, "Cannot perform this operation on a closed dataset",
         "Um Arquivo utilizado por esta janela não está Aberto!!"},
        {DataSet, "Table does not exist. File: C:\\dados\\X.XML", "O Arquivo não existe. -> C:\\dados\\X.XML"},
        {DataSet, "'150' is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100",
         "O Valor Informado de: <'150'%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve estar entre  "
         "<0>  e  <100%>"},
        {DataSet, "'9' is not a valid value for field 'CustoTotal'. The allowed range is 1 to 5",
         "O Valor Informado de: <'9'%> é Inválido!!  O Valor do Campo  <CustoTotal>  deve estar entre  <1>  e  <5%>"},
        {DataSet, "Dataset not in edit or insert mode", "O Arquivo não está em modo edição ou inserção!!"},
        {DataSet, "Um erro qualquer", "Um erro qualquer"},
        {DataSet, "", ""},
        {Convert, "'12a' is not a valid integer value",
         "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O seguinte Erro "
         "Ocorreu:'12a' is not a valid integer value"},
        {Other, "Não é possível criar o diretório: C:\\X\\",
         "O seguinte erro ocorreu...\rErro:Não é possível criar o "
         "diretório: C:\\X\\"},
        {Other, "Table unknown\nT_X\n", tabelaNaoEncontrada("T_X"), "ERRO DE ESTRUTURA"},
    };
    for (const auto& caso : casos) {
        ScriptedMessageService messages;
        TfrmAppException handler;
        const QString m = caso.m;
        // The exception's class is part of the case, since a ConvertError gets a preface that
        // dataset errors do not. Exactly one of the three lines applies to each case.
        if (caso.kind == DataSet) handler.AppException(DataSetError(m));
        if (caso.kind == Convert) handler.AppException(ConvertError(m));
        if (caso.kind == Other) handler.AppException(std::runtime_error(m.toStdString()));
        // An error without text shows no box, and onlyMessage() would count that as a failure.
        if (caso.texto.isEmpty()) {
            EXPECT_TRUE(messages.shown().isEmpty()) << caso.m;
            continue;
        }
        const Message& shown = onlyMessage(messages);
        EXPECT_EQ(shown.text, caso.texto) << caso.m;
        EXPECT_EQ(shown.title, caso.titulo) << caso.m;
        EXPECT_EQ(shown.icon, caso.icone) << caso.m;
    }
}

// A save that met a row another user holds, whether its wait ran out or the
// row changed meanwhile, is told to try again and the program goes on; a
// deadlock the engine reports alone still ends it.
TEST(TrataErroBanco, ARowAnotherUserHoldsIsInUseAndTheProgramGoesOn) {
    AccountingDatabase db;
    createScratchTables(db.connection());

    const QString emUso =
        "Não foi possível gravar: este registro está sendo alterado, em uso por outro usuário, tente novamente.";
    // The entries are built from top to bottom, so heldRow() has released the row before
    // updateConflict() locks it in the same database.
    const struct {
        const char* caso;
        DatabaseError erro;
        bool finaliza;
    } casos[] = {
        {"the wait ran out", heldRow(db.params()), false},
        {"the row changed while waiting", updateConflict(db.params()), false},
        {"a deadlock alone", DatabaseError({335544336}, -913, {"deadlock"}), true},
    };
    for (const auto& caso : casos) {
        ScriptedMessageService messages;
        // The answer is true in all three cases, so it does not tell whether the program ends;
        // only the exit request does.
        EXPECT_TRUE(TrataErroBanco(caso.erro));
        // `finaliza` settles both text checks: a case that goes on must show exactly `emUso`, and
        // one that ends must show the closing message instead.
        EXPECT_EQ(onlyMessage(messages).text.startsWith("Ocorreram Problemas e o sistema será finalizado!"),
                  caso.finaliza)
            << caso.caso;
        EXPECT_EQ(onlyMessage(messages).text == emUso, !caso.finaliza) << caso.caso;
        EXPECT_EQ(onlyMessage(messages).icon, MessageIcon::Warning) << caso.caso;
        EXPECT_EQ(messages.exitRequested(), caso.finaliza) << caso.caso;
    }
}

TEST(TrataErroBanco, ExplainsConstraintErrorsOfTheEngine) {
    AccountingDatabase db;
    Connection& c = db.connection();
    createScratchTables(c);
    const QString cancelada = "Atenção!!! \r\r";
    // A duplicate in the unique index on V gets the same text as a duplicate primary key, while
    // AppException words the two differently. For the foreign key, only the constraint's name and
    // the quote after it are kept from the engine's text.
    const struct {
        const char* sql;
        QString texto;  // "%U" stands for the upper-cased error text
    } casos[] = {
        {"INSERT INTO T_FILHO (ID, PAI) VALUES (2, 9)",
         cancelada + "Existem Registros que dependem do Registro que você está tentando alterar ou excluir...\r"
                     "A Operação será cancelada.\r\r Erro de chave estrangeira:\nFK_FILHO_PAI\""},
        {"INSERT INTO T_PAI VALUES (1, 'b')",
         cancelada + "Violação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r%U"},
        {"INSERT INTO T_FILHO VALUES (3, 1, 5)",
         cancelada + "Violação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r%U"},
        {"SELECT NAO_HA FROM T_PAI",
         cancelada + "Campo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do CODLIB...\r\r"
                     "Pode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não Encontrado:%U"},
        {"EXECUTE BLOCK AS BEGIN EXCEPTION E_VALOR; END",
         cancelada + "Erro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir uma "
                     "anulação! \rA Operação será cancelada.\r\r Checagem:\nVALOR_MENOR_ANULADO \""},
    };
    for (const auto& caso : casos) {
        ScriptedMessageService messages;
        const DatabaseError e = raised([&] { c.execute(caso.sql); });
        // Passes the bare text, so the cases are told apart by the engine's wording and not by its
        // codes.
        EXPECT_TRUE(TrataErroBanco(e.message()));
        const Message& m = onlyMessage(messages);
        EXPECT_EQ(m.text, QString(caso.texto).replace("%U", e.message().toUpper())) << caso.sql;
        EXPECT_EQ(m.title, "Erro") << caso.sql;
        EXPECT_EQ(m.icon, MessageIcon::Error) << caso.sql;
        EXPECT_FALSE(messages.exitRequested());
    }
}

TEST(TrataErroBanco, EveryMatchingCaseShowsItsBoxInOrder) {
    ScriptedMessageService messages;
    // Contains both FK_ and PK_, so two cases match. The foreign-key box comes first and cuts its
    // detail at the quote after FK_ABC; the primary-key box follows with the whole text in upper
    // case.
    const QString both = "violation of FOREIGN KEY constraint \"FK_ABC\" on table \"T\" PK_T";
    TrataErroBanco(both);
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_TRUE(messages.shown()[0].text.endsWith(" Erro de chave estrangeira:\nFK_ABC\""));
    EXPECT_TRUE(messages.shown()[1].text.endsWith("A Operação será cancelada.\r" + both.toUpper()));

    messages.clear();
    TrataErroBanco("Field 'X' must have a value");
    EXPECT_EQ(onlyMessage(messages).text,
              QString("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"));

    messages.clear();
    // Matches no case, so the text appears as it is behind the general opening.
    TrataErroBanco("algo inesperado");
    EXPECT_EQ(onlyMessage(messages).text, "Ocorreram Problemas...\ralgo inesperado");
    EXPECT_EQ(onlyMessage(messages).title, "Erro");
}

namespace {

// The year's accounting database where the settings file places it, and
// a copy standing for the chart database in the table-definition folder.
class SettingsAndDatabase {
public:
    // The year in the settings, the folder ARQ2017 and the file ZENT2017.FDB have to agree,
    // because TrataErroBanco and TestaConexao build their way to the database from the settings.
    // The connection held here serves the tests for changing the data those functions then read.
    SettingsAndDatabase() : folder_("Ano=2017\nSO_Servidor=LINUX\nCaminho_Base_Dados={ROOT}/") {
        QDir().mkpath(folder_.path("ARQ2017"));
        QDir().mkpath(folder_.path("CODLIB"));
        connection_.setParams(
            FixtureDatabases::copyTo(FixtureDatabases::Kind::Accounting, folder_.path("ARQ2017"), "ZENT2017.FDB"));
        connection_.open();
        FixtureDatabases::copyTo(FixtureDatabases::Kind::Accounting, folder_.path("CODLIB"), "VRX_PCASP.FDB");
    }
    Connection& connection() { return connection_; }
    const SettingsFolder& folder() const { return folder_; }

private:
    // Declared before the connection, so it is destroyed after it: the database is let go before
    // its folder disappears.
    SettingsFolder folder_;
    Connection connection_;
};

const char* const kBloqueado = "Operação não permitida, banco de dados bloqueado!";
// Not a full engine message but the name fragments that lead TrataErroBanco to its detail case.
const char* const kDetalhamento = "UNQ1_DESCON_DETALHE _RECEIT_DESCON_DETALHE _DESCSUB _SUBORD";

}  // namespace

TEST(TrataErroBanco, MaintenanceLockNamesWhoLockedTheDatabase) {
    SettingsAndDatabase setup;
    Connection& c = setup.connection();
    // TrataErroBanco receives no connection. It opens the database named by the settings and reads
    // this row there.
    c.execute("INSERT INTO CADCLI (BLOQBANCO, BLOQNOME, BLOQMSG) VALUES ('S', 'MARIA', 'Fechamento do mês')");
    ScriptedMessageService messages;
    TrataErroBanco(kBloqueado);
    EXPECT_EQ(onlyMessage(messages).text,
              "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA Operação será "
              "cancelada.\r\rUsuário responsável pelo bloqueio: MARIA\rMensagem do usuário: Fechamento do mês\r\r"
              "Erro:" +
                  QString(kBloqueado));

    // With the lock lifted, the text is shown alone, with neither the explanation nor the general
    // opening.
    c.execute("UPDATE CADCLI SET BLOQBANCO = 'N'");
    messages.clear();
    TrataErroBanco(kBloqueado);
    EXPECT_EQ(onlyMessage(messages).text, kBloqueado);

    // When the lock cannot be read, the closing message reports the error.
    setup.folder().writeZent("Ano=2016\nSO_Servidor=LINUX\nCaminho_Base_Dados={ROOT}/");
    messages.clear();
    TrataErroBanco(kBloqueado);
    EXPECT_EQ(onlyMessage(messages).text, "Ocorreram Problemas...\r" + QString(kBloqueado));
    // ...even after an earlier case showed its own box.
    messages.clear();
    // "FK_A" adds the foreign-key case, whose box comes first. The unreadable lock must still
    // bring the closing message, which makes two boxes.
    TrataErroBanco(QString(kBloqueado) + " FK_A");
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_TRUE(messages.shown()[1].text.startsWith("Ocorreram Problemas...\r"));
}

// Older programs left Windows punctuation in the lock message's ISO8859_1
// column; the lock is read as the module reads the database.
TEST(TrataErroBanco, MaintenanceLockWithWindowsPunctuationStillNamesWhoLocked) {
    SettingsAndDatabase setup;
    Connection& c = setup.connection();
    // The column is dropped and created again to give it the character set this case needs; the
    // table has to be free of data that matters at this point.
    c.execute("ALTER TABLE CADCLI DROP BLOQMSG");
    c.execute("ALTER TABLE CADCLI ADD BLOQMSG VARCHAR(200) CHARACTER SET ISO8859_1");
    Connection antigo;  // as those programs connected, without a character set
    antigo.setParams(c.params());
    antigo.params().charset.clear();
    // The letter d is written as \x64 because it is a hexadecimal digit: directly after \x93 it
    // would be taken as part of that escape. The value is passed as bytes so that it is stored
    // unconverted.
    antigo.execute("INSERT INTO CADCLI (BLOQBANCO, BLOQNOME, BLOQMSG) VALUES ('S', 'MARIA', ?)",
                   {QByteArray("Fechamento \x93\x64o m\xEAs\x94")});
    ScriptedMessageService messages;
    TrataErroBanco(kBloqueado);
    EXPECT_TRUE(onlyMessage(messages).text.contains(
        "Usuário responsável pelo bloqueio: MARIA\rMensagem do usuário: Fechamento “do mês”\r"));
}

TEST(TrataErroBanco, UniqueDetailIsExplainedOnlyUnderDetailControl) {
    SettingsAndDatabase setup;
    ScriptedMessageService messages;
    // CONFIG_ZENT has not been given its RECEITA_DETALHE row yet, so the text falls through to the
    // general message.
    TrataErroBanco(kDetalhamento);
    EXPECT_EQ(onlyMessage(messages).text, "Ocorreram Problemas...\r" + QString(kDetalhamento));

    // The blanks around N are intended: the setting must take effect in spite of them.
    setup.connection().execute("INSERT INTO CONFIG_ZENT VALUES ('CONTAS', 'RECEITA_DETALHE', ' N ')");
    messages.clear();
    TrataErroBanco(kDetalhamento);
    const Message& m = onlyMessage(messages);
    EXPECT_TRUE(m.text.startsWith("Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\r"));
    EXPECT_TRUE(m.text.endsWith("Descrição do problema: \r" + QString(kDetalhamento)));
    EXPECT_EQ(m.icon, MessageIcon::Warning);
}

TEST(TestaConexao, OpensTheDatabaseWhereTheServerSeesIt) {
    SettingsAndDatabase setup;
    // The second field decides where the file is looked for, so the same name can succeed under
    // one code and fail under another: ZENT2017.FDB opens with "D" but not with "DA", which leads
    // to the year before.
    const struct {
        const char* arquivo;
        const char* codigo;
        bool abre;
    } casos[] = {
        {"ZENT2017.FDB", "D", true},
        {"ZENT2016.FDB", "D", false},
        {"VRX_PCASP.FDB", "TD", true},
        {"ZENT2017.FDB", "DA", false},  // tested as "BA": the year before
    };
    for (const auto& caso : casos) EXPECT_EQ(TestaConexao(caso.arquivo, caso.codigo), caso.abre) << caso.arquivo;

    setup.folder().writeZent("Ano=20X7\nSO_Servidor=LINUX\nCaminho_Base_Dados={ROOT}/");
    // The answer is false for a valid year too; what this adds is that no exception escapes when
    // the year cannot be read as a number.
    EXPECT_FALSE(TestaConexao("ZENT2017.FDB", "DA"));  // a year that is no number is a failed test
}

/*
 * Checks what a run leaves for the user to read, namely its error log and status list, and the
 * shared data modules behind it: code translations, data sets for other screens, and the creation
 * of the chart engine. Modulos joins the program's modules with a run's services, and each test
 * builds it over a temporary settings folder or a test installation. Database rows and settings
 * are put in place before the modules use them. Where a result must have reached the disk, a
 * second Modulos reads it back, since the first would answer from memory.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "common/dm.h"
#include "export/ServicosExecucao.h"
#include "export/udmGeral.h"
#include "platform/DataErrors.h"
#include "tests/support/DiscoCheio.h"
#include "tests/support/ExportacaoTeste.h"
#include "tests/support/InstalacaoTeste.h"
#include "tests/support/ModulosDoPrograma.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedMessageService.h"
#include "tests/support/SettingsFolder.h"

using namespace vrx;
using vrx::test::InstalacaoTeste;
using vrx::test::SettingsFolder;

namespace {

// The data modules with the services of a run over them.
struct Modulos : test::ModulosDoPrograma {
    // The inherited part is built first and destroyed last, so udm exists before servicos takes it
    // and outlives it.
    ServicosExecucao servicos{udm};
};

// "SEQ|TIPO|ID|ERRO" of every row, in the log's order.
QStringList linhasDoLog(ClientDataSet& log) {
    QStringList out;
    // Walks the log with its own cursor and leaves it past the last row; a caller that reads
    // fields afterwards has to call first() again.
    for (log.first(); !log.eof(); log.next())
        out << QStringList{log.fieldByName("SEQ").asString(), log.fieldByName("TIPO").asString(),
                           log.fieldByName("ID").asString(), log.fieldByName("ERRO").asString()}
                   .join('|');
    return out;
}

}  // namespace

// Eight calls leave six rows: one repeats a problem exactly, and two HISTORICO keys differ only in
// their 61st character. The rows are expected by SEQ and then ID, so ORGAO comes first though it
// is reported fifth, and 045 precedes 123. Within 3 and 123 the order of the calls remains, which
// puts ENDEREÇO after FORNECEDOR.
TEST(LogErros, KeepsEachProblemOnceAndSurvivesASaveAndReload) {
    SettingsFolder pasta;
    test::ScriptedMessageService ui;
    Modulos m;
    m.servicos.ReiniciaLogErros();
    EXPECT_FALSE(m.servicos.ErroExportacao);

    // 260 characters against a summary of 250: the summary must end in ten of the twenty b's, so a
    // cut at any other length shows, while SOLUCAO keeps all 260.
    const QString solucaoLonga = QString(240, 'a') + QString(20, 'b');
    const struct {
        int seq;
        const char* tipo;
        const char* id;
        const char* erro;
    } chamadas[] = {
        {3, "FORNECEDOR", "123", "CPF inválido"},
        {3, "FORNECEDOR", "123", "Nome vazio"},    // another problem of the same key
        {3, "FORNECEDOR", "123", "CPF inválido"},  // the same problem again: once
        {3, "ENDEREÇO", "123", "CEP vazio"},       // another error type of the same record
        {1, "ORGAO", "123", "Sem unidade"},        // another record type
        {3, "FORNECEDOR", "045", "CPF inválido"},
        // Keys are compared as the fields keep them, cut to 60 characters.
        {2, "HISTORICO", "000000000100000000020000000003000000000400000000050000000006X", "Primeiro"},
        {2, "HISTORICO", "000000000100000000020000000003000000000400000000050000000006Y", "Primeiro"},
    };
    for (const auto& c : chamadas) m.servicos.ESCREVE_ERRO(c.seq, c.tipo, c.id, c.erro, solucaoLonga);

    const QStringList esperadas{"1|ORGAO|123|Sem unidade",
                                "2|HISTORICO|000000000100000000020000000003000000000400000000050000000006|Primeiro",
                                "3|FORNECEDOR|045|CPF inválido",
                                "3|FORNECEDOR|123|CPF inválido",
                                "3|FORNECEDOR|123|Nome vazio",
                                "3|ENDEREÇO|123|CEP vazio"};
    EXPECT_EQ(linhasDoLog(m.servicos.cdsXML_Erros), esperadas);
    EXPECT_TRUE(m.servicos.ErroExportacao);
    // linhasDoLog left the cursor at the end, so the field checks go back to the first row.
    m.servicos.cdsXML_Erros.first();
    EXPECT_EQ(m.servicos.cdsXML_Erros.fieldByName("STATUS").asString(), "E");
    EXPECT_EQ(m.servicos.cdsXML_Erros.fieldByName("RESUMO_SOULUCAO").asString(), solucaoLonga.left(250));

    m.servicos.SalvaLogErros();
    EXPECT_EQ(ServicosExecucao::CaminhoLogErros(), pasta.path("LOG_ERROS.XML"));
    // A separate set of modules with an empty log of its own: the rows it shows after loading can
    // only come from the saved file.
    Modulos outra;
    outra.servicos.CarregaLogErros();
    EXPECT_EQ(linhasDoLog(outra.servicos.cdsXML_Erros), esperadas);
    outra.servicos.cdsXML_Erros.first();
    EXPECT_EQ(outra.servicos.cdsXML_Erros.fieldByName("SOLUCAO").asString(), solucaoLonga);
    EXPECT_EQ(outra.servicos.cdsXML_Erros.fieldByName("RESUMO_SOULUCAO").asString(), solucaoLonga.left(250));
    // A reloaded log still knows the problems it holds.
    outra.servicos.ESCREVE_ERRO(3, "FORNECEDOR", "123", "Nome vazio", "");
    EXPECT_EQ(linhasDoLog(outra.servicos.cdsXML_Erros), esperadas);

    // The next run starts from an empty log, on disk as well.
    m.servicos.ReiniciaLogErros();
    EXPECT_TRUE(m.servicos.cdsXML_Erros.isEmpty());
    // This log still holds the six rows loaded earlier, so finding it empty shows both that the
    // reset reached the file and that loading replaces the rows instead of adding to them.
    outra.servicos.CarregaLogErros();
    EXPECT_TRUE(outra.servicos.cdsXML_Erros.isEmpty());
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST(LogErros, GoesToTheUsersDataFolderWhenTheExecutablesCannotBeWritten) {
    SettingsFolder pasta;
    setExecutableFolder(pasta.path("sem/acesso"));  // a folder nobody can create files in: it does not exist
    // Has to come before the expected path is computed: test mode moves Qt's standard locations
    // away from the user's real data. It holds for the whole process, so it is switched off again
    // at the end.
    QStandardPaths::setTestModeEnabled(true);
    const QString esperado =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath("LOG_ERROS.XML");
    Modulos m;
    m.servicos.ReiniciaLogErros();
    EXPECT_EQ(ServicosExecucao::CaminhoLogErros(), esperado);
    EXPECT_TRUE(QFile::exists(esperado));
    // The file lies outside the settings folder and is removed by hand. The checks above are
    // EXPECT, not ASSERT, so a failed one still reaches this cleanup.
    QFile::remove(esperado);
    QStandardPaths::setTestModeEnabled(false);
}

// On a full disk neither the save nor the reset of a new run loses the
// last log: both fail naming the file, and the log reads as it was.
TEST(LogErros, AFullDiskKeepsTheLastLog) {
    SettingsFolder pasta;
    test::DiscoCheio disco(pasta.path("exe"));
    setExecutableFolder(disco.pasta());
    Modulos m;
    m.servicos.ReiniciaLogErros();
    m.servicos.ESCREVE_ERRO(3, "FORNECEDOR", "123", "CPF inválido", "Corrija o cadastro");
    m.servicos.SalvaLogErros();
    // These 300 problems are never saved: memory holds 301 rows and the file one, so the two
    // states can be told apart after the failed writes.
    for (int i = 0; i < 300; ++i) m.servicos.ESCREVE_ERRO(4, "EMPENHO", QString::number(i), "Sem data", "");
    disco.enche(0);

    const QString falha =
        "Não foi possível gravar o arquivo \"" + ServicosExecucao::CaminhoLogErros() + "\": o disco está cheio.";
    // Both operations must fail in the same way, so one body runs them through member pointers.
    // The save goes first, while the log is still as filled above.
    for (const auto& [caso, grava] :
         {std::pair<const char*, void (ServicosExecucao::*)()>{"salva", &ServicosExecucao::SalvaLogErros},
          {"reinicia", &ServicosExecucao::ReiniciaLogErros}}) {
        SCOPED_TRACE(caso);
        try {
            (m.servicos.*grava)();
            // Reached only when nothing was thrown; it records the failure and lets the check of
            // the file below run all the same.
            ADD_FAILURE() << "the log was saved on a full disk";
        } catch (const DataSetError& e) {
            EXPECT_EQ(e.message(), falha);
        }
        // New modules on each pass, so that the single row is read from the disk and not from the
        // 301 in memory.
        Modulos outra;
        outra.servicos.CarregaLogErros();
        EXPECT_EQ(linhasDoLog(outra.servicos.cdsXML_Erros), QStringList{"3|FORNECEDOR|123|CPF inválido"});
    }
}

TEST(ListaStatus, FollowsEachRecordTypeOfARun) {
    SettingsFolder pasta;
    Modulos m;
    m.servicos.ESCREVE_ESTATUS_XML("Sem linha", "X", ListaStatus::Sucesso, 5);  // no row started yet: nothing to change
    const struct {
        const char* elemento;
        const char* arquivo;
        ListaStatus::Estado condicao;
        int registros;
    } chamadas[] = {
        {"Orgao", "", ListaStatus::SendoPreenchido, 0},
        {"qualquer", "CadastrosAuxiliares", ListaStatus::Sucesso, 12},
        {"Programa", "", ListaStatus::SendoPreenchido, 0},
        {"", "CadastrosAuxiliares", ListaStatus::Sucesso, 0},
        {"Acao", "", ListaStatus::SendoPreenchido, 0},
        {"", "CadastrosAuxiliares", ListaStatus::DadosIncorretos, 3},
        {"Decreto", "", ListaStatus::SendoPreenchido, 0},
        {"", "CadastrosAuxiliares", ListaStatus::NadaEncontrado, 9},
        {"Conciliacao", "", ListaStatus::SendoPreenchido, 0},
    };
    // SendoPreenchido starts a row and any other state closes the current one. The element name
    // given on closing is ignored, which is why "qualquer" appears in no row.
    for (const auto& c : chamadas) m.servicos.ESCREVE_ESTATUS_XML(c.elemento, c.arquivo, c.condicao, c.registros);

    QStringList linhas;
    for (const ListaStatus::Linha& l : m.servicos.listaStatus.linhas())
        linhas << QStringList{l.elemento, l.registros, l.arquivo, QString::number(l.estado)}.join('|');
    // The last part is the state's number. A success with 0 records ends as 3, the same as
    // NadaEncontrado, with count and file left blank; NadaEncontrado drops even the 9 it was
    // given. Incorrect data keeps its count and file. Conciliacao was never closed and stays at 2,
    // being filled.
    EXPECT_EQ(linhas, QStringList({"Orgao|12|CadastrosAuxiliares.xml|1", "Programa|||3",
                                   "Acao|3|CadastrosAuxiliares.xml|0", "Decreto|||3", "Conciliacao|||2"}));
    // The current row is counted from zero: the fifth row started is 4.
    EXPECT_EQ(m.servicos.listaStatus.atual(), 4);
    const QModelIndex arquivo = m.servicos.listaStatus.index(0, 2);
    EXPECT_EQ(arquivo.data().toString(), "CadastrosAuxiliares.xml");
    EXPECT_EQ(arquivo.data(ListaStatus::EstadoRole).toInt(), ListaStatus::Sucesso);
    EXPECT_EQ(m.servicos.listaStatus.headerData(1, Qt::Horizontal).toString(), "Registros");
}

TEST(Tradutores, TaxIdsAndCommitmentNumbers) {
    SettingsFolder pasta;
    Modulos m;
    // The invalid numbers differ from the valid ones in the last check digit alone. For 111444777
    // the weighted sum 162 leaves 8 when divided by 11, giving 3; the second sum, 204, leaves 6,
    // giving 5. So the ending 35 passes, and 36 gives the fourteen zeros that also stand for a
    // blank document.
    const struct {
        const char* documento;
        const char* esperado;
    } documentos[] = {
        {"", "00000000000000"},
        {"   ", "00000000000000"},
        {"11222333000181", "11222333000181"},  // valid CNPJ
        {"11222333000182", "00000000000000"},
        {"11144477735", "11144477735"},  // valid CPF
        {"11144477736", "00000000000000"},
        {"111.444.777-35", "00000000000000"},  // 14 characters: judged as a CNPJ
        {"   .   .   -  ", "00000000000000"},  // the mask alone
    };
    for (const auto& d : documentos) EXPECT_EQ(m.udm.VALIDA_CPF_CNPJ(d.documento), d.esperado) << d.documento;

    // The D results match a number padded to eight digits that loses its fifth: 2017001 becomes
    // 02017001, then 0201001. With M it is padded to seven digits. Other types come back as given,
    // and the lower-case "d" counts as one of them.
    const struct {
        const char* empenho;
        const char* tipo;
        const char* esperado;
    } empenhos[] = {
        {"2017001", "D", "0201001"}, {"12345678", "D", "1234678"}, {"123456", "M", "0123456"},
        {"1234567", "M", "1234567"}, {"12/3", "P", "12/3"},        {"2017001", "d", "2017001"},
    };
    for (const auto& e : empenhos)
        EXPECT_EQ(ServicosExportacao::DEVOLVE_NEMPG(e.empenho, e.tipo), e.esperado) << e.empenho;
}

TEST(Tradutores, RevenueCodesThroughTheSheetsCourtCodes) {
    InstalacaoTeste instalacao;
    Connection& c = instalacao.contabil();
    c.execute("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_VRX) VALUES (1, 1, '1112.02.01.00', 'N', 'A1')");
    c.execute("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_VRX) VALUES (2, 1, '1722.01.01', 'N', 'B2')");
    c.execute("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_VRX) VALUES (3, 1, '1112.02.00.00', 'N', 'C3')");
    c.execute("INSERT INTO RECTAB (CODRE, VALIDO) VALUES ('1112.02.01.00', 'S')");
    c.execute(
        "INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_VRX) VALUES (1, '9510.01', '1112.02.01.00', 'D4')");
    test::ScriptedMessageService ui;
    Modulos m;
    // The sheets store their codes with dots, while the lookup takes and compares bare digits. A
    // code with no sheet comes back as its first 8 characters, and one starting with 95 as its
    // first 9.
    const struct {
        const char* receita;
        const char* esperado;
    } casos[] = {
        {"1112020100", "A1"},  // the whole code
        {"17220101", "B2"},    // padded to 1722010100: found by its first 8 characters
        {"111202", "C3"},      // padded to 1112020000 before the lookup
        {"1999999999", "19999999"}, {"9512345678", "951234567"},  // a deduction is never looked up
    };
    for (const auto& k : casos) EXPECT_EQ(m.udm.DEVOLVE_RECEITA(k.receita), k.esperado) << k.receita;
    // The deduction's row is keyed by its revenue code with the first digit turned into 9 and cut
    // to nine characters: 1112020100 gives 911202010. D4 exists only in RECORC_DEDUCOES, so this
    // row must come from there.
    EXPECT_TRUE(m.udm.cdsREC.locate("CODRE", "911202010"));
    EXPECT_EQ(m.udm.cdsREC.fieldByName("COD_VRX").asString(), "D4");
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST(ConjuntosDeDados, SignersAndTermsOfOfficeForTheOtherScreens) {
    InstalacaoTeste instalacao;
    Connection& c = instalacao.contabil();
    // An update, not an insert: it relies on the header row that the test database already has.
    // The consolidated signers below are read from it.
    c.execute("UPDATE CADCLI SET PREN = 'Prefeito', PRE = 'Prefeito Municipal', CON = 'Contador Geral'");
    c.execute(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, NOME_CONT, CARGO_CONT, CRC_UF, CRC) "
        "VALUES (1, 'Prefeitura', 'Ana', 'Contadora', 'QZ', '12345')");
    c.execute("INSERT INTO VRXQZ_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (0, '11144477735', 'João')");
    c.execute(
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('1', '01', '01', '010100', "
        "'Gabinete', 501)");
    test::ScriptedMessageService ui;
    Modulos m;

    ClientDataSet& assinar = m.udm.cdsASSINAR;
    assinar.open();
    ASSERT_EQ(assinar.recordCount(), 2);
    EXPECT_EQ(assinar.fieldByName("NOME").asString(), "CONSOLIDADO");
    EXPECT_EQ(assinar.fieldByName("NOME_AUTORID").asString(), "Prefeito");
    EXPECT_EQ(assinar.fieldByName("CARGO_CONTADOR").asString(), "Contador Geral");
    assinar.next();
    // The entity's row joins the post with CRC_UF and CRC, whereas the consolidated row above
    // shows the header's text alone.
    EXPECT_EQ(assinar.fieldByName("CARGO_CONTADOR").asString(), "Contadora CRC-QZ-12345");

    // A new term is written with CODIGO 0 and gets the database's key; the
    // agent's and unit's names (by the unit's accounting code) come with
    // it and are never written.
    ClientDataSet& gestor = m.udm.cdsGESTOR;
    // No term has key 0, so the set opens empty but with its columns, ready for the append.
    gestor.setParam("CODIGO", 0);
    gestor.open();
    EXPECT_TRUE(gestor.isEmpty());
    gestor.append();
    gestor.fieldByName("CODIGO").setValue(0);
    // The agent was inserted with CODIGO 0 as well; 1 is the key the database is expected to have
    // given it, and the name João found below depends on it.
    gestor.fieldByName("CODIGO_AG").setValue(1);
    gestor.fieldByName("UNIDADE").setValue("010100");
    gestor.post();
    ASSERT_EQ(gestor.applyUpdates(-1), 0);
    const int codigo = gestor.fieldByName("CODIGO").asInteger();
    EXPECT_GT(codigo, 0);
    // Reopened with the new key so that the names are read from the database rather than from the
    // row just edited.
    gestor.close();
    gestor.setParam("CODIGO", codigo);
    gestor.open();
    EXPECT_EQ(gestor.fieldByName("NOME").asString(), QString("João"));
    EXPECT_EQ(gestor.fieldByName("NOME_UNIDADE").asString(), "Gabinete");

    // The set is saved under a full Windows path, yet is then found by its bare file name.
    EXPECT_TRUE(m.udm.SAVE_XML_DB_VAZIO(assinar, "C:\\Dados\\ASSINAR.XML"));
    EXPECT_TRUE(m.dm.XML_DB_EXISTE("ASSINAR.XML"));
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST(CriacaoDosModulos, BuildsTheChartEngineForTheHeadersStateAndYear) {
    InstalacaoTeste instalacao;
    test::ScriptedMessageService ui;
    Modulos m;
    m.cria();
    // ASSERT, because the next line goes through the pointer; cria() leaves it empty when the
    // engine cannot be built.
    ASSERT_TRUE(m.udm.PCASP_OBJ);
    EXPECT_EQ(m.udm.PCASP_OBJ->GetUfPlano(), "QZ");
    EXPECT_TRUE(ui.shown().isEmpty());
}

// The one MG entity whose journal keeps its resource source as group and
// code is named by the installation, not by the program.
TEST(CriacaoDosModulos, TheEngineTakesTheMgEntityOfTheInstallation) {
    for (const char* configurado : {"12.345.678/0001-90", ""}) {
        // A new installation on each pass, so the entity configured in the first is not left over
        // in the second. The state and the settings file are both written before cria() builds the
        // engine from them.
        InstalacaoTeste instalacao;
        instalacao.contabil().execute("UPDATE CADCLI SET EST = 'MG'");
        instalacao.pasta().write("VRXQZ_INSTALACAO.INI",
                                 QString("[INSTALACAO]\r\nCGC_FONTE_GRUPO_MG=%1\r\n").arg(configurado));
        test::ScriptedMessageService ui;
        Modulos m;
        m.cria();
        ASSERT_TRUE(m.udm.PCASP_OBJ);
        QVariant colunas;
        m.udm.PCASP_OBJ->GetColunasContaCorrente(12, "VRXG", colunas);
        // True for the configured entity and false for the empty text: the joined source columns
        // may appear only when the installation names an entity.
        EXPECT_EQ(colunas.toString().contains("CONDIA_VRX.fongrupo || CONDIA_VRX.foncodigo"), *configurado != 0)
            << colunas.toString().toStdString();
    }
}

TEST(CriacaoDosModulos, WithoutTheChartDatabaseThereIsOneMessageAndNoEngine) {
    InstalacaoTeste instalacao(InstalacaoTeste::Pcasp::Ausente);
    test::ScriptedMessageService ui;
    Modulos m;
    m.cria();
    EXPECT_FALSE(m.udm.PCASP_OBJ);
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown()[0].text,
              QString("Base de Dados do sistema não encontrada VRX_PCASP.FDB!!! O Sistema será finalizado."));
    // The scripted service records the request to exit instead of ending the process, so the test
    // can check it after the message.
    EXPECT_TRUE(ui.exitRequested());
}

TEST(SalvaLog, TracesJournalItemsOnlyInDeveloperMode) {
    for (const bool desenvolvedor : {false, true}) {
        SettingsFolder pasta;
        Modulos m;
        m.servicos.inicia(desenvolvedor);
        m.servicos.SALVA_LOG("15", "D", "111110100", "(1)", "saldo", Decimal::parse("1234.56"));
        ClientDataSet& temp = m.servicos.cdsTEMP;
        // Outside developer mode the trace set is never opened, so its rows may be counted only in
        // the other case.
        ASSERT_EQ(temp.active(), desenvolvedor);
        if (desenvolvedor) {
            ASSERT_EQ(temp.recordCount(), 1);
            EXPECT_EQ(temp.fieldByName("valor").asDecimal(), Decimal::parse("1234.56"));
        }
    }
}

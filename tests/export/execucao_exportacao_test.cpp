#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "common/dm.h"
#include "export/ArquivosDoMes.h"
#include "export/ExecucaoExportacao.h"
#include "export/ParametrosGeracao.h"
#include "export/dmXML.h"
#include "export/udmGeral.h"
#include "platform/SaveFile.h"
#include "tests/export/ArquivosAnteriores.h"
#include "tests/support/AmbienteExecucao.h"
#include "tests/support/DiscoCheio.h"
#include "tests/support/DiscoOcupado.h"
#include "tests/support/ExportacaoTeste.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/InstalacaoTeste.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedMessageService.h"

using namespace vrx;

namespace {

const QString kNenhum = "Nenhum Arquivo para Ser Exportado!";
const QString kSucesso = "Arquivos Gerados Com Sucesso!";
const QString kComErro = "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!";
const QString kCancelado = "Operação Cancelada pelo Usuário!";

using test::AmbienteExecucao;
using test::arquivosDaPasta;
using test::gravaAnteriores;
using test::gravaTabela;

// A revenue sheet whose court code the court's table lacks: the run asks
// whether to go on ("Sim" queued) and stops after the files' checks.
EntradasExecucao receitaSemRelacao(AmbienteExecucao& a) {
    gravaTabela(a.execucao.pastaTabelas + "/VRXQZ_RECEITAORC_2015.XML", {"CODIGO", "DESCRICAO"}, {{"11120000", "X"}});
    a.contabil().execute("INSERT INTO RECTAB (CODRE, COD_VRX) VALUES ('1.1.1.2', '11120000')");
    a.contabil().execute(
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_VRX) VALUES (1, 1, '1.1.1.2', 'N', '99.99')");
    a.ui.queue(MessageAnswer::Yes);
    return a.entradas();
}

}  // namespace

// Each stop shows its own message and then only the final "nothing" one.
TEST(ExecucaoExportacao, EachStopShowsItsMessageThenNothingToExport) {
    const QString kSemSequencia =
        "Existem Lançamentos de Rotina sem Identificação para o KESTRO, para Corrigir...\r\nEfetue Novamente os "
        "Lançamentos de Rotina no Módulo Diário/Razão para o Perído!\r\n\r\nSe o Problema Persistir Entre em Contato "
        "com o Suporte";
    struct Caso {
        const char* nome;
        std::function<void(AmbienteExecucao&, EntradasExecucao&)> prepara;
        QString mensagem;
    };
    const Caso casos[] = {
        {"separador", [](auto&, auto& e) { e.cboMesKESTRO = "=============================="; },
         "Escolha o Mês de Referência !"},
        {"sem mês", [](auto&, auto& e) { e.cboMesKESTRO.clear(); }, "Escolha o Mês de Referência !"},
        {"câmara no mês 13",
         [](auto&, auto& e) {
             e.cboMesKESTRO = "13 - Movimento 13";
             e.edEmpresa = "2";
         },
         "Movimentação do Mês 13 e ou 14 Não é Necessária para Entidades do Tipo Câmara ! Conforme Nota Técnica nº "
         "07/2015."},
        {"ano", [](auto&, auto& e) { e.AnoExercicio = "17"; }, "O Exercício (17) não é Válido!"},
        {"entidade", [](auto&, auto& e) { e.edEmpresa.clear(); }, "Entidade Contábil, Não Pode Ficar Vázio!"},
        {"pasta", [](auto&, auto& e) { e.edCaminho += "/nao-existe"; },
         "Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!"},
        {"versão", [](auto& a, auto&) { a.contabil().execute("UPDATE VERSAO SET NROSCRIPT = 7210"); },
         "O CODLIB está desatualizado, faça a Atualização Antes de Continuar!\rVersão mínima é a 7211!"},
        {"contador", [](auto&, auto& e) { e.edContador = "___.___.___-__"; },
         "Informe o CPF do Contador Responsável pela Geração dos Arquivos!!"},
        {"gestor", [](auto&, auto& e) { e.edGestor = "   .   .   -  "; },
         "Informe o CPF do Gestor Responsável pela Geração dos Arquivos!!"},
        {"ordenadores", [](auto& a, auto&) { a.contabil().execute("DELETE FROM VRXQZ_ORDENADOR"); },
         "Não foi Encontrado Nenhum Ordenador de Despesa Cadastro, Cadastre-os antes de Continuar!\rAcesse o Menu "
         "\"Cadastros Auxiliares\" > \"Cadastro de Ordenadores de Despesas\""},
        {"tabela do tribunal",
         [](auto& a, auto&) { QFile::remove(a.execucao.pastaTabelas + "/VRXQZ_CODIGO_APLICACAO_2014.XML"); },
         "Para essa versão do Kestro é necessário um arquivo de parâmetros que não foi encontrado!\rAtualize o sistema "
         "baixando o módulo: \"ZENT - Auxiliares (Codlib)\""},
        {"consolidado sem entidade",
         [](auto&, auto& e) {
             e.consolidado = true;
             e.edUnidade = "777";
         },
         "Nenhuma Entidade Contábil Possui a Unidade Gestora \"777\"!\rCorrija o Relacionamento das Entidades "
         "(UG./UO.) "
         "ou Desmarque \"Exportar Dados Consolidados\"."},
        {"instalação sem base dos namespaces",
         [](auto& a, auto&) {
             a.instalacao.pasta().write("VRXQZ_INSTALACAO.INI", "[INSTALACAO]\r\nEMPRESA_FABRICANTE=X LTDA\r\n");
         },
         "A Base dos Namespaces do Tribunal (NAMESPACE_BASE) Não Está Informada no Arquivo VRXQZ_INSTALACAO.INI, "
         "Seção [INSTALACAO]!\rSem Ela o Tribunal Não Lê os Arquivos: Informe-a Antes de Gerar os Arquivos."},
        {"instalação com base dos namespaces só de separadores",
         [](auto& a, auto&) {
             a.instalacao.pasta().write("VRXQZ_INSTALACAO.INI",
                                        "[INSTALACAO]\r\nEMPRESA_FABRICANTE=X LTDA\r\nNAMESPACE_BASE=//\r\n");
         },
         "A Base dos Namespaces do Tribunal (NAMESPACE_BASE) Não Está Informada no Arquivo VRXQZ_INSTALACAO.INI, "
         "Seção [INSTALACAO]!\rSem Ela o Tribunal Não Lê os Arquivos: Informe-a Antes de Gerar os Arquivos."},
        {"instalação sem fabricante",
         [](auto& a, auto&) {
             a.instalacao.pasta().write("VRXQZ_INSTALACAO.INI",
                                        "[INSTALACAO]\r\nEMPRESA_FABRICANTE= \r\nNAMESPACE_BASE=http://x\r\n");
         },
         "O Nome do Fabricante (EMPRESA_FABRICANTE) Não Está Informado no Arquivo VRXQZ_INSTALACAO.INI, Seção "
         "[INSTALACAO]!\rSem Ele o Cabeçalho dos Arquivos Fica Vazio: Informe-o Antes de Gerar os Arquivos."},
        {"tipo da entidade",
         [](auto& a, auto&) { a.contabil().execute("UPDATE TABEMPRESA SET TIPO = ' ' WHERE EMPRESA = 1"); },
         "Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro Auxiliares\" - \"14-Entidades "
         "Contábeis\" - \"TIPO DE ENTIDADE\""},
        {"dezembro sem encerramento",
         [](auto& a, auto& e) {
             a.contabil().execute("DELETE FROM CONDIA_VRX");
             e.cboMesKESTRO = "12 - Dezembro";
         },
         "Efetue a Finalização do Diário antes de efetuar o envio do mês de dezembro!"},
        {"lançamento sem sequência",
         [](auto& a, auto&) {
             a.contabil().execute("INSERT INTO CONPLA_VRX (BALCO) VALUES ('111110100')");
             a.contabil().execute(
                 "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, DATAE, BALCO)"
                 " VALUES (1, 10, 1, DATE '2017-03-05', '111110100')");
         },
         kSemSequencia},
        {"lançamento sem sequência digitado depois de outro mês",
         [](auto& a, auto&) {
             a.contabil().execute("INSERT INTO CONPLA_VRX (BALCO) VALUES ('111110100')");
             a.contabil().execute(
                 "INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, IE, UG, DATAE, BALCO)"
                 " VALUES (1, 1, 10, 1, DATE '2017-03-05', '111110100')");
             a.contabil().execute(
                 "INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, IE, UG, DATAE, BALCO)"
                 " VALUES (100, 2, 10, 1, DATE '2017-04-05', '111110100')");
             a.contabil().execute(
                 "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, DATAE, BALCO)"
                 " VALUES (5000, 10, 1, DATE '2017-03-25', '111110100')");
         },
         kSemSequencia},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        AmbienteExecucao a;
        EntradasExecucao e = a.entradas();
        caso.prepara(a, e);
        EXPECT_EQ(a.executa(e), FimExecucao::Nenhum);
        EXPECT_EQ(a.ui.texts(), (QStringList{caso.mensagem, kNenhum}));
        EXPECT_FALSE(QDir(a.saida.filePath("3")).exists());
    }
}

// December goes on only with a closing line dated its last day, wherever
// it stands among the month's lines (the environment's is line 9000).
TEST(ExecucaoExportacao, DecemberNeedsAClosingLineOnItsLastDay) {
    const QString kSemEncerramento = "Efetue a Finalização do Diário antes de efetuar o envio do mês de dezembro!";
    struct Linha {
        int sequencia, ie;
        QDate data;
    };
    const struct {
        const char* nome;
        QList<Linha> linhas;
        bool para;
    } casos[] = {
        {"encerramento depois das linhas do mês",
         {{100, 10, QDate(2017, 12, 1)}, {200, 10, QDate(2017, 12, 31)}, {9500, 10, QDate(2018, 1, 2)}},
         false},
        {"encerramento antes das linhas do mês", {{9100, 10, QDate(2017, 12, 1)}}, false},
        {"encerramento fora do último dia", {{9000, 10, QDate(2017, 12, 31)}, {9100, 33, QDate(2017, 12, 30)}}, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        AmbienteExecucao a;
        for (const Linha& l : caso.linhas)
            a.contabil().execute(
                "UPDATE OR INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, DATAE) VALUES (?, ?, 1, ?) MATCHING (SEQUENCIA)",
                {l.sequencia, l.ie, l.data});
        a.executa(a.entradas("12 - Dezembro"));
        EXPECT_EQ(a.ui.texts().contains(kSemEncerramento), caso.para);
    }
}

// The court compares the namespaces as text: the base loses the
// separators it ends with.
TEST(ExecucaoExportacao, NamespaceBaseLosesItsTrailingSeparators) {
    for (const char* base : {"http://tribunal.example", "http://tribunal.example/", " http://tribunal.example// "}) {
        SCOPED_TRACE(base);
        AmbienteExecucao a;
        a.instalacao.pasta().write(
            "VRXQZ_INSTALACAO.INI",
            QString("[INSTALACAO]\r\nEMPRESA_FABRICANTE=X LTDA\r\nNAMESPACE_BASE=") + base + "\r\n");
        EntradasExecucao e = a.entradas();
        e.cboMesKESTRO.clear();  // stops once the context is made
        a.executa(e);
        EXPECT_EQ(a.execucao.contexto().NamespaceBase, "http://tribunal.example");
    }
}

TEST(ExecucaoExportacao, YearAfterTheLayoutsIsRefusedBeforeTheSettingsAreWritten) {
    AmbienteExecucao a;
    QFile::remove(ParametrosGeracao::arquivo());
    EntradasExecucao e = a.entradas();
    e.AnoExercicio = "2018";
    EXPECT_EQ(a.executa(e), FimExecucao::Recusada);
    EXPECT_EQ(a.ui.texts(), QStringList{"Gerador de Arquivos Kestro 2018, não está Disponível!"});
    EXPECT_FALSE(QFile::exists(ParametrosGeracao::arquivo()));
}

namespace {

std::atomic<bool> descargaLenta{false};

// The first flush (the generation settings', the run's first save) needs
// eight seconds: work beside the screen longer than a stopped statement
// is given.
int primeiraDescargaDeOitoSegundos(int fd) {
    if (!descargaLenta.exchange(true)) std::this_thread::sleep_for(std::chrono::seconds(8));
    return ::fsync(fd);
}

}  // namespace

// "Cancelar" clicked while work beside the screen still needs seconds (the
// settings' flush on a slow disk): the work ends, the run says it was
// cancelled, and the connection, which no statement of it was using, answers
// the next statement.
TEST(ExecucaoExportacao, CancelDuringLongWorkBesideTheScreenEndsTheRunAndKeepsTheConnection) {
    AmbienteExecucao a;
    descargaLenta = false;
    QTimer cancelar;
    QObject::connect(&cancelar, &QTimer::timeout, [&] {
        if (descargaLenta) a.execucao.servicos().progresso._Parar = true;
    });
    cancelar.start(0);
    setSaveFileSync(primeiraDescargaDeOitoSegundos);
    const auto restaura = qScopeGuard([] { setSaveFileSync(nullptr); });

    EXPECT_EQ(a.executa(a.entradas()), FimExecucao::Cancelada);
    EXPECT_EQ(a.ui.texts(), QStringList{kCancelado});
    EXPECT_EQ(ParametrosGeracao::le().XML_UNIDADE, "5001");
    EXPECT_EQ(a.dm.Conexao.query("SELECT COUNT(*) FROM TABEMPRESA").value(0, 0).toInt(), 3);
}

TEST(ExecucaoExportacao, SettingsAreWrittenEvenWhenACheckStops) {
    AmbienteExecucao a;
    EntradasExecucao e = a.entradas();
    e.edEmpresa.clear();
    a.executa(e);
    const ParametrosGeracao p = ParametrosGeracao::le();
    EXPECT_EQ(p.XML_CAMINHO, e.edCaminho);
    EXPECT_EQ(p.XML_UNIDADE, "5001");
    EXPECT_EQ(p.XML_CONTADOR, "906.789.123-19");
}

TEST(ExecucaoExportacao, StoredErrorPaneSizeOutsideItsRangeOpensThePaneAt70) {
    AmbienteExecucao a;
    for (const auto& [gravado, esperado] : {std::pair{100, 70}, {99, 70}, {0, 70}, {-5, 70}, {40, 40}}) {
        ParametrosGeracao::gravaPNLERRO(gravado);
        EXPECT_EQ(ParametrosGeracao::PNLERRO(), esperado) << gravado;
    }
}

// The questions: Yes stops where the question asks about stopping, No
// where it asks about going on.
TEST(ExecucaoExportacao, QuestionsStopOnTheAnswerThatMeansStop) {
    // Two bank accounts with the same digits make the January duplicate check ask.
    AmbienteExecucao a;
    a.contabil().execute(
        "INSERT INTO DESCON (CONTA, BANCO, EMPRESA, CLASSQZ, BALCO) VALUES ('12.345-6', '001', 1, '1', '111')");
    a.contabil().execute(
        "INSERT INTO DESCON (CONTA, BANCO, EMPRESA, CLASSQZ, BALCO) VALUES ('123456', '104', 1, '1', '111')");
    a.ui.queue(MessageAnswer::Ok);
    a.ui.queue(MessageAnswer::Yes);
    EXPECT_EQ(a.executa(a.entradas("01 - Janeiro")), FimExecucao::Nenhum);
    ASSERT_EQ(a.ui.texts().size(), 3);
    EXPECT_TRUE(a.ui.texts()[0].startsWith("Foram encontrado contas bancárias em duplicidade"));
    EXPECT_EQ(a.ui.texts()[1], "Deseja interromper a exportação dos Arquivos ?");
    EXPECT_EQ(a.relatorios, 1);

    // The same accounts in March: the duplicate check is January's only.
    AmbienteExecucao b;
    b.contabil().execute(
        "INSERT INTO DESCON (CONTA, BANCO, EMPRESA, CLASSQZ, BALCO) VALUES ('12.345-6', '001', 1, '1', '111')");
    b.contabil().execute(
        "INSERT INTO DESCON (CONTA, BANCO, EMPRESA, CLASSQZ, BALCO) VALUES ('123456', '104', 1, '1', '111')");
    b.executa(b.entradas());
    EXPECT_FALSE(b.ui.texts().join('\n').contains("duplicidade"));
}

// The consolidated filter takes every entity of the court unit code and
// rows without an entity; otherwise the entity with entity 0.
TEST(ExecucaoExportacao, EntityFilterFollowsTheConsolidatedOption) {
    AmbienteExecucao a;
    EntradasExecucao e = a.entradas();
    e.consolidado = true;
    a.executa(e);
    EXPECT_EQ(a.execucao.contexto().FILTRO_EMPRESA("TABEMPRESA.EMPRESA"),
              " AND (TABEMPRESA.EMPRESA IN (1,3) OR TABEMPRESA.EMPRESA IS NULL) ");
    e.consolidado = false;
    e.edEmpresa = "3";
    a.executa(e);
    EXPECT_EQ(a.execucao.contexto().FILTRO_EMPRESA("TABEMPRESA.EMPRESA"), " AND (TABEMPRESA.EMPRESA IN (0,3)) ");
}

// January dates the registries 1 January before writing; months 13 and 14
// skip every January step and count one part.
TEST(ExecucaoExportacao, JanuaryOnlyStepsAndTheClosingMonths) {
    for (const char* mes : {"01 - Janeiro", "13 - Movimento 13", "14 - Movimento 14"}) {
        SCOPED_TRACE(mes);
        AmbienteExecucao a;
        a.contabil().execute(
            "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('1', 'X', DATE '2017-05-01')");
        a.contabil().execute(
            "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, DATAE) VALUES (9001, 34, 1, DATE '2017-12-31')");
        a.executa(a.entradas(mes));
        const QDate data = a.contabil().query("SELECT DT_INSERIR FROM TABPROGRAMA").value(0, 0).toDate();
        const bool janeiro = QString(mes).startsWith("01");
        EXPECT_EQ(data, janeiro ? QDate(2017, 1, 1) : QDate(2017, 5, 1));
        EXPECT_EQ(a.execucao.totalPartes(), janeiro ? 16 : 3);
        EXPECT_EQ(a.execucao.contexto().dtIni, janeiro ? QDate(2017, 1, 1) : QDate(2017, 12, 31));
        EXPECT_TRUE(QDir(a.saida.filePath(janeiro ? "1" : QString(mes).left(2))).exists());
    }
}

// January's dating of the registries meets a row another user holds: the
// caption names the table it waits for, and "Cancelar" ends the wait.
TEST(ExecucaoExportacao, JanuarysWaitForARowHeldElsewhereNamesItsTableAndEndsOnCancel) {
    AmbienteExecucao a;
    a.contabil().execute("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('1', 'X', DATE '2017-05-01')");
    Connection outroUsuario;
    outroUsuario.setParams(a.contabil().params());
    outroUsuario.startTransaction();
    outroUsuario.execute("UPDATE TABPROGRAMA SET NOME = 'Y'");
    QString legenda;
    QTimer cancelar;
    QObject::connect(&cancelar, &QTimer::timeout, [&] {
        const char* const esperando =
            "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$SQL_TEXT STARTING WITH 'UPDATE "
            "TABPROGRAMA'";
        if (a.contabil().query(esperando).value(0, 0).toInt() == 0) return;
        legenda = a.execucao.servicos().progresso._lblStatusCaption;
        a.execucao.servicos().progresso._Parar = true;
    });
    cancelar.start(20);

    EXPECT_EQ(a.executa(a.entradas("01 - Janeiro")), FimExecucao::Cancelada);
    EXPECT_EQ(legenda, "ATUALIZANDO ... TABPROGRAMA (AGUARDA SE OUTRO USUÁRIO A ESTIVER ALTERANDO)");
    EXPECT_EQ(a.ui.texts().last(), kCancelado);
    outroUsuario.commit();
    EXPECT_EQ(a.contabil().query("SELECT DT_INSERIR FROM TABPROGRAMA").value(0, 0).toDate(), QDate(2017, 5, 1));
}

// The final message follows the run: written files, problems logged,
// nothing, the revenue stop and a cancel.
TEST(ExecucaoExportacao, FinalMessageFollowsHowTheRunEnded) {
    {
        SCOPED_TRACE("cancelar antes dos arquivos");
        AmbienteExecucao a;
        a.execucao.servicos().progresso._Parar = true;  // reset by the run: a click before it started
        EXPECT_NE(a.executa(a.entradas()), FimExecucao::Cancelada);
    }
    {
        SCOPED_TRACE("receita sem relação, interrompida");
        AmbienteExecucao a;
        EXPECT_EQ(a.executa(receitaSemRelacao(a)), FimExecucao::Interrompida);
        EXPECT_EQ(
            a.ui.texts().last(),
            "Exportação Interrompida! Os Erros Encontrados Estão no Log, Clique em Imprimir Erros para Conferir!");
        EXPECT_EQ(test::linhasDoLog(a.execucao.servicos().cdsXML_Erros),
                  QStringList{"0|RELACIONAMENTO RECEITA|99.99|RECEITA NÃO ENCONTRA OU INEXISTENTE"});
        EXPECT_TRUE(QFile::exists(ServicosExecucao::CaminhoLogErros()));
    }
    {
        SCOPED_TRACE("motor do plano ausente");
        AmbienteExecucao a;
        EXPECT_EQ(a.executa(a.entradas()), FimExecucao::Nenhum);
        EXPECT_TRUE(a.ui.texts().first().startsWith("O Plano de Contas (PCASP) não Pôde ser Carregado"));
        EXPECT_EQ(a.ui.texts().last(), kNenhum);
        EXPECT_TRUE(QDir(a.saida.filePath("3")).entryList(QDir::Files).isEmpty());
    }
}

// The split dialogs: "Vou efetuar!" stops, "Já efetuei!" names the record
// to look at and stops, and closing the dialog lets the run go on.
TEST(ExecucaoExportacao, SplitDialogsStopOnEitherButtonAndGoOnWhenClosed) {
    const QString rateio =
        "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos "
        "cheques p/ empenhos\"!";
    struct Caso {
        const char* nome;
        const char* sql;
        QString texto, verificar;
    };
    const Caso casos[] = {
        {"ordem sem rateio",
         "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (7, 70, 3, 'S', DATE '2017-03-10')",
         "Foram encontrados alguns pagamentos sem especificação do empenho!\r" + rateio,
         "Se o Rateio já foi efetuado. Então verifique um possível problema com a ORDEM DE PAGAMENTO N.70 ENTIDADE:3!"},
        {"rateio diferente dos pagamentos",
         "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, ITEM, DTLAN, VALOR)"
         " VALUES (1, 5, '0005', '1', TIMESTAMP '2017-03-10 10:00', 60)",
         "Foram encontrados alguns Empenhos com problemas no rateio de pagamento!\r" + rateio,
         "Se o Rateio já foi efetuado. Então verifique um possível problema com o empenho N.0005!"},
    };
    for (const Caso& caso : casos)
        for (const MessageAnswer resposta : {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel}) {
            SCOPED_TRACE(caso.nome);
            SCOPED_TRACE(static_cast<int>(resposta));
            AmbienteExecucao a;
            a.contabil().execute(caso.sql);
            a.ui.queue(resposta);
            a.executa(a.entradas());
            ASSERT_GE(a.ui.shown().size(), 2);
            const Message& dialogo = a.ui.shown()[0];
            EXPECT_EQ(dialogo.title, "DIARIO VRX");
            EXPECT_EQ(dialogo.text, caso.texto);
            EXPECT_EQ(dialogo.buttons, MessageButtons::YesNo);
            EXPECT_EQ(dialogo.yesText, "&Vou efetuar!");
            EXPECT_EQ(dialogo.noText, "&Já efetuei!");
            if (resposta == MessageAnswer::Yes) {
                EXPECT_EQ(a.ui.texts(), (QStringList{caso.texto, kNenhum}));
            } else if (resposta == MessageAnswer::No) {
                EXPECT_EQ(a.ui.texts(), (QStringList{caso.texto, caso.verificar, kNenhum}));
            } else {
                // Gone on, the run reaches the files (the chart engine is missing here).
                EXPECT_TRUE(a.ui.texts()[1].startsWith("O Plano de Contas (PCASP) não Pôde ser Carregado"));
            }
        }
}

TEST(ExecucaoExportacao, WritesTheMonthsFilesAndEndsWithOneMessage) {
    AmbienteExecucao a;
    a.udm.CriaPCASP("QZ", "2017");
    ASSERT_TRUE(a.udm.PCASP_OBJ);
    EntradasExecucao e = a.entradas();
    e.edCaminho += "/";  // one separator whatever the folder's text ends with
    const FimExecucao fim = a.executa(e);
    ASSERT_FALSE(a.ui.texts().isEmpty());
    EXPECT_EQ(a.ui.texts().size(), 1) << a.ui.texts().join("\n").toStdString();
    EXPECT_TRUE(fim == FimExecucao::Sucesso || fim == FimExecucao::ComErros || fim == FimExecucao::Nenhum);
    const QString final = fim == FimExecucao::Sucesso ? kSucesso : fim == FimExecucao::ComErros ? kComErro : kNenhum;
    EXPECT_EQ(a.ui.texts().last(), final);
    for (const char* arquivo : {"CadastrosAuxiliares.xml", "LancamentosContabeis.xml", "EmpenhoseRP.xml"}) {
        const QString texto = test::textoDoArquivo(a.saida.filePath(QString("3/") + arquivo));
        EXPECT_TRUE(test::xmlValido(texto)) << arquivo;
    }
    EXPECT_FALSE(a.execucao.servicos().listaStatus.linhas().isEmpty());
}

// The installation's maker and namespace base reach the three files' headers.
// The registries and commitments files keep an "&" of a name and declare
// "utf-8"; the journal writes as it always has.
TEST(ExecucaoExportacao, FilesCarryTheInstallationsMakerAndNamespaces) {
    AmbienteExecucao a;
    a.udm.CriaPCASP("QZ", "2017");
    ASSERT_TRUE(a.udm.PCASP_OBJ);
    a.executa(test::entradasDoMes("03 - Março", a.saida.path(), "PREFEITURA A & B"));
    const QRegularExpression declaracao("xmlns:(\\w+)=\"([^\"]*)\"");
    const struct {
        const char* arquivo;
        const char* inicio;
        const char* nome;
    } arquivos[] = {
        {"CadastrosAuxiliares.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>", "PREFEITURA A &#38; B"},
        {"LancamentosContabeis.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "PREFEITURA A  B"},
        {"EmpenhoseRP.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>", "PREFEITURA A &#38; B"},
    };
    for (const auto& [arquivo, inicio, nome] : arquivos) {
        SCOPED_TRACE(arquivo);
        const QString texto = test::textoDoArquivo(a.saida.filePath(QString("3/") + arquivo));
        EXPECT_TRUE(texto.startsWith(inicio));
        EXPECT_TRUE(texto.contains(QString("<aux:nomeUnidGestora>") + nome + "</aux:nomeUnidGestora>"));
        const qsizetype comentario = texto.indexOf("<!--");
        ASSERT_GE(comentario, 0);
        EXPECT_EQ(texto.mid(comentario, texto.indexOf("-->", comentario) + 3 - comentario),
                  "<!--" + test::InstalacaoTeste::Fabricante + "-->");
        int declaradas = 0;
        for (auto it = declaracao.globalMatch(texto); it.hasNext(); ++declaradas)
            EXPECT_TRUE(it.next().captured(2).startsWith(test::InstalacaoTeste::NamespaceBase + "/kestro2017/xml/"));
        EXPECT_GE(declaradas, 3);
    }
}

// Under the standard plan (before 2014, or where the chart database says
// so) the engine gives no grouping lists: the journal stops with its
// message and the other two files are still written.
TEST(ExecucaoExportacao, StandardPlanStopsTheJournalAloneWithItsMessage) {
    const struct {
        const char* caso;
        const char* exercicio;
        bool graficoDizPadrao;
    } casos[] = {
        {"exercício anterior a 2014", "2013", false},
        {"base do plano marca o plano padrão", "2017", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        AmbienteExecucao a;
        if (c.graficoDizPadrao) {
            Connection grafico;
            ConnectionParams p = test::FixtureDatabases::login();
            p.database = a.execucao.pastaTabelas + "/VRX_PCASP.FDB";
            grafico.setParams(p);
            grafico.open();
            grafico.execute("UPDATE ESTADOS_PCASP SET UTILIZA_PLANO_PADRAO = 'S' WHERE UF = 'QZ'");
            grafico.close();
        }
        for (const char* conta : {"211110100", "621100000"})
            a.contabil().execute(
                "INSERT INTO CONPLA_VRX (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES (?, NULL, 'F')", {conta});
        const QDate dia(QString(c.exercicio).toInt(), 3, 15);
        a.contabil().execute(
            "INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, IE, UG, DATAE, BALCO, DEBIT, CREDI)"
            " VALUES (1, 1, 10, 1, ?, '211110100', 10, 0)",
            {dia});
        a.contabil().execute(
            "INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, IE, UG, DATAE, BALCO, DEBIT, CREDI)"
            " VALUES (2, 1, 10, 1, ?, '621100000', 0, 10)",
            {dia});
        a.udm.CriaPCASP("QZ", c.exercicio);
        ASSERT_TRUE(a.udm.PCASP_OBJ);
        ASSERT_TRUE(a.udm.PCASP_OBJ->GetUtilizaPlanoPadrao());
        EntradasExecucao e = a.entradas();
        e.AnoExercicio = c.exercicio;
        // An earlier run's journal of the month.
        QDir().mkpath(a.saida.filePath("3"));
        QFile anterior(a.saida.filePath("3/LancamentosContabeis.xml"));
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("<lan:LancamentosContabeis/>");
        anterior.close();

        EXPECT_EQ(a.executa(e), FimExecucao::ComErros);
        // Before 2014 the registries file asks about the cash account first.
        const QStringList textos = a.ui.texts();
        ASSERT_GE(textos.size(), 2) << textos.join("\n").toStdString();
        const QString diario = textos[textos.size() - 2];
        EXPECT_TRUE(diario.startsWith("O plano de contas padrão (\"SP\"), que a entidade segue neste exercício,"))
            << diario.toStdString();
        EXPECT_TRUE(diario.contains("LancamentosContabeis.xml não foi gerado"));
        EXPECT_EQ(a.ui.texts().last(), kComErro);
        EXPECT_FALSE(QFile::exists(a.saida.filePath("3/LancamentosContabeis.xml")));
        QStringList estadosDoDiario;
        for (const ListaStatus::Linha& l : a.execucao.servicos().listaStatus.linhas())
            if (l.elemento.startsWith("LancamentoContabil"))
                estadosDoDiario << l.elemento + "|" + QString::number(l.estado);
        EXPECT_EQ(estadosDoDiario, (QStringList{"LancamentoContabil|0", "LancamentoContabilItem|0"}));
        for (const char* arquivo : {"CadastrosAuxiliares.xml", "EmpenhoseRP.xml"})
            EXPECT_TRUE(test::xmlValido(test::textoDoArquivo(a.saida.filePath(QString("3/") + arquivo)))) << arquivo;
        const QStringList log = test::linhasDoLog(a.execucao.servicos().cdsXML_Erros);
        EXPECT_TRUE(log.filter("LancamentosContabeis.xml").size() == 1) << log.join("\n").toStdString();
    }
}

namespace {

// The environment's agent, with every field filled and registered in
// March: the month's first file has a record.
void agenteDeMarco(AmbienteExecucao& a) {
    a.contabil().execute(
        "UPDATE VRXQZ_AGENTEPOLITICO SET RG = '1000001', ORGAO = 'SSP-QZ', MUNICIPIO = 'VILA', UF = 'QZ',"
        " EMAIL = 'agente@vila.example', TIPO = '1', DATA = DATE '2017-03-05'");
}

// Stops the run where a kill would, at the first message holding `texto`.
struct Morte {};
class MorreNaMensagem : public test::ScriptedMessageService {
public:
    explicit MorreNaMensagem(const QString& texto) : texto_(texto) {}
    MessageAnswer show(const Message& m) override {
        if (m.text.contains(texto_)) throw Morte();
        return ScriptedMessageService::show(m);
    }

private:
    QString texto_;
};

}  // namespace

// On a disk that fills up, whichever file it refuses, the run ends with
// the failure naming the file, the refused file's rows show it, and the
// month folder keeps the previous run's three files as they were: also the
// one a run killed between moving it aside and placing the new one left
// out of its name.
TEST(ExecucaoExportacao, AFullDiskKeepsThePreviousRunsFiles) {
    const struct {
        const char* caso;
        bool cabeOPrimeiro;
        bool cadastrosAParte;
    } casos[] = {
        {"nenhum espaço", false, false},
        {"só o primeiro arquivo cabe", true, false},
        {"nenhum espaço, o primeiro deixado à parte", false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        AmbienteExecucao a;
        a.udm.CriaPCASP("QZ", "2017");
        agenteDeMarco(a);
        test::DiscoCheio disco(a.saida.filePath("3"));
        a.executa(a.entradas());
        const QMap<QString, QByteArray> anteriores = arquivosDaPasta(disco.pasta());
        ASSERT_EQ(anteriores.keys(),
                  (QStringList{"CadastrosAuxiliares.xml", "EmpenhoseRP.xml", "LancamentosContabeis.xml"}));
        const qint64 primeiro = anteriores["CadastrosAuxiliares.xml"].size();
        const QString cadastros = QDir(disco.pasta()).filePath("CadastrosAuxiliares.xml");
        if (c.cadastrosAParte) {
            ASSERT_TRUE(QFile::rename(cadastros, ArquivosDoMes::aParte(cadastros)));
        }
        disco.enche(c.cabeOPrimeiro ? (primeiro + 4095) / 4096 * 4096 : 0);
        a.ui.clear();

        // The same length of name: the new files need the room the old ones took.
        EXPECT_EQ(a.executa(test::entradasDoMes("03 - Março", a.saida.path(), "PREFEITURO")), FimExecucao::NaoGravados);
        ASSERT_EQ(a.ui.texts().size(), 1) << a.ui.texts().join("\n").toStdString();
        const QString mensagem = a.ui.texts().first();
        EXPECT_TRUE(mensagem.endsWith("\": o disco está cheio.\rNenhum arquivo da pasta do mês foi substituído."))
            << mensagem.toStdString();
        EXPECT_EQ(mensagem.contains("CadastrosAuxiliares.xml"), !c.cabeOPrimeiro) << mensagem.toStdString();
        // The refused file's rows are the last ones: the run stopped there.
        const QVector<ListaStatus::Linha>& linhas = a.execucao.servicos().listaStatus.linhas();
        qsizetype doRecusado = 0;
        while (c.cabeOPrimeiro && !linhas[doRecusado].elemento.startsWith("LancamentoContabil")) ++doRecusado;
        for (qsizetype i = doRecusado; i < linhas.size(); ++i)
            EXPECT_EQ(linhas[i].estado, ListaStatus::DadosIncorretos) << linhas[i].elemento.toStdString();
        // So do the rows of the files finished before it: none was placed.
        for (const ListaStatus::Linha& l : linhas)
            if (!l.arquivo.isEmpty()) {
                EXPECT_EQ(l.estado, ListaStatus::DadosIncorretos) << l.elemento.toStdString();
            }
        EXPECT_EQ(arquivosDaPasta(disco.pasta()), anteriores);
    }
}

namespace {

// Runs `correcao` when a message holding `texto` is shown, before its
// answer: what another user does while the question waits.
class CorrigeNaPergunta : public test::ScriptedMessageService {
public:
    CorrigeNaPergunta(const QString& texto, std::function<void()> correcao)
        : texto_(texto), correcao_(std::move(correcao)) {}
    MessageAnswer show(const Message& m) override {
        if (m.text.contains(texto_)) std::exchange(correcao_, {})();
        return ScriptedMessageService::show(m);
    }

private:
    QString texto_;
    std::function<void()> correcao_;
};

}  // namespace

// Another user corrects the month's journal entry and the agent's name in
// one commit while the cash account's question (asked as the registries
// file is written, after the journal was read) waits: no file gets the
// correction, the registries file no more than the journal.
TEST(ExecucaoExportacao, ACorrectionCommittedWhileAQuestionWaitsReachesNoFile) {
    AmbienteExecucao a;
    a.udm.CriaPCASP("QZ", "2017");
    agenteDeMarco(a);
    for (const char* sql : {
             "INSERT INTO CONPLA_VRX (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('522120000', '(8)', 'F')",
             "INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, IE, UG, DATAE, BALCO, DEBIT, CREDI, DISCRI)"
             " VALUES (1, 1, 10, 1, DATE '2017-03-15', '522120000', 10, 0, 'HISTORICO ORIGINAL')",
             "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO, BALCO_VRX, EMPRESA, CLASSQZ)"
             " VALUES ('9', '000', '0', '111110100', '111110100', 1, '1')",
         })
        a.contabil().execute(sql);
    Connection outroUsuario;
    outroUsuario.setParams(a.contabil().params());
    CorrigeNaPergunta ui("Conta Caixa", [&] {
        TransactionScope correcao(outroUsuario);
        outroUsuario.execute("UPDATE CONDIA_VRX SET DEBIT = 16, DISCRI = 'HISTORICO CORRIGIDO' WHERE SEQUENCIA = 1");
        outroUsuario.execute("UPDATE VRXQZ_AGENTEPOLITICO SET NOME = 'BEATRIZ'");
        correcao.commit();
    });

    a.executa(a.entradas());
    ASSERT_TRUE(ui.texts().filter("Conta Caixa").size() == 1) << ui.texts().join('\n').toStdString();
    const QString pasta = a.saida.filePath("3/");
    const QStringList historicos =
        test::textosDe(test::textoDoArquivo(pasta + "LancamentosContabeis.xml"), "lan:historicoRegiContabil");
    ASSERT_EQ(historicos.size(), 1);
    EXPECT_TRUE(historicos[0].startsWith("HISTORICO ORIGINAL")) << historicos[0].toStdString();
    EXPECT_EQ(test::textosDe(test::textoDoArquivo(pasta + "CadastrosAuxiliares.xml"), "aux:nome"), QStringList{"ANA"});
}

// A run that dies between two files (here at the journal's message, once
// the registries file is written) leaves the month folder as the last
// run left it: no new file beside old ones.
TEST(ExecucaoExportacao, ARunKilledBetweenTwoFilesLeavesThePreviousSet) {
    AmbienteExecucao a;
    for (const char* conta : {"211110100", "621100000"})
        a.contabil().execute("INSERT INTO CONPLA_VRX (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES (?, NULL, 'F')",
                             {conta});
    a.contabil().execute(
        "INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, IE, UG, DATAE, BALCO, DEBIT, CREDI)"
        " VALUES (1, 1, 10, 1, DATE '2013-03-15', '211110100', 10, 0)");
    a.udm.CriaPCASP("QZ", "2013");  // the standard plan: the journal stops with its message
    EntradasExecucao e = a.entradas();
    e.AnoExercicio = "2013";
    const QString pasta = a.saida.filePath("3");
    const QMap<QString, QByteArray> anteriores = gravaAnteriores(pasta);

    MorreNaMensagem morte("LancamentosContabeis.xml não foi gerado");
    EXPECT_THROW(a.executa(e), Morte);
    EXPECT_EQ(arquivosDaPasta(pasta), anteriores);
}

namespace {

// A month with an agent, on the standard plan, whose run takes "Cancelar"
// once the registries file is written, as the journal begins.
void cancelaAoComecarODiario(AmbienteExecucao& a) {
    a.udm.CriaPCASP("QZ", "2017");
    agenteDeMarco(a);
    ListaStatus& lista = a.execucao.servicos().listaStatus;
    QObject::connect(&lista, &QAbstractItemModel::rowsInserted, &lista, [&a, &lista] {
        if (lista.linhas().last().elemento.startsWith("LancamentoContabil"))
            a.execucao.servicos().progresso._Parar = true;
    });
}

}  // namespace

// "Cancelar" clicked once the registries file is written, as the journal
// begins: no file takes its name, and the registries' rows show that their
// file was not written, as after a failed write, rather than success.
TEST(ExecucaoExportacao, CancelAfterAFileIsWrittenShowsItsRowsAsNotWritten) {
    AmbienteExecucao a;
    cancelaAoComecarODiario(a);
    const QString pasta = a.saida.filePath("3");
    const QMap<QString, QByteArray> anteriores = gravaAnteriores(pasta);

    EXPECT_EQ(a.executa(a.entradas()), FimExecucao::Cancelada);
    EXPECT_EQ(arquivosDaPasta(pasta), anteriores);
    QStringList cadastros;
    for (const ListaStatus::Linha& l : a.execucao.servicos().listaStatus.linhas()) {
        if (l.arquivo.isEmpty()) continue;
        EXPECT_EQ(l.estado, ListaStatus::DadosIncorretos) << l.elemento.toStdString();
        EXPECT_FALSE(l.colocado) << l.elemento.toStdString();
        if (l.arquivo.startsWith("CadastrosAuxiliares")) cadastros << l.elemento;
    }
    EXPECT_FALSE(cadastros.isEmpty());
}

// "Cancelar" clicked as the journal begins, on a busy disk: dropping the
// registries file finished and the journal's begun (the write in flight
// ended, the temporary files removed) keeps the screen served, and the
// month folder keeps the previous files and nothing beside them.
TEST(ExecucaoExportacao, ABusyDiskHoldsNoStepOfACancelledRunAwayFromTheScreen) {
    AmbienteExecucao a;
    cancelaAoComecarODiario(a);
    const QString pasta = a.saida.filePath("3");
    const QMap<QString, QByteArray> anteriores = gravaAnteriores(pasta);
    const test::TelaAtendida tela;

    const FimExecucao fim = [&] {
        const test::DiscoOcupadoNasChamadas disco({.escrita = true, .remocao = true});
        return a.executa(a.entradas());
    }();
    EXPECT_EQ(fim, FimExecucao::Cancelada);
    EXPECT_EQ(test::esperasSemTela, 0);
    EXPECT_EQ(arquivosDaPasta(pasta), anteriores);
}

// "Cancelar" clicked while the journal's family read runs (here a read
// that would not end for minutes: the decree type of the alteration
// family is worked out by a slow function) stops that statement: the run
// ends with the cancel message, and the month folder keeps the previous
// files as they were, with no temporary file beside them.
TEST(ExecucaoExportacao, CancelDuringTheFamilyReadStopsItAndKeepsThePreviousFiles) {
    AmbienteExecucao a;
    a.udm.CriaPCASP("QZ", "2017");
    for (const char* sql : {
             "CREATE FUNCTION DEMORADA RETURNS VARCHAR(2) AS DECLARE I BIGINT = 0; BEGIN"
             " WHILE (I < 1000000000) DO I = I + 1; RETURN '1'; END",
             "ALTER TABLE CONDIA_VRX DROP DECRETO_TIPOALT",
             "ALTER TABLE CONDIA_VRX ADD DECRETO_TIPOALT COMPUTED BY (DEMORADA())",
             "INSERT INTO CONPLA_VRX (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('522120000', '(8)', 'F')",
             "INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, IE, UG, DATAE, BALCO, DEBIT, CREDI)"
             " VALUES (1, 1, 10, 1, DATE '2017-03-15', '522120000', 10, 0)",
         })
        a.contabil().execute(sql);
    const QString pasta = a.saida.filePath("3");
    const QMap<QString, QByteArray> anteriores = gravaAnteriores(pasta);
    QTimer cancelar;
    QObject::connect(&cancelar, &QTimer::timeout, [&] {
        const char* const lendoFamilias =
            "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION"
            " AND MON$SQL_TEXT CONTAINING 'DECRETO_TIPOALT'";
        if (a.contabil().query(lendoFamilias).value(0, 0).toInt() > 0) a.execucao.servicos().progresso._Parar = true;
    });
    cancelar.start(0);

    EXPECT_EQ(a.executa(a.entradas()), FimExecucao::Cancelada);
    EXPECT_EQ(a.ui.texts().last(), kCancelado);
    EXPECT_EQ(arquivosDaPasta(pasta), anteriores);
}

// The connection lost during a run and not made again (here the year's
// database went away): the failed connect tells why, and the run says it
// ended for the lost connection, not that the user cancelled it.
TEST(ExecucaoExportacao, AConnectionThatCannotBeRemadeEndsTheRunSayingSo) {
    AmbienteExecucao a;
    a.dm.Conexao.close();
    a.instalacao.pasta().writeZent("Ano=2016\nSO_Servidor=LINUX\nCaminho_Base_Dados={ROOT}/");
    QDir().mkpath(a.instalacao.pasta().path("ARQ2016"));  // the year's folder, without its database

    EXPECT_EQ(a.executa(a.entradas()), FimExecucao::Cancelada);
    EXPECT_EQ(a.ui.texts(), (QStringList{"Base de Dados do sistema não encontrada !!! O Sistema será finalizado.",
                                         "Geração dos Arquivos Interrompida: a Conexão com a Base de Dados foi "
                                         "Perdida!\rOs Arquivos da Pasta do Mês Não Foram Substituídos."}));
}

namespace {

// The rows that went to a file, "element|state".
QStringList linhasComArquivo(const ListaStatus& lista) {
    QStringList out;
    for (const ListaStatus::Linha& l : lista.linhas())
        if (!l.arquivo.isEmpty()) out << l.elemento + "|" + QString::number(l.estado);
    return out;
}

// A March of 2013, whose standard plan stops the journal alone: the run
// ends with the other two files and errors in its log.
EntradasExecucao diarioNoPlanoPadrao(AmbienteExecucao& a) {
    a.contabil().execute(
        "INSERT INTO CONPLA_VRX (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('211110100', NULL, 'F')");
    a.contabil().execute(
        "INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, IE, UG, DATAE, BALCO, DEBIT, CREDI)"
        " VALUES (1, 1, 10, 1, DATE '2013-03-15', '211110100', 10, 0)");
    a.udm.CriaPCASP("QZ", "2013");
    EntradasExecucao e = a.entradas();
    e.AnoExercicio = "2013";
    return e;
}

}  // namespace

// A name of the month that refuses this run's file (here a folder stands in
// it, as a file held open would on a share): the files placed before it
// get their previous versions back, the message says the folder kept the
// previous set, and every row of the run's files shows it.
TEST(ExecucaoExportacao, AFileThatCannotTakeItsNamePutsThePreviousSetBack) {
    AmbienteExecucao a;
    a.udm.CriaPCASP("QZ", "2017");
    agenteDeMarco(a);
    const QString pasta = a.saida.filePath("3");
    QMap<QString, QByteArray> anteriores = gravaAnteriores(pasta);
    const QString diario = QDir(pasta).filePath("LancamentosContabeis.xml");
    ASSERT_TRUE(QFile::remove(diario) && QDir().mkdir(diario));
    anteriores.remove("LancamentosContabeis.xml");

    EXPECT_EQ(a.executa(a.entradas()), FimExecucao::NaoGravados);
    const QString mensagem = a.ui.texts().last();
    EXPECT_TRUE(mensagem.startsWith("Não foi possível substituir o arquivo \"" + diario + "\": "))
        << mensagem.toStdString();
    EXPECT_TRUE(mensagem.endsWith(".\rNenhum arquivo da pasta do mês foi substituído.")) << mensagem.toStdString();
    EXPECT_EQ(arquivosDaPasta(pasta), anteriores);
    const QStringList linhas = linhasComArquivo(a.execucao.servicos().listaStatus);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(linhas.filter(QRegularExpression("\\|0$")), linhas);
}

// An earlier run's journal that this run did not write and cannot remove
// (a folder in its name) stops the set: the error names it, and the other
// two files stay the previous run's.
TEST(ExecucaoExportacao, AStaleJournalThatCannotBeRemovedIsAnErrorNamingIt) {
    AmbienteExecucao a;
    const EntradasExecucao e = diarioNoPlanoPadrao(a);
    const QString pasta = a.saida.filePath("3");
    QMap<QString, QByteArray> anteriores = gravaAnteriores(pasta);
    const QString diario = QDir(pasta).filePath("LancamentosContabeis.xml");
    ASSERT_TRUE(QFile::remove(diario) && QDir().mkdir(diario));
    anteriores.remove("LancamentosContabeis.xml");

    EXPECT_EQ(a.executa(e), FimExecucao::NaoGravados);
    const QString mensagem = a.ui.texts().last();
    EXPECT_TRUE(mensagem.startsWith("Não foi possível remover o arquivo \"" + diario + "\": "))
        << mensagem.toStdString();
    EXPECT_TRUE(mensagem.endsWith(".\rNenhum arquivo da pasta do mês foi substituído.")) << mensagem.toStdString();
    EXPECT_EQ(arquivosDaPasta(pasta), anteriores);
    EXPECT_EQ(linhasComArquivo(a.execucao.servicos().listaStatus).filter(QRegularExpression("\\|[^0]$")),
              QStringList());
}

// Only the end-of-run save of the error log fails (a folder takes its name
// while the run's first message is up): the user reads that failure and
// then how the run ended, not a pointer to the log that the error report
// would read.
TEST(ExecucaoExportacao, ALogThatCannotBeSavedIsToldBesideTheRunsOutcome) {
    const struct {
        const char* caso;
        std::function<EntradasExecucao(AmbienteExecucao&)> prepara;
        FimExecucao fim;
        const char* ultima;
    } casos[] = {
        {"arquivos com erro", diarioNoPlanoPadrao, FimExecucao::ComErros,
         "Arquivos Gerados Com Erro! O Log de Erros Não Pôde ser Salvo."},
        {"receita sem relação, interrompida", receitaSemRelacao, FimExecucao::Interrompida,
         "Exportação Interrompida! O Log dos Erros Encontrados Não Pôde ser Salvo."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        AmbienteExecucao a;
        const EntradasExecucao e = c.prepara(a);
        const QString log = ServicosExecucao::CaminhoLogErros();
        a.ui.whileShown = [&] { EXPECT_TRUE(QFile::remove(log) && QDir().mkpath(log)); };

        EXPECT_EQ(a.executa(e), c.fim);
        const QStringList textos = a.ui.texts();
        ASSERT_GE(textos.size(), 2);
        EXPECT_TRUE(textos[textos.size() - 2].startsWith("Não foi possível gravar o arquivo \"" + log + "\": "))
            << textos.join('\n').toStdString();
        EXPECT_EQ(textos.last(), c.ultima);
        EXPECT_TRUE(QDir(log).removeRecursively());
    }
}

// The run's last steps on a busy disk, over a previous run's files: the
// new files taking their names (the older copies removed) and the error
// log's save keep the screen served, as the files' writing does.
TEST(ExecucaoExportacao, ABusyDiskHoldsNoStepOfTheRunsEndAwayFromTheScreen) {
    AmbienteExecucao a;
    const EntradasExecucao e = diarioNoPlanoPadrao(a);  // ends with errors in its log
    gravaAnteriores(a.saida.filePath("3"));
    const test::TelaAtendida tela;

    const FimExecucao fim = [&] {
        const test::DiscoOcupadoNasChamadas disco({.descarga = true, .remocao = true});
        return a.executa(e);
    }();
    EXPECT_EQ(fim, FimExecucao::ComErros);
    EXPECT_EQ(test::esperasSemTela, 0);
}

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "common/Configuracao.h"
#include "common/dm.h"
#include "export/ExecucaoExportacao.h"
#include "export/dmXML.h"
#include "export/udmGeral.h"
#include "tests/support/QStringPrinter.h"
#include "tests/export/ExportacaoTeste.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/ScriptedMessageService.h"
#include "tools/vrx_demo_data/DemoBuilder.h"

using namespace vrx;

// The demo municipality's March, written through the run as the screen
// starts it: the three files parse, every record type has its status row
// and the error log holds what the demo rows get wrong on purpose.
TEST(DemoExport, WritesTheDemoMonthThroughTheRun) {
    QApplication& app = test::guiApplication();
    (void)app;
    QTemporaryDir dir;
    const QString exe = dir.filePath("exe");
    DemoBuilder({dir.filePath("demo"), exe, false, 1}).build();
    setExecutableFolder(exe);
    test::ScriptedMessageService ui;
    {
        Tdm dm;
        GlobalInstance<Tdm>::Scope registroDm{dm};
        TdmXML xml{dm.Conexao};
        TudmGeral udm{dm, xml};
        GlobalInstance<TdmXML>::Scope registroXml{xml};
        if (const auto cabecalho = dm.DataModuleCreate()) udm.CriaPCASP(cabecalho->Estado, cabecalho->Exercicio);
        ASSERT_TRUE(udm.PCASP_OBJ);
        ExecucaoExportacao execucao(udm, dm, xml);
        int relatorios = 0;
        execucao.visualiza = [&](Report&) { ++relatorios; };
        QTemporaryDir saida;
        EntradasExecucao e = test::entradasDoMes("03 - Março", saida.path(), "PREFEITURA MUNICIPAL DE VILA SERENA DO QUIZ");
        e.consolidado = true;
        // The demo's accounts lack their classification and its budget is
        // not closed by source, on purpose: the user goes on past both.
        for (MessageAnswer resposta : {MessageAnswer::Ok, MessageAnswer::No, MessageAnswer::Yes}) ui.queue(resposta);
        const FimExecucao fim = execucao.executa(e);
        QStringList status;
        for (const ListaStatus::Linha& l : udm.listaStatus.linhas())
            status << QStringList{l.elemento, l.registros, l.arquivo, QString::number(l.estado)}.join('|');
        EXPECT_EQ(status, (QStringList{"Orcamento|||3", "UnidadeOrcamentaria|||3",
                                       "Programas|1|CadastrosAuxiliares.xml|1", "Acao|1|CadastrosAuxiliares.xml|1",
                                       "CadastroContaBancaria|1|CadastrosAuxiliares.xml|0",
                                       "Decreto|1|CadastrosAuxiliares.xml|1",
                                       "ConciliacaoBancaria|16|CadastrosAuxiliares.xml|0",
                                       "LancamentoContabil|6|LancamentosContabeis.xml|1",
                                       "LancamentoContabilItem|6|LancamentosContabeis.xml|0",
                                       "Empenho|1|EmpenhoseRP.xml|0", "Retencao|||3", "RestosApagar|||3",
                                       "RetencaoRP|||3"}));
        EXPECT_EQ(test::linhasDoLog(udm.cdsXML_Erros),
                  (QStringList{"1|DISPONIBILIDADE FINANCEIRA|4|FONTE DE RECURSO INVÁLIDO",
                               "5|CADASTRO DE CONTA BANCARIA|CX02|CLASSIF. QZ INVÁLIDA PARA CONTA CAIXA, ENTIDADE [1]",
                               "7|CONCILIAÇÃO BANCARIA|00000023456X|CLASSIF. QZ NÃO INFORMADA",
                               "15|EMPENHOS|000140|SUBELEMENTO INFORMADO NO EMPENHO - [3.3.90.30 (016) ] NA ENTIDADE  1 "
                               "NÃO É VÁLIDO"}));
        EXPECT_EQ(ui.texts().last(), "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!");
        EXPECT_EQ(relatorios, 2);  // the classification and the budget-closing reports
        EXPECT_EQ(fim, FimExecucao::ComErros);
        for (const char* arquivo : {"CadastrosAuxiliares.xml", "LancamentosContabeis.xml", "EmpenhoseRP.xml"})
            EXPECT_TRUE(test::xmlValido(test::textoDoArquivo(saida.filePath(QString("3/") + arquivo)))) << arquivo;
    }
    setExecutableFolder({});
}

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "common/Configuracao.h"
#include "common/dm.h"
#include "export/ExecucaoExportacao.h"
#include "export/dmXML.h"
#include "export/udmGeral.h"
#include "tests/export/ExportacaoTeste.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/QStringPrinter.h"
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
        EntradasExecucao e =
            test::entradasDoMes("03 - Março", saida.path(), "PREFEITURA MUNICIPAL DE VILA SERENA DO QUIZ");
        e.consolidado = true;
        // The demo's accounts lack their classification and its budget is
        // not closed by source, on purpose: the user goes on past both.
        for (MessageAnswer resposta : {MessageAnswer::Ok, MessageAnswer::No, MessageAnswer::Yes}) ui.queue(resposta);
        const FimExecucao fim = execucao.executa(e);
        QStringList status;
        for (const ListaStatus::Linha& l : udm.listaStatus.linhas())
            status << QStringList{l.elemento, l.registros, l.arquivo, QString::number(l.estado)}.join('|');
        EXPECT_EQ(status,
                  (QStringList{"Orcamento|||3", "UnidadeOrcamentaria|||3", "Programas|1|CadastrosAuxiliares.xml|1",
                               "Acao|1|CadastrosAuxiliares.xml|1", "CadastroContaBancaria|1|CadastrosAuxiliares.xml|0",
                               "Decreto|3|CadastrosAuxiliares.xml|0",
                               "ConciliacaoBancaria|16|CadastrosAuxiliares.xml|0", "Fornecedor|||3",
                               "AgentePolitico|2|CadastrosAuxiliares.xml|0", "Ordenador|2|CadastrosAuxiliares.xml|1",
                               "Gestor|1|CadastrosAuxiliares.xml|1", "LancamentoContabil|21|LancamentosContabeis.xml|1",
                               "LancamentoContabilItem|21|LancamentosContabeis.xml|0", "Empenho|6|EmpenhoseRP.xml|0",
                               "Retencao|||3", "RestosApagar|||3", "RetencaoRP|||3"}));
        // March's suppliers were staged under January by this first export.
        EXPECT_EQ(test::linhasDoLog(udm.cdsXML_Erros),
                  (QStringList{
                      "1|DISPONIBILIDADE FINANCEIRA|4|FONTE DE RECURSO INVÁLIDO",
                      "5|CADASTRO DE CONTA BANCARIA|CX02|CLASSIF. QZ INVÁLIDA PARA CONTA CAIXA, ENTIDADE [1]",
                      "6|DECRETOS|8752|DATA DA PUBLICAÇÃO DO DECRETO INVALIDA",
                      "7|CONCILIAÇÃO BANCARIA|00000023456X|CLASSIF. QZ NÃO INFORMADA",
                      "10|FORNECEDORES|11.222.333/0001-81|FORNECEDOR EM DUPLICIDADE",
                      "10|FORNECEDORES|11.444.777/0001-62|FORNECEDOR EM DUPLICIDADE",
                      "10|FORNECEDORES|1305|CPF/CNPJ DO FORNECEDOR INVALIDO",
                      "10|FORNECEDORES|1307|NOME DO FORNECEDOR INVALIDO, DEVE TER NO MINIMO 10 CARACTERES",
                      "10|FORNECEDORES|1504|CPF/CNPJ DO FORNECEDOR INVALIDO",
                      "10|FORNECEDORES|8752|CPF/CNPJ DO FORNECEDOR INVALIDO",
                      "10|FORNECEDORES|8753|CPF/CNPJ DO FORNECEDOR INVALIDO",
                      "10|FORNECEDORES|98.765.433/0001-32|FORNECEDOR NÃO CADASTRADO [CÂMARA MUNICIPAL DE VILA SERENA "
                      "DO QUIZ]",
                      "11|AGENTE POLITICO|529.982.247-25|EMAIL NO CADASTRO INVALIDA",
                      "15|EMPENHOS|000140|SUBELEMENTO INFORMADO NO EMPENHO - [3.3.90.30 (016) ] NA ENTIDADE  1 NÃO É "
                      "VÁLIDO",
                      "15|EMPENHOS|0101|EMPENHO NÃO ENVIADO: VÍNCULO [.] NÃO CADASTRADO",
                      "15|EMPENHOS|0101/2017|SUBELEMENTO INFORMADO NO EMPENHO - [... (0) ] NA ENTIDADE  1 NÃO É VÁLIDO",
                      "15|EMPENHOS|0102|EMPENHO NÃO ENVIADO: VÍNCULO [.] NÃO CADASTRADO",
                      "15|EMPENHOS|0102/2017|SUBELEMENTO INFORMADO NO EMPENHO - [... (0) ] NA ENTIDADE  3 NÃO É VÁLIDO",
                      "15|EMPENHOS|0103/2017|SUBELEMENTO INFORMADO NO EMPENHO - [... (0) ] NA ENTIDADE  1 NÃO É VÁLIDO",
                      "15|EMPENHOS|0105/2017|SUBELEMENTO INFORMADO NO EMPENHO - [... (0) ] NA ENTIDADE  3 NÃO É VÁLIDO",
                      "15|EMPENHOS|0106/2017|SUBELEMENTO INFORMADO NO EMPENHO - [... (0) ] NA ENTIDADE  1 NÃO É VÁLIDO",
                      "15|EMPENHOS|0188|EMPENHO NÃO ENVIADO: CREDOR NÃO CADASTRADO",
                      "15|EMPENHOS|0190|EMPENHO NÃO ENVIADO: CREDOR NÃO CADASTRADO",
                      "15|EMPENHOS|0201|EMPENHO NÃO ENVIADO: CREDOR NÃO CADASTRADO",
                      "15|EMPENHOS|020200|UNIDADE ORÇ. COM MAIS DE UM ORDENADOR DE DESPESA NA DATA"}));
        EXPECT_EQ(ui.texts().last(), "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!");
        EXPECT_EQ(relatorios, 2);  // the classification and the budget-closing reports
        EXPECT_EQ(fim, FimExecucao::ComErros);
        for (const char* arquivo : {"CadastrosAuxiliares.xml", "LancamentosContabeis.xml", "EmpenhoseRP.xml"})
            EXPECT_TRUE(test::xmlValido(test::textoDoArquivo(saida.filePath(QString("3/") + arquivo)))) << arquivo;
    }
    setExecutableFolder({});
}

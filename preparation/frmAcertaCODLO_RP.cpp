/*
 * Shows two lists that an analysis of carried-over payables fills: commitments whose unit differs
 * between execution and journal, and commitments missing from the execution. The grids stand on
 * the datasets inside the acerto object, which does the comparing and correcting; the form asks,
 * shows progress and reports. Each correction is confirmed on its own, and a fresh analysis closes
 * the run so that the lists show what is left.
 */
#include "preparation/frmAcertaCODLO_RP.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/dm.h"
#include "common/frmaguarde.h"
#include "platform/DataGrid.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

const char* const kNotaDiferencas =
    "Os empenhos listados ao lado estão\rcom a \"Unidade Orçamentária\"\rda execução diferente dos\rlançamentos de "
    "abertura\rdo Diário Razão!\r\risso pode ter ocorrido porque a\runidade orçamentária mudou\rde um exercicio para "
    "o outro.\r\rClique em \"Executar Correção\"\rpara acertar os lançamentos\rde Abertura.";
const char* const kNotaAnalisar =
    "*Clique em Analisar Restos\rpara iniciar a checagem das\rinformações com o \rDiário Razão";

const char* const kSucesso = "Correção Executada Com Sucesso!";

}  // namespace

TfrmAcertaCODLO_RP::TfrmAcertaCODLO_RP(Tdm& dm, QWidget* parent)
    : TFrmAcertoAbertura(dm, "Acertar Unidades Orçamentárias dos Restos para o  KESTRO",
                         "Relação de Restos com Diferênça de Unidade Orçamentária no Diário", "Analisar Restos *",
                         parent),
      acerto(dm.Conexao) {
    setObjectName("frmAcertaCODLO_RP");
    paginas = new QTabWidget(this);

    auto* diferencas = new QWidget(paginas);
    auto* linha = new QHBoxLayout(diferencas);
    gridDiferencas = grade(acerto.cdsContasDiff,
                           {{.field = "EMPENHO"},
                            {.field = "ANO"},
                            {.field = "CODLO", .title = "UNIDADE CONTAS"},
                            {.field = "CODLO_DIARIO", .title = "UNIDADE DIARIO"}},
                           diferencas);
    gridDiferencas->setObjectName("gridDiferencas");
    linha->addWidget(gridDiferencas, 1);
    auto* notas = new QVBoxLayout;
    notas->addWidget(nota(kNotaDiferencas, diferencas));
    notas->addStretch();
    notas->addWidget(nota(kNotaAnalisar, diferencas));
    linha->addLayout(notas);
    paginas->addTab(diferencas, "Diferença (Execução x Diário)");

    auto* faltantes = new QWidget(paginas);
    auto* coluna = new QVBoxLayout(faltantes);
    gridRelRP = grade(acerto.cdsRelRP,
                      {{.field = "EMPRESA"},
                       {.field = "CODLO"},
                       {.field = "EMPENHO"},
                       {.field = "ANO"},
                       {.field = "EXCLUIR", .title = "PODE EXCLUIR ?"}},
                      faltantes);
    gridRelRP->setObjectName("gridRelRP");
    coluna->addWidget(gridRelRP);
    paginas->addTab(faltantes, "Empenhos não Encontrados na Execução!");

    corpo()->addWidget(paginas, 1);
    progresso = new QProgressBar(this);
    progresso->setObjectName("progresso");
    corpo()->addWidget(progresso);
}

void TfrmAcertaCODLO_RP::showEvent(QShowEvent* event) {
    TFrmAcertoAbertura::showEvent(event);
    // A run from an earlier showing would otherwise leave its bar filled.
    progresso->reset();
}

void TfrmAcertaCODLO_RP::Analisar() {
    acerto.Analisar();
    const bool diferencas = !acerto.cdsContasDiff.isEmpty();
    const bool faltantes = !acerto.cdsRelRP.isEmpty();
    if (diferencas) messages().information("Foram Encontrados Empenhos de RP com diferença de Unidade Orçamentária!");
    if (faltantes) {
        messages().information(
            "Foram Encontrados Empenhos de RP que não Constam na Execução, verifique a possibilidade de Exclusão!");
        // Index 1 is the tab added second, the commitments not found in the execution. When only
        // differences turn up, the current tab stays as it was.
        paginas->setCurrentIndex(1);
    }
    if (!diferencas && !faltantes) messages().information("Analise Concluída com Sucesso! Não existem problemas!");
}

void TfrmAcertaCODLO_RP::avanca(int feitos, int total) {
    // A maximum of 0 would turn the bar into a busy indicator, so an empty run counts as one step.
    progresso->setMaximum(std::max(total, 1));
    progresso->setValue(feitos);
    // The correction runs on the interface thread, so pending events are handled here to let the
    // bar repaint. Clicks and keys are held back, otherwise the user could start a second
    // correction inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmAcertaCODLO_RP::ExecutarCorrecao() {
    // A dataset that is not open counts as an empty list, so the correction can be asked for
    // before an analysis.
    const auto vazia = [](ClientDataSet& ds) { return !ds.active() || ds.isEmpty(); };
    const auto avanco = [this](int feitos, int total) { avanca(feitos, total); };
    // There is no return here: both blocks below are skipped and the method still ends with an
    // analysis, which shows its own message too.
    if (vazia(acerto.cdsContasDiff) && vazia(acerto.cdsRelRP))
        messages().information("Não Existem Correções para Fazer!");
    if (!vazia(acerto.cdsContasDiff) &&
        messages().confirm("Deseja Corrigir os Empenhos com Diferença de Unidade Orçamentária?")) {
        {
            // The inner block ends the wait window before the success message appears.
            const Tfrmaguarde aguarde(this);
            acerto.CorrigirUnidades(avanco);
        }
        messages().information(kSucesso);
    }
    if (!vazia(acerto.cdsRelRP) &&
        messages().confirm(
            "Deseja Corrigir e Apagar os Lançamentos de Empenhos que não existem na Execução e tem Saldo Zerado?")) {
        acerto.ApagarSemExecucao(avanco);
        messages().information(kSucesso);
    }
    // Runs even when the user refused the corrections, so the lists are rebuilt in that case too.
    Analisar();
}

}  // namespace vrx

/*
 * Lists the bank accounts whose type differs between the register and the journal's opening lines,
 * and corrects them on request. The acerto object compares, keeps the list in cdsContasDiff and
 * writes the correction; the form shows that list beside two notes and reports the outcome.
 * Correction works on whatever list is open, and only shows a message when there is none.
 */
#include "preparation/frmAcertaContaBancariaTipo.h"

#include <QBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/dm.h"
#include "common/frmaguarde.h"
#include "platform/Application.h"
#include "platform/DataGrid.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

const char* const kNenhuma = "Nenhuma Conta Bancária Listada para Correção!";
const char* const kNotaDiferencas =
    "As contas listadas ao lado estão \rcom o \"Tipo\" conforme \rclassificação KESTRO diferente \rdos "
    "lançamentos\rde abertura do Diário Razão!\r\risso pode ter ocorrido porque o\rtipo da conta bancária "
    "mundou\rde um exercicio para o outro.\r\rClique em \"Executar Correção\"\rpara acertar os lançamentos\rde "
    "Abertura.";
const char* const kNotaAnalisar =
    "*Clique em Analizar Contas\rpara iniciar a checagem das\rinformações com o \rDiário Razão";

}  // namespace

TfrmAcertaContaBancariaTipo::TfrmAcertaContaBancariaTipo(Tdm& dm, QWidget* parent)
    : TFrmAcertoAbertura(dm, "Acerta Tipo Conta Bancária para o  KESTRO",
                         "Relação de Contas Bancárias com Diferênça no Diário", "Analisar Contas *", parent),
      acerto(dm.Conexao) {
    setObjectName("frmAcertaContaBancariaTipo");
    auto* linha = new QHBoxLayout;
    gridDiferencas = grade(acerto.cdsContasDiff,
                           {{.field = "BANCO"},
                            {.field = "AGENCIA"},
                            {.field = "CONTA"},
                            {.field = "TIPO", .title = "TIPO CONTAS"},
                            {.field = "TIPODIARIO", .title = "TIPO DIARIO"}},
                           this);
    gridDiferencas->setObjectName("gridDiferencas");
    linha->addWidget(gridDiferencas, 1);
    auto* notas = new QVBoxLayout;
    notas->addWidget(nota(kNotaDiferencas, this));
    notas->addStretch();
    notas->addWidget(nota(kNotaAnalisar, this));
    linha->addLayout(notas);
    corpo()->addLayout(linha);
}

TfrmAcertaContaBancariaTipo::~TfrmAcertaContaBancariaTipo() {
    // An exception leaving a destructor ends the program, so a failure while closing is only
    // reported. The member acerto is still alive here, as members are destroyed after this body.
    try {
        acerto.Fecha();
    } catch (const std::exception& erro) {
        reportException(erro);
    }
}

void TfrmAcertaContaBancariaTipo::Analisar() {
    // The count returned decides the message: 0 says that no account is listed.
    if (acerto.Analisar() > 0)
        messages().information("Analise Concluída com Sucesso, Veja as Diferênças!");
    else
        messages().information(kNenhuma);
}

void TfrmAcertaContaBancariaTipo::ExecutarCorrecao() {
    if (!acerto.cdsContasDiff.active() || acerto.cdsContasDiff.isEmpty()) {
        messages().information(kNenhuma);
        return;
    }
    {
        // Lives only in this block, so the wait window is gone before the message below.
        const Tfrmaguarde aguarde(this);
        acerto.Corrigir();
    }
    messages().information("Correção Executada Com Sucesso!");
}

}  // namespace vrx

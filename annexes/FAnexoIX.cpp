// TFAnexoIX prints the list's "ANEXO VIII"; its name keeps the court's number, annex 09.
#include "annexes/FAnexoIX.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "annexes/AnexoIX.h"
#include "annexes/OpcoesAnexo.h"
#include "common/Fundo.h"
#include "common/dm.h"
#include "common/frmaguarde.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

// A consolidated selection shows no company number; otherwise a CodEmp of 3 gives "(Empresa: 3)".
QString empresa(const ContextoAnexos& contexto) {
    return contexto.selecao.consolidado() ? QString("(Consolidado)")
                                          : "(Empresa: " + QString::number(contexto.selecao.CodEmp) + ")";
}

}  // namespace

TFAnexoIX::TFAnexoIX(ContextoAnexos& contexto, const IdentidadePortal& portal, QWidget* parent)
    : QDialog(parent), contexto_(contexto), portal_(portal) {
    setObjectName("FAnexoIX");
    setWindowTitle("Pagementos Realizados - " + empresa(contexto));
    ckOrca = new QCheckBox("ORÇAMENTÁRIA");
    ckOrca->setObjectName("ckOrca");
    ckOrca->setChecked(true);
    ckExtra = new QCheckBox("EXTRA-ORÇAMENTÁRIA");
    ckExtra->setObjectName("ckExtra");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PainelOpcoes("  Pagamentos Realizados"));
    layout->addWidget(ckOrca);
    layout->addWidget(ckExtra);
    // OK is wired to btnOkClick, which does not close the dialog, so the boxes keep their ticks
    // for another print.
    layout->addLayout(BotoesOpcoes(*this, "&OK", "&Voltar", [this] { btnOkClick(); }));
}

// A count above zero brings a message but does not stop the print: the remaining payments of the
// period are still worth listing.
void TFAnexoIX::btnOkClick() {
    if (PagamentosSemRateio(contexto_.dm.Conexao, contexto_.selecao.Periodo) > 0)
        messages().information(kMensagemSemRateio);
    // Created after the message has been answered and declared before the annex, so it lasts
    // through the whole print and is destroyed last, even if printing throws.
    const Tfrmaguarde aguarde(this);
    TAnexoIX anexo(contexto_, portal_);
    anexo.Imprime(ckOrca->isChecked(), ckExtra->isChecked());
}

void ExecutaAnexoIX(ContextoAnexos& contexto, const IdentidadePortal& portal) {
    // Built anew on each run, so the ticks start again with budgetary alone.
    TFAnexoIX dialogo(contexto, portal);
    MostraModalComFundo(dialogo);
}

}  // namespace vrx

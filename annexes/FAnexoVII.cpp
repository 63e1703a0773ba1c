// TFAnexoVII prints the list's "ANEXO VI"; its name and panel keep the court's number, annex 07.
#include "annexes/FAnexoVII.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "annexes/AnexoVII.h"
#include "annexes/OpcoesAnexo.h"
#include "common/Fundo.h"

namespace vrx {

TFAnexoVII::TFAnexoVII(ContextoAnexos& contexto, const IdentidadePortal& portal, QWidget* parent)
    : QDialog(parent), contexto_(contexto), portal_(portal) {
    setObjectName("FAnexoVII");
    setWindowTitle(contexto.selecao.consolidado()
                       ? QString(" Impressão de Livro Caixa - (Consolidado)")
                       : " Impressão de Livro Caixa - (Empresa: " + QString::number(contexto.selecao.CodEmp) + ")");
    auto* opcoes = new QGroupBox(" Opção de Impressão: ");
    auto* coluna = new QVBoxLayout(opcoes);
    RadioGroup1 = new QButtonGroup(this);
    const char* const textos[] = {"Caixa e Bancos", "Só caixas"};
    for (int i = 0; i < 2; ++i) {
        auto* botao = new QRadioButton(textos[i]);
        RadioGroup1->addButton(botao, i);
        coluna->addWidget(botao);
    }
    RadioGroup1->button(0)->setChecked(true);
    chDesconto = new QCheckBox("Não Mostrar Lançamentos de Descontos");
    chDesconto->setObjectName("chDesconto");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PainelOpcoes("  ANEXO VII - Demonstrativo da Conta Caixa"));
    layout->addWidget(opcoes);
    layout->addWidget(chDesconto);
    layout->addLayout(BotoesOpcoes(*this, "&Imprimir", "Sair", [this] { btnImprimirClick(); }));
}

void TFAnexoVII::btnImprimirClick() {
    TAnexoVII anexo(contexto_, portal_);
    anexo.Imprime(static_cast<OpcaoCaixa>(RadioGroup1->checkedId()), chDesconto->isChecked());
}

void ExecutaAnexoVII(ContextoAnexos& contexto, const IdentidadePortal& portal) {
    TFAnexoVII dialogo(contexto, portal);
    MostraModalComFundo(dialogo);
}

}  // namespace vrx

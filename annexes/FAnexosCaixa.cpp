#include "annexes/FAnexosCaixa.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>

#include "annexes/AnexoIX.h"
#include "annexes/AnexoVII.h"
#include "annexes/ListaAnexos.h"
#include "common/Botao.h"
#include "common/Fundo.h"
#include "common/dm.h"
#include "common/frmAguarde.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

QString empresa(const ContextoAnexos& contexto) {
    return contexto.selecao.consolidado() ? QString("(Consolidado)")
                                          : "(Empresa: " + QString::number(contexto.selecao.CodEmp) + ")";
}

QLabel* painel(const QString& texto) {
    auto* titulo = new QLabel(texto);
    titulo->setObjectName("PanelTitulo");
    titulo->setStyleSheet("font-size: 14pt; font-weight: bold;");
    return titulo;
}

QHBoxLayout* botoes(QDialog& dialogo, const char* imprimir, const char* sair, std::function<void()> acao) {
    auto* ok = botao(imprimir, "btnImprimir");
    ok->setAutoDefault(true);  // Enter prints
    QObject::connect(ok, &QPushButton::clicked, &dialogo, acao);
    auto* volta = botao(sair, "btnSair");
    QObject::connect(volta, &QPushButton::clicked, &dialogo, [&dialogo] { dialogo.done(mrCancel); });
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    linha->addWidget(ok);
    linha->addWidget(volta);
    return linha;
}

}  // namespace

TFAnexoVII::TFAnexoVII(ContextoAnexos& contexto, const LinhaAnexo& linha, QWidget* parent)
    : QDialog(parent), contexto_(contexto), linha_(linha) {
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
    layout->addWidget(painel("  ANEXO VII - Demonstrativo da Conta Caixa"));
    layout->addWidget(opcoes);
    layout->addWidget(chDesconto);
    layout->addLayout(botoes(*this, "&Imprimir", "Sair", [this] { btnImprimirClick(); }));
}

void TFAnexoVII::btnImprimirClick() {
    TAnexoVII anexo(contexto_, linha_.portal);
    anexo.Imprime(static_cast<OpcaoCaixa>(RadioGroup1->checkedId()), chDesconto->isChecked());
}

TFAnexoIX::TFAnexoIX(ContextoAnexos& contexto, const LinhaAnexo& linha, QWidget* parent)
    : QDialog(parent), contexto_(contexto), linha_(linha) {
    setObjectName("FAnexoIX");
    setWindowTitle("Pagementos Realizados - " + empresa(contexto));
    ckOrca = new QCheckBox("ORÇAMENTÁRIA");
    ckOrca->setObjectName("ckOrca");
    ckOrca->setChecked(true);
    ckExtra = new QCheckBox("EXTRA-ORÇAMENTÁRIA");
    ckExtra->setObjectName("ckExtra");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(painel("  Pagamentos Realizados"));
    layout->addWidget(ckOrca);
    layout->addWidget(ckExtra);
    layout->addLayout(botoes(*this, "&OK", "&Voltar", [this] { btnOkClick(); }));
}

void TFAnexoIX::btnOkClick() {
    if (PagamentosSemRateio(contexto_.dm.Conexao, contexto_.selecao.Periodo) > 0)
        messages().information(kMensagemSemRateio);
    const Tfrmaguarde aguarde(this);
    TAnexoIX anexo(contexto_, linha_.portal);
    anexo.Imprime(ckOrca->isChecked(), ckExtra->isChecked());
}

void ExecutaAnexoVII(ContextoAnexos& contexto, const LinhaAnexo& linha) {
    TFAnexoVII dialogo(contexto, linha);
    MostraModalComFundo(dialogo);
}

void ExecutaAnexoIX(ContextoAnexos& contexto, const LinhaAnexo& linha) {
    TFAnexoIX dialogo(contexto, linha);
    MostraModalComFundo(dialogo);
}

}  // namespace vrx

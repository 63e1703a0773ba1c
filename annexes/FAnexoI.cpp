#include "annexes/FAnexoI.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "annexes/AnexoI.h"
#include "annexes/Frmpesqconta.h"
#include "common/Botao.h"
#include "common/Fundo.h"
#include "common/dm.h"

namespace vrx {

TFAnexoI::TFAnexoI(ContextoAnexos& contexto, QWidget* parent) : QDialog(parent), contexto_(contexto) {
    setObjectName("FAnexoI");
    setWindowTitle("Anexo I");
    const QString empresa = contexto.selecao.consolidado() ? QString("Consolidado")
                                                           : "Empresa: " + QString::number(contexto.selecao.CodEmp);
    auto* titulo = new QLabel("  Conciliação Bancária");
    titulo->setObjectName("PanelTitulo");
    titulo->setStyleSheet("font-size: 14pt; font-weight: bold;");
    auto* subtitulo = new QLabel(" Conciliação Bancária - (" + empresa + ")");
    subtitulo->setObjectName("lblTituloForm");
    auto* instrucao = new QLabel(
        "Selecione a Conta Bancário ao Lado\nou deixe em branco para todas as contas,\n"
        "e clique em OK para visualizar o relatório.");
    edConta = new QLineEdit;
    edConta->setObjectName("edConta");
    edConta->setMaxLength(12);
    connect(edConta, &QLineEdit::editingFinished, this, &TFAnexoI::edContaExit);
    auto* busca = botao("...", "BitBtn2");
    connect(busca, &QPushButton::clicked, this, &TFAnexoI::BitBtn2Click);
    auto* linhaConta = new QHBoxLayout;
    linhaConta->addWidget(new QLabel("Conta"));
    linhaConta->addWidget(edConta, 1);
    linhaConta->addWidget(busca);

    auto* botoes = new QDialogButtonBox;
    botoes->addButton(botao("&OK", "btnOk"), QDialogButtonBox::AcceptRole);
    botoes->addButton(botao("&Voltar", "btnVoltar"), QDialogButtonBox::RejectRole);
    connect(botoes, &QDialogButtonBox::accepted, this, [this] { done(mrOk); });
    connect(botoes, &QDialogButtonBox::rejected, this, [this] { done(mrCancel); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(subtitulo);
    layout->addWidget(instrucao);
    layout->addLayout(linhaConta);
    layout->addWidget(botoes);
}

// Runs on Enter or when the field loses focus. The field is cleared before the lookup opens, so
// cancelling the lookup leaves a blank, meaning all accounts, and not the unknown one.
void TFAnexoI::edContaExit() {
    const QString conta = edConta->text().trimmed();
    if (conta.isEmpty()) return;
    if (!contexto_.dm.Conexao.query("SELECT SALDO FROM DESCON WHERE CONTA = ?", {conta}).isEmpty()) return;
    edConta->clear();
    BitBtn2Click();
}

void TFAnexoI::BitBtn2Click() {
    // setText does not emit editingFinished, so the chosen account is not queried again. A
    // cancelled lookup leaves the text as it was.
    if (const std::optional<QString> conta = PesquisaConta(contexto_, this)) edConta->setText(*conta);
    edConta->setFocus();
}

void ExecutaAnexoI(ContextoAnexos& contexto, const IdentidadePortal& portal) {
    TFAnexoI dialogo(contexto);
    if (MostraModalComFundo(dialogo) != mrOk) return;
    TAnexoI anexo(contexto, portal);
    // The dialog is closed but still exists as a local, so its field can be read here.
    anexo.Imprime(dialogo.edConta->text());
}

}  // namespace vrx

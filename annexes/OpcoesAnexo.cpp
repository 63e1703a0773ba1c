/*
 * Builds the title label and the button row that options dialogs place in their own layouts.
 */
#include "annexes/OpcoesAnexo.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "common/Botao.h"
#include "common/Fundo.h"

namespace vrx {

QLabel* PainelOpcoes(const QString& texto) {
    auto* titulo = new QLabel(texto);
    titulo->setObjectName("PanelTitulo");
    titulo->setStyleSheet("font-size: 14pt; font-weight: bold;");
    return titulo;
}

// The print button only runs acao, so the dialog stays open unless acao closes it; the leave
// button ends it with mrCancel. The row is returned without a parent, and the caller must add it
// to the dialog's layout, which then owns it.
QHBoxLayout* BotoesOpcoes(QDialog& dialogo, const char* imprimir, const char* sair, std::function<void()> acao) {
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

}  // namespace vrx

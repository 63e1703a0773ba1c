/*
 * Shows and stores the collector's path in a small dialog. The edit field holds the working value:
 * showing the dialog fills it from the setting, the file dialog may replace it, and nothing is
 * stored until the save button hands its text to GravaCaminhoColetor.
 */
#include "export/frmCaminhoNotas.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Botao.h"
#include "common/CaminhoColetor.h"
#include "platform/FileDialog.h"
#include "platform/MessageService.h"

namespace vrx {

TfrmCaminhoNotas::TfrmCaminhoNotas(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Coletor do KESTRO");
    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel("  Selecione o Programa do Coletor do Kestro", this);
    titulo->setFrameShape(QFrame::StyledPanel);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);
    layout->addWidget(titulo);

    auto* grupo = new QGroupBox(" Selecione o  Arquivos: ", this);
    auto* linha = new QHBoxLayout(grupo);
    edCaminho = new QLineEdit(grupo);
    btnAbrir = new QToolButton(grupo);
    btnAbrir->setText("...");
    linha->addWidget(edCaminho, 1);
    linha->addWidget(btnAbrir);
    layout->addWidget(grupo);

    btnOK = botao("&Salvar", "btnOK", this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOK);
    layout->addLayout(botoes);
    resize(560, 170);

    connect(btnAbrir, &QToolButton::clicked, this, &TfrmCaminhoNotas::btnAbrirClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmCaminhoNotas::btnOKClick);
}

void TfrmCaminhoNotas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Loaded on show and not in the constructor, so a dialog that is shown again starts from the
    // stored path.
    edCaminho->setText(LeCaminhoColetor());
}

void TfrmCaminhoNotas::btnAbrirClick() {
    const QString arquivo =
        FileDialog::saveFileName(this, windowTitle(), edCaminho->text(), "Coletor do Kestro (ValidadorKestro.bat)");
    // An empty name means nothing was chosen, and the path already in the field stays.
    if (!arquivo.isEmpty()) edCaminho->setText(arquivo);
}

void TfrmCaminhoNotas::btnOKClick() {
    // The exception must end here, as Qt does not support one leaving a slot. The return keeps the
    // success message from following the error.
    try {
        GravaCaminhoColetor(edCaminho->text());
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
        return;
    }
    messages().information("Parâmetro Salvo Com Sucesso!");
}

}  // namespace vrx

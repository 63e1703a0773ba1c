/*
 * Builds a frameless wait window and puts it on screen before the caller goes on with its work.
 * Both constructors end in the same layout routine; the one with a caption creates the cancel
 * button first, since the layout adds it only when the pointer is set.
 */
#include "common/frmaguarde.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vrx {

namespace {

const char* const kAguarde = "Aguarde...";

}  // namespace

Tfrmaguarde::Tfrmaguarde(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) { mostra(kAguarde); }

Tfrmaguarde::Tfrmaguarde(const QString& legenda, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    btnCancelar = new QPushButton("Cancelar");
    // The click only sets the flag and leaves the window open, whereas Esc rejects the dialog,
    // which also hides it.
    connect(btnCancelar, &QPushButton::clicked, this, [this] { cancelado_ = true; });
    connect(this, &QDialog::rejected, this, [this] { cancelado_ = true; });
    setWindowModality(Qt::ApplicationModal);
    mostra(legenda);
}

void Tfrmaguarde::mostra(const QString& legenda) {
    setObjectName("frmaguarde");
    setWindowTitle(kAguarde);
    auto* texto = new QLabel(legenda);
    texto->setAlignment(Qt::AlignCenter);
    texto->setStyleSheet("font-size: 14pt; font-weight: bold; padding: 18px 40px;");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(texto);
    if (btnCancelar) layout->addWidget(btnCancelar, 0, Qt::AlignCenter);
    show();
    repaint();
    // Lets pending window events through now; clicks and keys are not lost but wait for a later
    // round of event processing without this flag.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace vrx

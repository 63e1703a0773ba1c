#include "common/frmaguarde.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace vrx {

Tfrmaguarde::Tfrmaguarde(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("frmaguarde");
    setWindowTitle("Aguarde...");
    auto* texto = new QLabel("Aguarde...");
    texto->setAlignment(Qt::AlignCenter);
    texto->setStyleSheet("font-size: 14pt; font-weight: bold; padding: 18px 40px;");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(texto);
    show();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace vrx

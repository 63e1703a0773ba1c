#include "common/Botao.h"

#include <QApplication>
#include <QPushButton>

namespace vrx {

QPushButton* botao(const QString& texto, const QString& nome, QWidget* pai,
                   std::optional<QStyle::StandardPixmap> imagem) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    if (imagem) b->setIcon((pai ? pai->style() : QApplication::style())->standardIcon(*imagem));
    b->setAutoDefault(false);
    return b;
}

}  // namespace vrx

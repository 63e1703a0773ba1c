#pragma once

#include <QString>
#include <functional>

class QDialog;
class QHBoxLayout;
class QLabel;

namespace vrx {

// What the options dialogs of the cash statement and of the payments
// share: the title panel and the row of the print and leave buttons.
QLabel* PainelOpcoes(const QString& texto);
QHBoxLayout* BotoesOpcoes(QDialog& dialogo, const char* imprimir, const char* sair, std::function<void()> acao);

}  // namespace vrx

#pragma once

#include <QDialog>

class QPushButton;

namespace vrx {

// The "Aguarde..." window shown, without blocking, while a long operation
// runs on the GUI thread; it paints itself at once, since nothing else
// will until the operation ends.
class Tfrmaguarde : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmaguarde(QWidget* owner = nullptr);
    // A wait the user may give up: `legenda` says what it waits for, and
    // "Cancelar" (or Esc) marks it given up. The rest of the program takes
    // no input meanwhile.
    Tfrmaguarde(const QString& legenda, QWidget* owner);

    bool cancelado() const { return cancelado_; }
    QPushButton* btnCancelar = nullptr;

private:
    void mostra(const QString& legenda);

    bool cancelado_ = false;
};

}  // namespace vrx

#pragma once

#include <QDialog>

namespace vrx {

// The "Aguarde..." window shown, without blocking, while a long operation
// runs on the GUI thread; it paints itself at once, since nothing else
// will until the operation ends.
class Tfrmaguarde : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmaguarde(QWidget* owner = nullptr);
};

}  // namespace vrx

#pragma once

#include "preparation/FListaTribunal.h"

class QToolButton;

namespace vrx {

// The court's expense sub-elements (ELEMENTO, SUB, DESCRICAO) of one
// expense element, in file order; a title click sorts by the column.
class TFListaCATEC : public TFListaTribunal {
    Q_OBJECT
public:
    explicit TFListaCATEC(QWidget* parent = nullptr);

    QString ELEMENTO;
    QString DESDOBRO;  // the caller's two-digit breakdown, possibly empty

    QPushButton* btnAjuda = nullptr;

protected:
    void FormShow() override;
    bool passaFiltro(ClientDataSet& ds, const QString& codigo, const QString& descricao) override;

private:
    // False when the file does not hold the element: the whole file shows.
    bool soDoElemento_ = false;
};

}  // namespace vrx

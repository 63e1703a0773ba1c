#pragma once

#include "preparation/FListaTribunal.h"

namespace vrx {

// A list of court codes (CODIGO, DESCRICAO), chosen by `LISTA`.
class TFLista : public TFListaTribunal {
    Q_OBJECT
public:
    explicit TFLista(QWidget* parent = nullptr);

    QString LISTA;

protected:
    void FormShow() override;
    bool passaFiltro(ClientDataSet& ds, const QString& codigo, const QString& descricao) override;
};

}  // namespace vrx

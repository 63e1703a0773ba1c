#pragma once

#include "common/FrmRelacao.h"
#include "preparation/ListasTribunal.h"

namespace vrx {

// "Relacionamento dos Vinculos de Aplicação com a Tabelas do KESTRO": the
// court's funding-source code VINCODIGO_VRX of each application link.
class TFrmRelacionarFonte : public TFrmRelacao {
    Q_OBJECT
public:
    explicit TFrmRelacionarFonte(Connection& conexao, QWidget* parent = nullptr);

    QLabel* lblDescricao = nullptr;  // the court's description of the row's code

    void Localiza() override;

protected:
    void FormShow() override;
    bool codigoInvalido(int linha) override;

private:
    void mostraDescricao();
    // The row's code is empty, or the court list is there and lacks it.
    bool invalido(const QVariant& codigo) const;

    CodigosTribunal fontes_;
};

}  // namespace vrx

#pragma once

#include "common/FrmRelacao.h"
#include "preparation/ListasTribunal.h"

class QMenu;

namespace vrx {

// "Relacionamento das Categorias Econômicas - KESTRO": the court's expense
// sub-element COD_VRX ("0.0.00.00.000") of each economic category the
// commitments use, with the court's description beside it.
class TFrmRelacionarCATEC : public TFrmRelacao {
    Q_OBJECT
public:
    explicit TFrmRelacionarCATEC(Connection& conexao, QWidget* parent = nullptr);

    QMenu* popGrade = nullptr;

    void Localiza() override;
    // "Limpara Categoria VRX": the current row loses its court code.
    void LimparCategoria();
    // A court code the user typed into the current row.
    void CodigoDigitado();

protected:
    void FormShow() override;
    void aposGravar(Gravacao gravacao) override;
    CellStyle estilo(int linha, const QString& campo) override;
    bool codigoInvalido(int linha) override;

private:
    class EditorCodigo;
    // The sub-element key of a court code: the row's element and the
    // code's characters 11 to 13.
    QString chave(const QString& elemento, const QString& codigo) const;

    CodigosTribunal subElementos_;
};

}  // namespace vrx

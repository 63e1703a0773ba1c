#pragma once

#include "preparation/frmAcertoReferencia.h"

class QComboBox;
class QLineEdit;

namespace vrx {

class Tdm;

// "Acerta de Forncedores para o  KESTRO": moves staged suppliers to the
// month in which the export sends them.
class TfrmAcertaFornecedorQZ : public TfrmAcertoReferencia {
    Q_OBJECT
public:
    // Disconnects the accounting connection, so that every dataset on it
    // reconnects when next used.
    explicit TfrmAcertaFornecedorQZ(Tdm& dm, QWidget* parent = nullptr);

    QLineEdit* edNome = nullptr;
    QLineEdit* edCpfCnpj = nullptr;
    QPushButton* btnFiltrar = nullptr;
    QComboBox* cbReferencia = nullptr;

    // The exercise's references and every staged supplier.
    void FormShow() override;
    // The suppliers with a reference, narrowed by the typed name and
    // document.
    void Filtrar();

protected:
    QVariant referenciaEscolhida() const override;
    QWidget* editorReferencia() const override;

private:
    Tdm& dm_;
};

}  // namespace vrx

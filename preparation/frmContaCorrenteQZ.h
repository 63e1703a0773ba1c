#pragma once

#include "preparation/frmAcertoReferencia.h"

class QComboBox;
class QLineEdit;

namespace vrx {

class DateEdit;
class Tdm;
class TudmGeral;

// "Acerta Conta Corrente para Exportar para o  KESTRO": moves bank
// accounts to the month in which the export sends them.
class TfrmContaCorrenteQZ : public TfrmAcertoReferencia {
    Q_OBJECT
public:
    // Disconnects the accounting connection, so that every dataset on it
    // reconnects when next used.
    TfrmContaCorrenteQZ(Tdm& dm, TudmGeral& udmGeral, QWidget* parent = nullptr);

    QComboBox* cbEntidade = nullptr;
    QLineEdit* edConta = nullptr;
    QPushButton* btnFiltrar = nullptr;
    QPushButton* btnDiario = nullptr;
    DateEdit* edData = nullptr;

    // The entities, the exercise and every account.
    void FormShow() override;
    // The accounts whose number contains the typed text, of the chosen
    // entity ("00 - CONSOLIDADO": of every entity).
    void Filtrar();
    // The current account as the court's file writes it.
    void Diario();

    // "CONTA: ..., AGENCIA: ..., CONTA_XML: ..., DIGITO: ..." of an account.
    static QString TextoDiario(const QString& Conta, const QString& Agencia);

protected:
    QVariant referenciaEscolhida() const override;
    QWidget* editorReferencia() const override;

private:
    Tdm& dm_;
    TudmGeral& udmGeral_;
};

}  // namespace vrx

#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "preparation/ConfereSaldo.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vrx {

class Connection;
class DataGrid;
class DataSetModel;

// Month by month, the debits, credits and balance that the court journal
// holds for one ledger account and one entity, listed and printed.
class TFConfereSaldo : public QDialog {
    Q_OBJECT
public:
    explicit TFConfereSaldo(Connection& conexao, QWidget* parent = nullptr);
    ~TFConfereSaldo() override;

    ConfereSaldo conferencia;
    // Shows the printed list; the report engine's preview unless a test
    // or tool says otherwise.
    std::function<void(Report&)> visualiza;

    QLineEdit* edConta = nullptr;
    QLabel* lblTitulo = nullptr;  // TITCO of the row in hand
    QLineEdit* edEmpresa = nullptr;
    QPushButton* btnEmpresa = nullptr;
    QLabel* lblNome = nullptr;
    QLineEdit* edUnidade = nullptr;
    QCheckBox* chConsolidado = nullptr;
    QPushButton* btnVisualizar = nullptr;
    DataGrid* grid = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;

    void btnEmpresaClick();
    void btnVisualizarClick();
    void btnImprimirClick();

private:
    QWidget* criaEntidade();
    void mostraTitulo();
    bool exige(QLineEdit* caixa, const QString& mensagem);

    Connection& conexao_;
    std::unique_ptr<DataSetModel> dsConta_;
};

}  // namespace vrx

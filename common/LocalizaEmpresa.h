#pragma once

#include <QDialog>
#include <memory>

#include "platform/ClientDataSet.h"
#include "platform/DataGrid.h"

class QCheckBox;
class QPushButton;

namespace vrx {

class Connection;

// The lookup of an accounting entity of TABEMPRESA. The caller shows it
// with MostraModalComFundo and, on mrOk, reads EMPRESA, NOME, CODAUDESP and
// TIPO from cdsLocEmpresa's current row. "Mostrar Todas Entidades" lists
// every entity; unticked, only the types that report to the court (1, 2
// and 8). The box's state is kept in the export settings file between
// openings.
class TFrmPesquisaEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresa(Connection& conexao, QWidget* parent = nullptr);
    // Saves the box's state; a settings file that cannot be written is
    // reported.
    ~TFrmPesquisaEmpresa() override;

    ClientDataSet cdsLocEmpresa;

    DataGrid* gridpesquisa;
    QPushButton* btnOk;
    QPushButton* BitBtn1;
    QCheckBox* RzCheckBox1;

    // Esc and the close button end with mrCancel, like "&Voltar".
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    class Colunas;

    void FormShow();
    void FormDestroy();
    void RzCheckBox1Click();
    void gridpesquisaDblClick();
    void abreLista();

    std::unique_ptr<DataSetModel> dsLocEmpresa;
};

}  // namespace vrx

#pragma once

#include "common/Pesquisa.h"

namespace vrx {

// The lookup of an accounting entity of TABEMPRESA. The caller shows it
// with MostraModalComFundo and, on mrOk, reads EMPRESA, NOME, CODAUDESP and
// TIPO from cdsLocEmpresa's current row. "Mostrar Todas Entidades" lists
// every entity; unticked, only the types that report to the court (1, 2
// and 8). The box's state is kept in the export settings file between
// openings.
class TFrmPesquisaEmpresa : public TFrmPesquisa {
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresa(Connection& conexao, QWidget* parent = nullptr);
    // Saves the box's state; a settings file that cannot be written is
    // reported.
    ~TFrmPesquisaEmpresa() override;

    ClientDataSet& cdsLocEmpresa = cds;
    DataGrid* gridpesquisa;
    QPushButton* BitBtn1;
    QCheckBox* RzCheckBox1;

protected:
    void FormShow() override;

private:
    void FormDestroy();
};

}  // namespace vrx

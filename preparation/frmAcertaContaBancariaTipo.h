#pragma once

#include "preparation/AcertoContaBancariaTipo.h"
#include "preparation/FrmAcertoAbertura.h"

namespace vrx {

// The bank-account types of the journal's opening lines that differ from
// the register, and their correction.
class TfrmAcertaContaBancariaTipo : public TFrmAcertoAbertura {
    Q_OBJECT
public:
    explicit TfrmAcertaContaBancariaTipo(Tdm& dm, QWidget* parent = nullptr);
    // Saves the list to its work file.
    ~TfrmAcertaContaBancariaTipo() override;

    AcertoContaBancariaTipo acerto;
    DataGrid* gridDiferencas = nullptr;

    void Analisar() override;
    void ExecutarCorrecao() override;
};

}  // namespace vrx

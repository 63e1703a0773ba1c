#pragma once

#include "preparation/AcertoCODLO_RP.h"
#include "preparation/FrmAcertoAbertura.h"

class QProgressBar;
class QTabWidget;

namespace vrx {

// The budget units of payables carried over in the journal's opening
// lines that differ from the execution, the commitments the execution no
// longer has, and their correction.
class TfrmAcertaCODLO_RP : public TFrmAcertoAbertura {
    Q_OBJECT
public:
    explicit TfrmAcertaCODLO_RP(Tdm& dm, QWidget* parent = nullptr);

    AcertoCODLO_RP acerto;
    QTabWidget* paginas = nullptr;
    DataGrid* gridDiferencas = nullptr;
    DataGrid* gridRelRP = nullptr;
    QProgressBar* progresso = nullptr;

    void Analisar() override;
    void ExecutarCorrecao() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void avanca(int feitos, int total);
};

}  // namespace vrx

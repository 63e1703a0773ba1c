#pragma once

#include <QWidget>
#include <memory>

#include "export/ExecucaoExportacao.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableView;
class QTimer;

namespace vrx {

class DataGrid;
class DataSetModel;

// The screen from which the user generates the month's files: the month,
// the entity and its court unit code, the output folder, the two CPFs and
// the consolidated option; the status list and the error log of the last
// run; the progress of the run under way. The run itself is
// ExecucaoExportacao.
class TfrmGeraArquivoXML : public QWidget {
    Q_OBJECT
public:
    TfrmGeraArquivoXML(Tdm& dm, TudmGeral& udm, TdmXML& xml, QWidget* parent = nullptr);
    ~TfrmGeraArquivoXML() override;

    QLabel* pTitulo = nullptr;
    QComboBox* cboMesKESTRO = nullptr;
    QLineEdit* edCaminho = nullptr;
    QPushButton* btnAbrir = nullptr;
    QLineEdit* edEmpresa = nullptr;
    QPushButton* btnEntidade = nullptr;
    QLabel* lblNome = nullptr;
    QLineEdit* edUnidade = nullptr;
    QLineEdit* edContador = nullptr;
    QLineEdit* edGestor = nullptr;
    QCheckBox* chConsolidado = nullptr;
    QLabel* lblStatus = nullptr;
    QProgressBar* GParte = nullptr;
    QProgressBar* GTodos = nullptr;
    QPushButton* btnGeraArq = nullptr;
    QPushButton* btnVisualizar = nullptr;
    QPushButton* BitParar = nullptr;
    QSplitter* RzSplitter1 = nullptr;
    QTableView* lstStatus = nullptr;
    DataGrid* DBGridErro = nullptr;

    // The run behind "Gerar Arquivos" (tests replace its report preview).
    ExecucaoExportacao& execucao() { return execucao_; }
    // True, having asked the user to wait for the run's end (and told why,
    // when `motivo` says), while a run is on.
    bool avisaGeracaoEmAndamento(const QString& motivo = {});

    void FormShow();
    void btnAbrirClick();
    void btnEntidadeClick();
    void btnGeraArqClick();
    void BitPararClick();
    void btnVisualizarClick();
    void lstStatusDblClick();
    void AtualizaProgresso();
    // After a run with errors: the error pane at its stored share, showing
    // a few errors at least.
    void AbrePainelErros();
    // The error pane's share of the screen, in percent (100: collapsed).
    int posicaoSplitter() const;
    void defineSplitter(int percentual);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* criaEntradas();
    QWidget* criaListas();
    void organizaGradeErros();
    EntradasExecucao entradas() const;

    Tdm& dm_;
    ExecucaoExportacao execucao_;
    std::unique_ptr<DataSetModel> modeloErros_;
    QTimer* relogio_ = nullptr;
    QLabel* lblLogErros_ = nullptr;
    bool mostrada_ = false;
};

}  // namespace vrx

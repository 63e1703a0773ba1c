#pragma once

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vrx {

class DataGrid;
class DataSetModel;
class TDMAnexoIII;
struct ContextoAnexos;
struct IdentidadePortal;

// The entry screen of annex III: the months of the two pension plans, the
// instalment agreements and their payments. It opens in browse mode;
// "Alterar" opens the grids for editing, "Confirmar" stores them and
// "Cancelar" brings the stored state back.
class TFrmAnexoIII : public QDialog {
    Q_OBJECT
public:
    TFrmAnexoIII(ContextoAnexos& contexto, const IdentidadePortal& portal, QWidget* parent = nullptr);
    ~TFrmAnexoIII() override;

    TDMAnexoIII& dados() { return *dm_; }

    void FormShow();
    void BtnAlterarClick();
    void BtnConfirmarClick();
    void BtnFecharClick();
    void BtnExcluirClick();
    void BtnImprimirClick();
    void BtnAdicionaClick();
    void BtnRemoveClick();
    // Esc while editing drops the edits only when the user says so.
    void reject() override;

    QTabWidget* paginas = nullptr;
    DataGrid* gridA = nullptr;
    DataGrid* gridB = nullptr;
    DataGrid* gridC = nullptr;
    DataGrid* gridC2 = nullptr;
    QLineEdit* EdID = nullptr;
    QLineEdit* edTermo = nullptr;
    QLineEdit* edDataTermo = nullptr;
    QLineEdit* EdTotalParc = nullptr;
    QLineEdit* EdTipo = nullptr;
    QLineEdit* EdConfessado = nullptr;
    QLineEdit* EdDataVenc = nullptr;
    QLabel* lblID = nullptr;
    QPushButton* BtnAlterar = nullptr;
    QPushButton* BtnConfirmar = nullptr;
    QPushButton* BtnExcluir = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnFechar = nullptr;
    QPushButton* BtnAdiciona = nullptr;
    QPushButton* BtnRemove = nullptr;

private:
    QWidget* quadroMensal(DataGrid*& grid, DataSetModel& modelo);
    QWidget* quadroC();
    void modoEdicao(bool edicao);
    void limpaEntrada();
    // Block C2 and the label follow the current agreement.
    void mostraParcelamento();

    std::unique_ptr<TDMAnexoIII> dm_;
    DataSetModel* modeloA_ = nullptr;
    DataSetModel* modeloB_ = nullptr;
    DataSetModel* modeloC_ = nullptr;
    DataSetModel* modeloC2_ = nullptr;
    bool editando_ = false;
};

// Row 2 of the annex list: the entry screen, shown modally.
void ExecutaAnexoIII(ContextoAnexos& contexto, const IdentidadePortal& portal);

}  // namespace vrx

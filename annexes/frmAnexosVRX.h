#pragma once

#include <QWidget>

#include "annexes/ImpressaoAnexo.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace vrx {

// The annex list: the reference month, the link and the entity, and one
// row per court annex; a click runs the row's annex or tells where that
// document is issued. Every annex reads the choices from its context.
class TfrmAnexosVRX : public QWidget {
    Q_OBJECT
public:
    TfrmAnexosVRX(Tdm& dm, TudmGeral& udm, QWidget* parent = nullptr);
    ~TfrmAnexosVRX() override;

    QComboBox* CBMES = nullptr;
    QGroupBox* GVin = nullptr;
    QLineEdit* VGRUPO = nullptr;
    QLineEdit* VCODIGO = nullptr;
    QComboBox* cboEnt = nullptr;
    QTreeWidget* lstMunicipais = nullptr;
    QLabel* lblResolucao = nullptr;

    // The choices as the annexes read them (the link as typed now).
    ContextoAnexos& contexto();

    void FormShow();
    void CBMESChange();
    void cboEntChange();
    void BitBtn2Click();
    // Runs row `linha` (-1: a click where there is no row).
    void lstMunicipaisClick(int linha);
    // Whether the row was run since the screen opened.
    bool visitada(int linha) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void criaLista();
    void executa(int linha);
    void filtraAssinaturas();

    ContextoAnexos contexto_;
    bool mostrada_ = false;
};

}  // namespace vrx

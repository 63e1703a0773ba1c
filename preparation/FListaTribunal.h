#pragma once

#include "common/FrmPesquisa.h"

class QLabel;

namespace vrx {

// The court code-list lookup: a title panel, code and description edits
// that filter the list as they change, the grid and a status line. The
// caller sets the texts, shows it with MostraModalComFundo and, on mrOk
// with a row in hand, reads the row from `cds`. The lists are the court's:
// nothing in the grid can be changed.
class TFListaTribunal : public TFrmPesquisa {
    Q_OBJECT
public:
    QLabel* pNome = nullptr;
    QLineEdit* edtCodigo = nullptr;
    QLineEdit* edtDescricao = nullptr;
    QPushButton* btnPesquisa = nullptr;
    QLabel* lblStatus = nullptr;

    // Filters the loaded list by the two edits; nothing without a list.
    void Pesquisa();

protected:
    TFListaTribunal(DescricaoPesquisa descricao, QWidget* parent);

    bool eventFilter(QObject* objeto, QEvent* event) override;
    // Whether the row in hand passes the edits' filter.
    virtual bool passaFiltro(ClientDataSet& ds, const QString& codigo, const QString& descricao) = 0;

    bool carregada_ = false;
};

}  // namespace vrx

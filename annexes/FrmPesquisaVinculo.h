#pragma once

#include <QDialog>
#include <optional>

#include "platform/ClientDataSet.h"

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace vrx {

class Connection;

// The resource-link lookup: the links as a tree, one root per link group,
// by default only the links some revenue, expense or bank account uses.
class TFrmPesquisaVinculo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaVinculo(Connection& conexao, QWidget* parent = nullptr);

    ClientDataSet cdsLocVinculo{"cdsLocVinculo"};
    QTreeWidget* TreeView1 = nullptr;
    QCheckBox* CHECK = nullptr;

    // Reads the links again as CHECK says and rebuilds the tree.
    void MontaArvore();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void TreeView1Change(QTreeWidgetItem* no);
};

struct VinculoEscolhido {
    QString grupo, codigo;
    QString nomeGrupo, nomeCodigo;
};

// Shows the lookup over the dimmed backdrop; the link confirmed, or
// nothing.
std::optional<VinculoEscolhido> PesquisaVinculo(Connection& conexao, QWidget* parent);

}  // namespace vrx

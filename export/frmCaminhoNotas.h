#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace vrx {

// "Coletor do KESTRO": the path of the batch file that starts the court's
// collector, kept in the collector-path setting the main window starts it
// from. The path is kept as typed; a wrong one shows when it is started.
class TfrmCaminhoNotas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCaminhoNotas(QWidget* parent = nullptr);

    QLineEdit* edCaminho = nullptr;
    QToolButton* btnAbrir = nullptr;
    QPushButton* btnOK = nullptr;

    void btnAbrirClick();
    void btnOKClick();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace vrx

#pragma once

#include <QDialog>
#include <QVector>
#include <memory>
#include <vector>

#include "platform/DataSetModel.h"

class QBoxLayout;
class QLabel;
class QPushButton;

namespace vrx {

class DataGrid;
class Tdm;

// What a correction screen of the journal's opening lines shows: an
// analysis button over its lists with their notes, and the correction and
// back buttons. Creating it disconnects the accounting connection, so that
// the data is read afresh; showing it reopens the entity header.
class TFrmAcertoAbertura : public QDialog {
    Q_OBJECT
public:
    QPushButton* btnAnalisar = nullptr;
    QPushButton* btnExecutar = nullptr;
    QPushButton* btnVoltar = nullptr;

    virtual void Analisar() = 0;
    virtual void ExecutarCorrecao() = 0;

protected:
    TFrmAcertoAbertura(Tdm& dm, const QString& legenda, const QString& titulo, const QString& analisar,
                       QWidget* parent);

    void showEvent(QShowEvent* event) override;

    // Where the lists go, between the analysis and the bottom buttons.
    QBoxLayout* corpo() const { return corpo_; }
    // A read-only list of `dados` with the correction screens' colours.
    DataGrid* grade(ClientDataSet& dados, const QVector<DataSetColumn>& colunas, QWidget* pai);
    // Explanations beside a list.
    static QLabel* nota(const QString& texto, QWidget* pai);

    Tdm& dm_;

private:
    QBoxLayout* corpo_ = nullptr;
    std::vector<std::unique_ptr<DataSetModel>> modelos_;
};

}  // namespace vrx

#pragma once

#include <QColor>
#include <QDialog>
#include <QSet>
#include <QSize>
#include <QStringList>
#include <QVector>
#include <memory>

#include "common/FrmPesquisa.h"
#include "common/Funcoes.h"
#include "platform/ClientDataSet.h"
#include "platform/DataGrid.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vrx {

class Connection;

// A relation screen as data: its texts and the grid's columns (only the
// editable ones take what the user types).
struct DescricaoRelacao {
    QString legenda;
    QString titulo;     // title panel
    QStringList dicas;  // the top panel's hints
    QVector<DataSetColumn> colunas;
    QString salvar = "&Salvar";
    QString voltar = "&Voltar";
    QSize tamanho{900, 560};
    // The court code's column: its cell shows light red where the screen
    // finds the row's code invalid.
    QString campoCodigo;
    // What Salvar tells the user: that the changes were saved, or this
    // followed by why they were not.
    QString salva;
    QString naoSalva = "Não Foi Possivel Salvar o Relacionamento:\r";
};

// What a save did.
enum class Gravacao { NadaPendente, Salva, Recusada };

// The one relation screen: an accounting table's rows in a grid where the
// user gives each row its court code, written back by the row's key. Rows
// are never added nor deleted (the grid has no way to). F2 in the grid
// asks the screen to look a code up; Esc and "&Voltar" drop what is
// pending.
class TFrmRelacao : public QDialog {
    Q_OBJECT
public:
    TFrmRelacao(Connection& conexao, DescricaoRelacao descricao, const QString& nomeDados, QWidget* parent = nullptr);
    ~TFrmRelacao() override;

    ClientDataSet cds;

    QLabel* pNome = nullptr;
    DataGrid* grade = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnVoltar = nullptr;

    // Drops the pending edit and changes and closes with mrCancel.
    void Voltar();
    // The save button of a screen that writes only its own rows: grava(),
    // the user told the outcome as the description words it, then
    // aposGravar unless the database refused the rows.
    void Salvar();
    // F2 in the grid: the court code of the current row looked up.
    virtual void Localiza() {}
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;
    virtual void FormShow() {}
    // What Salvar does once the changes are written or none was pending.
    virtual void aposGravar(Gravacao) {}
    // A cell's colours, the rows alternating by default; the court code's
    // cell turns light red on top of them where codigoInvalido says so.
    virtual CellStyle estilo(int linha, const QString& campo);
    virtual bool codigoInvalido(int) { return false; }

    // Reopens the rows with this query.
    void abre(const CondicaoSql& consulta);
    // Posts a pending edit and writes the pending changes in one
    // transaction of the screen's own, with the lock dates of `empresas`
    // lifted meanwhile. Rows the database refuses are listed to the user
    // and nothing is written: every change stays pending. Other errors
    // propagate.
    Gravacao grava(const QSet<int>& empresas = {});
    // The current row, put in edit, takes `valores` and is posted.
    void poeNaLinha(const QVariantMap& valores);

    QVBoxLayout* corpo() const { return corpo_; }
    QHBoxLayout* topo() const { return topo_; }
    DataSetModel& modelo() { return *ds_; }
    Connection& conexao() { return conexao_; }

private:
    CellStyle estiloDaCelula(int linha, const QString& campo);

    Connection& conexao_;
    DescricaoRelacao descricao_;
    std::unique_ptr<DataSetModel> ds_;
    QVBoxLayout* corpo_ = nullptr;
    QHBoxLayout* topo_ = nullptr;
};

}  // namespace vrx

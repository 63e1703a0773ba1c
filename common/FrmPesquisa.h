#pragma once

#include <QColor>
#include <QDialog>
#include <QList>
#include <QSize>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

#include "common/Funcoes.h"
#include "platform/ClientDataSet.h"
#include "platform/DataGrid.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace vrx {

class Connection;

// What the user asked for: the search option (0-based), the text as typed
// and the check box.
struct FiltroPesquisa {
    int opcao = 0;
    QString texto;
    bool caixa = false;
};

// The query of a search: SQL with ":NAME" markers and the values they bind.
using ConsultaPesquisa = std::function<CondicaoSql(const FiltroPesquisa&)>;

// Black text on the odd and even rows, the chosen row on its highlight.
struct CoresGrade {
    QColor impar, par, destaque;
};

// The colours of the registry and correction screens' grids and of the
// lookups that open from them.
inline const CoresGrade kCoresCadastro{QColor(218, 218, 197), QColor(249, 249, 247), QColor(255, 182, 108)};

// A lookup as data: its texts, what it searches by, its grid and query.
// The controls a description leaves empty are not built.
struct DescricaoPesquisa {
    QString legenda;
    // Radio buttons under `tituloOpcoes` and the search edit beside them.
    QString tituloOpcoes;
    QStringList opcoes;
    int opcaoInicial = 0;
    // The search button; with neither options nor this button there is no
    // search bar.
    QString pesquisar;
    // A check box under the grid; clicking it searches again.
    QString caixa;
    QVector<DataSetColumn> colunas;
    // A column whose title stands out: centred, bold, underlined.
    QString colunaDestacada;
    CoresGrade cores;
    QString ok = "&OK";
    QString voltar = "&Voltar";
    // First, prior, next and last buttons and the " Registro n de m" panel.
    bool navegacao = false;
    // The list opens with the dialog; otherwise it is empty until the
    // first search.
    bool listaAoMostrar = false;
    QSize tamanho{640, 420};
    ConsultaPesquisa consulta;
};

// The one lookup dialog: the caller creates it, shows it with
// MostraModalComFundo and, on mrOk, reads the chosen row from `cds`.
// Enter in the search edit searches; a double click or Enter in the grid
// presses OK; Esc and the close button end with mrCancel.
class TFrmPesquisa : public QDialog {
    Q_OBJECT
public:
    TFrmPesquisa(Connection& conexao, DescricaoPesquisa descricao, const QString& nomeDados, QWidget* parent = nullptr);
    // A list that is not read from the database: the subclass fills `cds`.
    TFrmPesquisa(DescricaoPesquisa descricao, const QString& nomeDados, QWidget* parent = nullptr);
    ~TFrmPesquisa() override;

    ClientDataSet cds;

    DataGrid* grade = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnVoltar = nullptr;
    QGroupBox* grupoOpcoes = nullptr;  // null without options
    QList<QRadioButton*> opcoes;
    QLineEdit* edPesquisa = nullptr;  // and the next one: null without a search bar
    QPushButton* btnPesquisar = nullptr;
    QCheckBox* chkCaixa = nullptr;  // null without a box
    QList<QToolButton*> navegacao;  // first, prior, next, last; empty without
    QLabel* lblRegistro = nullptr;  // " Registro n de m"; null without navigation

    FiltroPesquisa filtro() const;
    // Runs the query for the filter as it stands; the grid takes the focus
    // when there is a search bar.
    void Pesquisar();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;
    // Show: the list when the description asks for it, else the focus on
    // the search edit.
    virtual void FormShow();
    // Fits the columns to a new result: to their contents by default.
    virtual void ajustaGrade();

private:
    class Colunas;

    bool temBarraDePesquisa() const;
    QWidget* criaBarraDePesquisa();
    QWidget* criaNavegacao();
    void OpcaoClick();
    void atualizaRegistro();

    DescricaoPesquisa descricao_;
    std::unique_ptr<DataSetModel> ds_;
};

}  // namespace vrx

#pragma once

#include <QDate>
#include <QDialog>
#include <QMap>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

#include "common/Funcoes.h"
#include "platform/ClientDataSet.h"
#include "platform/DataGrid.h"

class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;

namespace vrx {

class Connection;
class Tdm;

// One edit of a registry screen, bound to a field of the registry row.
struct CampoCadastro {
    enum class Tipo { Texto, Data, Lista, Codigo };
    QString campo;
    QString rotulo = {};  // none: no label
    Tipo tipo = Tipo::Texto;
    int tamanho = 0;  // characters a text edit accepts
    // A list's texts and the values they store, side by side.
    QStringList textos = {};
    QStringList valores = {};
    // Stands on the row of the field before it, without a label.
    bool aoLado = false;
};

// A field the save refuses empty, with its message.
struct ObrigatorioCadastro {
    QString campo;
    QString mensagem;
};

// Two dates of a row that must not run backwards, with the message that
// refuses an end before its start.
struct PeriodoCadastro {
    QString inicio;
    QString fim;
    QString mensagem;
};

// A registry screen as data: its texts, its registry row, its list and
// its edits. The mechanism gives browse and edit states, navigation,
// insert, edit, delete, save and cancel.
struct DescricaoCadastro {
    QString legenda;
    QString titulo;  // title panel
    QString campoChave = "CODIGO";
    QVector<CampoCadastro> campos;
    QVector<ObrigatorioCadastro> obrigatorios;
    QVector<PeriodoCadastro> periodos;
    QStringList notas;  // red bold lines under the edits
    // The list: columns and the query of a search (mode, text); mode -1 is
    // the whole list in its own order, as the screen shows it first.
    QVector<DataSetColumn> colunas;
    std::function<CondicaoSql(int modo, const QString& texto)> consultaLista;
    QString tituloLista;  // a caption above the list; empty: none
    // " Cadastro " and " Visualizar " pages with their titles and the
    // search of the list by mode; no pages: edits above the list.
    QStringList paginas;
    QStringList titulosPaginas;
    QStringList modosBusca;
    int modoInicial = 0;
    QString rotuloBusca;
};

// The one registry screen. The registry row set is loaded by its parameter
// CODIGO (0 gives an empty set) and saved with applyUpdates in a
// transaction of the screen's own, never in one that another user of the
// connection holds; a refused save is explained by TrataErroBanco and the
// screen stays in the edit state. While the save waits for a row another
// user holds, the screen is served and the user may give the wait up.
// Edits carry their field in "DataField", so the form helpers' mode switch
// never clears them.
class TFrmCadastro : public QDialog {
    Q_OBJECT
public:
    TFrmCadastro(Tdm& dm, ClientDataSet& registro, DescricaoCadastro descricao, QWidget* parent = nullptr);
    ~TFrmCadastro() override;

    ClientDataSet& registro() { return registro_; }
    ClientDataSet cdsLista{"cdsLista"};

    QPushButton* btnInserir = nullptr;
    QPushButton* btnAlterar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnPrimeiro = nullptr;
    QPushButton* btnAnterior = nullptr;
    QPushButton* btnProximo = nullptr;
    QPushButton* btnUltimo = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnVoltar = nullptr;
    DataGrid* gridLista = nullptr;
    QTabWidget* paginas = nullptr;  // null without pages
    QLineEdit* edBusca = nullptr;   // and the next three: null without a search
    QList<QRadioButton*> modosBusca;
    QPushButton* btnPesquisar = nullptr;
    QLabel* lblRegistros = nullptr;

    // The edit of a field.
    QWidget* editor(const QString& campo) const { return editores_.value(campo); }
    bool emEdicao() const { return editando_; }

    void Inserir();
    void Alterar();
    void Excluir();
    // False when a mandatory field is empty or the database refused.
    bool Ok();
    void Cancelar();
    void Pesquisar();
    void Primeiro();
    void Anterior();
    void Proximo();
    void Ultimo();
    // Loads the list's current row into the edits.
    void ListaDblClick();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;

    // Where a screen puts its own controls.
    QVBoxLayout* areaCampos() const { return areaCampos_; }
    QHBoxLayout* barraSuperior() const { return barraSuperior_; }
    // The row of a field's edit, for a screen's own buttons beside it.
    QHBoxLayout* linha(const QString& campo) const { return linhas_.value(campo); }
    // Sets a field of the row being edited and its edit.
    void poeCampo(const QString& campo, const QVariant& valor);
    // Copies the edits into the registry row, which is being edited.
    void gravaEditores();
    // Shows the registry row in the edits.
    void mostraRegistro();
    // Loads one registry row by its key.
    void carrega(const QVariant& codigo);
    void abreLista(int modo = -1, const QString& texto = {});
    // Saves the registry row's pending changes; false (reported) when the
    // database refuses.
    bool salva();
    void modoConsulta();
    void modoEdicao();
    // A typed date that is none, or a period that ends before it starts, is
    // refused (reported, its edit focused): false.
    bool confereDatas();
    // Enter, Down or Up in an edit leaves it only when this agrees.
    virtual bool podeAvancar(const QString& campo);
    // "Excluir" deletes the loaded row only when this agrees (and reports
    // why not).
    virtual bool podeExcluir();
    // "Ok" saves, once the mandatory fields are filled, only when this
    // agrees (and reports why not).
    virtual bool podeSalvar();
    // The first edit to take the focus in the edit state.
    virtual QWidget* primeiroCampo() const;

private:
    QWidget* criaEditor(const CampoCadastro& campo);
    QWidget* criaPaginaCadastro();
    QWidget* criaPaginaLista();
    QWidget* criaBarraInferior();
    void vaiPara(void (ClientDataSet::*passo)(), bool reabre);
    QVariant valorDoEditor(const CampoCadastro& campo) const;
    void poeNoEditor(const CampoCadastro& campo, const QVariant& valor);
    bool carregado() const;
    void OrdenaLista(int coluna);

    Connection& conexao_;
    ClientDataSet& registro_;
    DescricaoCadastro descricao_;
    // Where an empty date's calendar opens.
    const QDate mesDoExercicio_;
    std::unique_ptr<DataSetModel> dsLista_;
    QMap<QString, QWidget*> editores_;
    QMap<QString, QHBoxLayout*> linhas_;
    QVBoxLayout* areaCampos_ = nullptr;
    QHBoxLayout* barraSuperior_ = nullptr;
    bool editando_ = false;
};

}  // namespace vrx

#pragma once

#include <QDialog>
#include <QStringList>
#include <QVector>
#include <memory>

#include "common/Funcoes.h"
#include "platform/ClientDataSet.h"
#include "platform/DataGrid.h"

class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace vrx {

class Connection;

// The rows of one correction grid and how they go back to their table.
// The users change only the reference column; a value that is not a month
// of the exercise is refused when it is posted. Changes stay in memory
// until Salva.
class AcertoReferencia {
public:
    struct Descricao {
        QString tabela;  // written back by `chave`
        QString chave;
        QString referencia;  // a date or a "mm.yyyy" text
        QString invalida;    // the warning for a refused reference
        // Columns that take the reference's value whenever it changes.
        QStringList acompanham;
    };

    AcertoReferencia(Connection& conexao, Descricao descricao);

    ClientDataSet cds{"cdsAcerto"};
    const Descricao& descricao() const { return descricao_; }

    // The exercise whose months the references must name.
    void setAno(int Ano) { ano_ = Ano; }
    int ano() const { return ano_; }
    bool valida(const QVariant& Valor) const;

    // The rows of a query, in its order; pending changes are dropped.
    void Abre(const CondicaoSql& Consulta);
    // Gives every listed row the reference Valor; false, and nothing
    // changed, when Valor is not a month of the exercise.
    bool AlteraTodas(const QVariant& Valor);
    // Writes every pending change, all or none. The rows the database
    // refused, each "key: reason"; empty when everything was written.
    QStringList Salva();
    // Drops an edit and every pending change, and ends a transaction
    // still open on the connection.
    void Descarta();

private:
    Connection& conexao_;
    Descricao descricao_;
    int ano_ = 0;
};

// A correction screen: a heading, the screen's own filter bar, the grid in
// which only the reference column can be typed over, the bar that changes
// every listed row, "&Salvar" and "&Voltar". A refused save is reported
// and keeps every change on screen, so the user can mend it or go back;
// going back or listing again asks before dropping them.
class TfrmAcertoReferencia : public QDialog {
    Q_OBJECT
public:
    struct Textos {
        QString legenda;
        QString titulo;
        QVector<DataSetColumn> colunas;
        QStringList nota;  // the two lines beside "Alterar Todas"
    };

    ~TfrmAcertoReferencia() override;

    AcertoReferencia& acerto() { return acerto_; }
    DataGrid* grade = nullptr;
    QPushButton* btnAlterarTodas = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnVoltar = nullptr;

    void AlterarTodas();
    // False when something was refused (and reported).
    bool Salvar();
    void Voltar();

    void reject() override;

protected:
    TfrmAcertoReferencia(Connection& conexao, AcertoReferencia::Descricao descricao, const Textos& textos,
                         QWidget* parent);

    // Where a screen puts its filters (above the grid) and its reference
    // editor (in the bottom bar, after the caption).
    QVBoxLayout* areaFiltros() const { return areaFiltros_; }
    // Lists the rows of a query, each column as wide as its contents;
    // pending changes are dropped only if the user lets them go.
    void lista(const CondicaoSql& consulta);
    // A filter edit in a titled box.
    QGroupBox* caixa(const QString& titulo, QWidget* conteudo);
    void poeEditorReferencia(QWidget* editor);
    void showEvent(QShowEvent* event) override;
    // Each show: the exercise's references and the first list.
    virtual void FormShow() = 0;
    // The reference the bottom bar's editor holds (null when empty).
    virtual QVariant referenciaEscolhida() const = 0;
    virtual QWidget* editorReferencia() const = 0;

private:
    void pintaReferenciasVazias();

    AcertoReferencia acerto_;
    std::unique_ptr<DataSetModel> modelo_;
    QVBoxLayout* areaFiltros_ = nullptr;
    QHBoxLayout* barraReferencia_ = nullptr;
};

}  // namespace vrx

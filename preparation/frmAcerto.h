#pragma once

#include <QDialog>
#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vrx {

class Connection;
class Tdm;

// One item whose insertion date the single-item correction moves: its box,
// its table and key, its lookup and its messages.
struct ItemAcerto {
    const char* caixa;
    const char* rotulo;
    const char* tabela;
    const char* chave;
    const char* legendaConsulta = nullptr;  // nullptr: the lookup's own caption
    const char* filtro;
    const char* campo;
    const char* coluna;  // what the lookup's chosen row gives the code edit
    const char* digite;
    const char* naoEncontrado;
};

// Programs, actions, budget units and budget sheets, box by box.
extern const ItemAcerto kItensAcerto[4];

enum class ResultadoAcerto { Efetuado, NaoEncontrado };

// Gives the item of that code the first day of Referencia as its insertion
// date, committed at once. Throws when Referencia is not a month of the
// exercise Ano or the database refuses.
ResultadoAcerto AcertaInsercao(Connection& conexao, const ItemAcerto& item, const QString& codigo,
                               const QString& referencia, int Ano);

// "Acerta Informações Gerais para Importação": one box per kind of item,
// each with its code, its reference, a lookup and "Executar".
class TfrmAcerto : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAcerto(Tdm& dm, QWidget* parent = nullptr);

    struct Caixa {
        QLineEdit* codigo = nullptr;
        QComboBox* referencia = nullptr;
        QToolButton* consulta = nullptr;
        QPushButton* executar = nullptr;
    };
    QList<Caixa> caixas;  // in the order of kItensAcerto
    QPushButton* btnVoltar = nullptr;

    // The exercise's twelve references in every list.
    void FormShow();
    void Consultar(int caixa);
    void Executar(int caixa);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* criaCaixa(int indice);

    Tdm& dm_;
    int ano_ = 0;
};

}  // namespace vrx

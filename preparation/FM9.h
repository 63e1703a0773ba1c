#pragma once

#include "common/FrmRelacao.h"
#include "preparation/ListasTribunal.h"

class QComboBox;
class QTabWidget;

namespace vrx {

// "Relacionamento das Tabelas": the court code (COD_VRX) and the export
// mark (EXP_VRX) of the budget's revenue sheets, or the court code of the
// revenue deductions; the caller picks the tab.
class TFM9 : public TFrmRelacao {
    Q_OBJECT
public:
    enum class Aba { Orcamentaria, Deducao };

    TFM9(Connection& conexao, Aba aba, QWidget* parent = nullptr);

    QTabWidget* abas = nullptr;
    QComboBox* cbEntidade = nullptr;
    QPushButton* btnFiltrar = nullptr;
    // The budget revenue tab's own buttons and its corrections label; null
    // on the deduction tab.
    QPushButton* btnClassificacao = nullptr;
    QPushButton* btnMarcar = nullptr;
    QPushButton* btnDesmarcar = nullptr;
    QLabel* lblCorrigidas = nullptr;

    void Localiza() override;
    void Filtrar();
    void ClassificacaoAutomatica();
    void MarcarTodos(bool marca);
    // A click on the mark cell of the current row.
    void MarcaClick(const QModelIndex& celula);

protected:
    void FormShow() override;
    void aposGravar(Gravacao gravacao) override;
    CellStyle estilo(int linha, const QString& campo) override;
    bool codigoInvalido(int linha) override;

private:
    void preencheEntidades();
    void carregaLinhas(int entidade);
    // Missing court codes take the revenue code's first eight digits, and
    // dotted ones their own; answers whether a dotted code was corrected.
    bool completaCodigos();
    void corDaLinhaAtual();
    // Found in the court list, not found (or empty), or unknown (no list).
    enum class Situacao { Encontrado, Ausente, Desconhecido };
    Situacao situacao(const QVariant& codigo);
    Situacao situacaoNaLinha(int linha);

    Aba aba_;
    CodigosTribunal receitas_;
};

}  // namespace vrx

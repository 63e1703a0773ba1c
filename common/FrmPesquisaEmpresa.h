#pragma once

#include <optional>

#include "common/FrmPesquisa.h"

class QComboBox;

namespace vrx {

// The lookup of an accounting entity of TABEMPRESA. The caller shows it
// with MostraModalComFundo and, on mrOk, reads EMPRESA, NOME, CODAUDESP and
// TIPO from cdsLocEmpresa's current row. "Mostrar Todas Entidades" lists
// every entity; unticked, only the types that report to the court (1, 2
// and 8). The box's state is kept in the export settings file between
// openings.
class TFrmPesquisaEmpresa : public TFrmPesquisa {
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresa(Connection& conexao, QWidget* parent = nullptr);
    // Saves the box's state; a settings file that cannot be written is
    // reported.
    ~TFrmPesquisaEmpresa() override;

    ClientDataSet& cdsLocEmpresa = cds;
    DataGrid* gridpesquisa;
    QPushButton* BitBtn1;
    QCheckBox* RzCheckBox1;

protected:
    void FormShow() override;

private:
    void FormDestroy();
};

// The entity chosen on the lookup, as the screens that take an entity
// fill their boxes from it.
struct EntidadeEscolhida {
    QString empresa, nome, unidade, tipo;
};

// Shows the entity lookup over the backdrop. On OK answers the chosen
// entity, having warned first when it has no court unit code; on cancel
// nothing.
std::optional<EntidadeEscolhida> EscolheEntidade(Connection& conexao);

// TIPO of the entity whose code is the text `empresa`, trimmed; empty when
// it has none, or when there is no such entity.
QString TipoEntidade(Connection& conexao, const QString& empresa);

// Tells the user that the entity has no type and where to set it.
void AvisaTipoEntidadeNaoDefinido();

// The entity choice of the screens that filter by entity: "00 - CONSOLIDADO"
// then one line per row of `entidades` (fields EMPRESA and NOME), its code
// in two digits, " - " and its name; the first line chosen. Each line keeps
// its entity's code: the text's first two characters cannot tell entity
// 123 from entity 12.
void PreencheEntidades(QComboBox& combo, ClientDataSet& entidades);
// The code of the chosen line's entity; 0 for the consolidated line.
int CodigoEntidadeEscolhida(const QComboBox& combo);

}  // namespace vrx

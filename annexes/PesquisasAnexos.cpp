/*
 * Runs three modal searches and turns the row the user confirmed into plain strings. Each function
 * builds its dialog as a local, shows it and copies the fields out before the dialog is destroyed.
 * A cancelled dialog, a dataset that is not open and one without rows all give nullopt.
 */
#include "annexes/PesquisasAnexos.h"

#include "annexes/FrmPesqDestino.h"
#include "annexes/FrmPesquisaVinculo.h"
#include "annexes/Frmpesqconta.h"
#include "annexes/ImpressaoAnexo.h"
#include "common/Fundo.h"
#include "common/dm.h"

namespace vrx {

std::optional<VinculoEscolhido> PesquisaVinculo(Connection& conexao, QWidget* parent) {
    TFrmPesquisaVinculo pesquisa(conexao, parent);
    ClientDataSet& v = pesquisa.cdsLocVinculo;
    // The dialog's OK does not prove that there is a row to read, so the dataset is tested too,
    // and before its fields are touched.
    if (MostraModalComFundo(pesquisa) != mrOk || !v.active() || v.isEmpty()) return std::nullopt;
    return VinculoEscolhido{v.fieldByName("VINGRUPO").asString(), v.fieldByName("VINCODIGO").asString(),
                            v.fieldByName("VINGRUPONOME").asString(), v.fieldByName("VINCODIGONOME").asString()};
}

std::optional<QString> PesquisaConta(ContextoAnexos& contexto, QWidget* parent) {
    TFrmpesqconta pesquisa(contexto, parent);
    if (MostraModalComFundo(pesquisa) != mrOk || !pesquisa.cds.active() || pesquisa.cds.isEmpty()) return std::nullopt;
    return pesquisa.cds.fieldByName("CONTA").asString();
}

std::optional<DestinoEscolhido> PesquisaDestino(Connection& conexao, QWidget* parent) {
    TFrmPesqDestino pesquisa(conexao, parent);
    if (MostraModalComFundo(pesquisa) != mrOk || !pesquisa.cds.active() || pesquisa.cds.isEmpty()) return std::nullopt;
    return DestinoEscolhido{pesquisa.cds.fieldByName("CODIGO").asString(),
                            pesquisa.cds.fieldByName("DESCRICAO").asString()};
}

}  // namespace vrx

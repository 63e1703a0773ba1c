#include "annexes/ListaAnexos.h"

#include "annexes/AnexoV.h"
#include "annexes/AnexoVI.h"
#include "annexes/AnexoX.h"
#include "annexes/AnexoXVI.h"
#include "annexes/AnexosDiretos.h"
#include "annexes/FAnexoI.h"
#include "annexes/FAnexoII.h"
#include "annexes/FAnexosCaixa.h"
#include "annexes/FrmAnexoIII.h"

namespace vrx {

namespace {

const char* const kContas =
    "Emitir Relatório pelo Módulo ::CONTAS::\r\nMenu Relatórios> Opção> 17. Relação de Adiantamentos";
const char* const kRH = "Guia Emitida pelo setor de \r\nRH (Recursos Humanos)!";
const char* const kDiario = "Emitir Relatório pelo Módulo ::DIÁRIO/RAZÃO::\r\nMenu Anexos> Opção> Balancete";
const char* const kBalancete =
    "Emitir Relatório pelo Módulo ::CONTAS::\r\nMenu Relatórios> Opção> 6. Balancete Financeiro";

const IdentidadePortal kSemPortal{nullptr, nullptr, nullptr};

// The court numbers its annexes differently from the list from row 3 on.
// Rows without an action print annexes this module does not print yet:
// they are listed, disabled.
const std::array<LinhaAnexo, kLinhasAnexos> kLinhas = {{
    // anexo, demonstrativo, imagem, vinculo, aguarde, reabreCadCli, mensagem, portal, executa
    {"ANEXO I",
     "Conciliação Bancária",
     0,
     true,
     true,
     false,
     nullptr,
     {"ANX1", "VRXQZ_ANX01_", "VRX-QZ - Anexo 01 - Conciliação Bancária"},
     ExecutaAnexoI},
    {"ANEXO II",
     "Demonstrativo do Fluxo de Almoxarifado",
     0,
     false,
     true,
     false,
     nullptr,
     {"ANX2", "VRXQZ_ANX02_", "VRX-QZ - Anexo 02 - Demonstrativo do Fluxo de Almoxarifado"},
     ExecutaAnexoII},
    {"ANEXO III",
     "Relação dos Débitos/Créditos Junto ao RPPS",
     0,
     true,
     true,
     true,
     nullptr,
     {"ANX3", "VRXQZ_ANX03_",
      "VRX-QZ - Anexo 03 - Relação dos Valores Devidos e Recolhidos aos Regimes Próprios de Previdência Social"},
     ExecutaAnexoIII},
    {"ANEXO IV",
     "Demonstrativo da Execução da Receita Orçamentária",
     0,
     true,
     true,
     false,
     nullptr,
     {"ANX5", "VRXQZ_ANX05_", "VRX-QZ - Anexo 05 - Demonstrativo da Execução da Receita Orçamentária"},
     ExecutaAnexoV},
    {"ANEXO V",
     "Demonstrativo da Execução da Despesa Orçamentária",
     0,
     true,
     true,
     false,
     nullptr,
     {"ANX6", "VRXQZ_ANX06_", "VRX-QZ - Anexo 06 - Demonstrativo da Execução da Despesa Orçamentária"},
     ExecutaAnexoVI},
    {"ANEXO VI",
     "Demonstrativo da Conta Caixa",
     0,
     true,
     true,
     false,
     nullptr,
     {"ANX7", "VRXQZ_ANX07_", "VRX-QZ - Anexo 07 - Demonstrativo da Conta Caixa"},
     ExecutaAnexoVII},
    {"ANEXO VII",
     "Relação de Empenhos Emitidos",
     0,
     true,
     true,
     false,
     nullptr,
     {"ANX8", "VRXQZ_ANX08_", "VRX-QZ - Anexo 08 - Relação de Empenhos Emitidos"},
     ExecutaAnexoVIII},
    {"ANEXO VIII",
     "Relação de Pagamentos Realizados",
     0,
     true,
     false,
     false,
     nullptr,
     {"ANX9", "VRXQZ_ANX09_", "VRX-QZ - Anexo 09 - Relação de Pagamamentos Realizados"},
     ExecutaAnexoIX},
    {"ANEXO IX",
     "Demonstrativos dos Créditos Adicionais",
     0,
     true,
     true,
     false,
     nullptr,
     {"ANX10", "VRXQZ_ANX10_", "VRX-QZ - Anexo 10 - Demonstrativos dos Créditos Adicionais"},
     ExecutaAnexoX},
    {"ANEXO X", "Demonstrativo dos Adiantamentos Concedidos", 3, false, false, false, kContas, kSemPortal, nullptr},
    {"ANEXO XI",
     "Relação de Restos a Pagar",
     0,
     true,
     true,
     false,
     nullptr,
     {"ANX12", "VRXQZ_ANX12_", "VRX-QZ - Anexo 12 - Relação de Restos a Pagar"},
     ExecutaAnexoXII},
    {"ANEXO XII",
     "Demonstrativo das Transferências Recebidas dos Entes Consorciados",
     0,
     true,
     true,
     true,
     nullptr,
     {"ANX13", "VRXQZ_ANX13_", "VRX-QZ - Anexo 13 - Demonstrativo das Transferências Recebidas dos Entes Consorciados"},
     ExecutaAnexoXIII},
    {"ANEXO XIII",
     "Processo Seletivo Simplificado Realizado",
     0,
     true,
     true,
     true,
     nullptr,
     {"ANX14", "VRXQZ_ANX14_", "VRX-QZ - Anexo 14 - Processo Seletivo Simplificado Realizado"},
     ExecutaAnexoXIV},
    {"ANEXO XIV",
     "Relação de Convênios Firmados",
     0,
     true,
     true,
     false,
     nullptr,
     {"ANX15", "VRXQZ_ANX15_", "VRX-QZ - Anexo 15 - Relação de Convênios Firmados"},
     ExecutaAnexoXV},
    {"ANEXO XV", "Guia de Recolhimento da Contribuição Previdenciária - GRCP", 0, false, false, false, kRH, kSemPortal,
     nullptr},
    {"ANEXO XVI", "Guia de Recolhimento de Parcelamento - RPPS (GR Parcel)", 0, false, false, false, kRH, kSemPortal,
     nullptr},
    {"...", "Demonstrativo Analítico", 3, false, false, false, kDiario, kSemPortal, nullptr},
    {"...", "Demonstrativo Financeiro", 3, false, false, false, kBalancete, kSemPortal, nullptr},
    {"...", "Demonstrativo de Metas e Prioridades", 0, false, true, false, nullptr, kSemPortal, ExecutaAnexoXVI},
}};

}  // namespace

const std::array<LinhaAnexo, kLinhasAnexos>& LinhasAnexos() { return kLinhas; }

}  // namespace vrx

/*
 * Holds the fixed table behind the annex list, in display order. A row either carries a function
 * that prints its annex, together with the identity it is published under, or a message saying
 * where the document is issued instead. Each of the rows has one or the other, so disponivel()
 * holds for the whole table at present. The number shown and the one published are separate: the
 * row "ANEXO IV" runs ExecutaAnexoV and is published as ANX5. The last row prints an annex but has
 * no portal code, which marks it as not published.
 */
#include "annexes/ListaAnexos.h"

#include "annexes/AnexoDireto.h"
#include "annexes/AnexoX.h"
#include "annexes/AnexoXVI.h"
#include "annexes/FAnexoI.h"
#include "annexes/FAnexoII.h"
#include "annexes/FAnexoIX.h"
#include "annexes/FAnexoV.h"
#include "annexes/FAnexoVI.h"
#include "annexes/FAnexoVII.h"
#include "annexes/FrmAnexoIII.h"

namespace vrx {

namespace {

// These texts are shown to the user as they stand, the line break splitting each in two. A row
// with one of them has no executa. Recognise such rows by mensagem and not by imagem: the two that
// use kRH leave imagem at 0, while the other three set it to 3.
const char* const kContas =
    "Emitir Relatório pelo Módulo ::CONTAS::\r\nMenu Relatórios> Opção> 17. Relação de Adiantamentos";
// Shared by the rows "ANEXO XV" and "ANEXO XVI", so a change of wording reaches both.
const char* const kRH = "Guia Emitida pelo setor de \r\nRH (Recursos Humanos)!";
// Belongs to the row "Demonstrativo Analítico", although its text also speaks of a Balancete;
// kBalancete is the one for "Demonstrativo Financeiro".
const char* const kDiario = "Emitir Relatório pelo Módulo ::DIÁRIO/RAZÃO::\r\nMenu Anexos> Opção> Balancete";
const char* const kBalancete =
    "Emitir Relatório pelo Módulo ::CONTAS::\r\nMenu Relatórios> Opção> 6. Balancete Financeiro";

// The court numbers its annexes differently from the list from row 3 on.
// Rows without an action print annexes this module does not print yet:
// they are listed, disabled.
const std::array<LinhaAnexo, kLinhasAnexos> kLinhas = {{
    {.anexo = "ANEXO I",
     .demonstrativo = "Conciliação Bancária",
     .vinculo = true,
     .aguarde = true,
     .portal = {"ANX1", "VRXQZ_ANX01_", "VRX-QZ - Anexo 01 - Conciliação Bancária"},
     .executa = ExecutaAnexoI},
    {.anexo = "ANEXO II",
     .demonstrativo = "Demonstrativo do Fluxo de Almoxarifado",
     .aguarde = true,
     .portal = {"ANX2", "VRXQZ_ANX02_", "VRX-QZ - Anexo 02 - Demonstrativo do Fluxo de Almoxarifado"},
     .executa = ExecutaAnexoII},
    {.anexo = "ANEXO III",
     .demonstrativo = "Relação dos Débitos/Créditos Junto ao RPPS",
     .vinculo = true,
     .aguarde = true,
     .portal = {"ANX3", "VRXQZ_ANX03_",
                "VRX-QZ - Anexo 03 - Relação dos Valores Devidos e Recolhidos aos Regimes Próprios de "
                "Previdência Social"},
     .executa = ExecutaAnexoIII},
    {.anexo = "ANEXO IV",
     .demonstrativo = "Demonstrativo da Execução da Receita Orçamentária",
     .vinculo = true,
     .aguarde = true,
     .portal = {"ANX5", "VRXQZ_ANX05_", "VRX-QZ - Anexo 05 - Demonstrativo da Execução da Receita Orçamentária"},
     .executa = ExecutaAnexoV},
    {.anexo = "ANEXO V",
     .demonstrativo = "Demonstrativo da Execução da Despesa Orçamentária",
     .vinculo = true,
     .aguarde = true,
     .portal = {"ANX6", "VRXQZ_ANX06_", "VRX-QZ - Anexo 06 - Demonstrativo da Execução da Despesa Orçamentária"},
     .executa = ExecutaAnexoVI},
    {.anexo = "ANEXO VI",
     .demonstrativo = "Demonstrativo da Conta Caixa",
     .vinculo = true,
     .aguarde = true,
     .portal = {"ANX7", "VRXQZ_ANX07_", "VRX-QZ - Anexo 07 - Demonstrativo da Conta Caixa"},
     .executa = ExecutaAnexoVII},
    {.anexo = "ANEXO VII",
     .demonstrativo = "Relação de Empenhos Emitidos",
     .vinculo = true,
     .aguarde = true,
     .portal = {"ANX8", "VRXQZ_ANX08_", "VRX-QZ - Anexo 08 - Relação de Empenhos Emitidos"},
     .executa = ExecutaAnexoVIII},
    {.anexo = "ANEXO VIII",
     .demonstrativo = "Relação de Pagamentos Realizados",
     .vinculo = true,
     .portal = {"ANX9", "VRXQZ_ANX09_", "VRX-QZ - Anexo 09 - Relação de Pagamamentos Realizados"},
     .executa = ExecutaAnexoIX},
    {.anexo = "ANEXO IX",
     .demonstrativo = "Demonstrativos dos Créditos Adicionais",
     .vinculo = true,
     .aguarde = true,
     .portal = {"ANX10", "VRXQZ_ANX10_", "VRX-QZ - Anexo 10 - Demonstrativos dos Créditos Adicionais"},
     .executa = ExecutaAnexoX},
    {.anexo = "ANEXO X",
     .demonstrativo = "Demonstrativo dos Adiantamentos Concedidos",
     .imagem = 3,
     .mensagem = kContas},
    {.anexo = "ANEXO XI",
     .demonstrativo = "Relação de Restos a Pagar",
     .vinculo = true,
     .aguarde = true,
     .portal = {"ANX12", "VRXQZ_ANX12_", "VRX-QZ - Anexo 12 - Relação de Restos a Pagar"},
     .executa = ExecutaAnexoXII},
    {.anexo = "ANEXO XII",
     .demonstrativo = "Demonstrativo das Transferências Recebidas dos Entes Consorciados",
     .vinculo = true,
     .aguarde = true,
     .portal = {"ANX13", "VRXQZ_ANX13_",
                "VRX-QZ - Anexo 13 - Demonstrativo das Transferências Recebidas dos Entes Consorciados"},
     .executa = ExecutaAnexoXIII},
    {.anexo = "ANEXO XIII",
     .demonstrativo = "Processo Seletivo Simplificado Realizado",
     .vinculo = true,
     .aguarde = true,
     .portal = {"ANX14", "VRXQZ_ANX14_", "VRX-QZ - Anexo 14 - Processo Seletivo Simplificado Realizado"},
     .executa = ExecutaAnexoXIV},
    {.anexo = "ANEXO XIV",
     .demonstrativo = "Relação de Convênios Firmados",
     .vinculo = true,
     .aguarde = true,
     .portal = {"ANX15", "VRXQZ_ANX15_", "VRX-QZ - Anexo 15 - Relação de Convênios Firmados"},
     .executa = ExecutaAnexoXV},
    {.anexo = "ANEXO XV",
     .demonstrativo = "Guia de Recolhimento da Contribuição Previdenciária - GRCP",
     .mensagem = kRH},
    {.anexo = "ANEXO XVI", .demonstrativo = "Guia de Recolhimento de Parcelamento - RPPS (GR Parcel)", .mensagem = kRH},
    {.anexo = "...", .demonstrativo = "Demonstrativo Analítico", .imagem = 3, .mensagem = kDiario},
    {.anexo = "...", .demonstrativo = "Demonstrativo Financeiro", .imagem = 3, .mensagem = kBalancete},
    {.anexo = "...",
     .demonstrativo = "Demonstrativo de Metas e Prioridades",
     .aguarde = true,
     .executa = ExecutaAnexoXVI},
}};

}  // namespace

// The reference stays valid for the whole run, and a row's index is its place in the list, counted
// from 0: index 3 is "ANEXO IV". When adding a row, raise kLinhasAnexos with it: too many rows do
// not compile, while too few compile and leave rows at the end with null texts and no action.
const std::array<LinhaAnexo, kLinhasAnexos>& LinhasAnexos() { return kLinhas; }

}  // namespace vrx

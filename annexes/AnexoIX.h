// TAnexoIX prints the list's "ANEXO VIII"; its name keeps the court's number, annex 09.
#pragma once

#include <QString>

#include "annexes/AnexoLista.h"
#include "platform/Connection.h"

namespace vrx {

// Annex VIII: the payments of the month, one line per commitment,
// payment day, account and document, budgetary, extra-budgetary or both.
class TAnexoIX {
public:
    TAnexoIX(ContextoAnexos& contexto, const IdentidadePortal& portal);

    void abre(bool orcamentaria, bool extra);
    QString Imprime(bool orcamentaria, bool extra);
    Report& relatorio() { return anexo_.relatorio(); }

private:
    ContextoAnexos& contexto_;
    AnexoLista anexo_;
};

// How many payments of the month no allocation row ties to the
// commitment's payment: the annex does not list them.
int PagamentosSemRateio(Connection& conexao, const PeriodoAnexo& periodo);

extern const DescricaoAnexo kAnexoIX;
extern const char* const kMensagemSemRateio;

}  // namespace vrx

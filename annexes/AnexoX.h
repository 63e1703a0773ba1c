// TAnexoX prints the list's "ANEXO IX"; its name keeps the court's number, annex 10.
#pragma once

#include <QString>

#include "annexes/AnexoLista.h"

namespace vrx {

// Annex IX: the additional credits opened by decree from 1 January to the
// month's end, by source of funds, against the budget law's forecast and
// the supplementation it authorises.
class TAnexoX {
public:
    TAnexoX(ContextoAnexos& contexto, const IdentidadePortal& portal);

    // Throws when the budget parameters hold no budget law.
    void abre();
    QString Imprime();
    Report& relatorio() { return anexo_.relatorio(); }

private:
    void cabecalhoLei(const QDate& inicio);

    ContextoAnexos& contexto_;
    AnexoLista anexo_;
};

extern const DescricaoAnexo kAnexoX;

// Rows 8 of the annex list.
void ExecutaAnexoX(ContextoAnexos& contexto, const IdentidadePortal& portal);

}  // namespace vrx

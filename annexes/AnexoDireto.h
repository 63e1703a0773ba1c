// These print the list's numbers, not the court's in their names: VIII as "ANEXO VII", XII to XV as "XI" to "XIV".
#pragma once

#include <QString>

#include "annexes/AnexoLista.h"

namespace vrx {

// The annexes the list prints at once, each a query and a table:
// commitments issued, payables carried over, transfers received from the
// consortium's members, simplified selection processes and agreements.

// What the annexes printed straight from one query share: the list's
// context and the one table they print.
class AnexoDireto {
public:
    Report& relatorio() { return anexo_.relatorio(); }

protected:
    AnexoDireto(ContextoAnexos& contexto, const DescricaoAnexo& descricao, const IdentidadePortal& portal)
        : contexto_(contexto), anexo_(contexto, descricao, portal) {}

    ContextoAnexos& contexto_;
    AnexoLista anexo_;
};

// Commitments of the month, their payments in the month and what is left
// to pay; annulments hidden when the user asks.
class TAnexoVIII : public AnexoDireto {
public:
    TAnexoVIII(ContextoAnexos& contexto, const IdentidadePortal& portal);
    void abre(bool ocultaCancelamentos);
    // Asks whether to hide the annulments, then prints.
    QString Imprime();
};

// What is left to pay at the month's end, by link group and link code.
class TAnexoXII : public AnexoDireto {
public:
    TAnexoXII(ContextoAnexos& contexto, const IdentidadePortal& portal);
    void abre(bool incluiExtra);
    // Asks whether to list the extra-budgetary payables too, then prints.
    QString Imprime();
};

// What each member municipality transferred in the month and in the year.
class TAnexoXIII : public AnexoDireto {
public:
    TAnexoXIII(ContextoAnexos& contexto, const IdentidadePortal& portal);
    void abre();
    QString Imprime();
};

// The form of the simplified selection processes: the accounting database
// keeps none, so it prints blank for the user to fill.
class TAnexoXIV : public AnexoDireto {
public:
    TAnexoXIV(ContextoAnexos& contexto, const IdentidadePortal& portal);
    QString Imprime();
};

// The agreements in force at the month's end, with what they brought in
// during the year.
class TAnexoXV : public AnexoDireto {
public:
    TAnexoXV(ContextoAnexos& contexto, const IdentidadePortal& portal);
    void abre();
    QString Imprime();
};

extern const DescricaoAnexo kAnexoVIII, kAnexoXII, kAnexoXIII, kAnexoXIV, kAnexoXV;

// Rows 6, 10, 11, 12 and 13 of the annex list.
void ExecutaAnexoVIII(ContextoAnexos& contexto, const IdentidadePortal& portal);
void ExecutaAnexoXII(ContextoAnexos& contexto, const IdentidadePortal& portal);
void ExecutaAnexoXIII(ContextoAnexos& contexto, const IdentidadePortal& portal);
void ExecutaAnexoXIV(ContextoAnexos& contexto, const IdentidadePortal& portal);
void ExecutaAnexoXV(ContextoAnexos& contexto, const IdentidadePortal& portal);

}  // namespace vrx

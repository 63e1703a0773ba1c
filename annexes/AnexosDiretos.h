#pragma once

#include <QString>

#include "annexes/AnexoLista.h"

namespace vrx {

struct LinhaAnexo;

// The annexes the list prints at once, each a query and a table:
// commitments issued, payables carried over, transfers received from the
// consortium's members, simplified selection processes and agreements.

// Commitments of the month, their payments in the month and what is left
// to pay; annulments hidden when the user asks.
class TAnexoVIII {
public:
    TAnexoVIII(ContextoAnexos& contexto, const IdentidadePortal& portal);
    void abre(bool ocultaCancelamentos);
    // Asks whether to hide the annulments, then prints.
    QString Imprime();
    Report& relatorio() { return anexo_.relatorio(); }

private:
    ContextoAnexos& contexto_;
    AnexoLista anexo_;
};

// What is left to pay at the month's end, by link group and link code.
class TAnexoXII {
public:
    TAnexoXII(ContextoAnexos& contexto, const IdentidadePortal& portal);
    void abre(bool incluiExtra);
    // Asks whether to list the extra-budgetary payables too, then prints.
    QString Imprime();
    Report& relatorio() { return anexo_.relatorio(); }

private:
    ContextoAnexos& contexto_;
    AnexoLista anexo_;
};

// What each member municipality transferred in the month and in the year.
class TAnexoXIII {
public:
    TAnexoXIII(ContextoAnexos& contexto, const IdentidadePortal& portal);
    void abre();
    QString Imprime();
    Report& relatorio() { return anexo_.relatorio(); }

private:
    ContextoAnexos& contexto_;
    AnexoLista anexo_;
};

// The form of the simplified selection processes: the accounting database
// keeps none, so it prints blank for the user to fill.
class TAnexoXIV {
public:
    TAnexoXIV(ContextoAnexos& contexto, const IdentidadePortal& portal);
    QString Imprime();
    Report& relatorio() { return anexo_.relatorio(); }

private:
    AnexoLista anexo_;
};

// The agreements in force at the month's end, with what they brought in
// during the year.
class TAnexoXV {
public:
    TAnexoXV(ContextoAnexos& contexto, const IdentidadePortal& portal);
    void abre();
    QString Imprime();
    Report& relatorio() { return anexo_.relatorio(); }

private:
    ContextoAnexos& contexto_;
    AnexoLista anexo_;
};

extern const DescricaoAnexo kAnexoVIII, kAnexoXII, kAnexoXIII, kAnexoXIV, kAnexoXV;

// Rows 6, 10, 11, 12 and 13 of the annex list.
void ExecutaAnexoVIII(ContextoAnexos& contexto, const LinhaAnexo& linha);
void ExecutaAnexoXII(ContextoAnexos& contexto, const LinhaAnexo& linha);
void ExecutaAnexoXIII(ContextoAnexos& contexto, const LinhaAnexo& linha);
void ExecutaAnexoXIV(ContextoAnexos& contexto, const LinhaAnexo& linha);
void ExecutaAnexoXV(ContextoAnexos& contexto, const LinhaAnexo& linha);

}  // namespace vrx

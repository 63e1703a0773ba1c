#pragma once

#include <QString>
#include <functional>
#include <span>

#include "export/escrita/Filho.h"
#include "export/escrita/Linha.h"
#include "platform/Decimal.h"
#include "platform/SqlResult.h"

namespace vrx {

class IVoxXmlSaxBuilder;
class ServicosDiario;
struct FamiliaContaCorrente;

// One group of a family query: the journal item being written, its row
// read by the columns the engine's select list gave it. A column the
// family's fragment lacks (an early exercise) reads as NULL, so the
// writer's own checks log it.
class ItemContaCorrente : public Linha {
public:
    ItemContaCorrente(const FamiliaContaCorrente& familia, const SqlResult& linhas, int linha, const QString& sequencia,
                      const QString& codigo, ServicosDiario& servicos);

    Decimal valorLancado() const;

    const QString& sequencia() const { return sequencia_; }  // the entry number
    const QString& codigo() const { return codigo_; }        // the family code, "(1)"
    ServicosDiario& servicos() const { return servicos_; }
    // Logs a problem of the item under its family's number and type, and
    // marks the items' status row as written with problems.
    void registraErro(const QString& id, const QString& erro, const QString& solucao) const;

private:
    const FamiliaContaCorrente& familia_;
    const QString& sequencia_;
    const QString& codigo_;
    ServicosDiario& servicos_;
};

// A check of an item: records its problems through ItemContaCorrente's
// services; the item is written whatever it finds.
using VerificacaoItem = std::function<void(const ItemContaCorrente&)>;

// An account-detail family as the court describes it. Every item carries
// "lan:tipoNatuLancamento", "lan:valorLancado" and "lan:ContaCorrente"
// with the family element, whose children are `filhos` and, always last,
// "cc:codigoContContabil" with the account; the mechanism writes those.
struct FamiliaContaCorrente {
    int numero;        // the family the chart engine gives the columns of
    QString legenda;   // progress caption while its items are written
    QString elemento;  // "cc:ContaGenerica"
    int seqErro;       // number and type of its error records
    QString tipoErro;
    // The checks, each may be empty: of every group, even one whose amount
    // writes no item; before the item; once the item is written.
    VerificacaoItem verificaLinha = {};
    VerificacaoItem verifica = {};
    QList<Filho<ItemContaCorrente>> filhos = {};
    VerificacaoItem verificaDepois = {};
    // The note of the item in the developer trace; empty when not given.
    std::function<QString(const ItemContaCorrente&)> observacao = {};
};

// Writes one "lan:LancamentoContabilItem" per group of `linhas` from
// `primeira` to before `fim` whose amount is not 0.00, after its checks.
void EscreveItens(const FamiliaContaCorrente& familia, const SqlResult& linhas, int primeira, int fim,
                  const QString& sequencia, const QString& codigo, ServicosDiario& servicos, IVoxXmlSaxBuilder& xml);

// "cc:atributoSupeFinanceiro": the item's ISF, "F" when it is "X" or blank;
// an account of group 1 without "F" or "P" is logged under the family.
Filho<ItemContaCorrente> AtributoSupeFinanceiro();
// "cc:numeroContBancaria": the account number with its check digit.
Filho<Linha> NumeroContBancaria();

// The creditor's tax id FORN_IDENT, or fourteen zeros when it fails.
QString CpfCnpjCredor(const ItemContaCorrente& item);
// Whether the item's bank is "000", a cash account.
bool SemBanco(const ItemContaCorrente& item);

// The account-detail codes a group of families writes.
struct CodigoDaFamilia {
    QString codigo;
    const FamiliaContaCorrente* familia;
};
std::span<const CodigoDaFamilia> FamiliasBalanco();         // (0), (1), (2), (3), (20), (21)
std::span<const CodigoDaFamilia> FamiliasReceitaDotacao();  // (4) to (8), (18), (19)
std::span<const CodigoDaFamilia> FamiliasEmpenho();         // (9) to (17)

// The family that writes the items of an account-detail code ("(0)" to
// "(21)"); nullptr when no family does.
const FamiliaContaCorrente* FamiliaDoCodigo(const QString& codigo);

}  // namespace vrx

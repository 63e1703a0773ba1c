#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

#include "platform/Decimal.h"
#include "platform/SqlResult.h"

namespace vrx {

class IVoxXmlSaxBuilder;
class ServicosDiario;
struct FamiliaContaCorrente;

// One group of a family query: the journal item being written, with the
// columns the engine's select list gave it.
class ItemContaCorrente {
public:
    ItemContaCorrente(const FamiliaContaCorrente& familia, const SqlResult& linhas, int linha,
                      const QString& sequencia, const QString& codigo, ServicosDiario& servicos);

    // A column as text: "" when NULL or when the family's fragment lacks it
    // (an early exercise), so the writer's own checks log it; numbers in
    // decimal, dates as YYYY-MM-DD.
    QString texto(const char* coluna) const;
    Decimal valor() const;

    const QString& sequencia() const { return sequencia_; }  // the entry number
    const QString& codigo() const { return codigo_; }        // the family code, "(1)"
    ServicosDiario& servicos() const { return servicos_; }
    // Logs a problem of the item under its family's number and type, and
    // marks the items' status row as written with problems.
    void registraErro(const QString& id, const QString& erro, const QString& solucao) const;

private:
    const FamiliaContaCorrente& familia_;
    const SqlResult& linhas_;
    int linha_;
    const QString& sequencia_;
    const QString& codigo_;
    ServicosDiario& servicos_;
};

// A check of an item: records its problems through ItemContaCorrente's
// services; the item is written whatever it finds.
using VerificacaoItem = std::function<void(const ItemContaCorrente&)>;

// A child of the family element and how its value comes from the item.
struct FilhoContaCorrente {
    const char* elemento;
    std::function<QString(const ItemContaCorrente&)> valor;
};

// An account-detail family as the court describes it. Every item carries
// "lan:tipoNatuLancamento", "lan:valorLancado" and "lan:ContaCorrente"
// with the family element, whose children are `filhos` and, always last,
// "cc:codigoContContabil" with the account; the mechanism writes those.
struct FamiliaContaCorrente {
    int numero;             // the family the chart engine gives the columns of
    const char* legenda;    // progress caption while its items are written
    const char* elemento;   // "cc:ContaGenerica"
    int seqErro;            // number and type of its error records
    const char* tipoErro;
    VerificacaoItem verifica;  // before the item; may be empty
    std::vector<FilhoContaCorrente> filhos;
};

// Writes one "lan:LancamentoContabilItem" per group of `linhas` from
// `primeira` to before `fim` whose amount is not 0.00, after its checks.
void EscreveItens(const FamiliaContaCorrente& familia, const SqlResult& linhas, int primeira, int fim,
                  const QString& sequencia, const QString& codigo, ServicosDiario& servicos,
                  IVoxXmlSaxBuilder& xml);

// "cc:atributoSupeFinanceiro": the item's ISF, "F" when it is "X" or blank;
// an account of group 1 without "F" or "P" is logged under the family.
FilhoContaCorrente AtributoSupeFinanceiro();

// The family that writes the items of an account-detail code ("(0)" to
// "(21)"); nullptr when no family does.
const FamiliaContaCorrente* FamiliaDoCodigo(const QString& codigo);

}  // namespace vrx

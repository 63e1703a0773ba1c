// The revenue, appropriation and transfer families: revenue identifier,
// revenue to be collected, revenue forecast and collection, budget
// appropriation and its change, receiving and granting budget units.

#include "common/funcoes_vrx.h"
#include "export/diario/FamiliaContaCorrente.h"
#include "export/diario/ServicosDiario.h"

namespace vrx {

namespace {

// --- revenue -------------------------------------------------------------------

QString receitaDoTribunal(const ItemContaCorrente& item) { return item.servicos().devolveReceita(item.texto("CODRE")); }

// Passes CODRE through the same lookup that fills cc:codigoReceOrcamentaria, so a code without a
// related one is logged exactly when the element would be blank.
void verificaReceita(const ItemContaCorrente& item) {
    if (receitaDoTribunal(item).trimmed().isEmpty())
        item.registraErro(item.texto("CODRE"),
                          "RELACIONAMENTO DA TABELA VÁZIO OU INCONSISTENTE, Nº KESTRO = " + item.sequencia(),
                          "INFORME NO MENU LATERAL RELACIONAMENTO DAS TABELAS");
}

const Filho<ItemContaCorrente> kCodigoReceita{.elemento = "cc:codigoReceOrcamentaria", .valor = receitaDoTribunal};
// Used by the revenue families and by the appropriation list further down, so it must stay above
// both: a static built earlier would copy an empty child.
const Filho<ItemContaCorrente> kFonte = filho::campo("cc:tipoFontRecurso", "FONGRUPO", 3);

// --- appropriation ---------------------------------------------------------------

// The economic category C.G.MM.EE: category, group, modality, element.
QString categoria(const ItemContaCorrente& item, int posicao, int tamanho) {
    return item.texto("CDCATEC").mid(posicao - 1, tamanho);
}

const QString kSolucaoCategoria = "CONTATE O SUPORTE PARA CORRIGIR ESSE PROBLEMA, E GERE NOVAMENTE O DIÁRIO/RAZÃO";

// Complements elementoDespesa: "00" is a valid number there and would pass without a message.
void verificaElemento(const ItemContaCorrente& item) {
    if (categoria(item, 8, 2).trimmed() == "00")
        item.registraErro(item.texto("CDCATEC"), "CATEGORIA ECONOMICA INVÁLIDA, O ELEMENTO NÃO PODE SER \"00\"",
                          kSolucaoCategoria);
}

// The element without leading zeros and back to two digits; one that is
// no number is logged and written as it stands, the item kept.
QString elementoDespesa(const ItemContaCorrente& item) {
    // Works on the number rather than the text so that blanks and zeros in front do not matter:
    // "03" becomes 3, then "3", and is formatted to two places.
    const QString elemento = categoria(item, 8, 2);
    bool numero = false;
    const int valor = elemento.trimmed().toInt(&numero);
    // An empty part also fails the conversion, so a category that is too short is logged below as
    // not numeric.
    if (numero) return FormataCampoXml(QString::number(valor), 2);
    item.registraErro(item.texto("CDCATEC"), "CATEGORIA ECONOMICA INVÁLIDA, O ELEMENTO NÃO É NUMÉRICO",
                      kSolucaoCategoria);
    // Uses the text as cut, not the trimmed copy that was tested.
    return FormataCampoXml(elemento, 2);
}

// Going through a number drops leading zeros: "012" is written "12". A text that is no number
// converts to 0 and is written "0". The column pointer is kept in the closure and must outlive it.
Filho<ItemContaCorrente> inteiro(const char* elemento, const char* coluna) {
    return {.elemento = elemento,
            .valor = [coluna](const ItemContaCorrente& item) { return QString::number(item.texto(coluna).toInt()); }};
}

// The position counts from 1, as in categoria. The element's own part is not built with this,
// because it also needs the numeric check.
Filho<ItemContaCorrente> parteDaCategoria(const char* elemento, int posicao, int tamanho) {
    return {.elemento = elemento,
            .valor = [posicao, tamanho](const ItemContaCorrente& item) { return categoria(item, posicao, tamanho); }};
}

// The appropriation as both appropriation families write it.
const QList<Filho<ItemContaCorrente>> kDotacao{
    filho::campo("cc:codigoUnidOrcamentaria", "CODLO", 6),
    inteiro("cc:codigoFuncao", "CDFUNCAO"),
    inteiro("cc:codigoSubFuncao", "CDSUBFUNCAO"),
    filho::texto("cc:codigoPrograma", "CDPROGRAMA"),
    filho::texto("cc:codigoAcao", "CDPROJATIV"),
    parteDaCategoria("cc:codigoCateEconomica", 1, 1),
    parteDaCategoria("cc:codigoNatuDespesa", 3, 1),
    parteDaCategoria("cc:codigoModaAplicacao", 5, 2),
    {.elemento = "cc:codigoElemDespesa", .valor = elementoDespesa},
    kFonte,
};

// The decree's number up to its "/", which the formatting drops: 45/2016
// is 000045; the year is always the exercise's.
const Filho<ItemContaCorrente> kNumeroDecreto{
    .elemento = "cc:numeroDecreto",
    .filhos = {{.elemento = "gen:numero",
                .valor =
                    [](const ItemContaCorrente& item) {
                        // For "45/2016" the slash is at index 2, and left(3) takes "45/". Without
                        // a slash an empty text is formatted, not the whole column.
                        const QString ato = item.texto("NUMEROATO");
                        const qsizetype barra = ato.indexOf('/');
                        return FormataCampoXml(barra < 0 ? QString() : ato.left(barra + 1), 6);
                    }},
               {.elemento = "gen:ano",
                .valor = [](const ItemContaCorrente& item) { return item.servicos().anoExercicio(); }}}};

// Puts the decree before the ten children of the appropriation and the type of change after them,
// twelve in all. It runs while the statics are being built, so kNumeroDecreto and kDotacao must be
// defined above the family that calls it.
QList<Filho<ItemContaCorrente>> alteracaoDaDotacao() {
    QList<Filho<ItemContaCorrente>> filhos{kNumeroDecreto};
    filhos << kDotacao << filho::texto("cc:tipoAlteOrcamentaria", "DECRETO_TIPOALT");
    return filhos;
}

// --- transfers -------------------------------------------------------------------

const QString kSolucaoUnidade =
    "INFORME NO MENU LATERAL \"RELACIONAMENTOS\" DAS TABELAS\" ITEM \"RELACIONAMENTO DAS ENTIDADES (UG./UO.)\"";

// The message is logged as given; the sequence is the key of the error and so is not appended to
// the text. Both pointers are captured as they are and must be literals or live as long.
VerificacaoItem verificaUnidade(const char* coluna, const char* erro) {
    return [coluna, erro](const ItemContaCorrente& item) {
        if (item.texto(coluna).trimmed().isEmpty())
            item.registraErro(item.sequencia(), QString::fromUtf8(erro), kSolucaoUnidade);
    };
}

// --- the families ------------------------------------------------------------------

const FamiliaContaCorrente kIdentificadorReceitas{
    .numero = 4,
    .legenda = "4. IDENTIFICADOR DE RECEITAS ",
    .elemento = "cc:IdentificadorReceitas",
    .seqErro = 4,
    .tipoErro = "IDENTIFICADOR DE RECEITAS",
    .verifica = verificaReceita,
    .filhos = {kCodigoReceita, AtributoSupeFinanceiro(), kFonte},
};

// Takes the same check as the revenue identifier but leaves out the financial attribute. The
// forecast family below has the same children, so a change to one probably concerns the other.
const FamiliaContaCorrente kReceitaArrecadar{
    .numero = 5,
    .legenda = "5. RECEITA A ARRECADAR ",
    .elemento = "cc:ReceitaArrecadar",
    .seqErro = 5,
    .tipoErro = "RECEITA A ARRECADAR",
    .verifica = verificaReceita,
    .filhos = {kCodigoReceita, kFonte},
};

// Differs from the revenue to be collected in its number, names and element, not in what it reads
// from the line.
const FamiliaContaCorrente kPrevisaoReceitaOrcamentaria{
    .numero = 6,
    .legenda = "6. PREVISÃO/ARRECADAÇÃO DA RECEITA ORÇAMENTÁRIA ",
    .elemento = "cc:PrevisaoReceitaOrcamentaria",
    .seqErro = 6,
    .tipoErro = "PREVISÃO/ARRECADAÇÃO DA RECEITA ORÇAMENTÁRIA",
    .verifica = verificaReceita,
    .filhos = {kCodigoReceita, kFonte},
};

// The element check hangs on verificaLinha, not on verifica as the checks of the revenue and
// transfer families do. The children are the bare shared list; the change family wraps the same
// list with the decree and the type.
const FamiliaContaCorrente kDotacaoOrcamentaria{
    .numero = 7,
    .legenda = "7. DOTAÇÃO ORÇAMENTÁRIA ",
    .elemento = "cc:DotacaoOrcamentaria",
    .seqErro = 7,
    .tipoErro = "DOTAÇÃO ORÇAMENTÁRIA",
    .verificaLinha = verificaElemento,
    .filhos = kDotacao,
};

// Its only record is the economic category's, under the appropriation's
// number.
const FamiliaContaCorrente kAltDotacaoOrcamentaria{
    .numero = 8,
    .legenda = "8. ALTERAÇÃO DA DOTAÇÃO ORÇAMENTÁRIA ",
    .elemento = "cc:AltDotacaoOrcamentaria",
    .seqErro = 7,
    .tipoErro = "ALTERAÇÃO DA DOTAÇÃO ORÇAMENTÁRIA",
    .filhos = alteracaoDaDotacao(),
};

// Both transfer families log under the number 18.
const FamiliaContaCorrente kUnidOrcamentariaRecebedor{
    .numero = 18,
    .legenda = "18. ORGAO RECEBEDOR ",
    .elemento = "cc:UnidOrcamentariaRecebedor",
    .seqErro = 18,
    .tipoErro = "ORGÃO RECEBEDOR",
    .verifica = verificaUnidade("ORGAORECEBEDOR", "UNIDADE ORÇAMENTÁRIA DO RECEBEDOR INVÁLIDA"),
    .filhos = {filho::campo("cc:codigoUnidOrcaRecebedora", "ORGAORECEBEDOR", 6)},
};

// Mirrors the receiving unit with its own column. The column name appears twice, in the check and
// in the child, and both must change together.
const FamiliaContaCorrente kUnidOrcamentariaConcesso{
    .numero = 19,
    .legenda = "19. ORGAO CONCESSOR ",
    .elemento = "cc:UnidOrcamentariaConcesso",
    .seqErro = 18,
    .tipoErro = "ORGÃO CONCESSOR",
    .verifica = verificaUnidade("ORGAOCONCESSOR", "UNIDADE ORÇAMENTÁRIA DO CONCESSOR INVÁLIDA"),
    .filhos = {filho::campo("cc:codigoUnidOrcaConcessora", "ORGAOCONCESSOR", 6)},
};

// In these rows the digits of each code equal the number of its family. A family missing from the
// table cannot be reached by its code, even if it is defined above.
const CodigoDaFamilia kCodigos[] = {
    {"(4)", &kIdentificadorReceitas},     {"(5)", &kReceitaArrecadar},       {"(6)", &kPrevisaoReceitaOrcamentaria},
    {"(7)", &kDotacaoOrcamentaria},       {"(8)", &kAltDotacaoOrcamentaria}, {"(18)", &kUnidOrcamentariaRecebedor},
    {"(19)", &kUnidOrcamentariaConcesso},
};

}  // namespace

// Refers to the static table without copying it. The families' lists are filled during start-up,
// so static initializers elsewhere must not depend on them.
std::span<const CodigoDaFamilia> FamiliasReceitaDotacao() { return kCodigos; }

}  // namespace vrx

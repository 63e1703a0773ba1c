// The balance-sheet families: generic account, financial availability,
// bank domicile, creditor or supplier and accrual period.

#include "common/funcoes_vrx.h"
#include "export/diario/FamiliaContaCorrente.h"
#include "export/diario/ServicosDiario.h"

namespace vrx {

namespace {

// Lines on this account are checked as cash in verificaContaBancaria: their type must be "0" and
// their bank attributes are not looked at.
const QString kCaixa = "111110100";
// Compared with the whole text CpfCnpjCredor returns, so it matches fourteen zeros and not a
// shorter run of them.
const QString kDocumentoInvalido = "00000000000000";

// --- financial availability ------------------------------------------------

void verificaFonte(const ItemContaCorrente& item) {
    // Looks the source up in the same three-character form that cc:tipoFontRecurso is written in,
    // so the check and the element cannot disagree.
    if (item.servicos().fonteExiste(item.campo("FONGRUPO", 3)) == false)
        item.registraErro(
            item.sequencia(), "FONTE DE RECURSO INVÁLIDO",
            "CORRIJA NO MODULO \"DIÁRIO RAZÃO\", Nº KESTRO = " + item.sequencia() + " CONTA = " + item.texto("BALCO"));
}

// --- bank domicile ---------------------------------------------------------

const QString kSolucaoDomicilio =
    "INFORME NO MÓDULO \"CONTAS\" EM \"MANUTENÇÃO DAS CONTAS CORRENTES\", ATENÇÃO SERÁ NECESSÁRIO RE-GERAR O DIÁRIO!";

// The bank account's attributes that must be filled, and the error of each.
const struct {
    // Column name handed to texto(); it must be one the family's query returns.
    const char* coluna;
    // Ends in "= " because the item's sequence is appended to it.
    const char* erro;
} kContaIncompleta[] = {
    {"BANCO", "BANCO DA CONTA INESISTENTE, Nº KESTRO = "},
    {"AGENCIA", "AGENCIA DA CONTA INESISTENTE, Nº KESTRO = "},
    {"CONTA_XML", "NÚMERO DA CONTA INESISTENTE, Nº KESTRO = "},
    {"CONTA_TIPO", "CLASSIFICAÇÃO DA CONTA VRX-QZ INESISTENTE, Nº KESTRO = "},
};

// Cash and bank lines follow different rules. Errors are logged under CONTA_XML rather than the
// sequence, which goes into the message instead.
void verificaContaBancaria(const ItemContaCorrente& item) {
    const QString conta = item.texto("CONTA_XML");
    if (item.texto("BALCO") == kCaixa) {
        // Blanks around the type are ignored, so " 0" passes; an empty type does not equal "0" and
        // is logged.
        if (item.texto("CONTA_TIPO").trimmed() != "0")
            item.registraErro(conta, "CLASSIFICAÇÃO DA CONTA VRX-QZ INCORRETA, Nº KESTRO = " + item.sequencia(),
                              kSolucaoDomicilio);
        // Leaving here keeps a cash line from being reported for its empty bank, agency and
        // account number.
        return;
    }
    // The loop does not stop at the first gap: a line without bank and without agency logs two
    // errors.
    for (const auto& c : kContaIncompleta)
        if (item.texto(c.coluna).trimmed().isEmpty())
            item.registraErro(conta, QString::fromUtf8(c.erro) + item.sequencia(), kSolucaoDomicilio);
}

// The rule changes with the exercise 2015. The year arrives as text, and one that is no number
// converts to 0 and so takes the older rule.
QString tipoContaBancaria(const ItemContaCorrente& item) {
    const QString tipo = item.texto("CONTA_TIPO");
    if (item.servicos().anoExercicio().toInt() >= 2015) return SemBanco(item) ? QString("0") : tipo;
    const QString aparado = tipo.trimmed();
    // Before 2015 a type that is blank or "0" becomes the cash classification of the services. The
    // trimmed copy serves the test alone: a type such as "1 " is returned with its blank.
    return aparado.isEmpty() || aparado == "0" ? item.servicos().classificacaoCaixa() : tipo;
}

// The line's own source comes first; the bank account's source is looked up when that is empty or
// exactly "0". There is no trimming, so "000" counts as filled and is kept.
QString fonteContaBancaria(const ItemContaCorrente& item) {
    const QString fonte = item.texto("FONGRUPO");
    if (fonte != "0" && !fonte.isEmpty()) return FormataCampoXml(fonte, 3);
    return FormataCampoXml(item.servicos().fonteDaContaBancaria(item.texto("CONTA_XML")), 3);
}

// --- creditor or supplier ----------------------------------------------------

void verificaCredor(const ItemContaCorrente& item) {
    // Calls the same function that fills cc:cpfCnpjCredor, so the number tested is the number
    // written.
    if (CpfCnpjCredor(item) == kDocumentoInvalido)
        item.registraErro(item.sequencia(), "CNPJ/CPF DO CREDOR/FORNECEDOR INVÁLIDO",
                          "CORRIJA NO MODULO \"DIÁRIO RAZÃO\", Nº KESTRO = " + item.sequencia() +
                              " CONTA = " + item.texto("BALCO") + " TAG = (3)");
}

// --- accrual period ------------------------------------------------------------

QString anoEmissao(const ItemContaCorrente& item) {
    // A line without a year takes the one before the exercise: in 2016 it gives 2015. A filled
    // year is returned as it stands.
    const QString ano = item.texto("ANO_DOC");
    if (!ano.trimmed().isEmpty()) return ano;
    return QString::number(item.servicos().anoExercicio().toInt() - 1);
}

// --- the families ----------------------------------------------------------------

const FamiliaContaCorrente kContaGenerica{
    .numero = 21,
    .legenda = "21. CONTA GENÉRICA ",
    .elemento = "cc:ContaGenerica",
    .seqErro = 21,
    .tipoErro = "CONTA GENÉRICA",
    .filhos = {AtributoSupeFinanceiro()},
};

// Designated initializers must keep the order in which the struct declares its fields, so a field
// added here goes in at its declared place. A field left out takes its default.
const FamiliaContaCorrente kDisponibilidadeFinanceira{
    .numero = 1,
    .legenda = "1. DISPONIBILIDADE FINANCEIRA ",
    .elemento = "cc:DisponibilidadeFinanceira",
    .seqErro = 1,
    .tipoErro = "DISPONIBILIDADE FINANCEIRA",
    .verifica = verificaFonte,
    .filhos = {filho::campo("cc:tipoFontRecurso", "FONGRUPO", 3), AtributoSupeFinanceiro()},
};

// The type and the source are computed by functions because each has a fallback; the other
// attributes come straight from their columns.
const FamiliaContaCorrente kDomicilioBancario{
    .numero = 2,
    .legenda = "2. DOMICÍLIO BANCÁRIO ",
    .elemento = "cc:DomicilioBancario",
    .seqErro = 2,
    .tipoErro = "DOMICÍLIO BANCÁRIO",
    .verifica = verificaContaBancaria,
    .filhos = {filho::campo("cc:codigoBanco", "BANCO", 3),
               filho::campo("cc:codigoAgencia", "AGENCIA", 6),
               NumeroContBancaria(),
               {.elemento = "cc:tipoContBancaria", .valor = tipoContaBancaria},
               AtributoSupeFinanceiro(),
               {.elemento = "cc:tipoFontRecurso", .valor = fonteContaBancaria}},
};

// The family number and the number it logs under are separate fields: here 3 and 8. Changing one
// does not call for changing the other.
const FamiliaContaCorrente kCredorFornecedor{
    .numero = 3,
    .legenda = "3. CREDOR/FORNECEDOR ",
    .elemento = "cc:CredorFornecedor",
    .seqErro = 8,
    .tipoErro = "LANÇAMENTO CONTÁBIL",
    .verifica = verificaCredor,
    .filhos = {{.elemento = "cc:cpfCnpjCredor", .valor = CpfCnpjCredor}, AtributoSupeFinanceiro()},
};

// The commitment number is a constant of seven zeros, so of this family's commitment data the year
// alone depends on the line.
const FamiliaContaCorrente kCompetencia{
    .numero = 20,
    .legenda = "20. COMPETENCIA ",
    .elemento = "cc:Competencia",
    .seqErro = 20,
    .tipoErro = "COMPETENCIA",
    .filhos = {filho::campo("cc:codigoUnidOrcamentaria", "CODLO", 6),
               {.elemento = "cc:anoEmisEmpenho", .valor = anoEmissao},
               filho::fixo("cc:numeroEmpenho", "0000000"),
               AtributoSupeFinanceiro()},
};

// The code is the key and need not equal the family's number: "(0)", given to accounts without a
// detail, and "(21)" lead to the same family 21.
const CodigoDaFamilia kCodigos[] = {
    {"(0)", &kContaGenerica},     {"(1)", &kDisponibilidadeFinanceira},
    {"(2)", &kDomicilioBancario}, {"(3)", &kCredorFornecedor},
    {"(20)", &kCompetencia},      {"(21)", &kContaGenerica},
};

}  // namespace

// The span points at a static table, so it stays valid while the program runs. The families hold
// lists built at start-up; another file's static initializer must not read them, as the order
// between files is not fixed.
std::span<const CodigoDaFamilia> FamiliasBalanco() { return kCodigos; }

}  // namespace vrx

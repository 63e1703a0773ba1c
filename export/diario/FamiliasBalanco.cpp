// The balance-sheet families: generic account, financial availability,
// bank domicile, creditor or supplier and accrual period.

#include "common/funcoes_vrx.h"
#include "export/diario/FamiliaContaCorrente.h"
#include "export/diario/ServicosDiario.h"

namespace vrx {

namespace {

const QString kCaixa = "111110100";
const QString kDocumentoInvalido = "00000000000000";

QString campo(const ItemContaCorrente& item, const char* coluna, int tamanho) {
    return FormataCampoXml(item.texto(coluna), tamanho);
}

FilhoContaCorrente campoXml(const char* elemento, const char* coluna, int tamanho) {
    return {elemento, [coluna, tamanho](const ItemContaCorrente& item) { return campo(item, coluna, tamanho); }};
}

QString cpfCnpjCredor(const ItemContaCorrente& item) {
    return item.servicos().validaCpfCnpj(SoNumeros(item.texto("FORN_IDENT")));
}

// --- financial availability ------------------------------------------------

void verificaFonte(const ItemContaCorrente& item) {
    if (item.servicos().fonteExiste(campo(item, "FONGRUPO", 3)) == false)
        item.registraErro(item.sequencia(), "FONTE DE RECURSO INVÁLIDO",
                          "CORRIJA NO MODULO \"DIÁRIO RAZÃO\", Nº KESTRO = " + item.sequencia() +
                              " CONTA = " + item.texto("BALCO"));
}

// --- bank domicile ---------------------------------------------------------

const QString kSolucaoDomicilio =
    "INFORME NO MÓDULO \"CONTAS\" EM \"MANUTENÇÃO DAS CONTAS CORRENTES\", ATENÇÃO SERÁ NECESSÁRIO RE-GERAR O DIÁRIO!";

// The bank account's attributes that must be filled, and the error of each.
const struct {
    const char* coluna;
    const char* erro;
} kContaIncompleta[] = {
    {"BANCO", "BANCO DA CONTA INESISTENTE, Nº KESTRO = "},
    {"AGENCIA", "AGENCIA DA CONTA INESISTENTE, Nº KESTRO = "},
    {"CONTA_XML", "NÚMERO DA CONTA INESISTENTE, Nº KESTRO = "},
    {"CONTA_TIPO", "CLASSIFICAÇÃO DA CONTA VRX-QZ INESISTENTE, Nº KESTRO = "},
};

void verificaContaBancaria(const ItemContaCorrente& item) {
    const QString conta = item.texto("CONTA_XML");
    if (item.texto("BALCO") == kCaixa) {
        if (item.texto("CONTA_TIPO").trimmed() != "0")
            item.registraErro(conta, "CLASSIFICAÇÃO DA CONTA VRX-QZ INCORRETA, Nº KESTRO = " + item.sequencia(),
                              kSolucaoDomicilio);
        return;
    }
    for (const auto& c : kContaIncompleta)
        if (item.texto(c.coluna).trimmed().isEmpty())
            item.registraErro(conta, QString::fromUtf8(c.erro) + item.sequencia(), kSolucaoDomicilio);
}

QString tipoContaBancaria(const ItemContaCorrente& item) {
    const QString tipo = item.texto("CONTA_TIPO");
    if (item.servicos().anoExercicio().toInt() >= 2015)
        return campo(item, "BANCO", 3) == "000" ? QString("0") : tipo;
    const QString aparado = tipo.trimmed();
    return aparado.isEmpty() || aparado == "0" ? item.servicos().classificacaoCaixa() : tipo;
}

QString fonteContaBancaria(const ItemContaCorrente& item) {
    const QString fonte = item.texto("FONGRUPO");
    if (fonte != "0" && !fonte.isEmpty()) return FormataCampoXml(fonte, 3);
    return FormataCampoXml(item.servicos().fonteDaContaBancaria(item.texto("CONTA_XML")), 3);
}

// --- creditor or supplier ----------------------------------------------------

void verificaCredor(const ItemContaCorrente& item) {
    if (cpfCnpjCredor(item) == kDocumentoInvalido)
        item.registraErro(item.sequencia(), "CNPJ/CPF DO CREDOR/FORNECEDOR INVÁLIDO",
                          "CORRIJA NO MODULO \"DIÁRIO RAZÃO\", Nº KESTRO = " + item.sequencia() +
                              " CONTA = " + item.texto("BALCO") + " TAG = (3)");
}

// --- accrual period ------------------------------------------------------------

QString anoEmissao(const ItemContaCorrente& item) {
    const QString ano = item.texto("ANO_DOC");
    if (!ano.trimmed().isEmpty()) return ano;
    return QString::number(item.servicos().anoExercicio().toInt() - 1);
}

// --- the families ----------------------------------------------------------------

const FamiliaContaCorrente kContaGenerica{
    21, "21. CONTA GENÉRICA ", "cc:ContaGenerica", 21, "CONTA GENÉRICA", {}, {AtributoSupeFinanceiro()}};

const FamiliaContaCorrente kDisponibilidadeFinanceira{
    1,
    "1. DISPONIBILIDADE FINANCEIRA ",
    "cc:DisponibilidadeFinanceira",
    1,
    "DISPONIBILIDADE FINANCEIRA",
    verificaFonte,
    {campoXml("cc:tipoFontRecurso", "FONGRUPO", 3), AtributoSupeFinanceiro()}};

const FamiliaContaCorrente kDomicilioBancario{
    2,
    "2. DOMICÍLIO BANCÁRIO ",
    "cc:DomicilioBancario",
    2,
    "DOMICÍLIO BANCÁRIO",
    verificaContaBancaria,
    {campoXml("cc:codigoBanco", "BANCO", 3),
     campoXml("cc:codigoAgencia", "AGENCIA", 6),
     {"cc:numeroContBancaria",
      [](const ItemContaCorrente& item) {
          return FormataCampoXml(item.texto("CONTA_XML") + item.texto("DVCONTA_XML"), 12);
      }},
     {"cc:tipoContBancaria", tipoContaBancaria},
     AtributoSupeFinanceiro(),
     {"cc:tipoFontRecurso", fonteContaBancaria}}};

const FamiliaContaCorrente kCredorFornecedor{3,
                                              "3. CREDOR/FORNECEDOR ",
                                              "cc:CredorFornecedor",
                                              8,
                                              "LANÇAMENTO CONTÁBIL",
                                              verificaCredor,
                                              {{"cc:cpfCnpjCredor", cpfCnpjCredor}, AtributoSupeFinanceiro()}};

const FamiliaContaCorrente kCompetencia{
    20,
    "20. COMPETENCIA ",
    "cc:Competencia",
    20,
    "COMPETENCIA",
    {},
    {campoXml("cc:codigoUnidOrcamentaria", "CODLO", 6),
     {"cc:anoEmisEmpenho", anoEmissao},
     {"cc:numeroEmpenho", [](const ItemContaCorrente&) { return QString("0000000"); }},
     AtributoSupeFinanceiro()}};

// The writer of each account-detail code. The revenue, appropriation,
// transfer and commitment families are not exported yet: their items are
// logged as such by the journal.
const struct {
    const char* codigo;
    const FamiliaContaCorrente* familia;
} kDespacho[] = {
    {"(0)", &kContaGenerica},     {"(1)", &kDisponibilidadeFinanceira}, {"(2)", &kDomicilioBancario},
    {"(3)", &kCredorFornecedor},  {"(20)", &kCompetencia},              {"(21)", &kContaGenerica},
};

}  // namespace

const FamiliaContaCorrente* FamiliaDoCodigo(const QString& codigo) {
    for (const auto& d : kDespacho)
        if (codigo == QLatin1String(d.codigo)) return d.familia;
    return nullptr;
}

}  // namespace vrx

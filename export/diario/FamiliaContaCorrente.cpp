/*
 * Writes a run of query rows as journal items in XML, each shaped by the family description it is
 * given. EscreveItens wraps each row in an ItemContaCorrente, which the family's checks, children
 * and note all receive, so they share one view of the row and one way to log errors. The remaining
 * functions are children and tests for families to use, and the lookup from a code to its family.
 */
#include "export/diario/FamiliaContaCorrente.h"

#include "common/funcoes_vrx.h"
#include "export/IVoxXmlSaxBuilder.h"
#include "export/diario/ServicosDiario.h"

namespace vrx {

namespace {

// The families' own namespace, which a plain child name takes.
const QString kPrefixo = "cc";

void escreveValor(IVoxXmlSaxBuilder& xml, const QString& elemento, const QString& valor) {
    xml.beginTag(elemento).tagValue(valor).endTag();
}

}  // namespace

// The family, entry number, code and services are kept by reference, so they must outlive the
// item.
ItemContaCorrente::ItemContaCorrente(const FamiliaContaCorrente& familia, const SqlResult& linhas, int linha,
                                     const QString& sequencia, const QString& codigo, ServicosDiario& servicos)
    : Linha(linhas, linha, true), familia_(familia), sequencia_(sequencia), codigo_(codigo), servicos_(servicos) {}

Decimal ItemContaCorrente::valorLancado() const { return valor("VALOR").value<Decimal>(); }

void ItemContaCorrente::registraErro(const QString& id, const QString& erro, const QString& solucao) const {
    servicos_.registraErro(familia_.seqErro, familia_.tipoErro, id, erro, solucao);
}

void EscreveItens(const FamiliaContaCorrente& familia, const SqlResult& linhas, int primeira, int fim,
                  const QString& sequencia, const QString& codigo, ServicosDiario& servicos, IVoxXmlSaxBuilder& xml) {
    for (int linha = primeira; linha < fim; ++linha) {
        const ItemContaCorrente item(familia, linhas, linha, sequencia, codigo, servicos);
        if (familia.verificaLinha) familia.verificaLinha(item);
        // Rounded before the zero test, so the amount that decides whether an item exists is the
        // same one that is traced and written. An amount that rounds to 0.00 leaves after
        // `verificaLinha` alone, with no trace and no XML.
        const Decimal valor = ArredondaDecimais(2, item.valorLancado());
        if (valor.isZero()) continue;
        if (familia.verifica) familia.verifica(item);
        servicos.salvaLog(sequencia, item.texto("TIPONATULANCAMENTO"), item.texto("BALCO"), codigo,
                          familia.observacao ? familia.observacao(item) : QString(), valor);
        xml.beginTag("lan:LancamentoContabilItem");
        escreveValor(xml, "lan:tipoNatuLancamento", item.texto("TIPONATULANCAMENTO"));
        escreveValor(xml, "lan:valorLancado", FormataValorXml(FormataDecimais(2, valor), 16));
        xml.beginTag("lan:ContaCorrente").beginTag(familia.elemento);
        EscreveFilhos(xml, kPrefixo, familia.filhos, item);
        escreveValor(xml, "cc:codigoContContabil", item.texto("BALCO"));
        // Closes, from the inside out, the family element, "lan:ContaCorrente" and the item.
        xml.endTag().endTag().endTag();
        if (familia.verificaDepois) familia.verificaDepois(item);
    }
}

Filho<ItemContaCorrente> AtributoSupeFinanceiro() {
    return {.elemento = "cc:atributoSupeFinanceiro", .valor = [](const ItemContaCorrente& item) {
                const QString isf = item.texto("ISF");
                const QString aparado = isf.trimmed();
                // The check comes before the fallback: an account starting with 1 whose ISF is "X"
                // is logged and still written as "F", while one starting with 2 gets "F" without a
                // record.
                if (item.texto("BALCO").startsWith('1') && aparado != "F" && aparado != "P")
                    item.registraErro(item.texto("BALCO"),
                                      "INFICADOR DE SUPERAVITE FINANCEIRO INESISTENTE, Nº KESTRO = " + item.sequencia(),
                                      "CONTATE O SUPORTE!");
                return aparado.isEmpty() || aparado == "X" ? QString("F") : isf;
            }};
}

Filho<Linha> NumeroContBancaria() {
    return {.elemento = "cc:numeroContBancaria", .valor = [](const Linha& linha) {
                return FormataCampoXml(linha.texto("CONTA_XML") + linha.texto("DVCONTA_XML"), 12);
            }};
}

QString CpfCnpjCredor(const ItemContaCorrente& item) {
    return item.servicos().validaCpfCnpj(SoNumeros(item.texto("FORN_IDENT")));
}

bool SemBanco(const ItemContaCorrente& item) { return item.campo("BANCO", 3) == "000"; }

const FamiliaContaCorrente* FamiliaDoCodigo(const QString& codigo) {
    // Codes are compared whole, parentheses included, so "(1)" never finds "(10)" and a bare "1"
    // finds nothing. Should two groups list the same code, the first in this order wins.
    for (const auto grupo : {FamiliasBalanco(), FamiliasReceitaDotacao(), FamiliasEmpenho()})
        for (const CodigoDaFamilia& c : grupo)
            if (codigo == c.codigo) return c.familia;
    return nullptr;
}

}  // namespace vrx

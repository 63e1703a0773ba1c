#include "export/diario/FamiliaContaCorrente.h"

#include "common/funcoes_vrx.h"
#include "export/IVoxXmlSaxBuilder.h"
#include "export/diario/ServicosDiario.h"

namespace vrx {

namespace {

QString comoTexto(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.userType() == qMetaTypeId<Decimal>()) return v.value<Decimal>().toString();
    if (v.userType() == QMetaType::QDate) return FormataDataXml(v.toDate());
    return v.toString();
}

void escreveValor(IVoxXmlSaxBuilder& xml, const QString& elemento, const QString& valor) {
    xml.beginTag(elemento).tagValue(valor).endTag();
}

void escreveFilho(IVoxXmlSaxBuilder& xml, const FilhoContaCorrente& filho, const ItemContaCorrente& item) {
    if (filho.presente && !filho.presente(item)) return;
    const QString elemento = QString::fromLatin1(filho.elemento);
    if (filho.grupo.empty()) return escreveValor(xml, elemento, filho.valor(item));
    xml.beginTag(elemento);
    for (const FilhoContaCorrente& neto : filho.grupo) escreveFilho(xml, neto, item);
    xml.endTag();
}

}  // namespace

ItemContaCorrente::ItemContaCorrente(const FamiliaContaCorrente& familia, const SqlResult& linhas, int linha,
                                     const QString& sequencia, const QString& codigo, ServicosDiario& servicos)
    : familia_(familia), linhas_(linhas), linha_(linha), sequencia_(sequencia), codigo_(codigo), servicos_(servicos) {}

QString ItemContaCorrente::texto(const char* coluna) const {
    const int i = linhas_.indexOf(QString::fromLatin1(coluna));
    return i < 0 ? QString() : comoTexto(linhas_.value(linha_, i));
}

QString ItemContaCorrente::campo(const char* coluna, int tamanho) const {
    return FormataCampoXml(texto(coluna), tamanho);
}

Decimal ItemContaCorrente::valor() const { return linhas_.value(linha_, "VALOR").value<Decimal>(); }

void ItemContaCorrente::registraErro(const QString& id, const QString& erro, const QString& solucao) const {
    servicos_.registraErro(familia_.seqErro, QString::fromUtf8(familia_.tipoErro), id, erro, solucao);
}

void EscreveItens(const FamiliaContaCorrente& familia, const SqlResult& linhas, int primeira, int fim,
                  const QString& sequencia, const QString& codigo, ServicosDiario& servicos, IVoxXmlSaxBuilder& xml) {
    for (int linha = primeira; linha < fim; ++linha) {
        const ItemContaCorrente item(familia, linhas, linha, sequencia, codigo, servicos);
        if (familia.verificaLinha) familia.verificaLinha(item);
        const Decimal valor = ArredondaDecimais(2, item.valor());
        if (valor.isZero()) continue;
        if (familia.verifica) familia.verifica(item);
        servicos.salvaLog(sequencia, item.texto("TIPONATULANCAMENTO"), item.texto("BALCO"), codigo,
                          familia.observacao ? familia.observacao(item) : QString(), valor);
        xml.beginTag("lan:LancamentoContabilItem");
        escreveValor(xml, "lan:tipoNatuLancamento", item.texto("TIPONATULANCAMENTO"));
        escreveValor(xml, "lan:valorLancado", FormataValorXml(FormataDecimais(2, valor), 16));
        xml.beginTag("lan:ContaCorrente").beginTag(QString::fromLatin1(familia.elemento));
        for (const FilhoContaCorrente& filho : familia.filhos) escreveFilho(xml, filho, item);
        escreveValor(xml, "cc:codigoContContabil", item.texto("BALCO"));
        xml.endTag().endTag().endTag();
        if (familia.verificaDepois) familia.verificaDepois(item);
    }
}

FilhoContaCorrente AtributoSupeFinanceiro() {
    return {"cc:atributoSupeFinanceiro", [](const ItemContaCorrente& item) {
                const QString isf = item.texto("ISF");
                const QString aparado = isf.trimmed();
                if (item.texto("BALCO").startsWith('1') && aparado != "F" && aparado != "P")
                    item.registraErro(item.texto("BALCO"),
                                      "INFICADOR DE SUPERAVITE FINANCEIRO INESISTENTE, Nº KESTRO = " + item.sequencia(),
                                      "CONTATE O SUPORTE!");
                return aparado.isEmpty() || aparado == "X" ? QString("F") : isf;
            }};
}

FilhoContaCorrente Coluna(const char* elemento, const char* coluna) {
    return {elemento, [coluna](const ItemContaCorrente& item) { return item.texto(coluna); }};
}

FilhoContaCorrente CampoXml(const char* elemento, const char* coluna, int tamanho) {
    return {elemento, [coluna, tamanho](const ItemContaCorrente& item) { return item.campo(coluna, tamanho); }};
}

FilhoContaCorrente Fixo(const char* elemento, const char* texto) {
    return {elemento, [texto](const ItemContaCorrente&) { return QString::fromLatin1(texto); }};
}

FilhoContaCorrente NumeroContBancaria() {
    return {"cc:numeroContBancaria", [](const ItemContaCorrente& item) {
                return FormataCampoXml(item.texto("CONTA_XML") + item.texto("DVCONTA_XML"), 12);
            }};
}

QString CpfCnpjCredor(const ItemContaCorrente& item) {
    return item.servicos().validaCpfCnpj(SoNumeros(item.texto("FORN_IDENT")));
}

bool SemBanco(const ItemContaCorrente& item) { return item.campo("BANCO", 3) == "000"; }

const FamiliaContaCorrente* FamiliaDoCodigo(const QString& codigo) {
    for (const auto grupo : {FamiliasBalanco(), FamiliasReceitaDotacao(), FamiliasEmpenho()})
        for (const CodigoDaFamilia& c : grupo)
            if (codigo == QLatin1String(c.codigo)) return c.familia;
    return nullptr;
}

}  // namespace vrx

// The families of the stages of a commitment (issue, cancellation,
// liquidation, payment), of a payable carried over (registration,
// cancellation, liquidation, payment) and of credits payable.

#include "export/diario/FamiliaContaCorrente.h"
#include "export/diario/ServicosDiario.h"

namespace vrx {

namespace {

// Serves both as the value of cc:numeroEmpenho and as the observacao of the families below, so the
// two carry the same number.
QString numeroEmpenho(const ItemContaCorrente& item) { return item.servicos().numeroEmpenho(item.texto("NDOC")); }

// The children shared by several families. They are copied into the families when those are built,
// and statics of one file are built from top to bottom, so these must stay above the families.
const Filho<ItemContaCorrente> kUnidade = filho::campo("cc:codigoUnidOrcamentaria", "CODLO", 6);
const Filho<ItemContaCorrente> kEmpenho{.elemento = "cc:numeroEmpenho", .valor = numeroEmpenho};
// Reads the same column that the registration of RP writes as cc:anoEmisEmpenho; the element name
// is what differs.
const Filho<ItemContaCorrente> kAnoRp = filho::texto("cc:anoEmisRp", "ANO_DOC");
const Filho<ItemContaCorrente> kTipoRp = filho::texto("cc:tipoRestPagar", "NDOC_TIPO");
const Filho<ItemContaCorrente> kLiquidacao = filho::campo("cc:numeroDocuLiquidacao", "NUMLIQ", 6);
// A constant: both liquidation families write "9" whatever the line holds.
const Filho<ItemContaCorrente> kDocumentoLiquidacao = filho::fixo("cc:tipoDocumento", "9");
const Filho<ItemContaCorrente> kOrdemPagamento = filho::campo("cc:numeroDocuPagamento", "ORDPGSEQ", 6);
// A parent without a value of its own: the creditor's number sits in the nested element.
const Filho<ItemContaCorrente> kCredor{.elemento = "cc:dadosPagamento",
                                       .filhos = {{.elemento = "gen:numeroCpf", .valor = CpfCnpjCredor}}};
const Filho<ItemContaCorrente> kBanco = filho::campo("cc:codigoBanco", "BANCO", 3);
const Filho<ItemContaCorrente> kAgencia = filho::campo("cc:codigoAgencia", "AGENCIA", 6);

const QString kSolucaoEvento = "SOLICITAR VERIFICAÇÃO DO EVENTO";

// A date of the stage's document; one the accounting system left empty is
// logged and written empty.
Filho<ItemContaCorrente> data(const char* elemento, const char* coluna, const char* erro) {
    // The closure keeps the two pointers, not copies of the texts, so callers must pass literals
    // or other text that outlives the families.
    return {.elemento = elemento, .valor = [coluna, erro](const ItemContaCorrente& item) {
                const QString data = item.texto(coluna);
                // An empty text alone counts as missing here; unlike exigeColuna, this test does
                // not trim.
                if (data.isEmpty())
                    item.registraErro(item.texto("NDOC"), QString::fromUtf8(erro) + item.sequencia(), kSolucaoEvento);
                return data;
            }};
}

// The stages share the column and the message and differ in the element name. The registration of
// RP calls data() directly, since its date comes from DTREF.
Filho<ItemContaCorrente> dataDoDocumento(const char* elemento) {
    return data(elemento, "DATA_XML", "DATA DO DOCUMENTO NÃO INFORMADA, Nº KESTRO = ");
}

// Logged once the item is written, under the commitment.
VerificacaoItem exigeColuna(const char* coluna, const char* erro) {
    // Builds the check for verificaDepois. As in data(), the captured pointers must outlive the
    // families, and a column of blanks counts as empty.
    return [coluna, erro](const ItemContaCorrente& item) {
        if (item.texto(coluna).trimmed().isEmpty())
            item.registraErro(item.texto("NDOC"), QString::fromUtf8(erro) + item.sequencia(), kSolucaoEvento);
    };
}

// Shared by the liquidation and the payment of RP, the two families that require NDOC_TIPO to be
// filled.
const char* const kSemTipoRp = "NÃO FOI PREENCHIDO O TIPO DE RP, Nº KESTRO = ";

// --- commitment payment --------------------------------------------------------------

// Cash pays as "0"; else the line's type, or its bank account's in DESCON.
bool temTipoConta(const ItemContaCorrente& item) {
    // Tests the three sources that tipoContaPagamento reads. Keep the two functions in step: a
    // source added there and not here would leave the element marked as absent although it has a
    // value.
    return SemBanco(item) || !item.texto("CONTA_TIPO").trimmed().isEmpty() || !item.texto("CONTA").trimmed().isEmpty();
}

// The first source that applies wins. With a bank, a CONTA_TIPO of "  " and a CONTA of "123", the
// type is the classification found for "123".
QString tipoContaPagamento(const ItemContaCorrente& item) {
    if (SemBanco(item)) return "0";
    const QString tipo = item.texto("CONTA_TIPO");
    if (!tipo.trimmed().isEmpty()) return tipo;
    // An empty CONTA gets this far when temTipoConta is false, the case in which the element is
    // not marked as present.
    return item.servicos().classificacaoDaConta(item.texto("CONTA"));
}

// --- registration of RP --------------------------------------------------------------

// The RP type of a line without one, by the beginning of its account.
const struct {
    // Matched against the start of BALCO, first match first. No prefix here begins another, so
    // their order is free now; a shorter one such as "631" would have to go below the longer ones.
    const char* inicio;
    const char* tipo;
} kTipoRpDaConta[] = {
    {"532", "1"}, {"632", "1"}, {"6311", "2"}, {"6312", "3"}, {"6313", "2"}, {"63171", "2"}, {"63172", "2"},
};
// The rows above that give "2" agree with this fallback, so "1" and "3" are the results that
// depend on the table.
const char* const kTipoRpOutrasContas = "2";

// A type on the line wins over the table. Without one, an account starting with 6312 gives "3",
// one starting with 532 gives "1", and one starting with 6400 matches no row and gives "2".
QString tipoRpInscricao(const ItemContaCorrente& item) {
    const QString tipo = item.texto("NDOC_TIPO");
    if (!tipo.trimmed().isEmpty()) return tipo;
    const QString conta = item.texto("BALCO");
    for (const auto& t : kTipoRpDaConta)
        if (conta.startsWith(QLatin1String(t.inicio))) return QString::fromLatin1(t.tipo);
    return QString::fromLatin1(kTipoRpOutrasContas);
}

// --- the families ------------------------------------------------------------------

const FamiliaContaCorrente kEmissaoEmpenho{
    .numero = 9,
    .legenda = "9. EMISSÃO DE EMPENHO ",
    .elemento = "cc:EmissaoEmpenho",
    .seqErro = 9,
    .tipoErro = "EMISSÃO DE EMPENHO",
    .filhos = {kUnidade, kEmpenho},
    .observacao = numeroEmpenho,
};

// The cancellation has no number of its own: cc:numeroDocuAnulacao repeats the commitment's.
const FamiliaContaCorrente kAnulacaoEmpenho{
    .numero = 10,
    .legenda = "10. ANULAÇÃO DE EMPENHO ",
    .elemento = "cc:AnulacaoEmpenho",
    .seqErro = 10,
    .tipoErro = "ANULAÇÃO DE EMPENHO",
    .filhos = {kUnidade,
               kEmpenho,
               {.elemento = "cc:numeroDocuAnulacao", .valor = numeroEmpenho},
               dataDoDocumento("cc:dataEmisAnulacao")},
    .observacao = numeroEmpenho,
};

// The check reads the raw NUMLIQ column, not the six-character form that goes into the element.
const FamiliaContaCorrente kLiquidacaoEmpenho{
    .numero = 11,
    .legenda = "11. LIQUIDAÇÃO DE EMPENHO ",
    .elemento = "cc:LiquidacaoEmpenho",
    .seqErro = 11,
    .tipoErro = "LIQUIDAÇÃO DE EMPENHO",
    .filhos = {kUnidade, kEmpenho, kLiquidacao, dataDoDocumento("cc:dataLiquidacao"), kDocumentoLiquidacao},
    .verificaDepois = exigeColuna("NUMLIQ", "NÃO FOI PREENCHIDO O NRO DA LIQUIDAÇÃO, Nº KESTRO = "),
    .observacao = numeroEmpenho,
};

// The one family here whose account type has a presence condition; the payment of RP gives its
// type without one.
const FamiliaContaCorrente kPagamentoEmpenho{
    .numero = 12,
    .legenda = "12. PAGAMENTO DE EMPENHO ",
    .elemento = "cc:PagamentoEmpenho",
    .seqErro = 12,
    .tipoErro = "PAGAMENTO DE EMPENHO",
    .filhos = {kUnidade,
               kEmpenho,
               kOrdemPagamento,
               filho::campo("cc:tipoFontRecurso", "FONGRUPO", 3),
               filho::texto("cc:codigoAplicacao", "VINGRUPO"),
               dataDoDocumento("cc:dataPagamento"),
               kBanco,
               kAgencia,
               NumeroContBancaria(),
               {.elemento = "cc:tipoContBancaria", .valor = tipoContaPagamento, .presente = temTipoConta},
               kCredor},
    .observacao = numeroEmpenho,
};

// Uses tipoRpInscricao instead of the shared kTipoRp, so an empty NDOC_TIPO is derived from the
// account. This is why the family does not require that column, as the liquidation and payment of
// RP do.
const FamiliaContaCorrente kInscricaoRP{
    .numero = 13,
    .legenda = "13. INSCRIÇÃO DE RP ",
    .elemento = "cc:InscricaoRP",
    .seqErro = 13,
    .tipoErro = "INSCRIÇÃO DE RP",
    .filhos = {filho::texto("cc:anoEmisEmpenho", "ANO_DOC"),
               kUnidade,
               kEmpenho,
               {.elemento = "cc:tipoRestPagar", .valor = tipoRpInscricao},
               data("cc:dataInscricao", "DTREF", "DATA DE INSCRIÇÃO NÃO INFORMADA, Nº KESTRO = ")},
    .observacao = numeroEmpenho,
};

const FamiliaContaCorrente kCancelamentoRP{
    .numero = 14,
    .legenda = "14. CANCELAMENTO DE RP ",
    .elemento = "cc:CancelamentoRP",
    .seqErro = 14,
    .tipoErro = "CANCELAMENTO DE RP",
    .filhos = {kUnidade, kAnoRp, kEmpenho, kTipoRp, dataDoDocumento("cc:dataCancelamento")},
    .observacao = numeroEmpenho,
};

// The type goes out as the line has it, and an empty one is logged after the item; there is no
// derivation from the account as in the registration.
const FamiliaContaCorrente kLiquidacaoRP{
    .numero = 15,
    .legenda = "15. LIQUIDAÇÃO DE RP ",
    .elemento = "cc:LiquidacaoRP",
    .seqErro = 15,
    .tipoErro = "LIQUIDAÇÃO DE RP",
    .filhos = {kUnidade, kAnoRp, kEmpenho, kTipoRp, kLiquidacao, dataDoDocumento("cc:dataLiquidacao"),
               kDocumentoLiquidacao},
    .verificaDepois = exigeColuna("NDOC_TIPO", kSemTipoRp),
    .observacao = numeroEmpenho,
};

// Logs under the number of the liquidation of RP.
const FamiliaContaCorrente kPagamentoRP{
    .numero = 16,
    .legenda = "16. PAGAMENTO DE RP ",
    .elemento = "cc:PagamentoRP",
    .seqErro = 15,
    .tipoErro = "PAGAMENTO DE RP",
    .filhos = {kUnidade,
               kAnoRp,
               kEmpenho,
               kTipoRp,
               kOrdemPagamento,
               dataDoDocumento("cc:dataPagamento"),
               kBanco,
               kAgencia,
               NumeroContBancaria(),
               {.elemento = "cc:tipoContBancaria",
                .valor =
                    [](const ItemContaCorrente& item) {
                        // Unlike tipoContaPagamento, this does not turn to the bank account's
                        // classification: with a bank, the line's own type is used as it stands.
                        return SemBanco(item) ? QString("0") : item.texto("CONTA_TIPO");
                    }},
               kCredor},
    .verificaDepois = exigeColuna("NDOC_TIPO", kSemTipoRp),
    .observacao = numeroEmpenho,
};

// The creditor's number is a direct child here, not nested under cc:dadosPagamento as in the
// payments. The date is plain text from DATAE and does not pass through data().
const FamiliaContaCorrente kCreditosAPagar{
    .numero = 17,
    .legenda = "17. CREDITOS A PAGAR ",
    .elemento = "cc:CreditosAPagar",
    .seqErro = 17,
    .tipoErro = "CREDITOS A PAGAR",
    .filhos = {kUnidade,
               kEmpenho,
               filho::texto("cc:dataCredito", "DATAE"),
               {.elemento = "cc:cpfCnpjCredor", .valor = CpfCnpjCredor}},
    .observacao = numeroEmpenho,
};

// The keys must equal the first four characters of an account's detail, trimmed, as the journal
// queries cut them. A detail starting "(9) " gives "(9)", while "(10)" fills all four places.
const CodigoDaFamilia kCodigos[] = {
    {"(9)", &kEmissaoEmpenho},    {"(10)", &kAnulacaoEmpenho}, {"(11)", &kLiquidacaoEmpenho},
    {"(12)", &kPagamentoEmpenho}, {"(13)", &kInscricaoRP},     {"(14)", &kCancelamentoRP},
    {"(15)", &kLiquidacaoRP},     {"(16)", &kPagamentoRP},     {"(17)", &kCreditosAPagar},
};

}  // namespace

// A view of the static table, valid while the program runs; the caller must not use it before this
// file's statics are built.
std::span<const CodigoDaFamilia> FamiliasEmpenho() { return kCodigos; }

}  // namespace vrx

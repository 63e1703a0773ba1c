/*
 * Checks the XML elements written for the current account families, coded "(4)" to "(19)", and the
 * errors logged on the way. Each test stores accounts and journal lines in a test database,
 * generates the month's file, and compares the family elements in entry order with the expected
 * text. Good rows must leave the log empty, while bad rows must be logged and still give their
 * items. The helpers at the top and before the commitment tests build rows from shared column
 * sets, so that a test states only what differs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/export/DiarioTeste.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;

namespace {

// One line of a family: its own entry, with the account of its code.
struct Linha {
    // The pointers are not owned: the rows here pass string literals, which live as long as the
    // program.
    const char* codigo;
    const char* balco;
    // These columns are applied over the line's defaults. A SEQ_KESTRO among them replaces the
    // entry number given by position, which is how two lines come to share an entry.
    QVariantMap colunas;
    // The default is a net debit of 10, so a line gives an item unless the row says otherwise.
    // Equal amounts net to zero and give none.
    const char* debito = "10";
    const char* credito = "0";
};

// The accounts of the families, one per code and account.
void insereContas(Connection& c, std::initializer_list<Linha> linhas) {
    QSet<QString> feitas;
    for (const Linha& l : linhas) {
        // Several rows may use one account, as the two "(7)" rows on 522110000 do, but it is
        // inserted once. The first row's code names the account, so rows sharing an account must
        // share the code too.
        if (feitas.contains(l.balco)) continue;
        feitas.insert(l.balco);
        test::insereConta(c, l.balco, QString("%1 CC").arg(l.codigo), "F");
    }
}

// Writes the lines, entry i + 1 for line i, and returns the family
// elements of the file in entry order.
QStringList escreve(test::Diario& d, std::initializer_list<Linha> linhas) {
    // The accounts go in before the lines and the generation, since an item's family comes from
    // the account's name, such as "(4) CC", and not from the line.
    insereContas(d.conexao(), linhas);
    int seq = 0;
    for (const Linha& l : linhas) d.linha(++seq, l.balco, l.debito, l.credito, l.colunas);
    return test::elementosDasFamilias(d.gera());
}

// Works on its own copy. Sorting both sides makes a comparison of log lines independent of the
// order in which the families were checked.
QStringList ordenadas(QStringList linhas) {
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

// The court codes of the revenue relations: one with a code, one without.
void relacionaReceitas(Connection& c) {
    // The relation holds its code with dots while the lines carry it without them: 1.1.1.2.04.31
    // matches CODRE 11120431 and gives 11125001. The second relation exists but has a null court
    // code, which is a different case from a code with no relation at all.
    c.execute(
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_VRX) VALUES (1, 1, '1.1.1.2.04.31', 'N', '11125001')");
    c.execute("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_VRX) VALUES (2, 1, '1.3.2.1.00.11', 'N', NULL)");
}

}  // namespace

TEST(FamiliasReceitaDotacao, GoodRowsWriteTheCourtsElements) {
    test::Diario d;
    relacionaReceitas(d.conexao());
    const QVariantMap dotacao{{"CODLO", "20100"},     {"CDFUNCAO", 4},        {"CDSUBFUNCAO", 122},
                              {"CDPROGRAMA", "0001"}, {"CDPROJATIV", "2001"}, {"FONGRUPO", "100"}};
    // Inserting into a map replaces the value of a key already there, so a row can override the
    // base, as the one with CDFUNCAO 10 does. The base is taken by value and the shared map stays
    // as it was.
    auto com = [](QVariantMap base, const QVariantMap& mais) {
        for (auto it = mais.begin(); it != mais.end(); ++it) base.insert(it.key(), it.value());
        return base;
    };
    // The position of a row matters: row i becomes entry i + 1, and the expected list below
    // follows that order.
    const QStringList elementos =
        escreve(d, {
                       {"(4)", "112110100", {{"CODRE", "11120431"}, {"FONGRUPO", "100"}, {"ISF", "P"}}},
                       {"(5)", "621100000", {{"CODRE", "11120431"}, {"FONGRUPO", "2"}}, "0", "10"},
                       // Without any relation the code comes back shortened.
                       {"(6)", "521100000", {{"CODRE", "1721330099"}}},
                       {"(7)", "522110000", com(dotacao, {{"CDCATEC", "3.3.90.39"}})},
                       {"(7)", "522110000", com(dotacao, {{"CDCATEC", "3.1.90.01"}, {"CDFUNCAO", 10}})},
                       {"(8)", "522120000",
                        com(dotacao, {{"CDCATEC", "3.3.90.30"}, {"NUMEROATO", "45/2016"}, {"DECRETO_TIPOALT", "1"}})},
                       {"(8)", "522120000",
                        com(dotacao, {{"CDCATEC", "3.3.90.30"}, {"NUMEROATO", "7"}, {"DECRETO_TIPOALT", "2"}})},
                       {"(18)", "351200000", {{"ORGAORECEBEDOR", "20200"}}},
                       {"(19)", "451200000", {{"ORGAOCONCESSOR", "20100"}}},
                   });
    // The part common to the allotment elements. CODLO 20100 is padded to six digits as 020100.
    // The function stays 4, without padding, and is the only value equal to 4 here, so replacing
    // ">4<" further down changes nothing else.
    const QString unidade =
        "<cc:codigoUnidOrcamentaria>020100</cc:codigoUnidOrcamentaria>"
        "<cc:codigoFuncao>4</cc:codigoFuncao><cc:codigoSubFuncao>122</cc:codigoSubFuncao>"
        "<cc:codigoPrograma>0001</cc:codigoPrograma><cc:codigoAcao>2001</cc:codigoAcao>";
    EXPECT_EQ(
        elementos,
        (QStringList{
            "<cc:IdentificadorReceitas><cc:codigoReceOrcamentaria>11125001</cc:codigoReceOrcamentaria>"
            "<cc:atributoSupeFinanceiro>P</cc:atributoSupeFinanceiro><cc:tipoFontRecurso>100</cc:tipoFontRecurso>"
            "<cc:codigoContContabil>112110100</cc:codigoContContabil></cc:IdentificadorReceitas>",
            "<cc:ReceitaArrecadar><cc:codigoReceOrcamentaria>11125001</cc:codigoReceOrcamentaria>"
            "<cc:tipoFontRecurso>002</cc:tipoFontRecurso>"
            "<cc:codigoContContabil>621100000</cc:codigoContContabil></cc:ReceitaArrecadar>",
            "<cc:PrevisaoReceitaOrcamentaria><cc:codigoReceOrcamentaria>17213300</cc:codigoReceOrcamentaria>"
            "<cc:tipoFontRecurso>000</cc:tipoFontRecurso>"
            "<cc:codigoContContabil>521100000</cc:codigoContContabil></cc:PrevisaoReceitaOrcamentaria>",
            "<cc:DotacaoOrcamentaria>" + unidade +
                "<cc:codigoCateEconomica>3</cc:codigoCateEconomica><cc:codigoNatuDespesa>3</cc:codigoNatuDespesa>"
                "<cc:codigoModaAplicacao>90</cc:codigoModaAplicacao><cc:codigoElemDespesa>39</cc:codigoElemDespesa>"
                "<cc:tipoFontRecurso>100</cc:tipoFontRecurso>"
                "<cc:codigoContContabil>522110000</cc:codigoContContabil></cc:DotacaoOrcamentaria>",
            "<cc:DotacaoOrcamentaria>" + QString(unidade).replace(">4<", ">10<") +
                "<cc:codigoCateEconomica>3</cc:codigoCateEconomica><cc:codigoNatuDespesa>1</cc:codigoNatuDespesa>"
                "<cc:codigoModaAplicacao>90</cc:codigoModaAplicacao><cc:codigoElemDespesa>01</cc:codigoElemDespesa>"
                "<cc:tipoFontRecurso>100</cc:tipoFontRecurso>"
                "<cc:codigoContContabil>522110000</cc:codigoContContabil></cc:DotacaoOrcamentaria>",
            "<cc:AltDotacaoOrcamentaria><cc:numeroDecreto><gen:numero>000045</gen:numero>"
            "<gen:ano>2017</gen:ano></cc:numeroDecreto>" +
                unidade +
                "<cc:codigoCateEconomica>3</cc:codigoCateEconomica><cc:codigoNatuDespesa>3</cc:codigoNatuDespesa>"
                "<cc:codigoModaAplicacao>90</cc:codigoModaAplicacao><cc:codigoElemDespesa>30</cc:codigoElemDespesa>"
                "<cc:tipoFontRecurso>100</cc:tipoFontRecurso><cc:tipoAlteOrcamentaria>1</cc:tipoAlteOrcamentaria>"
                "<cc:codigoContContabil>522120000</cc:codigoContContabil></cc:AltDotacaoOrcamentaria>",
            "<cc:AltDotacaoOrcamentaria><cc:numeroDecreto><gen:numero>000000</gen:numero>"
            "<gen:ano>2017</gen:ano></cc:numeroDecreto>" +
                unidade +
                "<cc:codigoCateEconomica>3</cc:codigoCateEconomica><cc:codigoNatuDespesa>3</cc:codigoNatuDespesa>"
                "<cc:codigoModaAplicacao>90</cc:codigoModaAplicacao><cc:codigoElemDespesa>30</cc:codigoElemDespesa>"
                "<cc:tipoFontRecurso>100</cc:tipoFontRecurso><cc:tipoAlteOrcamentaria>2</cc:tipoAlteOrcamentaria>"
                "<cc:codigoContContabil>522120000</cc:codigoContContabil></cc:AltDotacaoOrcamentaria>",
            "<cc:UnidOrcamentariaRecebedor><cc:codigoUnidOrcaRecebedora>020200</cc:codigoUnidOrcaRecebedora>"
            "<cc:codigoContContabil>351200000</cc:codigoContContabil></cc:UnidOrcamentariaRecebedor>",
            "<cc:UnidOrcamentariaConcesso><cc:codigoUnidOrcaConcessora>020100</cc:codigoUnidOrcaConcessora>"
            "<cc:codigoContContabil>451200000</cc:codigoContContabil></cc:UnidOrcamentariaConcesso>",
        }));
    EXPECT_TRUE(d.logDosItens().isEmpty());
    // The last figure counts entries, here one per row, and the one before it is 1 when nothing
    // was logged and 0 otherwise.
    EXPECT_EQ(d.status().last(), "LancamentoContabilItem|1|9");
}

TEST(FamiliasReceitaDotacao, BadRowsAreLoggedAndTheirItemsWritten) {
    test::Diario d;
    relacionaReceitas(d.conexao());
    // Ten rows make eight entries: the sixth joins entry 5 and the tenth joins entry 9. A row
    // whose position is not its entry number has to be read through SEQ_KESTRO when it is matched
    // with the log below.
    const QStringList elementos =
        escreve(d, {
                       // A relation without court code: once per code, family and entry.
                       {"(4)", "112110100", {{"CODRE", "13210011"}, {"ISF", "X"}}},
                       {"(4)", "112110100", {{"CODRE", "13210011"}, {"ISF", "P"}}},
                       {"(5)", "621100000", {{"CODRE", "13210011"}}},
                       {"(6)", "521100000", {{"CODRE", "13210011"}}},
                       {"(7)", "522110000", {{"CDCATEC", "3.3.90.00"}}},
                       // No item for a group netting to zero, but its element is checked.
                       {"(7)", "522110000", {{"CDCATEC", "3.3.91.00"}, {"SEQ_KESTRO", 5}}, "5", "5"},
                       {"(7)", "522110000", {{"CDCATEC", "3.3.90.3X"}}},
                       {"(8)", "522120000", {{"CDCATEC", "3.3.90"}}},
                       {"(18)", "351200000", {{"SEQ_KESTRO", 9}}},
                       {"(19)", "451200000", {{"SEQ_KESTRO", 9}}},
                   });
    const QString semRelacao = "RELACIONAMENTO DA TABELA VÁZIO OU INCONSISTENTE, Nº KESTRO = ";
    // The leading number is not always the row's family: errors of family 8 are logged under 7 and
    // those of family 19 under 18, so the title tells them apart. The wrong ISF is logged with the
    // account, the missing relation with the revenue code. Code 13210011 appears twice for family
    // 4 because entries 1 and 2 both use it.
    EXPECT_EQ(ordenadas(d.logDosItens()),
              ordenadas({
                  "4|IDENTIFICADOR DE RECEITAS|13210011|" + semRelacao + "1",
                  "4|IDENTIFICADOR DE RECEITAS|13210011|" + semRelacao + "2",
                  "4|IDENTIFICADOR DE RECEITAS|112110100|INFICADOR DE SUPERAVITE FINANCEIRO INESISTENTE, Nº KESTRO = 1",
                  "5|RECEITA A ARRECADAR|13210011|" + semRelacao + "3",
                  "6|PREVISÃO/ARRECADAÇÃO DA RECEITA ORÇAMENTÁRIA|13210011|" + semRelacao + "4",
                  "7|DOTAÇÃO ORÇAMENTÁRIA|3.3.90.00|CATEGORIA ECONOMICA INVÁLIDA, O ELEMENTO NÃO PODE SER \"00\"",
                  "7|DOTAÇÃO ORÇAMENTÁRIA|3.3.91.00|CATEGORIA ECONOMICA INVÁLIDA, O ELEMENTO NÃO PODE SER \"00\"",
                  "7|DOTAÇÃO ORÇAMENTÁRIA|3.3.90.3X|CATEGORIA ECONOMICA INVÁLIDA, O ELEMENTO NÃO É NUMÉRICO",
                  "7|ALTERAÇÃO DA DOTAÇÃO ORÇAMENTÁRIA|3.3.90|CATEGORIA ECONOMICA INVÁLIDA, O ELEMENTO NÃO É NUMÉRICO",
                  // The receiving and the granting unit of one entry are both kept.
                  "18|ORGÃO RECEBEDOR|9|UNIDADE ORÇAMENTÁRIA DO RECEBEDOR INVÁLIDA",
                  "18|ORGÃO CONCESSOR|9|UNIDADE ORÇAMENTÁRIA DO CONCESSOR INVÁLIDA",
              }));
    // Eight entries, although nine items are written: entry 9 holds both the receiving and the
    // granting unit.
    EXPECT_EQ(d.status().last(), "LancamentoContabilItem|0|8");
    // Every item but the zero one, with what it has.
    ASSERT_EQ(elementos.size(), 9);
    // The ISF "X" is logged and written as F, and the missing court code leaves its tag present
    // but empty.
    EXPECT_TRUE(
        elementos[0].contains("<cc:codigoReceOrcamentaria></cc:codigoReceOrcamentaria>"
                              "<cc:atributoSupeFinanceiro>F</cc:atributoSupeFinanceiro>"));
    // From here on the indexes are one behind the rows, since the sixth row nets to zero and has
    // no element. Index 5 is therefore the seventh row, with 3X written just as it came.
    EXPECT_TRUE(elementos[4].contains("<cc:codigoElemDespesa>00</cc:codigoElemDespesa>"));
    EXPECT_TRUE(elementos[5].contains("<cc:codigoElemDespesa>3X</cc:codigoElemDespesa>"));
    // The category 3.3.90 has no fourth part: the element falls back to 00, while the parts before
    // it are still written.
    EXPECT_TRUE(
        elementos[6].contains("<cc:codigoModaAplicacao>90</cc:codigoModaAplicacao>"
                              "<cc:codigoElemDespesa>00</cc:codigoElemDespesa>"));
    EXPECT_TRUE(elementos[7].contains("<cc:codigoUnidOrcaRecebedora>000000</cc:codigoUnidOrcaRecebedora>"));
}

namespace {

// The least a commitment row needs. A test that wants a column missing, such as the date,
// overrides it with a null QVariant.
const QVariantMap kEmpenho{{"CODLO", "20100"}, {"NDOC", "1234"}, {"DATA_XML", QDate(2017, 3, 10)}};

QVariantMap empenhoCom(const QVariantMap& mais) {
    QVariantMap colunas = kEmpenho;
    for (auto it = mais.begin(); it != mais.end(); ++it) colunas.insert(it.key(), it.value());
    return colunas;
}

// The creditor is a CNPJ with punctuation and correct check digits. Changing a digit would make it
// invalid, and it would then be written as zeros.
const QVariantMap kContaPagadora{{"BANCO", "1"},       {"AGENCIA", "1234"}, {"CONTA_XML", "5678"},
                                 {"DVCONTA_XML", "9"}, {"ORDPGSEQ", "77"},  {"FORN_IDENT", "11.222.333/0001-81"}};

// Three layers are merged and the last one wins: the commitment, the paying account, then the
// row's own columns. A row can thus turn bank 1 into the cash, 000, without repeating the rest.
QVariantMap pagamentoCom(const QVariantMap& mais) {
    QVariantMap colunas = empenhoCom(kContaPagadora);
    for (auto it = mais.begin(); it != mais.end(); ++it) colunas.insert(it.key(), it.value());
    return colunas;
}

const QString kInicio = "<cc:codigoUnidOrcamentaria>020100</cc:codigoUnidOrcamentaria>";
// NDOC 1234 is padded to seven digits. Rows that override NDOC cannot use this constant in their
// expected text.
const QString kNumero = "<cc:numeroEmpenho>0001234</cc:numeroEmpenho>";

// Only the bank and the account type vary between the payments compared. The type is passed as a
// whole tag, because a payment without one has no tag at all, not an empty one. The account number
// joins CONTA_XML 5678 and digit 9 and pads them to twelve digits, 000000056789. The creditor goes
// in numeroCpf even when it is a CNPJ.
QString pagamentoEmpenho(const QString& banco, const QString& tipo) {
    return "<cc:PagamentoEmpenho>" + kInicio + kNumero +
           "<cc:numeroDocuPagamento>000077</cc:numeroDocuPagamento><cc:tipoFontRecurso>100</cc:tipoFontRecurso>"
           "<cc:codigoAplicacao>110</cc:codigoAplicacao><cc:dataPagamento>2017-03-10</cc:dataPagamento>"
           "<cc:codigoBanco>" +
           banco +
           "</cc:codigoBanco><cc:codigoAgencia>001234</cc:codigoAgencia>"
           "<cc:numeroContBancaria>000000056789</cc:numeroContBancaria>" +
           tipo +
           "<cc:dadosPagamento><gen:numeroCpf>11222333000181</gen:numeroCpf></cc:dadosPagamento>"
           "<cc:codigoContContabil>622130400</cc:codigoContContabil></cc:PagamentoEmpenho>";
}

}  // namespace

TEST(FamiliasEmpenho, GoodRowsWriteTheCourtsElements) {
    test::Diario d;
    // Gives account 88 of bank 001 the class 3. The payment row with CONTA 88 and no CONTA_TIPO
    // must find it and write type 3, though its own BANCO is 1 and not 001.
    d.conexao().execute("INSERT INTO DESCON (CONTA, BANCO, CLASSQZ) VALUES ('88', '001', '3')");
    const QVariantMap pagamento{{"FONGRUPO", "100"}, {"VINGRUPO", "110"}};
    // The four "(12)" rows take the account type from different places, in this order: the cash
    // forces 0, then the line's CONTA_TIPO, then the class of the bank account, and failing these
    // the tag is left out. The "(13)" row carries NDOC_TIPO 1 on account 531700000 and keeps 1, so
    // the line's own type wins over the one the account would give.
    const QStringList elementos = escreve(
        d,
        {
            {"(9)", "622130100", kEmpenho},
            {"(10)", "622130200", kEmpenho},
            {"(11)", "622130300", empenhoCom({{"NUMLIQ", "15"}})},
            {"(12)", "622130400", pagamentoCom({{"CONTA_TIPO", "1"}, {"FONGRUPO", "100"}, {"VINGRUPO", "110"}})},
            // The cash pays as type 0, whatever the line says.
            {"(12)", "622130400",
             pagamentoCom({{"BANCO", "000"}, {"CONTA_TIPO", "2"}, {"FONGRUPO", "100"}, {"VINGRUPO", "110"}})},
            // Without a type, the bank account's class; without the account, no type.
            {"(12)", "622130400", pagamentoCom({{"CONTA", "88"}, {"FONGRUPO", "100"}, {"VINGRUPO", "110"}})},
            {"(12)", "622130400", pagamentoCom(pagamento)},
            {"(13)", "531700000", empenhoCom({{"ANO_DOC", "2016"}, {"NDOC_TIPO", "1"}, {"DTREF", QDate(2017, 1, 1)}})},
            {"(14)", "632200000", empenhoCom({{"ANO_DOC", "2015"}, {"NDOC_TIPO", "2"}})},
            {"(15)", "632300000", empenhoCom({{"ANO_DOC", "2016"}, {"NDOC_TIPO", "1"}, {"NUMLIQ", "3"}})},
            {"(16)", "632400000",
             pagamentoCom({{"ANO_DOC", "2016"},
                           {"NDOC_TIPO", "2"},
                           {"BANCO", "000"},
                           {"CONTA_TIPO", "1"},
                           {"FORN_IDENT", "529.982.247-25"}})},
            {"(16)", "632400000", pagamentoCom({{"ANO_DOC", "2016"}, {"NDOC_TIPO", "2"}, {"CONTA_TIPO", "1"}})},
            {"(17)", "218810000", empenhoCom({{"FORN_IDENT", "52998224725"}})},
        });
    // Fits only the rows of 2016. The cancellation is of 2015 and so spells out its year and
    // number.
    const QString rp = "<cc:anoEmisRp>2016</cc:anoEmisRp>" + kNumero;
    // The dates come from different columns: most are DATA_XML, 10 March, but the registration
    // uses DTREF, 1 January, and the credit to pay shows 15 March, which neither column holds. A
    // cancelled commitment repeats its own number as the number of the cancelling document.
    EXPECT_EQ(
        elementos,
        (QStringList{
            "<cc:EmissaoEmpenho>" + kInicio + kNumero +
                "<cc:codigoContContabil>622130100</cc:codigoContContabil></cc:EmissaoEmpenho>",
            "<cc:AnulacaoEmpenho>" + kInicio + kNumero +
                "<cc:numeroDocuAnulacao>0001234</cc:numeroDocuAnulacao>"
                "<cc:dataEmisAnulacao>2017-03-10</cc:dataEmisAnulacao>"
                "<cc:codigoContContabil>622130200</cc:codigoContContabil></cc:AnulacaoEmpenho>",
            "<cc:LiquidacaoEmpenho>" + kInicio + kNumero +
                "<cc:numeroDocuLiquidacao>000015</cc:numeroDocuLiquidacao>"
                "<cc:dataLiquidacao>2017-03-10</cc:dataLiquidacao><cc:tipoDocumento>9</cc:tipoDocumento>"
                "<cc:codigoContContabil>622130300</cc:codigoContContabil></cc:LiquidacaoEmpenho>",
            pagamentoEmpenho("001", "<cc:tipoContBancaria>1</cc:tipoContBancaria>"),
            pagamentoEmpenho("000", "<cc:tipoContBancaria>0</cc:tipoContBancaria>"),
            pagamentoEmpenho("001", "<cc:tipoContBancaria>3</cc:tipoContBancaria>"),
            pagamentoEmpenho("001", ""),
            "<cc:InscricaoRP><cc:anoEmisEmpenho>2016</cc:anoEmisEmpenho>" + kInicio + kNumero +
                "<cc:tipoRestPagar>1</cc:tipoRestPagar><cc:dataInscricao>2017-01-01</cc:dataInscricao>"
                "<cc:codigoContContabil>531700000</cc:codigoContContabil></cc:InscricaoRP>",
            "<cc:CancelamentoRP>" + kInicio + "<cc:anoEmisRp>2015</cc:anoEmisRp>" + kNumero +
                "<cc:tipoRestPagar>2</cc:tipoRestPagar><cc:dataCancelamento>2017-03-10</cc:dataCancelamento>"
                "<cc:codigoContContabil>632200000</cc:codigoContContabil></cc:CancelamentoRP>",
            "<cc:LiquidacaoRP>" + kInicio + rp +
                "<cc:tipoRestPagar>1</cc:tipoRestPagar><cc:numeroDocuLiquidacao>000003</cc:numeroDocuLiquidacao>"
                "<cc:dataLiquidacao>2017-03-10</cc:dataLiquidacao><cc:tipoDocumento>9</cc:tipoDocumento>"
                "<cc:codigoContContabil>632300000</cc:codigoContContabil></cc:LiquidacaoRP>",
            "<cc:PagamentoRP>" + kInicio + rp +
                "<cc:tipoRestPagar>2</cc:tipoRestPagar><cc:numeroDocuPagamento>000077</cc:numeroDocuPagamento>"
                "<cc:dataPagamento>2017-03-10</cc:dataPagamento><cc:codigoBanco>000</cc:codigoBanco>"
                "<cc:codigoAgencia>001234</cc:codigoAgencia><cc:numeroContBancaria>000000056789</cc:numeroContBancaria>"
                "<cc:tipoContBancaria>0</cc:tipoContBancaria>"
                "<cc:dadosPagamento><gen:numeroCpf>52998224725</gen:numeroCpf></cc:dadosPagamento>"
                "<cc:codigoContContabil>632400000</cc:codigoContContabil></cc:PagamentoRP>",
            "<cc:PagamentoRP>" + kInicio + rp +
                "<cc:tipoRestPagar>2</cc:tipoRestPagar><cc:numeroDocuPagamento>000077</cc:numeroDocuPagamento>"
                "<cc:dataPagamento>2017-03-10</cc:dataPagamento><cc:codigoBanco>001</cc:codigoBanco>"
                "<cc:codigoAgencia>001234</cc:codigoAgencia><cc:numeroContBancaria>000000056789</cc:numeroContBancaria>"
                "<cc:tipoContBancaria>1</cc:tipoContBancaria>"
                "<cc:dadosPagamento><gen:numeroCpf>11222333000181</gen:numeroCpf></cc:dadosPagamento>"
                "<cc:codigoContContabil>632400000</cc:codigoContContabil></cc:PagamentoRP>",
            "<cc:CreditosAPagar>" + kInicio + kNumero +
                "<cc:dataCredito>2017-03-15</cc:dataCredito><cc:cpfCnpjCredor>52998224725</cc:cpfCnpjCredor>"
                "<cc:codigoContContabil>218810000</cc:codigoContContabil></cc:CreditosAPagar>",
        }));
    EXPECT_TRUE(d.logDosItens().isEmpty());
}

// The registration of RP without its type takes it from the account.
TEST(FamiliasEmpenho, TheRpTypeOfARegistrationFollowsItsAccount) {
    // The account decides by its leading digits, and close numbers may differ: 631100000 gives 2
    // but 631200000 gives 3, and 532100000 gives 1 but 531700000 gives 2. None of these rows has
    // NDOC_TIPO, which would take precedence.
    const struct {
        const char* conta;
        const char* tipo;
    } casos[] = {{"532100000", "1"}, {"632100000", "1"}, {"631100000", "2"}, {"631200000", "3"},
                 {"631300000", "2"}, {"631710000", "2"}, {"631720000", "2"}, {"531700000", "2"}};
    test::Diario d;
    int seq = 0;
    for (const auto& c : casos) {
        test::insereConta(d.conexao(), c.conta, "(13)");
        d.linha(++seq, c.conta, "10", "0", empenhoCom({{"DTREF", QDate(2017, 1, 1)}}));
    }
    const QStringList elementos = test::elementosDasFamilias(d.gera());
    // Must stop the test on a mismatch, because the loop uses the same index for the elements and
    // the cases.
    ASSERT_EQ(elementos.size(), std::size(casos));
    for (int i = 0; i < elementos.size(); ++i)
        EXPECT_TRUE(elementos[i].contains(QString("<cc:tipoRestPagar>%1</cc:tipoRestPagar>").arg(casos[i].tipo)))
            << casos[i].conta << " " << elementos[i].toStdString();
}

TEST(FamiliasEmpenho, BadRowsAreLoggedAndTheirItemsWritten) {
    test::Diario d;
    // The NDOC of each row reappears in its log line, which tells the errors apart. The second and
    // third rows share NDOC 15 and are both logged under number 15, so only their titles differ.
    // The second row also lacks a liquidation number, which is logged for family 11 but not for
    // family 15.
    const QStringList elementos =
        escreve(d, {
                       {"(11)", "622130300", empenhoCom({{"NDOC", "11"}})},
                       {"(15)", "632300000", empenhoCom({{"NDOC", "15"}})},
                       // Its liquidation's error does not hide the payment's.
                       {"(16)", "632400000", pagamentoCom({{"NDOC", "15"}, {"FORN_IDENT", "11222333000100"}})},
                       {"(10)", "622130200", empenhoCom({{"NDOC", "10"}, {"DATA_XML", QVariant()}})},
                       {"(13)", "531700000", empenhoCom({{"NDOC", "13"}, {"NDOC_TIPO", "1"}})},
                       // A creditor failing its check digits is written as zeros, unlogged.
                       {"(12)", "622130400", pagamentoCom({{"FORN_IDENT", "11222333000100"}, {"CONTA_TIPO", "1"}})},
                   });
    EXPECT_EQ(ordenadas(d.logDosItens()),
              ordenadas({
                  "11|LIQUIDAÇÃO DE EMPENHO|11|NÃO FOI PREENCHIDO O NRO DA LIQUIDAÇÃO, Nº KESTRO = 1",
                  "15|LIQUIDAÇÃO DE RP|15|NÃO FOI PREENCHIDO O TIPO DE RP, Nº KESTRO = 2",
                  "15|PAGAMENTO DE RP|15|NÃO FOI PREENCHIDO O TIPO DE RP, Nº KESTRO = 3",
                  "10|ANULAÇÃO DE EMPENHO|10|DATA DO DOCUMENTO NÃO INFORMADA, Nº KESTRO = 4",
                  "13|INSCRIÇÃO DE RP|13|DATA DE INSCRIÇÃO NÃO INFORMADA, Nº KESTRO = 5",
              }));
    ASSERT_EQ(elementos.size(), 6);
    // What is written for a missing value depends on its kind: the liquidation number becomes
    // zeros, while the RP type and the dates leave an empty tag.
    EXPECT_TRUE(elementos[0].contains("<cc:numeroDocuLiquidacao>000000</cc:numeroDocuLiquidacao>"));
    EXPECT_TRUE(elementos[1].contains("<cc:tipoRestPagar></cc:tipoRestPagar>"));
    // CNPJ 11222333000100 should end in 81, so fourteen zeros replace it. The log line of this row
    // is about the RP type alone.
    EXPECT_TRUE(elementos[2].contains("<gen:numeroCpf>00000000000000</gen:numeroCpf>"));
    EXPECT_TRUE(elementos[3].contains("<cc:dataEmisAnulacao></cc:dataEmisAnulacao>"));
    EXPECT_TRUE(elementos[4].contains("<cc:dataInscricao></cc:dataInscricao>"));
    EXPECT_TRUE(elementos[5].contains("<gen:numeroCpf>00000000000000</gen:numeroCpf>"));
    EXPECT_EQ(d.status().last(), "LancamentoContabilItem|0|6");
}

// Up to 2015 the chart gives no liquidation number to family 11 and no RP
// type nor creditor to family 16: they read as empty and are logged.
TEST(FamiliasEmpenho, ColumnsAnEarlyExerciseLacksReadAsEmpty) {
    test::Diario d(3, 2015);
    // The rows do fill NUMLIQ, NDOC_TIPO and a valid creditor. The same values would be written
    // for 2017, so the errors and blanks expected below come from the year alone. The dates are
    // moved to March 2015 to match.
    const QStringList elementos = escreve(
        d,
        {
            {"(11)", "622130300", empenhoCom({{"NDOC", "11"}, {"NUMLIQ", "5"}, {"DATA_XML", QDate(2015, 3, 10)}})},
            {"(16)", "632400000",
             pagamentoCom({{"NDOC", "16"}, {"NDOC_TIPO", "1"}, {"CONTA_TIPO", "1"}, {"DATA_XML", QDate(2015, 3, 10)}})},
        });
    EXPECT_EQ(ordenadas(d.logDosItens()),
              ordenadas({"11|LIQUIDAÇÃO DE EMPENHO|11|NÃO FOI PREENCHIDO O NRO DA LIQUIDAÇÃO, Nº KESTRO = 1",
                         "15|PAGAMENTO DE RP|16|NÃO FOI PREENCHIDO O TIPO DE RP, Nº KESTRO = 2"}));
    ASSERT_EQ(elementos.size(), 2);
    EXPECT_TRUE(elementos[1].contains("<cc:tipoRestPagar></cc:tipoRestPagar>"));
    EXPECT_TRUE(elementos[1].contains("<gen:numeroCpf>00000000000000</gen:numeroCpf>"));
}

// The developer trace notes each commitment item's number.
TEST(FamiliasEmpenho, TheTraceNotesTheCommitmentNumber) {
    test::Diario d;
    // A second set of services over the same data module, with the trace switched on before the
    // generation that fills it.
    ServicosExecucao desenvolvedor(d.udm);
    desenvolvedor.inicia(true);
    // Refers to a dataset inside desenvolvedor, so it can be read only while that object lives.
    ClientDataSet& trace = desenvolvedor.cdsTEMP;
    // Here the rows serve only to create the accounts. The lines are added by hand because both
    // belong to entry 1, as a debit and a credit of 10, whereas escreve would number them apart.
    insereContas(d.conexao(), {{"(9)", "622130100", {}}, {"(18)", "351200000", {}}});
    d.linha(1, "622130100", "10", "0", kEmpenho);
    d.linha(1, "351200000", "0", "10", {{"ORGAORECEBEDOR", "20200"}});
    // The file has to be generated before the trace is read. Asserting on it keeps a failed
    // generation from showing up as a mere lack of notes.
    ASSERT_TRUE(d.geraArquivo(desenvolvedor)->replace());
    QStringList notas;
    for (trace.first(); !trace.eof(); trace.next())
        notas << trace.fieldByName("tipo").asString() + "=" + trace.fieldByName("obs").asString();
    // An item with no commitment is noted too, with an empty text after its code. The "(18)" comes
    // first because the sort compares characters, and 1 precedes 9.
    EXPECT_EQ(ordenadas(notas), (QStringList{"(18)=", "(9)=0001234"}));
}

/*
 * Checks the month's accounting entries as the export writes them to XML, from the header alone up
 * to netting, histories, item families, logged problems, failure and cancelling. A test builds a
 * Diario, fills the chart of accounts with insereConta and the journal with linha, then generates
 * the file. Chart, journal and column changes must be in place before that call, and status, log
 * and progress are read after it. Mostly the XML is compared through resumo, which gives one line
 * per entry followed by its items, marked with "+".
 */
#include <gtest/gtest.h>

#include <QFile>
#include <optional>

#include "common/Funcoes.h"
#include "export/diario/LancamentosContabeis.h"
#include "platform/Abort.h"
#include "platform/DatabaseError.h"
#include "tests/export/DiarioTeste.h"
#include "tests/support/ExportacaoTeste.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;
using test::insereConta;

namespace {

const QString kArquivo = "LancamentosContabeis.xml";
using test::Diario;
using test::resumo;

}  // namespace

TEST(LancamentosContabeis, APeriodWithoutEntriesWritesTheHeaderOnly) {
    Diario d;
    d.linha(1, "311110100", "10", "0", {{"DATAE", QDate(2017, 4, 1)}});  // another month
    // The version is filled in first, then the literal's plain line feeds become CR LF, which is
    // how the file is written. The comparison is exact, so tabs, attribute order and the missing
    // line break at the end all count.
    const QString esperado = QString(R"(<?xml version="1.0" encoding="UTF-8"?>
<!--FABRICANTE LTDA-->
<!--ENVIADO POR: ANA-->
<!--VERSAO VRX-QZ: %1-->
<!--VERSAO DIARIO RAZAO: 7.2-->
<!--VERSAO EVENTOS: 3-->
<lan:LancamentosContabeis xmlns:lan="http://tribunal.example/kestro2017/xml/LancamentosContabeis" xmlns:cc="http://tribunal.example/kestro2017/xml/contasCorrentes" xmlns:gen="http://tribunal.example/kestro2017/xml/genericos" xmlns:tab="http://tribunal.example/kestro2017/xml/tabelasInternas" xmlns:aux="http://tribunal.example/kestro2017/xml/cadastrosAuxiliares">
	<lan:PrestacaoContas>
		<aux:codigoUnidGestora>5001</aux:codigoUnidGestora>
		<aux:nomeUnidGestora>PREFEITURA DE TESTE</aux:nomeUnidGestora>
		<aux:cpfContador>90678912319</aux:cpfContador>
		<aux:cpfGestor>90123456770</aux:cpfGestor>
		<aux:anoReferencia>2017</aux:anoReferencia>
		<aux:mesReferencia>03</aux:mesReferencia>
		<aux:versaoXml>0</aux:versaoXml>
		<aux:diaInicPresContas>01</aux:diaInicPresContas>
		<aux:diaFinaPresContas>31</aux:diaFinaPresContas>
	</lan:PrestacaoContas>
</lan:LancamentosContabeis>)")
                                 .arg(VersaoExe())
                                 .replace("\n", "\r\n");
    EXPECT_EQ(d.gera(), esperado);
    EXPECT_EQ(d.status(), (QStringList{"LancamentoContabil|3|", "LancamentoContabilItem|3|"}));
    // Without an entry in the month the export flag stays false, though the file itself is
    // written. Where at least one entry is written, as in the netting test below, it is true.
    EXPECT_FALSE(d.servicos.progresso.ARQUIVOEXPORTAR);
}

TEST(LancamentosContabeis, EachMonthExportsItsKindsOfEntry) {
    // Entries of 31 December of every kind, and three of January.
    const int tipos[] = {2, 10, 31, 32, 33, 34, 35};
    // Kind 2 is movement 1 and kinds 10 and 31 are movement 2, in their calendar month. Kinds 32
    // and 33 appear only in month 13, as movement 3, and kind 34 only in month 14, as movement 4.
    // Kind 35 is exported in none of the four.
    const struct {
        int mes;
        QStringList esperados;  // number and kind of movement
    } casos[] = {
        {1, {"00000011 1", "00000019 2"}},
        {12, {"00000002 1", "00000010 2", "00000031 2"}},
        {13, {"00000032 3", "00000033 3"}},
        {14, {"00000034 4"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mes);
        Diario d(c.mes);
        insereConta(d.conexao(), "311110100", QVariant());
        // The entry number repeats the kind, so 00000031 in the result is the entry of kind 31.
        // The January entries add 9 to stay apart: kinds 2, 10 and 32 become 11, 19 and 41, and 41
        // must be missing from month 1.
        for (int ie : tipos) d.linha(ie, "311110100", "10", "0", {{"IE", ie}, {"DATAE", QDate(2017, 12, 31)}});
        for (int ie : {2, 10, 32}) d.linha(ie + 9, "311110100", "10", "0", {{"IE", ie}, {"DATAE", QDate(2017, 1, 9)}});
        QStringList obtidos;
        // Lines starting with "+" are items. In the others, field 0 is the entry number and field
        // 3 the kind of movement.
        for (const QString& l : resumo(d.gera()))
            if (!l.startsWith('+')) obtidos << l.section(' ', 0, 0) + " " + l.section(' ', 3, 3);
        EXPECT_EQ(obtidos, c.esperados);
    }
}

TEST(LancamentosContabeis, AnEntryNettingToZeroIsLeftOutButCounted) {
    Diario d;
    insereConta(d.conexao(), "311110100", QVariant());
    insereConta(d.conexao(), "311110200", QVariant());
    insereConta(d.conexao(), "1111101001", QVariant());
    insereConta(d.conexao(), "1111101002", QVariant());
    d.linha(1, "1111101001", "100", "0");  // two cash accounts of one entity: one account
    d.linha(1, "1111101002", "0", "100");
    d.linha(2, "311110100", "50", "0");  // the same account both ways
    d.linha(2, "311110100", "0", "50");
    d.linha(3, "311110100", "40", QVariant());  // a missing amount counts as zero
    d.linha(3, "311110200", QVariant(), "40");
    EXPECT_EQ(resumo(d.gera()), (QStringList{
                                    "00000003 2017-03-15 1 2 HISTÓRICO NÃO INFORMADO COMPLEMENTO DE HISTORICO "
                                    "COMPLEMENTO DE HISTORICO 000010",
                                    "+ 1 0000000000040.00 ContaGenerica atributoSupeFinanceiro=F "
                                    "codigoContContabil=311110100",
                                    "+ 2 0000000000040.00 ContaGenerica atributoSupeFinanceiro=F "
                                    "codigoContContabil=311110200",
                                }));
    // Three entries are counted although only entry 3 was written, since 1 and 2 net to zero.
    EXPECT_EQ(d.status().last(), "LancamentoContabilItem|1|3");
    EXPECT_TRUE(d.servicos.progresso.ARQUIVOEXPORTAR);
}

// An entry's lines count whatever their numbers: a line typed late, after
// another month's lines, weighs in the entry's items, netting and history.
TEST(LancamentosContabeis, AnEntrysLinesCountWhateverTheirNumbers) {
    Diario d;
    insereConta(d.conexao(), "311110100", QVariant());
    insereConta(d.conexao(), "311110200", QVariant());
    // Both texts have 42 characters, enough to need no completing. The "A" text wins although it
    // was typed last, so the history follows the order of the texts and not that of the lines.
    d.linha(7, "311110100", "30", "0", {{"DISCRI", "B " + QString(40, 'b')}});
    d.linha(8, "311110100", "5", "0", {{"DATAE", QDate(2017, 4, 3)}});
    d.linha(8, "311110200", "0", "5", {{"DATAE", QDate(2017, 4, 3)}});
    d.linha(7, "311110200", "0", "30", {{"DISCRI", "A " + QString(40, 'a')}});
    EXPECT_EQ(resumo(d.gera()),
              (QStringList{
                  "00000007 2017-03-15 1 2 A " + QString(40, 'A') + " 000010",
                  "+ 1 0000000000030.00 ContaGenerica atributoSupeFinanceiro=F codigoContContabil=311110100",
                  "+ 2 0000000000030.00 ContaGenerica atributoSupeFinanceiro=F codigoContContabil=311110200",
              }));
    EXPECT_EQ(d.status().last(), "LancamentoContabilItem|1|1");
}

TEST(LancamentosContabeis, TheHistoryIsCutCleanedAndCompleted) {
    // The complement is added to a history shorter than 40 characters: 39 letters get it and 40 do
    // not. The text for a missing history keeps its accents, while typed text loses them.
    const QString complemento = " COMPLEMENTO DE HISTORICO COMPLEMENTO DE HISTORICO";
    const struct {
        QVariant discri;
        QString historico;
    } casos[] = {
        {QVariant(), "HISTÓRICO NÃO INFORMADO" + complemento},
        {"   ", "HISTÓRICO NÃO INFORMADO" + complemento},
        {QString(39, 'a'), QString(39, 'A') + complemento},
        {QString(40, 'a'), QString(40, 'A')},
        // Cut at 150 characters before the line breaks go.
        {"Pagamento de água - " + QString(129, 'x') + "\r\n" + "yyyy", "PAGAMENTO DE AGUA " + QString(129, 'X')},
    };
    // In the cut case the start takes 20 characters and the x's 129, so the carriage return is the
    // 150th and the y's fall outside. Removing the line breaks before cutting would let one "y"
    // through. The hyphen goes too, with one of the blanks around it.
    Diario d;
    insereConta(d.conexao(), "311110100", QVariant());
    int seq = 0;
    for (const auto& c : casos) d.linha(++seq, "311110100", "10", "0", {{"DISCRI", c.discri}});
    // A blank line does not hide the history of another line of the entry.
    d.linha(seq, "311110100", "10", "0", {{"DISCRI", "  "}});
    const QStringList linhas = resumo(d.gera());
    int i = 0;
    for (const auto& c : casos) {
        // Each entry gives two lines, itself and one item, so case i stands at index 2 * i. Its
        // history starts at field 4 and ends before the last 7 characters, a blank and the
        // six-digit unit.
        const QString lancamento = linhas.at(2 * i++);
        EXPECT_EQ(lancamento.section(' ', 4).chopped(7), c.historico) << lancamento.toStdString();
    }
}

// The history is the entry's first text as the database orders the
// column's character set: on UTF8 the dash comes after the accented
// letters, on Windows-1252 before them.
TEST(LancamentosContabeis, TheHistoryIsTheFirstInTheColumnsOrder) {
    // The dash is byte 96 (hex) in Windows-1252, below the accented A at C1. In UTF-8 the dash
    // starts with E2 and the letter with C3, so the order turns round. The dash itself stays in
    // the history, unlike the hyphen in the test above.
    const struct {
        const char* conjunto;
        QString historico;
    } casos[] = {
        {"WIN1252", "\u2013 TRAVESSAO NO INICIO DO HISTORICO DA ENTRADA"},
        {"UTF8", "AGUA ENCANADA PARA A ESCOLA MUNICIPAL DO CENTRO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.conjunto);
        Diario d;
        // The column is replaced while the table has no lines of this test yet, because dropping
        // it discards its contents.
        d.conexao().execute("ALTER TABLE CONDIA_VRX DROP DISCRI");
        d.conexao().execute(QString("ALTER TABLE CONDIA_VRX ADD DISCRI VARCHAR(180) CHARACTER SET %1").arg(c.conjunto));
        insereConta(d.conexao(), "311110100", QVariant());
        d.linha(1, "311110100", "10", "0", {{"DISCRI", QString("\u2013 TRAVESSÃO NO INÍCIO DO HISTÓRICO DA ENTRADA")}});
        d.linha(1, "311110100", "10", "0", {{"DISCRI", QString("ÁGUA ENCANADA PARA A ESCOLA MUNICIPAL DO CENTRO")}});
        const QString lancamento = resumo(d.gera()).first();
        EXPECT_EQ(lancamento.section(' ', 4).chopped(7), c.historico) << lancamento.toStdString();
    }
}

// One entry with an account of each family: items in the order of their
// codes as texts, each family's children as the court reads them.
TEST(LancamentosContabeis, ItemsFollowTheirCodesAsTextsWithEachFamilysDetail) {
    Diario d;
    Connection& c = d.conexao();
    // The account without a code comes first, then (1), (2), (20), (21) and (3): as text, "(20)"
    // sorts before "(3)". The two accounts of code (2) are inserted in reverse to show that they
    // are then ordered by account code.
    insereConta(c, "311110100", QVariant(), "P");
    insereConta(c, "112110000", "(0)", QVariant());
    insereConta(c, "821110000", "(1) DDR");
    insereConta(c, "111110200", "(2)");
    insereConta(c, "111110100", "(2)");
    insereConta(c, "213110100", "(3)");
    insereConta(c, "211110100", "(20)");
    insereConta(c, "721110000", "(21)");
    // The punctuation is dropped from the creditor's number, leaving the 14 digits 11222333000181.
    d.linha(1, "213110100", "1500", "0", {{"FORN_IDENT", "11.222.333/0001-81"}});
    d.linha(1, "211110100", "0", "25000", {{"CODLO", "20100"}});
    // Bank 1 becomes 001 and agency 1234 becomes 001234. Account 567890 and its digit 1 are joined
    // and padded to twelve places, 000005678901.
    d.linha(1, "111110200", "0", "1500",
            {{"BANCO", "1"}, {"AGENCIA", "1234"}, {"CONTA_XML", "567890"}, {"DVCONTA_XML", "1"}, {"CONTA_TIPO", "1"}});
    d.linha(1, "111110100", "300", "0", {{"BANCO", "000"}, {"AGENCIA", "0"}, {"CONTA_XML", "0"}, {"FONGRUPO", "100"}});
    d.linha(1, "821110000", "1500", "0", {{"FONGRUPO", "100"}, {"ISF", "X"}});
    // A credit gives an item of side 2, a debit one of side 1. The amount is written with 13
    // digits, a point and two decimals: 1234.5 becomes 0000000001234.50.
    d.linha(1, "311110100", "0", "1234.5");
    d.linha(1, "112110000", "10", "0");
    d.linha(1, "112110000", "0", "10");  // nets to 0.00: no item
    // The P on the line reaches the item's attribute. The X on the 821110000 line does not, and
    // that item is written with F. For 311110100 the P comes from the chart.
    d.linha(1, "721110000", "7", "0", {{"ISF", "P"}});
    // The bank account's funding source, from a line of another month.
    d.linha(9, "111110200", "1", "0", {{"CONTA_XML", "567890"}, {"FONGRUPO", "102"}, {"DATAE", QDate(2017, 1, 2)}});

    EXPECT_EQ(resumo(d.gera()),
              (QStringList{
                  "00000001 2017-03-15 1 2 HISTÓRICO NÃO INFORMADO COMPLEMENTO DE HISTORICO COMPLEMENTO DE "
                  "HISTORICO 000010",
                  "+ 2 0000000001234.50 ContaGenerica atributoSupeFinanceiro=P codigoContContabil=311110100",
                  "+ 1 0000000001500.00 DisponibilidadeFinanceira tipoFontRecurso=100 atributoSupeFinanceiro=F "
                  "codigoContContabil=821110000",
                  "+ 1 0000000000300.00 DomicilioBancario codigoBanco=000 codigoAgencia=000000 "
                  "numeroContBancaria=000000000000 tipoContBancaria=0 atributoSupeFinanceiro=F tipoFontRecurso=100 "
                  "codigoContContabil=111110100",
                  "+ 2 0000000001500.00 DomicilioBancario codigoBanco=001 codigoAgencia=001234 "
                  "numeroContBancaria=000005678901 tipoContBancaria=1 atributoSupeFinanceiro=F tipoFontRecurso=102 "
                  "codigoContContabil=111110200",
                  "+ 2 0000000025000.00 Competencia codigoUnidOrcamentaria=020100 anoEmisEmpenho=2016 "
                  "numeroEmpenho=0000000 atributoSupeFinanceiro=F codigoContContabil=211110100",
                  "+ 1 0000000000007.00 ContaGenerica atributoSupeFinanceiro=P codigoContContabil=721110000",
                  "+ 1 0000000001500.00 CredorFornecedor cpfCnpjCredor=11222333000181 atributoSupeFinanceiro=F "
                  "codigoContContabil=213110100",
              }));
    EXPECT_EQ(d.status().last(), "LancamentoContabilItem|1|1");
    EXPECT_TRUE(d.logDosItens().isEmpty());
}

TEST(LancamentosContabeis, ItemProblemsAreLoggedAndTheItemsWrittenAnyway) {
    Diario d;
    Connection& c = d.conexao();
    insereConta(c, "112110000", QVariant(), QVariant());
    insereConta(c, "212110000", QVariant(), QVariant());
    insereConta(c, "821110000", "(1)");
    insereConta(c, "111110200", "(2)");
    insereConta(c, "111110100", "(2)");
    insereConta(c, "213110100", "(3)");
    // Codes (22) and (99) have no family to write them. The log gets one record for each entry and
    // code, so (22) is reported for entry 2 and again for entry 3.
    insereConta(c, "522110000", "(22)");
    insereConta(c, "531110000", "(99)");
    d.linha(1, "112110000", "5", "0", {{"ISF", " "}});  // group 1 without the attribute
    d.linha(1, "212110000", "5", "0");                  // group 2: no attribute needed
    d.linha(1, "821110000", "5", "0", {{"FONGRUPO", "999"}});
    d.linha(1, "111110200", "5", "0", {{"CONTA_XML", "4455"}, {"CONTA_TIPO", "1"}});  // no bank nor agency
    // The chart's columns give the cash account the type "0": it passes.
    d.linha(1, "111110100", "5", "0", {{"CONTA_XML", "0"}, {"CONTA_TIPO", "2"}});
    d.linha(1, "213110100", "5", "0", {{"FORN_IDENT", "  "}});
    // For this base number the valid ending is 81, as in the creditor of the test above, so 00
    // fails the check digits. The blank number before it is reported with the same message.
    d.linha(2, "213110100", "5", "0", {{"FORN_IDENT", "11222333000100"}});  // wrong check digits
    d.linha(2, "522110000", "5", "0");
    d.linha(3, "522110000", "5", "0");
    d.linha(3, "531110000", "5", "0");

    const QStringList linhas = resumo(d.gera());
    // A missing attribute is logged but written as F, and a blank creditor becomes fourteen zeros,
    // so the item keeps its place in the entry.
    EXPECT_TRUE(
        linhas.contains("+ 1 0000000000005.00 ContaGenerica atributoSupeFinanceiro=F "
                        "codigoContContabil=112110000"));
    EXPECT_TRUE(
        linhas.contains("+ 1 0000000000005.00 CredorFornecedor cpfCnpjCredor=00000000000000 "
                        "atributoSupeFinanceiro=F codigoContContabil=213110100"));
    EXPECT_EQ(d.logDosItens(),
              (QStringList{
                  "1|DISPONIBILIDADE FINANCEIRA|1|FONTE DE RECURSO INVÁLIDO",
                  "2|DOMICÍLIO BANCÁRIO|4455|BANCO DA CONTA INESISTENTE, Nº KESTRO = 1",
                  "2|DOMICÍLIO BANCÁRIO|4455|AGENCIA DA CONTA INESISTENTE, Nº KESTRO = 1",
                  "8|LANÇAMENTO CONTÁBIL|1|CNPJ/CPF DO CREDOR/FORNECEDOR INVÁLIDO",
                  "8|LANÇAMENTO CONTÁBIL|2|CNPJ/CPF DO CREDOR/FORNECEDOR INVÁLIDO",
                  // Each entry whose items a code without family leaves out.
                  "9|LANÇAMENTO CONTÁBIL ITEM|(22)|CONTA CORRENTE (22) SEM EXPORTAÇÃO PARA O KESTRO, Nº KESTRO = 2",
                  "9|LANÇAMENTO CONTÁBIL ITEM|(22)|CONTA CORRENTE (22) SEM EXPORTAÇÃO PARA O KESTRO, Nº KESTRO = 3",
                  "9|LANÇAMENTO CONTÁBIL ITEM|(99)|CONTA CORRENTE (99) SEM EXPORTAÇÃO PARA O KESTRO, Nº KESTRO = 3",
                  "21|CONTA GENÉRICA|112110000|INFICADOR DE SUPERAVITE FINANCEIRO INESISTENTE, Nº KESTRO = 1",
              }));
    // The first number is 0 here, where problems were logged, against 1 for the entry whose log is
    // checked to be empty in the test above. The second still counts the three entries.
    EXPECT_EQ(d.status().last(), "LancamentoContabilItem|0|3");
}

TEST(LancamentosContabeis, AnEntryWithDivergingLinesIsWrittenOnceAndLogged) {
    Diario d;
    insereConta(d.conexao(), "311110100", QVariant());
    insereConta(d.conexao(), "311110200", "(21)");
    d.linha(1, "311110100", "10", "0", {{"DATAE", QDate(2017, 3, 20)}});
    // The entry's header takes its date, 2 March, and its reversal mark, 2, from this line,
    // although the other lines are dated 20 March. The amounts still net across the differing
    // lines: 10 debit less 4 credit leaves the item of 6.00.
    d.linha(1, "311110100", "0", "4", {{"DATAE", QDate(2017, 3, 2)}, {"ESTORNO", "S"}});
    // The account codes of every combination are the entry's.
    d.linha(1, "311110200", "0", "1", {{"DATAE", QDate(2017, 3, 20)}});
    const QStringList linhas = resumo(d.gera());
    // Stops the test before the lines are indexed below, which would go out of range if the entry
    // were missing or short.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas[0].startsWith("00000001 2017-03-02 2 2 ")) << linhas[0].toStdString();
    EXPECT_EQ(linhas[1], "+ 1 0000000000006.00 ContaGenerica atributoSupeFinanceiro=F codigoContContabil=311110100");
    EXPECT_EQ(linhas[2], "+ 2 0000000000001.00 ContaGenerica atributoSupeFinanceiro=F codigoContContabil=311110200");
    EXPECT_EQ(d.logDosItens(),
              QStringList{"8|LANÇAMENTO CONTÁBIL|1|LINHAS DO LANÇAMENTO COM DATA, TIPO, ESTORNO OU UNIDADE "
                          "DIFERENTES, Nº KESTRO = 1"});
    EXPECT_EQ(d.status().first(), "LancamentoContabil|0|1");
}

TEST(LancamentosContabeis, AFailureLeavesTheOldFileOrNone) {
    for (const bool havia : {true, false}) {
        SCOPED_TRACE(havia);
        Diario d;
        insereConta(d.conexao(), "213110100", "(3)");
        d.linha(1, "213110100", "10", "0");
        // The creditor family reads a column the database no longer has.
        d.conexao().execute("ALTER TABLE CONDIA_VRX DROP FORN_IDENT");
        if (havia) {
            // The file is closed when this block ends, so its text is on disk before the
            // generation starts.
            QFile antigo(d.arquivo(kArquivo));
            ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
            antigo.write("antigo");
        }
        EXPECT_THROW(d.gera(), DatabaseError);
        EXPECT_EQ(test::textoDoArquivo(d.arquivo(kArquivo)), havia ? "antigo" : "");
        // A missing file also reads as empty text, so existence is checked separately to tell "no
        // file" from an empty one left behind.
        EXPECT_EQ(QFile::exists(d.arquivo(kArquivo)), havia);
    }
}

// A click on "Cancelar" while the entries are written is taken after the
// entry being written; the file is not finished and gets no name.
TEST(LancamentosContabeis, ACancelIsTakenAfterTheEntryBeingWritten) {
    Diario d;
    insereConta(d.conexao(), "311110100", QVariant());
    for (int seq : {1, 2, 3}) d.linha(seq, "311110100", "10", "0");
    // The flag is set before the run starts, yet one of the three entries is still completed: the
    // request is looked at after an entry, not before it. The overall count stays at 0 because the
    // file was not finished.
    d.servicos.progresso._Parar = true;
    EXPECT_THROW(d.geraArquivo(d.servicos), Abort);
    EXPECT_FALSE(QFile::exists(d.arquivo(kArquivo)));
    EXPECT_EQ(d.servicos.progresso._GPartePartsComplete, 1);
    EXPECT_EQ(d.servicos.progresso._GTodosPartsComplete, 0);
}

// The items take every line of an entry whose family has a line in the
// month, and each item nets its group's lines: the check weighs the items.
TEST(LancamentosContabeis, TheUnbalancedCheckWeighsTheItemsAsWritten) {
    // In the first case March leaves 30 against 20 and the April credit of 10 makes it 30 to 30,
    // so nothing is logged. In the second, April adds 1 to a balanced 15 and gives 16 against 15.
    // In the third, 10 less 4 leaves 6 against 5.
    const struct {
        const char* caso;
        QStringList linhas;  // account, debit, credit, date
        QString log;         // the check's entry, empty for none
    } casos[] = {
        {"a line of another month balances what the month's lines leave",
         {"311110100|30|0|2017-03-15", "621100000|0|20|2017-03-15", "621100000|0|10|2017-04-02"},
         {}},
        {"a line of another month unbalances what the month's lines balance",
         {"311110100|15|0|2017-03-15", "621100000|0|15|2017-03-15", "311110100|1|0|2017-04-02"},
         "8|LANÇAMENTO DESBALANCEADO|1|LANÇAMENTO COM DÉBITOS (16.00) DIFERENTES DOS CRÉDITOS (15.00), Nº KESTRO = 1; "
         "O "
         "TRIBUNAL RECUSA O LANÇAMENTO"},
        {"an account's debit and credit net in its item",
         {"311110100|10|0|2017-03-15", "311110100|0|4|2017-03-15", "621100000|0|5|2017-03-15"},
         "8|LANÇAMENTO DESBALANCEADO|1|LANÇAMENTO COM DÉBITOS (6.00) DIFERENTES DOS CRÉDITOS (5.00), Nº KESTRO = 1; O "
         "TRIBUNAL RECUSA O LANÇAMENTO"},
        {"a line the chart lacks is not in the file",
         {"311110100|10|0|2017-03-15", "621100000|0|10|2017-03-15", "999999999|3|0|2017-03-15"},
         {}},
        {"a side without items prints its zero with its cents",
         {"311110100|10|0|2017-03-15"},
         "8|LANÇAMENTO DESBALANCEADO|1|LANÇAMENTO COM DÉBITOS (10.00) DIFERENTES DOS CRÉDITOS (0.00), Nº KESTRO = 1; O "
         "TRIBUNAL RECUSA O LANÇAMENTO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Diario d;
        // Only these two accounts are in the chart. That is why the debit of 3 on 999999999 yields
        // no item and does not weigh in the check.
        insereConta(d.conexao(), "311110100", QVariant());
        insereConta(d.conexao(), "621100000", QVariant());
        for (const QString& linha : c.linhas) {
            const QStringList v = linha.split('|');
            d.linha(1, v[0], v[1], v[2], {{"DATAE", QDate::fromString(v[3], Qt::ISODate)}});
        }
        d.gera();
        QStringList log = test::linhasDoLog(d.servicos.cdsXML_Erros);
        // Other records may be in the log as well, so only those of the balance check are
        // compared. An empty expected text means that there must be none.
        log = log.filter("8|LANÇAMENTO DESBALANCEADO|");
        EXPECT_EQ(log, c.log.isEmpty() ? QStringList() : QStringList{c.log});
    }
}

// An account nets with itself whatever its trailing blanks, never with
// another account.
TEST(LancamentosContabeis, AnAccountNetsWhateverItsTrailingBlanks) {
    Diario d;
    insereConta(d.conexao(), "311110100", QVariant());
    insereConta(d.conexao(), "311110200", QVariant());
    d.linha(1, "311110100", "30", "0");
    // The trailing blank is the only difference from the line before, so entry 1 nets to zero and
    // is left out. Entry 2 has the same amounts on two accounts and must stay.
    d.linha(1, "311110100 ", "0", "30");
    d.linha(2, "311110100", "30", "0");
    d.linha(2, "311110200", "0", "30");
    // Entry lines start with eight digits and a blank. Items start with "+", so the filter drops
    // them and the size counts entries.
    const QStringList lancamentos = resumo(d.gera()).filter(QRegularExpression("^\\d{8} "));
    ASSERT_EQ(lancamentos.size(), 1);
    EXPECT_TRUE(lancamentos[0].startsWith("00000002 ")) << lancamentos[0].toStdString();
}

/*
 * Runs a table of small bookkeeping cases through two exports, the commitments of GeraEmpenhoseRP
 * and the journal that Diario generates, and checks what is reported about rows that do not reach
 * the file. A case fills a new database, runs one of the two exports for its month, and then
 * compares the error log and the error flag held by the fixture's services. The journal cases also
 * look into the generated text and the status list, so that an entry written, one netting to zero
 * and one not read can be told apart. The rows must be in the database before the export runs, and
 * the log is read after it.
 */
#include <gtest/gtest.h>

#include "export/empenhos/EmpenhoseRP.h"
#include "export/empenhos/RegrasEmpenho.h"
#include "tests/export/DiarioTeste.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;
using test::executa;
using test::insereConta;

namespace {

// A budget sheet of entity 1 with its classification, the sheets of the
// payables carried over (unprocessed, and one whose kind is neither), a
// creditor and a resource link; the source is one the fixture's court
// table lists.
const char* const kFichas[] = {
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, FONGRUPO, EXTRA, BALCO)"
    " VALUES (10, 1, '020100', '04', '122', '0001', '2001', '100', 'N', '333903900')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, RPROC) VALUES (90, 1, '020100', 'S', '321110000', 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, RPROC) VALUES (92, 1, '020100', 'S', '321110000', 'X')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (1, 'PAPELARIA', '12.345.678/0001-95', '02')",
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO) VALUES ('001', '000')",
};

// The tuples in the cases are positional and must follow this order of 21 columns. The fifth value
// is the date and the sixth the amount, so a NULL in either place makes the first two cases. The
// last four are NULL for commitments of the year and filled for payables carried over, as in
// '020100', '04.122.0001.2001', '3.3.90.39.01', '001'.
const char* const kColunasEmpenho =
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,"
    " LICIT, PROCLIC, TPEM, PRODU, VINGRUPO, VINCODIGO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRG) VALUES ";

// The values are appended as they are, so the caller passes one complete tuple with its
// parentheses, quotes and DATE literals.
QString empenho(const QString& valores) { return kColunasEmpenho + valores; }

}  // namespace

// What the Parts' selections leave out of a file, or the court refuses,
// each with the error-log entry that tells the user.
TEST(Omissoes, EachRowLeftOutOrRefusedHasItsLogEntry) {
    // Besides choosing the export to run, this decides how the case's lines are read: whole SQL
    // statements for Empenhos, fields separated by bars for Diario.
    enum class Arquivo { Empenhos, Diario };
    // What becomes of the journal's entry 1: written, read but netting to
    // zero, or not read at all.
    enum class Entrada { Escrita, Zerada, Ausente };
    // The cases are initialised by position, so a new field belongs at the end with a default, or
    // every case has to change. The last two fields matter to journal cases alone. An amount list
    // is worth giving where a dropped line could leak into the items: with lines of 50 and 10 on
    // both sides the expected amounts are 10, 50 and 60, the last being 50 + 10, while a line of 5
    // without an account must leave just 10 and 10.
    const struct {
        const char* caso;
        int mes;
        Arquivo arquivo;
        QStringList linhas;
        QString log;  // empty: nothing is logged
        Entrada entrada = Entrada::Escrita;
        QStringList valores = {};  // when given, the amounts of the entry's items
    } casos[] = {
        {"commitment without a date",
         3,
         Arquivo::Empenhos,
         {empenho("(1, 10, 1, '000050', NULL, 10, '3', '3', '90', '39', '01', 'PREGAO', '1/17', 'OR', 'X', '001',"
                  " '000', NULL, NULL, NULL, NULL)")},
         "15|EMPENHOS|000050|EMPENHO NÃO ENVIADO: DATA DO EMPENHO NÃO INFORMADA"},
        {"commitment without an amount",
         3,
         Arquivo::Empenhos,
         {empenho("(1, 10, 1, '000051', DATE '2017-03-10', NULL, '3', '3', '90', '39', '01', 'PREGAO', '1/17', 'OR',"
                  " 'X', '001', '000', NULL, NULL, NULL, NULL)")},
         "15|EMPENHOS|000051|EMPENHO NÃO ENVIADO: VALOR DO EMPENHO NÃO INFORMADO"},
        {"procurement number longer than the court's field",
         3,
         Arquivo::Empenhos,
         {empenho("(1, 10, 1, '000052', DATE '2017-03-10', 10, '3', '3', '90', '39', '01', 'PREGAO', '1234567', 'OR',"
                  " 'X', '001', '000', NULL, NULL, NULL, NULL)")},
         "15|EMPENHOS|000052|NÚMERO DO PROCESSO LICITATÓRIO [1234567] COM MAIS DE 6 DÍGITOS, MAIS QUE O CAMPO DO "
         "TRIBUNAL"},
        {"payable carried over without its creditor",
         1,
         Arquivo::Empenhos,
         {empenho("(2, 90, 99, '000060', DATE '2016-05-10', 1000, '3', '3', '90', '39', '01', 'PREGAO', '45/16', 'OR',"
                  " 'X', '001', '000', '020100', '04.122.0001.2001', '3.3.90.39.01', '001')")},
         "17|RESTOS INSCRITOS|000060|EMPENHO NÃO ENVIADO: CREDOR NÃO CADASTRADO"},
        {"payable carried over on a sheet neither processed nor unprocessed",
         1,
         Arquivo::Empenhos,
         {empenho("(3, 92, 1, '000061', DATE '2016-05-10', 1000, '3', '3', '90', '39', '01', 'PREGAO', '45/16', 'OR',"
                  " 'X', '001', '000', '020100', '04.122.0001.2001', '3.3.90.39.01', '001')")},
         "17|RESTOS INSCRITOS|000061|EMPENHO NÃO ENVIADO: FICHA SEM RESTO PROCESSADO OU NÃO PROCESSADO (RPROC [X])"},
        {"journal line dated in another month",
         3,
         Arquivo::Diario,
         {"211110100|10|0|2017-03-15", "621100000|0|10|2017-03-15", "621100000|5|0|2017-04-02"},
         "8|LANÇAMENTO COM LINHAS FORA DO MÊS|1|LANÇAMENTO DO MÊS COM LINHAS FORA DO MÊS OU SEM DATA, Nº KESTRO = 1"},
        {"journal line without a date",
         3,
         Arquivo::Diario,
         {"211110100|10|0|2017-03-15", "621100000|0|10|2017-03-15", "621100000|5|0|"},
         "8|LANÇAMENTO COM LINHAS FORA DO MÊS|1|LANÇAMENTO DO MÊS COM LINHAS FORA DO MÊS OU SEM DATA, Nº KESTRO = 1"},
        {"unbalanced entry, written as it is",
         3,
         Arquivo::Diario,
         {"211110100|10|0|2017-03-15", "621100000|0|7|2017-03-15"},
         "8|LANÇAMENTO DESBALANCEADO|1|LANÇAMENTO COM DÉBITOS (10.00) DIFERENTES DOS CRÉDITOS (7.00), Nº KESTRO = 1; O "
         "TRIBUNAL RECUSA O LANÇAMENTO"},
        {"journal line on an account the court's chart lacks",
         3,
         Arquivo::Diario,
         {"211110100|10|0|2017-03-15", "999999999|0|10|2017-03-15"},
         "8|LINHA COM CONTA FORA DO PLANO DO TRIBUNAL|1|LINHAS DO LANÇAMENTO NÃO ENVIADAS: CONTA AUSENTE DO PLANO DE "
         "CONTAS DO TRIBUNAL (CONPLA_VRX): 999999999, Nº KESTRO = 1"},
        // The account 631100000 has a family of its own, which no written
        // line of the entry shares: its items are not written.
        {"journal line without an entity",
         3,
         Arquivo::Diario,
         {"211110100|10|0|2017-03-15", "621100000|0|10|2017-03-15", "631100000|0|10|2017-03-15||10"},
         "8|LINHA SEM ENTIDADE|1|LINHAS DO LANÇAMENTO NÃO ENVIADAS: ENTIDADE (UG) NÃO INFORMADA, Nº KESTRO = 1",
         Entrada::Escrita,
         {"0000000000010.00", "0000000000010.00"}},
        {"journal line of an entity not registered",
         3,
         Arquivo::Diario,
         {"211110100|10|0|2017-03-15", "621100000|0|10|2017-03-15", "631100000|0|10|2017-03-15|9|10"},
         "8|LINHA COM ENTIDADE NÃO CADASTRADA|1|LINHAS DO LANÇAMENTO NÃO ENVIADAS: ENTIDADE (UG) NÃO CADASTRADA: 9, Nº "
         "KESTRO = 1"},
        {"journal line without an entry kind",
         3,
         Arquivo::Diario,
         {"211110100|10|0|2017-03-15", "621100000|0|10|2017-03-15", "631100000|0|10|2017-03-15|1|"},
         "8|LINHA SEM TIPO DE LANÇAMENTO|1|LINHAS DO LANÇAMENTO NÃO ENVIADAS: TIPO DO LANÇAMENTO (IE) NÃO INFORMADO, "
         "Nº "
         "KESTRO = 1"},
        // Lines that share a family with a written line travel in its items,
        // under the entry's entity and kind.
        {"lines without an entity or a kind inside a written entry",
         3,
         Arquivo::Diario,
         {"211110100|50|0|2017-03-15", "621100000|0|50|2017-03-15", "211110100|10|0|2017-03-15||10",
          "621100000|0|10|2017-03-15|1|"},
         {},
         Entrada::Escrita,
         {"0000000000010.00", "0000000000050.00", "0000000000060.00"}},
        {"entry netting to zero with a line without an entity",
         3,
         Arquivo::Diario,
         {"211110100|10|0|2017-03-15", "211110100|0|10|2017-03-15", "621100000|0|10|2017-03-15||10"},
         "8|LINHA SEM ENTIDADE|1|LANÇAMENTO NÃO ENVIADO: ENTIDADE (UG) NÃO INFORMADA, Nº KESTRO = 1",
         Entrada::Zerada},
        {"journal line without an account",
         3,
         Arquivo::Diario,
         {"211110100|10|0|2017-03-15", "621100000|0|10|2017-03-15", "|5|0|2017-03-15"},
         "8|LINHA SEM CONTA|1|LINHAS DO LANÇAMENTO NÃO ENVIADAS: CONTA (BALCO) NÃO INFORMADA, Nº KESTRO = 1",
         Entrada::Escrita,
         {"0000000000010.00", "0000000000010.00"}},
        {"closing entry made only of lines without an account",
         14,
         Arquivo::Diario,
         {"|5000|0|2017-12-31|1|34", "|0|5000|2017-12-31|1|34"},
         "8|LINHA SEM CONTA|1|LANÇAMENTO NÃO ENVIADO: CONTA (BALCO) NÃO INFORMADA, Nº KESTRO = 1",
         Entrada::Ausente},
        {"entry of a kind no month exports",
         3,
         Arquivo::Diario,
         {"211110100|10|0|2017-03-15|1|40", "621100000|0|10|2017-03-15|1|40"},
         "8|LINHA COM TIPO DE LANÇAMENTO DESCONHECIDO|1|LANÇAMENTO NÃO ENVIADO: TIPO DO LANÇAMENTO (IE) DESCONHECIDO: "
         "40, Nº KESTRO = 1",
         Entrada::Ausente},
        {"closing entry dated before 31 December",
         12,
         Arquivo::Diario,
         {"211110100|10|0|2017-12-30|1|33", "621100000|0|10|2017-12-30|1|33"},
         "8|LINHA DE ENCERRAMENTO ANTES DE 31/12|1|LANÇAMENTO NÃO ENVIADO: TIPO DE ENCERRAMENTO (IE) ANTES DE 31/12: "
         "33, Nº KESTRO = 1",
         Entrada::Ausente},
        {"closing entry made only of accounts the court's chart lacks",
         14,
         Arquivo::Diario,
         {"999999999|5000|0|2017-12-31|1|34", "888888888|0|5000|2017-12-31|1|34"},
         "8|LINHA COM CONTA FORA DO PLANO DO TRIBUNAL|1|LANÇAMENTO NÃO ENVIADO: CONTA AUSENTE DO PLANO DE CONTAS DO "
         "TRIBUNAL (CONPLA_VRX): 888888888, 999999999, Nº KESTRO = 1",
         Entrada::Ausente},
        {"closing entry without an entity",
         14,
         Arquivo::Diario,
         {"211110100|700|0|2017-12-31||34", "621100000|0|700|2017-12-31||34"},
         "8|LINHA SEM ENTIDADE|1|LANÇAMENTO NÃO ENVIADO: ENTIDADE (UG) NÃO INFORMADA, Nº KESTRO = 1",
         Entrada::Ausente},
    };
    // Every case gets a database, log and status list of its own, because the fixture is built
    // inside the loop. Rows of one case would otherwise reach the next, where the keys and entry
    // number 1 are used again.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        test::Diario d(c.mes);
        if (c.arquivo == Arquivo::Empenhos) {
            // The sheets and the creditor go in before the commitments that point to them.
            // Creditor 99 is missing from these rows on purpose of its case: commitment 000060
            // names it and is reported as having no registered creditor.
            executa(d.conexao(), kFichas);
            for (const QString& sql : c.linhas) d.conexao().execute(sql);
            // replace() has to succeed even though the case's row is left out or refused: an
            // omission is reported in the log, not by a failed run. A false result ends the whole
            // test here, so the remaining cases would not run.
            ASSERT_TRUE(GeraEmpenhoseRP(d.contexto, d.servicos, d.conexao(),
                                        {d.xml.cdsSUB, d.xml.cdsFONGRUPO, d.xml.cdsVINGRUPO})
                            ->replace());
        } else {
            // These three are the accounts the cases may use as known ones. 999999999 and
            // 888888888 are left unregistered, which is what makes their lines fall outside the
            // court's chart. The third argument sets 631100000 apart from the other two, whose
            // value is null; cases that need a line sharing nothing with the written ones use that
            // account.
            insereConta(d.conexao(), "211110100", QVariant());
            insereConta(d.conexao(), "621100000", QVariant());
            insereConta(d.conexao(), "631100000", "(20)");
            // Account (empty: none), debit, credit, date and, when given,
            // entity and kind (empty: none).
            for (const QString& linha : c.linhas) {
                // split keeps empty parts, so "621100000|5|0|" still yields four fields with an
                // empty date, and "|5|0|2017-03-15" starts with an empty account. The first four
                // fields are read without a size check and must always be present, if only as
                // bars.
                const QStringList v = linha.split('|');
                // An empty field becomes a null and not 0, because a missing entity and an entity
                // numbered 0 would be different data.
                const auto valor = [&](int i) { return v[i].isEmpty() ? QVariant() : QVariant(v[i].toInt()); };
                QVariantMap outras{
                    {"DATAE", v[3].isEmpty() ? QVariant() : QVariant(QDate::fromString(v[3], Qt::ISODate))}};
                // The account is given once more as an explicit null, since v[0] is an empty
                // string here and that is not the same as no account.
                if (v[0].isEmpty()) outras.insert("BALCO", QVariant());
                // A fifth field requires a sixth, as both are read together: "||10" means no
                // entity and kind 10, "|1|" means entity 1 and no kind. With four fields neither
                // column is set here and the fixture's own values apply.
                if (v.size() > 4) outras.insert({{"UG", valor(4)}, {"IE", valor(5)}});
                // All lines of a case go into entry 1, which is why the expected log texts end in
                // the number 1 and the file is searched for 00000001.
                d.linha(1, v[0], v[1], v[2], outras);
            }
            const QString texto = d.gera();
            // An entry netting to zero and one not read are both absent from the text, so this
            // check cannot separate them; the status below does.
            EXPECT_EQ(texto.contains("<lan:numeroRegiOuLancamento>00000001</lan:numeroRegiOuLancamento>"),
                      c.entrada == Entrada::Escrita);
            // The middle field is 1 when the case logs nothing and 0 otherwise; the last is empty
            // when no entry was read. A zeroed entry therefore gives "LancamentoContabil|0|1" and
            // an absent one "LancamentoContabil|0|".
            EXPECT_EQ(d.status().first(),
                      QString("LancamentoContabil|%1|%2")
                          .arg(c.log.isEmpty() ? "1" : "0", c.entrada == Entrada::Ausente ? "" : "1"));
            if (!c.valores.isEmpty()) {
                QStringList valores;
                // The items are the summary lines that begin with a plus sign, and the amount is
                // their third word, index 2 when counted from the sign. The comparison depends on
                // order, so the case must list its amounts as the summary does.
                for (const QString& item : test::resumo(texto).filter(QRegularExpression("^\\+ ")))
                    valores << item.section(' ', 2, 2);
                EXPECT_EQ(valores, c.valores);
            }
        }
        const QStringList log = test::linhasDoLog(d.servicos.cdsXML_Erros);
        // What is left out makes the run end with errors; what the file
        // carries is not logged.
        EXPECT_EQ(d.servicos.ErroExportacao, !c.log.isEmpty());
        // A case without a log text demands an empty log. The others look for their entry among
        // whatever was logged, so further entries do not fail them, and the full log is printed
        // when the entry is missing.
        if (c.log.isEmpty())
            EXPECT_EQ(log, QStringList());
        else
            EXPECT_TRUE(log.contains(c.log)) << log.join('\n').toStdString();
    }
}

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "export/verificacoes/VerificacoesExportacao.h"
#include "platform/Connection.h"
#include "platform/report/Report.h"
#include "tests/support/ExportacaoTeste.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;
using vrx::test::executa;

namespace {

// March's commitments of entity 1 and the terms of office over their units.
const char* const kOrdenadores[] = {
    "INSERT INTO VRXQZ_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (1, '111.444.777-35', 'ANA')",
    "INSERT INTO VRXQZ_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (2, '529.982.247-25', 'BRUNO')",
    "INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'PAPELARIA')",
    // Two terms over the commitment's date.
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (1, 1, '020100', 'N')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (1, 1, 1, DATE '2017-03-10', 10)",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (1, 1, '020100', DATE '2017-01-01', DATE '2017-12-31')",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (2, 2, '020100', DATE '2017-03-01', DATE '2017-03-31')",
    // One term for each of two commitments: the unit has two terms in the
    // month, but no commitment falls under both.
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (2, 1, '020200', 'N')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (2, 2, 1, DATE '2017-03-03', 10)",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (3, 2, 1, DATE '2017-03-20', 10)",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (3, 1, '020200', DATE '2017-01-01', DATE '2017-03-05')",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (4, 2, '020200', DATE '2017-03-06', DATE '2017-12-31')",
    // A term without an end is open: with another term over the
    // commitment's date it makes two. A term without an agent counts for
    // nothing.
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (3, 1, '020300', 'N')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (4, 3, 1, DATE '2017-03-14', 10)",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (5, 1, '020300', DATE '2017-01-01', NULL)",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (6, 2, '020300', DATE '2017-03-06', DATE '2017-03-31')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (8, 1, '020600', 'N')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (11, 8, 1, DATE '2017-03-10', 10)",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (7, 99, '020600', DATE '2017-03-01', NULL)",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (12, 1, '020600', DATE '2017-01-01', DATE '2017-12-31')",
    // An open term that starts after the commitment.
    "INSERT INTO VRXQZ_ORDENADOR VALUES (13, 2, '020600', DATE '2017-03-11', NULL)",
    // Two terms, but the sheet is extra-budgetary, the commitment is of
    // February or without value, or the entity is another.
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (4, 1, '020400', 'S')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (5, 1, '020400', 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (6, 2, '020400', 'N')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (5, 4, 1, DATE '2017-03-10', 10)",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (6, 5, 1, DATE '2017-02-10', 10)",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (7, 5, 1, DATE '2017-03-10', 0)",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (8, 6, 1, DATE '2017-03-10', 10)",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (8, 1, '020400', DATE '2017-01-01', DATE '2017-12-31')",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (9, 2, '020400', DATE '2017-01-01', DATE '2017-12-31')",
    // Two commitments under the same agent's two terms: the unit once.
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (7, 1, '020050', 'N')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (9, 7, 1, DATE '2017-03-01', 10)",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (10, 7, 1, DATE '2017-03-31', 10)",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (10, 1, '020050', DATE '2017-01-01', DATE '2017-12-31')",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (11, 1, '020050', DATE '2017-02-01', DATE '2017-12-31')",
};

// Opening budget lines of court unit 5001 (entities 1 and 3) and 5002.
const char* const kOrcamento[] = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 5001)",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'FUNDO', 5001)",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA', 5002)",
    // Source 01 closes across the two entities of the court unit.
    "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, BALCO, FONGRUPO, DEBIT, CREDI) VALUES (1, 2, 1, '521110000', '01', "
    "100, 0)",
    "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, BALCO, FONGRUPO, DEBIT, CREDI) VALUES (2, 2, 1, '522110000', '01', 60, "
    "0)",
    "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, BALCO, FONGRUPO, DEBIT, CREDI) VALUES (3, 2, 3, '522110000', '01', 40, "
    "0)",
    // Source 02 has revenue only; an expense line of another kind does not count.
    "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, BALCO, FONGRUPO, DEBIT, CREDI) VALUES (4, 2, 1, '521110000', '02', 15, "
    "5)",
    "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, BALCO, FONGRUPO, DEBIT, CREDI) VALUES (5, 3, 1, '522110000', '02', 10, "
    "0)",
    // A line without a source matches no source.
    "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, BALCO, FONGRUPO, DEBIT, CREDI) VALUES (6, 2, 1, '521110000', NULL, 5, "
    "0)",
    // A line without a debit adds nothing.
    "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, BALCO, FONGRUPO, DEBIT, CREDI) VALUES (7, 2, 2, '521110000', '01', 4, "
    "0)",
    "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, BALCO, FONGRUPO, DEBIT, CREDI) VALUES (8, 2, 2, '522110000', '01', 4, "
    "0)",
    "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, BALCO, FONGRUPO, DEBIT, CREDI) VALUES (9, 2, 2, '521110000', '01', "
    "NULL, 3)",
};

// The checks of a March run of entity 1 over an installed accounting database.
struct Verificacoes : test::ModulosInstalados {
    ContextoExecucao contexto = test::contextoDoMes(3);
    int relatorios = 0;
    std::vector<ReportDocument> documentos;
    VerificacoesExportacao v{dm.Conexao, contexto, dm.qrCliente, [this](Report& r) {
                                 ++relatorios;
                                 documentos.push_back(r.document());
                             }};
    Connection& contabil() { return instalacao.contabil(); }
};

// The rows of a check's dataset as it stands, its fields joined by "|".
QStringList linhas(ClientDataSet& ds, const QStringList& campos) {
    QStringList l;
    for (ds.first(); !ds.eof(); ds.next()) {
        QStringList valores;
        for (const QString& campo : campos) valores << ds.fieldByName(campo).asString().trimmed();
        l << valores.join('|');
    }
    return l;
}

// One small fixture of a check and what the check answers on it.
struct CasoVerificacao {
    const char* nome;
    std::vector<QString> comandos;
    bool problema;
};

// Runs the check on each case's fixture, each over its own database.
template <typename Verifica>
void confere(const std::vector<CasoVerificacao>& casos, Verifica verifica) {
    for (const CasoVerificacao& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Verificacoes t;
        for (const QString& sql : caso.comandos) t.contabil().execute(sql);
        EXPECT_EQ(verifica(t), caso.problema);
    }
}

}  // namespace

TEST(VerificacoesExportacao, UnitsWithACommitmentUnderTwoTermsOfOffice) {
    Verificacoes t;
    executa(t.contabil(), kOrdenadores);
    EXPECT_EQ(t.v.UnidadesComOrdenadores(), (QStringList{"020050", "020100", "020300"}));
}

// The same whether the budget was read ahead on a connection of its own,
// is read by the check itself, or was read ahead and that read failed (the
// check then reads it itself).
TEST(VerificacoesExportacao, BudgetNotClosedBySourceListsEachCourtUnitAndSource) {
    enum class Leitura { NaPropria, Antecipada, AntecipadaQueFalha };
    for (const Leitura leitura : {Leitura::NaPropria, Leitura::Antecipada, Leitura::AntecipadaQueFalha}) {
        SCOPED_TRACE(static_cast<int>(leitura));
        Verificacoes t;
        executa(t.contabil(), kOrcamento);
        const auto antecipa = [&] {
            if (leitura == Leitura::NaPropria) return;
            const ConnectionParams aberta = t.contabil().params();
            if (leitura == Leitura::AntecipadaQueFalha) t.contabil().params().database = "/nao/existe/ZENT2017.FDB";
            t.v.AntecipaOrcamento();
            t.contabil().setParams(aberta);
        };
        antecipa();
        ASSERT_TRUE(t.v.OrcamentoNaoFechado());
        EXPECT_EQ(t.relatorios, 1);
        ClientDataSet& r = t.v.cdsDespRec;
        ASSERT_EQ(r.recordCount(), 1);
        r.first();
        EXPECT_EQ(r.fieldByName("CODAUDESP").asString(), "5001");
        EXPECT_EQ(r.fieldByName("FONGRUPO").asString(), "02");
        EXPECT_EQ(r.fieldByName("RECEITA").asDecimal().toString(), "10.00");
        EXPECT_EQ(r.fieldByName("DESPESA").asDecimal().toString(), "0.00");
        EXPECT_EQ(r.fieldByName("DIFERENCA").asDecimal().toString(), "10.00");

        t.contabil().execute("DELETE FROM CONDIA_VRX WHERE SEQUENCIA = 4");
        antecipa();
        EXPECT_FALSE(t.v.OrcamentoNaoFechado());
    }
}

// A unit known under two names or two entities, through the budget's
// sheets, the commitments' earlier-year units or the payables carried
// over, is reported with its commitments and, when it has sheets, with them.
TEST(VerificacoesExportacao, BudgetUnitsUnderTwoNamesOrEntities) {
    struct Caso {
        const char* nome;
        std::vector<const char*> comandos;
        bool problema;
        QStringList unidades;  // CODLO|EMPENHO|ENTIDADE|ACAO of the report
        int fichas;            // rows of the sheets' report, 0 when not printed
    };
    const char* const unidade =
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP)"
        " VALUES ('02', '001', '01', '020100', 'SAUDE', 21)";
    // Commitments of sheets 1 and 2 under the unit's code as their earlier-year unit.
    const char* const empenhos[] = {
        "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODLO_ANT)"
        " VALUES (1, 1, '000870', DATE '2017-03-01', 10, '020100')",
        "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODLO_ANT)"
        " VALUES (2, 2, '000871', DATE '2017-03-01', 10, '020100')"};
    const std::vector<Caso> casos = {
        {"fichas de duas entidades",
         {unidade, "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (1, 1, '020100', 'N')",
          "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (2, 2, '020100', 'N')"},
         true,
         {"020100|0|1|OK", "020100|0|2|OK"},
         2},
        // Only the duplicated unit's sheets are listed.
        {"fichas de duas entidades e de outra unidade",
         {unidade,
          "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP)"
          " VALUES ('03', '001', '01', '030100', 'EDUCACAO', 31)",
          "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (1, 1, '020100', 'N')",
          "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (2, 2, '020100', 'N')",
          "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (3, 1, '030100', 'N')"},
         true,
         {"020100|0|1|OK", "020100|0|2|OK"},
         2},
        // A payable carried over whose sheet has no entity: only the
        // payables make the unit known under a second entity.
        {"resto de ficha sem entidade",
         {unidade, "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (1, 1, '020100', 'N')",
          "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (2, NULL, '090100', 'S', '321110000')",
          "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODLO_ANT)"
          " VALUES (1, 2, '000870', DATE '2016-11-01', 10, '020100')"},
         true,
         {"020100|000870|0|CORRIGIR", "020100|0|1|OK"},
         1},
        {"a ficha da outra entidade é extraorçamentária",
         {unidade, "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (1, 1, '020100', 'N')",
          "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (2, 2, '020100', 'S')"},
         false,
         {},
         0},
        {"dois nomes na mesma entidade",
         {unidade,
          "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP)"
          " VALUES ('02', '001', '02', '020100', 'SAUDE BUCAL', 22)",
          "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (1, 1, '020100', 'N')"},
         true,
         {"020100|0|1|OK", "020100|0|1|OK"},
         2},
        // Only commitments use the unit, from two entities: no sheet to list.
        {"unidade anterior de empenhos de duas entidades",
         {unidade, "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (1, 1, '030100', 'N')",
          "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (2, 2, '030100', 'N')", empenhos[0], empenhos[1]},
         true,
         {"020100|000870|1|CORRIGIR", "020100|000871|2|CORRIGIR"},
         0},
        // The commitment of the entity whose sheets use the unit is in order.
        {"empenho de outra entidade que a das fichas",
         {unidade, "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (1, 1, '020100', 'N')",
          "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (2, 2, '030100', 'N')", empenhos[0], empenhos[1]},
         true,
         {"020100|000871|2|CORRIGIR", "020100|0|1|OK"},
         1},
        // Payables carried over under a unit the unit table lacks: two
        // entities, but nothing to list, so nothing is reported.
        {"restos de uma unidade que não existe",
         {"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (1, 1, '030100', 'N', '321110000')",
          "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (2, 2, '030100', 'N', '321110000')",
          "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODLO_ANT)"
          " VALUES (1, 1, '000870', DATE '2016-11-01', 10, '090900')",
          "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODLO_ANT)"
          " VALUES (2, 2, '000871', DATE '2016-11-01', 10, '090900')"},
         false,
         {},
         0},
        {"uma unidade, uma entidade, vários empenhos",
         {unidade, "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (1, 1, '020100', 'N')",
          "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (2, 1, '020100', 'N')",
          "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODLO_ANT)"
          " VALUES (1, 2, '000870', DATE '2017-03-01', 10, '020100')"},
         false,
         {},
         0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Verificacoes t;
        test::executa(t.contabil(), caso.comandos);
        EXPECT_EQ(t.v.UNIDADE_ORCAMENTARIA_DUPLICADA(), caso.problema);
        ASSERT_EQ(t.ui.texts().size(), caso.problema ? 1 : 0);
        if (!caso.problema) continue;
        EXPECT_TRUE(t.ui.texts()[0].startsWith("Existem Unidade Orçamentárias Duplicadas,"));
        QStringList unidades = linhas(t.v.cdsUNIDADE_REL, {"CODLO", "EMPENHO", "ENTIDADE", "ACAO"});
        unidades.sort();
        EXPECT_EQ(unidades, caso.unidades);
        EXPECT_EQ(t.relatorios, caso.fichas > 0 ? 2 : 1);
        if (caso.fichas > 0) {
            EXPECT_EQ(t.v.cdsFICHA.recordCount(), caso.fichas);
        }
    }
}

// Payables carried over since before 2010 whose earlier-year unit the unit
// table no longer has.
TEST(VerificacoesExportacao, PayablesUnderAUnitThatNoLongerExists) {
    Verificacoes t;
    test::executa(
        t.contabil(),
        std::vector<const char*>{
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '001', '01', '020100', 'SAUDE')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (1, 3, '020100', 'N', '321110000')",
            "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODLO_ANT)"
            " VALUES (1, 1, '000401', DATE '2009-05-01', 10, '099999')",
            // An existing unit; a commitment paid before 2010; a later one.
            "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODLO_ANT)"
            " VALUES (2, 1, '000402', DATE '2009-05-01', 10, '020100')",
            "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODLO_ANT)"
            " VALUES (3, 1, '000403', DATE '2009-05-01', 10, '099999')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (3, 1, DATE '2009-06-01', 10)",
            "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODLO_ANT)"
            " VALUES (4, 1, '000404', DATE '2016-05-01', 10, '099999')",
        });
    ASSERT_TRUE(t.v.UnidadesAnteriores());
    EXPECT_EQ(linhas(t.v.cdsErro, {"EMPRESA", "TIPO", "CHAVE", "VALOR", "ERRO"}),
              QStringList{"3|EMPENHO|000401|099999|CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL"});
    EXPECT_EQ(t.relatorios, 1);

    t.contabil().execute("DELETE FROM DESPES WHERE PKEMP = 1");
    EXPECT_FALSE(t.v.UnidadesAnteriores());
}

// Bank accounts of the run's entity and of entity 0 whose digits make the
// same court account; cash accounts are left out.
TEST(VerificacoesExportacao, BankAccountsWithTheSameDigits) {
    const auto conta = [](const char* numero, int empresa, const char* balcoVrx = "111120100") {
        return QString("INSERT INTO DESCON (CONTA, BANCO, EMPRESA, BALCO_VRX) VALUES ('%1', '001', %2, '%3')")
            .arg(numero)
            .arg(empresa)
            .arg(balcoVrx);
    };
    confere({{"mesmos dígitos", {conta("12.345-6", 1), conta("123456", 1)}, true},
             {"uma da entidade 0", {conta("12.345-6", 0), conta("123456", 1)}, true},
             {"dígitos diferentes", {conta("12.345-6", 1), conta("123457", 1)}, false},
             {"uma é do caixa", {conta("12.345-6", 1), conta("123456", 1, "111110100")}, false},
             {"uma é de outra entidade", {conta("12.345-6", 1), conta("123456", 2)}, false}},
            [](Verificacoes& t) { return t.v.ContasDuplicadas(); });
}

// Journal lines of the period without the court's sequence: months 1 to 12
// look at the entry kinds up to 31, month 13 at 32 and 33; lines of another
// entity are not the run's.
TEST(VerificacoesExportacao, JournalLinesWithoutTheCourtsSequence) {
    const auto linha = [](int ie, int ug, const char* data, const char* sequencia = "NULL") {
        return QString(
                   "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, DATAE, BALCO, SEQ_KESTRO)"
                   " VALUES (1, %1, %2, DATE '%3', '111110100', %4)")
            .arg(ie)
            .arg(ug)
            .arg(data, sequencia);
    };
    const struct {
        const char* nome;
        int mes;
        QString linha;
        bool problema;
    } casos[] = {
        {"lançamento de rotina", 3, linha(10, 1, "2017-03-05"), true},
        {"com sequência", 3, linha(10, 1, "2017-03-05", "7"), false},
        {"de outra entidade", 3, linha(10, 2, "2017-03-05"), false},
        {"de outro mês", 3, linha(10, 1, "2017-04-05"), false},
        {"encerramento num mês comum", 12, linha(33, 1, "2017-12-31"), false},
        {"encerramento no mês 13", 13, linha(33, 1, "2017-12-31"), true},
        {"rotina no mês 13", 13, linha(10, 1, "2017-12-31"), false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Verificacoes t;
        test::executa(t.contabil(), std::vector<const char*>{
                                        "INSERT INTO CONPLA_VRX (BALCO) VALUES ('111110100')",
                                        "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')",
                                        "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA')",
                                    });
        t.contabil().execute(caso.linha);
        t.contexto = test::contextoDoMes(caso.mes);
        EXPECT_EQ(t.v.LancamentosSemSequencia(), caso.problema);
    }
}

// Economic categories without their court code that a budget commitment
// uses, as its category or as its earlier-year one.
TEST(VerificacoesExportacao, CategoriesWithoutTheirCourtCode) {
    const char* const fichas[] = {"INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N')",
                                  "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (2, 1, 'S')"};
    const auto caso = [&](const char* nome, const char* codigo, const char* empenho, bool problema) {
        return CasoVerificacao{nome,
                               {fichas[0], fichas[1],
                                codigo ? "INSERT INTO TABCATEC (CATEC, NOME, COD_VRX) VALUES ('3.3.90.30', 'X', '30')"
                                       : "INSERT INTO TABCATEC (CATEC, NOME, COD_VRX) VALUES ('3.3.90.30', 'X', NULL)",
                                "INSERT INTO TABCATEC (CATEC, NOME, COD_VRX) VALUES ('3.3.90.39', 'Y', '')", empenho},
                               problema};
    };
    confere(
        {caso("sem código, como categoria", nullptr,
              "INSERT INTO DESPES (PKEMP, FICHA, CATEC) VALUES (1, 1, '3.3.90.30')", true),
         caso("código vazio, como categoria anterior", "30",
              "INSERT INTO DESPES (PKEMP, FICHA, CATEC_ANT) VALUES (1, 1, '3.3.90.39')", true),
         caso("com código", "30", "INSERT INTO DESPES (PKEMP, FICHA, CATEC) VALUES (1, 1, '3.3.90.30')", false),
         caso("só em ficha extraorçamentária", nullptr,
              "INSERT INTO DESPES (PKEMP, FICHA, CATEC) VALUES (1, 2, '3.3.90.30')", false),
         caso("sem empenho", nullptr, "INSERT INTO DESPES (PKEMP, FICHA, CATEC) VALUES (1, 1, '3.3.90.40')", false)},
        [](Verificacoes& t) { return t.v.CategoriasSemRelacao(); });
}

// Accounts without classification, and cash accounts classified other than
// "0", of the run's entity and of entity 0; another entity's are not reported.
TEST(VerificacoesExportacao, BankAccountClassification) {
    Verificacoes t;
    for (const char* sql : {
             "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, CLASSQZ) VALUES ('1', 1, '111120100', NULL)",
             "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, CLASSQZ) VALUES ('2', 1, '111120100', '')",
             "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, CLASSQZ) VALUES ('3', 1, '111120100', '1')",
             "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, CLASSQZ) VALUES ('4', 2, '111120100', NULL)",
             "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, CLASSQZ) VALUES ('5', 0, '111120100', NULL)",
             "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, CLASSQZ) VALUES ('CX1', 1, '311100000', '0')",
             "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, CLASSQZ) VALUES ('CX2', 1, '311100000', '2')",
             "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, CLASSQZ) VALUES ('CX3', 1, '311100000', NULL)",
             "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, CLASSQZ) VALUES ('CX4', 2, '311100000', '2')",
         })
        t.contabil().execute(sql);
    ASSERT_TRUE(t.v.ClassificacaoContas());
    EXPECT_EQ(linhas(t.v.cdsConta, {"ORDEM", "EMPRESA", "CONTA", "CAIXA"}),
              (QStringList{"1|0|5|NAO", "1|1|1|NAO", "1|1|2|NAO", "1|1|CX3|SIM", "2|1|CX2|SIM", "2|1|CX3|SIM"}));
    EXPECT_EQ(t.ui.texts(), QStringList{"Problemas com a Classificação do VRX/QZ para Contas Bancárias"});
    EXPECT_EQ(t.relatorios, 1);

    t.contabil().execute("DELETE FROM DESCON WHERE EMPRESA <> 2");
    EXPECT_FALSE(t.v.ClassificacaoContas());
}

// Payments of the period and their split over commitments: a split row not
// yet turned into a payment, an order without any split row, and
// commitments whose split and payments differ.
TEST(VerificacoesExportacao, PaymentSplits) {
    const char* const ordem = "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (7, 70, 3, 'S', %1)";
    struct Caso {
        const char* nome;
        std::vector<QString> comandos;
        bool semEmpenho;
        QString ordem;    // ORDPGSEQ|EMPRESA of the order without split, or empty
        QString empenho;  // the commitment whose split differs, or empty
    };
    const QString marco = QString(ordem).arg("DATE '2017-03-10'");
    const std::vector<Caso> casos = {
        {"rateio feito", {marco, "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG) VALUES (1, 7)"}, false, {}, {}},
        {"rateio sem pagamento",
         {marco, "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG) VALUES (NULL, 7)"},
         true,
         "70|3",
         {}},
        {"ordem sem rateio", {marco}, false, "70|3", {}},
        {"ordem de fevereiro", {QString(ordem).arg("DATE '2017-02-10'")}, false, {}, {}},
        {"ordem não paga",
         {"INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (7, 70, 3, 'N', DATE '2017-03-10')"},
         false,
         {},
         {}},
        {"rateio igual aos pagamentos",
         {"INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, ITEM, DTLAN, VALOR) VALUES (1, 5, '0005', '1', "
          "TIMESTAMP '2017-03-10 10:00', 60)",
          "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, ITEM, DTLAN, VALOR) VALUES (2, 5, '0005', '2', "
          "TIMESTAMP '2017-03-11 10:00', 40)",
          "INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (5, 1, DATE '2017-03-10', 100)",
          // Other months and the closing item do not count.
          "INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (5, 2, DATE '2017-02-10', 30)",
          "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, ITEM, DTLAN, VALOR) VALUES (3, 5, '0005', '99999', "
          "TIMESTAMP '2017-03-11 10:00', 5)"},
         false,
         {},
         {}},
        {"rateio diferente dos pagamentos",
         {"INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, ITEM, DTLAN, VALOR) VALUES (1, 5, '0005', '1', "
          "TIMESTAMP '2017-03-10 10:00', 60)",
          "INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (5, 1, DATE '2017-03-10', 100)"},
         false,
         {},
         "0005"},
        {"rateio sem pagamento do empenho",
         {"INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, ITEM, DTLAN, VALOR) VALUES (1, 5, '0005', '1', "
          "TIMESTAMP '2017-03-10 10:00', 60)"},
         false,
         {},
         "0005"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Verificacoes t;
        for (const QString& sql : caso.comandos) t.contabil().execute(sql);
        EXPECT_EQ(t.v.PagamentosSemEmpenho(), caso.semEmpenho);
        const auto semRateio = t.v.OrdemSemRateio();
        EXPECT_EQ(semRateio ? semRateio->first + "|" + semRateio->second : QString(), caso.ordem);
        EXPECT_EQ(t.v.RateioDivergente().value_or(QString()), caso.empenho);
    }
}

// Sheets whose characteristics or allocation differ from the budget's; the
// report gives the difference only where both have an allocation.
TEST(VerificacoesExportacao, SheetsThatDifferFromTheBudget) {
    Verificacoes t;
    for (const char* sql : {
             "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONGRUPO, DOTAC)"
             " VALUES (1, 1, '10', '301', '0001', '2001', '3.3.90.30.01', '01', 100)",
             "INSERT INTO DESORC (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONGRUPO, DOTAC)"
             " VALUES (1, 1, '10', '301', '0001', '2001', '3.3.90.30.02', '01', 100)",
             "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONGRUPO, DOTAC)"
             " VALUES (2, 1, '12', '361', '0002', '2002', '3.3.90.39', '02', 250)",
             "INSERT INTO DESORC (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONGRUPO, DOTAC)"
             " VALUES (2, 1, '10', '361', '0002', '2002', '3.3.90.39', NULL, 200)",
             "INSERT INTO DESDIS (FICHA, EMPRESA, DOTAC) VALUES (3, 2, 80)",
             "INSERT INTO DESDIS (FICHA, EMPRESA, DOTAC) VALUES (4, 2, 0)",
         })
        t.contabil().execute(sql);
    ASSERT_TRUE(t.v.FichasDivergentes());
    EXPECT_EQ(linhas(t.v.cdsFonte, {"SEQ", "FICHA", "EXECUCAO", "ORCAMENTO"}), (QStringList{"1|2|12|10", "6|2|02|"}));
    EXPECT_EQ(linhas(t.v.cdsDotac, {"SEQ", "FICHA", "EXECUCAO", "ORCAMENTO", "DIFERENCA"}),
              (QStringList{"7|2|250,00|200,00|-50,00", "8|3|80,00||"}));
    ASSERT_EQ(t.documentos.size(), 1u);
    QStringList titulos, diferencas;
    for (const ReportPage& pagina : t.documentos[0].pages) {
        titulos << pagina.texts("tituloDIFERENCA");
        diferencas << pagina.texts("valorDIFERENCA");
    }
    EXPECT_EQ(titulos, QStringList{"DIFERENÇA"});
    EXPECT_EQ(diferencas, QStringList{"-50,00"});

    t.contabil().execute("DELETE FROM DESDIS WHERE FICHA <> 1");
    EXPECT_FALSE(t.v.FichasDivergentes());
}

// The opening lines' bank types against the register, the accounts matched
// as the court's files write them: the journal may keep agency and number
// bare or padded, the register with punctuation.
TEST(VerificacoesExportacao, OpeningBankTypesMatchAccountsInTheCourtsForm) {
    const char* const conta =
        "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, EMPRESA, CLASSQZ)"
        " VALUES ('12.345-6', '001', '1234-5', 1, '1')";
    const auto linha = [](const char* ug, const char* agencia, const char* numero, const char* tipo) {
        return QString(
                   "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, BANCO, AGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO)"
                   " VALUES (1, 1, %1, '001', '%2', '%3', '6', %4)")
            .arg(ug, agencia, numero, tipo);
    };
    confere({{"como o diário guarda, tipo velho", {conta, linha("1", "01234", "12345", "'2'")}, true},
             {"preenchido com zeros, tipo velho", {conta, linha("1", "001234", "00000012345", "'2'")}, true},
             {"sem tipo: lido como 1", {conta, linha("1", "01234", "12345", "NULL")}, false},
             {"mesmo tipo", {conta, linha("1", "01234", "12345", "'1'")}, false},
             {"conta de outra entidade", {conta, linha("2", "01234", "12345", "'2'")}, false},
             {"conta fora do cadastro", {conta, linha("1", "01234", "54321", "'2'")}, false}},
            [](Verificacoes& t) { return !t.v.VerificaContas(); });
}

// The opening lines of payables carried over against the commitments: each
// group with a balance needs a payable of its entity, year, number and unit.
TEST(VerificacoesExportacao, OpeningPayablesNeedTheirCommitmentAndUnit) {
    const std::vector<QString> restos = {
        "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO) VALUES (1, 1, '321110000')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO) VALUES (2, 1, '331900000')",
        "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, ANO_RESTO, CODLO_ANT) VALUES (1, 1, '000870', '2016', '020200')",
        "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, ANO_RESTO, CODLO_ANT) VALUES (2, 2, '000999', '2016', '020200')"};
    const auto com = [&](const std::vector<QString>& linhas) {
        std::vector<QString> comandos = restos;
        comandos.insert(comandos.end(), linhas.begin(), linhas.end());
        return comandos;
    };
    const auto linha = [](int sequencia, int ie, int ug, const char* balco, const char* empenho, const char* codlo,
                          int credito, int debito) {
        return QString(
                   "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, BALCO, NDOC, ANO_DOC, CODLO, CREDI, DEBIT)"
                   " VALUES (%1, %2, %3, '%4', '%5', '2016', '%6', %7, %8)")
            .arg(sequencia)
            .arg(ie)
            .arg(ug)
            .arg(balco, empenho, codlo)
            .arg(credito)
            .arg(debito);
    };
    confere({{"como a execução", com({linha(1, 1, 1, "631100000", "000870", "020200", 50, 0)}), false},
             {"outra unidade", com({linha(1, 1, 1, "531100000", "000870", "020100", 50, 0)}), true},
             {"outra entidade", com({linha(1, 1, 2, "631100000", "000870", "020200", 50, 0)}), true},
             {"empenho que não é de restos", com({linha(1, 1, 1, "631100000", "000999", "020200", 50, 0)}), true},
             {"saldo zero na abertura",
              com({linha(1, 1, 1, "631100000", "000777", "020200", 50, 0),
                   linha(2, 16, 1, "631100000", "000777", "020200", 0, 50)}),
              false},
             {"linha que não é de abertura", com({linha(1, 10, 1, "631100000", "000777", "020200", 50, 0)}), false}},
            [](Verificacoes& t) { return !t.v.VerificaRP(); });
}

// Budget revenue sheets whose court code the court's revenue table lacks,
// read from the sheet as the relation screen writes it; each code once.
TEST(VerificacoesExportacao, RevenueCodesMissingFromTheCourtsTable) {
    Verificacoes t;
    ServicosExecucao servicos{t.udm};
    QTemporaryDir tabelas;
    EXPECT_FALSE(t.v.RelacaoReceita(servicos, tabelas.path()));  // without the table nothing is checked
    ClientDataSet tabela;
    tabela.addField("CODIGO", FieldType::String, 256);
    tabela.addField("DESCRICAO", FieldType::String, 256);
    tabela.createDataSet();
    for (const char* codigo : {"11120431", "17213300"}) {
        tabela.append();
        tabela.fieldByName("CODIGO").setValue(codigo);
        tabela.fieldByName("DESCRICAO").setValue("X");
        tabela.post();
    }
    tabela.saveToFile(tabelas.filePath("VRXQZ_RECEITAORC_2015.XML"));
    for (const char* sql : {
             "INSERT INTO RECTAB (CODRE, NOMRE, COD_VRX) VALUES ('1.1.1.2.04.31', 'IRRF', '99999999')",
             "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1.7.2.1.33.00', 'SUS')",
             "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('9510.00.01', 'DEDUCAO')",
             "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_VRX) VALUES (1, 1, '1.1.1.2.04.31', 'N', "
             "'1112.04.31')",
             "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_VRX) VALUES (2, 1, '1.7.2.1.33.00', 'N', "
             "'17213399')",
             "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_VRX) VALUES (3, 3, '1.7.2.1.33.00', 'N', "
             "'17213399')",
             "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_VRX) VALUES (4, 1, '1.7.2.1.33.00', 'N', NULL)",
             "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_VRX) VALUES (5, 1, '1.7.2.1.33.00', 'S', '1')",
             "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_VRX) VALUES (6, 1, '9510.00.01', 'N', '2')",
         })
        t.contabil().execute(sql);
    EXPECT_TRUE(t.v.RelacaoReceita(servicos, tabelas.path()));
    QStringList log = test::linhasDoLog(servicos.cdsXML_Erros);
    log.sort();
    EXPECT_EQ(log, (QStringList{"0|RELACIONAMENTO RECEITA|17213399|RECEITA NÃO ENCONTRA OU INEXISTENTE",
                                "0|RELACIONAMENTO RECEITA||RECEITA NÃO ENCONTRA OU INEXISTENTE"}));
}

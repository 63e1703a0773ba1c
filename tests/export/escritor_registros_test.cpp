/*
 * Runs one record type through the export and compares the XML, the status list, the error log and
 * the progress counters with what its rows should give. registroDeTeste describes the record,
 * ModulosExportacao supplies the connection and the services, and test::escreveRegistro writes the
 * one with the other, returning the XML and whether the run aborted. The tests share state with
 * the writer through m.servicos, so rows, flags and starting counters must be set before that call
 * and results read after it.
 */
#include <gtest/gtest.h>

#include "export/escrita/EscritorRegistros.h"
#include "platform/Abort.h"
#include "tests/support/ExportacaoTeste.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;
using vrx::test::ModulosExportacao;

namespace {

// A record type over the programs table: a key, two checks and two
// children, one of them nested.
Registro registroDeTeste(Registro::Quando quando = Registro::Quando::Sempre) {
    // A failed check does not end the checking of its row: a NULL name is both empty and shorter
    // than 5, so it logs two errors, while EDU with 3 letters logs one and SAUDE BASICA with 12
    // logs none.
    return {
        .numero = 9,
        .legenda = "9. TESTE",
        .linhaStatus = "Teste",
        .elemento = "Teste",
        .tipoErro = "TESTE",
        .quando = quando,
        .consulta =
            [](const ContextoExecucao& c) {
                // Rows dated after dtFim stay out. The ordering matters because the log is
                // compared as a list, in row order.
                return Consulta{"SELECT PROGRAMA, NOME FROM TABPROGRAMA WHERE DT_INSERIR <= ? ORDER BY PROGRAMA",
                                {c.dtFim}};
            },
        .chave = "PROGRAMA",
        .verificacoes =
            {
                {.falha = [](const Linha& l) { return l.vazio("NOME"); }, .erro = "SEM NOME", .solucao = "DÊ UM NOME"},
                {.falha = [](const Linha& l) { return l.texto("NOME").size() < 5; },
                 .erro = "NOME CURTO",
                 .solucao = "AUMENTE"},
            },
        .filhos = {filho::campo("codigo", "PROGRAMA", 4),
                   Filho<LinhaRegistro>{.elemento = "grupo", .filhos = {filho::texto("gen:nome", "NOME")}}},
    };
}

}  // namespace

TEST(EscritorRegistros, StatusLogElementsProgressAndCancel) {
    const QStringList linhas = {
        "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0001', 'SAUDE BASICA', DATE '2017-01-01')",
        // fails both checks: each is logged
        "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0002', NULL, DATE '2017-01-01')",
        "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0003', 'EDU', DATE '2017-01-01')",
    };
    // The February cases insert the same three rows as the first one, so their zero elements come
    // from the Quando rule and not from an empty table. Month 13 counts as a closing month and
    // gives the January result again.
    const struct {
        const char* caso;
        int mes;
        bool comLinhas;
        Registro::Quando quando;
        int estado;
        QStringList log;
        int elementos;
    } casos[] = {
        {"rows with problems",
         1,
         true,
         Registro::Quando::Sempre,
         ListaStatus::DadosIncorretos,
         {"9|TESTE|0002|SEM NOME", "9|TESTE|0002|NOME CURTO", "9|TESTE|0003|NOME CURTO"},
         3},
        {"nothing found", 1, false, Registro::Quando::Sempre, ListaStatus::NadaEncontrado, {}, 0},
        {"January only, in February", 2, true, Registro::Quando::SoJaneiro, ListaStatus::NadaEncontrado, {}, 0},
        {"January and the closing months, in February",
         2,
         true,
         Registro::Quando::JaneiroEEncerramento,
         ListaStatus::NadaEncontrado,
         {},
         0},
        {"January and the closing months, in month 13",
         13,
         true,
         Registro::Quando::JaneiroEEncerramento,
         ListaStatus::DadosIncorretos,
         {"9|TESTE|0002|SEM NOME", "9|TESTE|0002|NOME CURTO", "9|TESTE|0003|NOME CURTO"},
         3},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Built anew for each case: the second expects no rows after the first inserted three.
        ModulosExportacao m(c.mes);
        if (c.comLinhas)
            for (const QString& sql : linhas) m.conexao().execute(sql);
        // Starting at 4 and expecting 5 shows that a record type adds exactly one part to the
        // total, even when its month is skipped or it finds nothing.
        m.servicos.progresso._GTodosPartsComplete = 4;

        const test::Resultado r = test::escreveRegistro(m, registroDeTeste(c.quando));

        EXPECT_FALSE(r.abortou);
        // Must stop the test on failure, since first() needs a non-empty list.
        ASSERT_EQ(m.servicos.listaStatus.linhas().size(), 1);
        const ListaStatus::Linha& status = m.servicos.listaStatus.linhas().first();
        EXPECT_EQ(status.elemento, "Teste");
        EXPECT_EQ(status.estado, c.estado);
        // Without records the count is expected blank, not "0", and no file name is shown.
        EXPECT_EQ(status.registros, c.elementos ? QString::number(c.elementos) : QString());
        EXPECT_EQ(status.arquivo, c.elementos ? "Teste.xml" : QString());
        EXPECT_EQ(test::linhasDoLog(m.servicos.cdsXML_Erros), c.log);
        EXPECT_EQ(r.xml.count("<aux:Teste>"), c.elementos);
        EXPECT_EQ(m.servicos.progresso._lblStatusCaption, "9. TESTE");
        EXPECT_EQ(m.servicos.progresso._GPartePartsComplete, c.elementos);
        EXPECT_EQ(m.servicos.progresso._GTodosPartsComplete, 5);
        EXPECT_EQ(m.servicos.progresso.ARQUIVOEXPORTAR, c.elementos > 0);
        EXPECT_TRUE(test::xmlValido(r.xml)) << qPrintable(r.xml);
    }
}

// A click on "Cancelar" while the rows are written is taken after the row
// being written: the run aborts there, not when the record type ends.
TEST(EscritorRegistros, ACancelIsTakenAfterTheRowBeingWritten) {
    ModulosExportacao m(1);
    for (const char* programa : {"0001", "0002", "0003"})
        m.conexao().execute(
            "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES (?, 'SAUDE BASICA', DATE '2017-01-01')",
            {programa});
    // Raised before the first row, yet 0001 is still written; 0002 and 0003 are not.
    m.servicos.progresso._Parar = true;

    const test::Resultado r = test::escreveRegistro(m, registroDeTeste());

    EXPECT_TRUE(r.abortou);
    EXPECT_EQ(r.xml.count("<aux:Teste>"), 1);
    EXPECT_EQ(m.servicos.progresso._GPartePartsComplete, 1);
    // The total moves only when a record type finishes, so an aborted one leaves it at 0.
    EXPECT_EQ(m.servicos.progresso._GTodosPartsComplete, 0);
}

// A step before the query that logged problems (a staging) leaves the row
// showing them even when nothing is written; a record type that logs its
// own absence reads as nothing found.
TEST(EscritorRegistros, RowWithoutRecordsAgreesWithTheLog) {
    const struct {
        const char* caso;
        bool antes;
        int estado;
    } casos[] = {
        {"problems logged before the query", true, ListaStatus::DadosIncorretos},
        {"only the absence logged", false, ListaStatus::NadaEncontrado},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // No rows are inserted, so both cases reach semLinhas.
        ModulosExportacao m;
        Registro r = registroDeTeste();
        if (c.antes)
            r.antes = [](EscritaRegistro& e) {
                e.erro("0009", "NA ORIGEM", "CORRIJA");
                e.arquivo.progresso()._GPartePartsComplete = 5;  // the rows it staged
            };
        // This logs an error in both cases, so a non-empty log alone must not turn the state into
        // DadosIncorretos; only errors logged before the query do.
        r.semLinhas = [](EscritaRegistro& e) { e.erro("", "NADA CADASTRADO", "CADASTRE"); };
        test::escreveRegistro(m, r);
        ASSERT_EQ(m.servicos.listaStatus.linhas().size(), 1);
        EXPECT_EQ(m.servicos.listaStatus.linhas().first().estado, c.estado);
        // The 5 staged rows left in the part counter must not appear as written records.
        EXPECT_EQ(m.servicos.listaStatus.linhas().first().registros, QString());
    }
}

TEST(EscritorRegistros, ARowThatFailsAChecksIsWrittenWithTheValuesItHas) {
    ModulosExportacao m;
    m.conexao().execute("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('7', NULL, DATE '2017-01-01')");
    const test::Resultado r = test::escreveRegistro(m, registroDeTeste());
    // The key 7 is padded to the four digits given to filho::campo, and the NULL name becomes an
    // empty element instead of being left out.
    EXPECT_TRUE(
        r.xml.contains("<aux:Teste><aux:codigo>0007</aux:codigo><aux:grupo><gen:nome></gen:nome></aux:grupo>"
                       "</aux:Teste>"))
        << qPrintable(r.xml);
}

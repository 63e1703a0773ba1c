/*
 * Exports one month of accounting entries from a demonstration database and checks the file
 * against that same database. The fixture loads the demo scripts and builds the chart object that
 * the reading step takes. The test reads the month, writes the XML, adds up debits and credits per
 * entry from the file's lines, and compares them with sums queried straight from the table.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include "platform/Decimal.h"
#include "platform/SqlScript.h"
#include "tests/export/DiarioTeste.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;

namespace {

// The demo municipality's March, consolidated: the executive with its
// health fund, as the demo databases hold them.
struct DiarioDemonstracao : test::ModulosExportacao {
    DiarioDemonstracao() : ModulosExportacao(3) {
        runSqlScript(conexao(), readSqlScripts(VRX_TESTS_DIR "/../tools/demo/fixed"));
        contexto.consolidado = true;
        contexto.empresasFiltro = {1, 3};
        // Emptied first, so that no handler run on connecting can replace the test database's
        // parameters set on the next line.
        dm.Conexao.setBeforeConnect({});
        dm.Conexao.setParams(banco.params());
        grafico.connection().close();
        udm.PCASP_OBJ = ConstroiPCASP("QZ", "2017", grafico.connection(), conexao(),
                                      [](const std::exception& e) { ADD_FAILURE() << e.what(); });
    }
    test::ChartDatabase grafico;
};

}  // namespace

TEST(DiarioDemonstracao, EveryFamilyIsWrittenAndEachEntryBalancesAsInTheDatabase) {
    DiarioDemonstracao d;
    // The month's lines carry every account-detail code.
    const SqlResult codigos = d.conexao().query(
        "SELECT DISTINCT COALESCE(TRIM(SUBSTRING(P.ESPECIFIC FROM 1 FOR 4)), '(0)') FROM CONDIA_VRX C"
        " JOIN CONPLA_VRX P ON P.BALCO = C.BALCO WHERE C.DATAE BETWEEN '01.03.2017' AND '31.03.2017'");
    QSet<QString> presentes;
    for (int i = 0; i < codigos.rowCount(); ++i) presentes.insert(codigos.value(i, 0).toString());
    // A code absent from the month fails here under its own number, not merely as a wrong element
    // count further down.
    for (int familia = 0; familia <= 21; ++familia)
        EXPECT_TRUE(presentes.contains(QString("(%1)").arg(familia))) << familia;

    const DiarioDoMes mes = LeDiarioDoMes(d.conexao(), d.contexto, d.udm.PCASP_OBJ.get());
    ASSERT_TRUE(GeraLancamentosContabeis(d.contexto, d.servicos, d.conexao(), mes, d.xml.cdsFONGRUPO)->replace());
    const QString texto = test::textoDoArquivo(d.arquivo("LancamentosContabeis.xml"));
    ASSERT_TRUE(test::xmlValido(texto));
    EXPECT_TRUE(test::linhasDoLog(d.servicos.cdsXML_Erros).isEmpty())
        << test::linhasDoLog(d.servicos.cdsXML_Erros).join('\n').toStdString();

    // Each entry's debits and credits, as the file writes them.
    QMap<int, std::pair<Decimal, Decimal>> arquivo;
    QSet<QString> elementos;
    int seq = 0;
    for (const QString& linha : test::resumo(texto)) {
        const QStringList partes = linha.split(' ');
        if (!linha.startsWith('+')) {
            seq = partes[0].toInt();
            continue;
        }
        // The "+" lines belong to the entry opened before them. With seq 7, a line whose second
        // word is 1 and third is 50.00 adds 50.00 to entry 7's debits; any other second word adds
        // to its credits.
        auto& [debitos, creditos] = arquivo[seq];
        (partes[1] == "1" ? debitos : creditos) += Decimal::parse(partes[2]);
        elementos.insert(partes[3]);
    }
    // Codes (0) and (21) share the generic account's element.
    EXPECT_EQ(elementos.size(), 21) << QStringList(elementos.begin(), elementos.end()).join(" ").toStdString();

    const SqlResult banco = d.conexao().query(
        "SELECT SEQ_KESTRO, SUM(DEBIT), SUM(CREDI) FROM CONDIA_VRX"
        " WHERE DATAE BETWEEN '01.03.2017' AND '31.03.2017' AND UG IN (1, 3) AND SEQ_KESTRO IS NOT NULL"
        " GROUP BY SEQ_KESTRO ORDER BY SEQ_KESTRO");
    // Equal sizes, with each queried number then found in the map, prove that the file has no
    // extra entry.
    ASSERT_EQ(arquivo.size(), banco.rowCount());
    for (int i = 0; i < banco.rowCount(); ++i) {
        const int numero = banco.value(i, 0).toInt();
        SCOPED_TRACE(numero);
        ASSERT_TRUE(arquivo.contains(numero));
        EXPECT_EQ(arquivo[numero].first, banco.value(i, 1).value<Decimal>());
        EXPECT_EQ(arquivo[numero].second, banco.value(i, 2).value<Decimal>());
        EXPECT_EQ(arquivo[numero].first, arquivo[numero].second);
    }
}

/*
 * Exercises the creditor export end to end: each test fills a test database with raw SQL, runs the
 * export and compares the documents in the XML, the staging table, the error log and the status
 * shown in the list. A run first stages creditors under a reference month and then writes out
 * those of the exported month. Database and staging persist between runs inside one test, so where
 * several months are exported their order is part of what is checked. The small helpers below
 * insert a creditor with a commitment, rerun the export for a given month and read the results
 * back as plain strings.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "export/cadastros/Registros.h"
#include "export/diario/DiarioDoMes.h"
#include "tests/support/ExportacaoTeste.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;
using vrx::test::ModulosExportacao;

namespace {

// The entity, registered as a creditor of its own, and one budget sheet
// of it and one of another entity.
const char* const kEntidade[] = {
    "INSERT INTO CADCLI (EMPRESA, CLNT1, MEXER, EST, CID) VALUES (1, 'PREFEITURA DE TESTE', '2017', 'QZ', 'VILA "
    "TESTE')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, ENDERECO, BAIRRO, CEP, FONE)"
    " VALUES (1, 'PREFEITURA DE TESTE', '11.222.333/0001-81', '1', 'PRACA CENTRAL', 'CENTRO', '99900-000', "
    "'3000-0100')",
    "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (1, '11.222.333/0001-81', 'PREFEITURA DE TESTE')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (1, 1, 'N', '333903900')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (2, 2, 'N', '333903900')",
};

void executa(Connection& c, const auto& comandos) {
    for (const char* sql : comandos) c.execute(sql);
}

// A creditor with a full address and one commitment of sheet 1 on `data`.
void credor(Connection& c, int codigo, const QString& documento, const QString& data) {
    c.execute(
        "INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, TELEF, CEPCI, UF)"
        " VALUES (?, ?, ?, 'RUA DAS FLORES', '12', 'CENTRO', '99900-100', '3000-1000', 'VILA TESTE', 'QZ')",
        {codigo, documento, QString("CREDOR NUMERO %1").arg(codigo)});
    // The commitment takes the creditor's code as its own PKEMP, so a further commitment of the
    // same creditor has to be inserted by hand under another key, as 900 is for creditor 10. The
    // value of 100 matters only in not being zero: a commitment of zero does not bring its
    // creditor.
    c.execute("INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (?, 1, ?, CAST(? AS DATE), 100)",
              {codigo, codigo, data});
}

// Exports the creditors of `mes` on the same database; the documents of
// the file, in its order.
QStringList exporta(ModulosExportacao& m, int mes) {
    // The assignment below replaces the whole context, output folder included, so the folder is
    // kept aside and put back before the export writes its file.
    const QString pasta = m.contexto.CaminhoTXT;
    m.contexto = test::contextoDoMes(mes);
    m.contexto.CaminhoTXT = pasta;
    return test::textosDe(test::escreveRegistro(m, cadastros::Fornecedores()).xml, "aux:cpfCnpjCredor");
}

// "CPFCNPJ|REF" of the staging table.
QStringList staging(Connection& c) {
    QStringList out;
    // Sorted by document as text, not by month: 11144477735 comes before 11444777000161 even when
    // it was staged later.
    const SqlResult r = c.query("SELECT CPFCNPJ, REF FROM KESTRO_FORNECEDOR ORDER BY CPFCNPJ");
    for (int i = 0; i < r.rowCount(); ++i) out << r.value(i, 0).toString() + "|" + r.value(i, 1).toString();
    return out;
}

// Sorted so that a test can compare the whole log without depending on the order in which the
// checks write their lines.
QStringList logOrdenado(ModulosExportacao& m) {
    QStringList log = test::linhasDoLog(m.servicos.cdsXML_Erros);
    std::sort(log.begin(), log.end());
    return log;
}

}  // namespace

TEST(Fornecedores, EachCreditorIsReportedInTheMonthItIsFirstSeen) {
    ModulosExportacao m;
    executa(m.conexao(), kEntidade);
    credor(m.conexao(), 10, "11.444.777/0001-61", "2017-01-10");
    // A second commitment, in March, of the creditor already seen in January. It must not bring
    // him again, so March is expected to hold only 11144477735.
    m.conexao().execute(
        "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (900, 1, 10, DATE '2017-03-05', 5)");
    credor(m.conexao(), 20, "529.982.247-25", "2017-02-10");
    credor(m.conexao(), 30, "111.444.777-35", "2017-03-20");

    // The rows run in this order on one database, and each builds on what the earlier ones staged.
    // The repeated February shows that a rerun gives the same file and leaves the later month's
    // row alone.
    const struct {
        int mes;
        QStringList documentos;
    } meses[] = {
        // The payroll comes as a creditor in January only.
        {1, {"00000000000000", "11444777000161"}},
        {2, {"52998224725"}},
        {3, {"11144477735"}},
        // Again February: March's creditor stays under March.
        {2, {"52998224725"}},
    };
    for (const auto& mes : meses) {
        SCOPED_TRACE(mes.mes);
        EXPECT_EQ(exporta(m, mes.mes), mes.documentos);
    }
    EXPECT_EQ(staging(m.conexao()), (QStringList{"00000000000000|01.2017", "11144477735|03.2017",
                                                 "11444777000161|01.2017", "52998224725|02.2017"}));
    EXPECT_TRUE(test::linhasDoLog(m.servicos.cdsXML_Erros).isEmpty())
        << qPrintable(test::linhasDoLog(m.servicos.cdsXML_Erros).join('\n'));
}

// No file carries January's reference unless January is exported: the log
// says how many creditors wait there.
TEST(Fornecedores, AMonthWithoutJanuaryStagesTheYearSoFarUnderJanuary) {
    ModulosExportacao m;
    executa(m.conexao(), kEntidade);
    EXPECT_TRUE(exporta(m, 2).isEmpty());  // nothing to stage: nothing waits
    // An export that finds no creditor at all ends with its own status, different from the one
    // used when creditors are held back.
    EXPECT_EQ(m.servicos.listaStatus.linhas().last().estado, ListaStatus::NadaEncontrado);
    credor(m.conexao(), 10, "11.444.777/0001-61", "2017-01-10");
    credor(m.conexao(), 30, "111.444.777-35", "2017-03-20");
    EXPECT_TRUE(exporta(m, 3).isEmpty());
    // Both creditors are staged under 01.2017, even the one whose only commitment is of March,
    // which is why March's file came out empty. The count of 2 in the log message below is these
    // two rows.
    EXPECT_EQ(staging(m.conexao()), (QStringList{"11144477735|01.2017", "11444777000161|01.2017"}));
    EXPECT_EQ(test::linhasDoLog(m.servicos.cdsXML_Erros),
              QStringList{"10|FORNECEDORES|01.2017|2 FORNECEDOR(ES) GRAVADO(S) NA REFERÊNCIA 01.2017 (JANEIRO NÃO "
                          "EXPORTADO) NÃO SERÃO ENVIADOS AO TRIBUNAL"});
    EXPECT_EQ(m.servicos.listaStatus.linhas().last().estado, ListaStatus::DadosIncorretos);

    // The creditors wait there on every later run until January goes.
    const struct {
        int mes;
        int estado;
    } depois[] = {
        {3, ListaStatus::DadosIncorretos},
        {4, ListaStatus::DadosIncorretos},
        {1, ListaStatus::Sucesso},
        {3, ListaStatus::Sucesso},
    };
    for (const auto& d : depois) {
        SCOPED_TRACE(d.mes);
        // The log is emptied before each run, so that the count of warnings below belongs to this
        // run alone.
        m.servicos.ReiniciaLogErros();
        exporta(m, d.mes);
        EXPECT_EQ(m.servicos.listaStatus.linhas().last().estado, d.estado);
        EXPECT_EQ(test::linhasDoLog(m.servicos.cdsXML_Erros).filter("JANEIRO NÃO EXPORTADO").size(),
                  d.estado == ListaStatus::DadosIncorretos ? 1 : 0);
    }
}

TEST(Fornecedores, RegistryProblemsAreLoggedAndTheCreditorIsStillExported) {
    // Each row breaks at most one rule, so it adds at most one log line. Row 11 differs from a
    // valid number only in its last check digit, and the name in row 16 has 9 characters where 10
    // are required.
    const struct {
        int codigo;
        const char* documento;
        const char* nome;
        const char* cidade;
        const char* uf;
        // Eleven-digit documents go out as type 1 and fourteen-digit ones as type 2. A short
        // number is padded with zeros to fourteen and sent as type 2, so 123.456 becomes
        // 00000000123456. With no document the creditor's code is padded instead and the type is
        // 3, so code 13 becomes 00000000000013.
        const char* exportado;  // document|type
        const char* erro;       // empty: nothing logged
    } casos[] = {
        {11, "11.222.333/0001-82", "CNPJ COM DIGITO ERRADO", "VILA", "QZ", "11222333000182|2",
         "CPF/CNPJ DO FORNECEDOR INVALIDO"},
        // Punctuation changes nothing.
        {12, "52998224725", "CPF SEM PONTUACAO", "VILA", "QZ", "52998224725|1", ""},
        {13, "", "CREDOR SEM DOCUMENTO", "VILA", "QZ", "00000000000013|3", "CPF/CNPJ DO FORNECEDOR INVALIDO"},
        {14, "111.444.777-35", "", "VILA", "QZ", "11144477735|1", "NOME DO FORNECEDOR INVALIDO"},
        {15, "123.456", "DOCUMENTO CURTO", "VILA", "QZ", "00000000123456|2", "CPF/CNPJ DO FORNECEDOR INVALIDO"},
        {16, "11.444.777/0001-61", "ABC LTDA.", "VILA", "QZ", "11444777000161|2",
         "NOME DO FORNECEDOR INVALIDO, DEVE TER NO MINIMO 10 CARACTERES"},
        {17, "901.234.567-70", "CREDOR SEM CIDADE", "", "QZ", "90123456770|1", "CIDADE DO FORNECEDOR INVALIDO"},
        {18, "906.789.123-19", "CREDOR SEM ESTADO", "VILA", "", "90678912319|1", "UF DO FORNECEDOR INVALIDO"},
    };
    ModulosExportacao m(1);
    executa(m.conexao(), kEntidade);
    // A council whose tax id no creditor carries, and one id twice.
    m.conexao().execute(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO) VALUES (2, 'CAMARA DE TESTE', '98.765.432/0001-98', '2')");
    // Code 99 shares its tax id with row 16 and has no commitment, so the duplicate is found in
    // the registry rather than among the exported creditors. Its missing city and state are not
    // logged, since it is not exported itself.
    m.conexao().execute("INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (99, '11.444.777/0001-61', 'OUTRO CADASTRO')");
    // The third field of a log line is the tax id for these two problems, and the creditor's code
    // for those the rows add below.
    QStringList esperado{"10|FORNECEDORES|98.765.432/0001-98|FORNECEDOR NÃO CADASTRADO [CAMARA DE TESTE]",
                         "10|FORNECEDORES|11.444.777/0001-61|FORNECEDOR EM DUPLICIDADE"};
    QStringList exportados;
    for (const auto& c : casos) {
        m.conexao().execute("INSERT INTO DESFOR (CODIF, INSMF, NOME, CEPCI, UF) VALUES (?, ?, ?, ?, ?)",
                            {c.codigo, c.documento, c.nome, c.cidade, c.uf});
        m.conexao().execute(
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (?, 1, ?, DATE '2017-01-05', 1)",
            {c.codigo, c.codigo});
        exportados << c.exportado;
        if (*c.erro) esperado << QString("10|FORNECEDORES|%1|%2").arg(c.codigo).arg(c.erro);
    }
    const QString xml = test::escreveRegistro(m, cadastros::Fornecedores()).xml;

    const QStringList documentos = test::textosDe(xml, "aux:cpfCnpjCredor");
    const QStringList tipos = test::textosDe(xml, "aux:tipoCredor");
    // The loop below pairs the two lists by index, so a difference in length has to end the test
    // here.
    ASSERT_EQ(documentos.size(), tipos.size());
    QStringList obtidos;
    for (int i = 0; i < documentos.size(); ++i) obtidos << documentos[i] + "|" + tipos[i];
    exportados << "00000000000000|2";  // the payroll
    // Only the expected list is sorted. The exported one is compared as it stands, which also
    // checks that the file is ordered by document.
    std::sort(exportados.begin(), exportados.end());
    EXPECT_EQ(obtidos, exportados);
    std::sort(esperado.begin(), esperado.end());
    EXPECT_EQ(logOrdenado(m), esperado);
    EXPECT_EQ(m.servicos.listaStatus.linhas().last().estado, ListaStatus::DadosIncorretos);
}

// Rows 21 and 22 hold the same payroll commitment and differ only in the creditor type, which
// decides whether the creditor is exported. Row 23 has no category, group or element, and is
// recognised as payroll by the older classification in CATEC_ANT.
TEST(Fornecedores, WhichCommitmentsAndJournalLinesBringTheirCreditor) {
    const struct {
        int codigo;
        const char* tipoCredor;
        // SQL text for FICHA, DATAE, VADEM, CATEGORIA, GRUPO, ELEMENTO and CATEC_ANT, in that
        // order. It is spliced into the statement, so date literals and NULL can be written
        // directly.
        const char* despesa;  // the commitment, or empty
        // SQL text for DATAE and UG, in that order.
        const char* diario;   // the journal line, or empty
        bool exportado;
    } casos[] = {
        {21, "03", "1, DATE '2017-01-05', 10, '3', '1', '11', NULL", "", false},              // payroll
        {22, "01", "1, DATE '2017-01-05', 10, '3', '1', '11', NULL", "", true},               // payroll, a company
        {23, "03", "1, DATE '2017-01-05', 10, NULL, NULL, NULL, '3.3.90.46.00'", "", false},  // payroll last year
        {24, "03", "1, DATE '2017-01-05', 10, '3', '3', '39', NULL", "", true},
        {25, "03", "2, DATE '2017-01-05', 10, '3', '3', '39', NULL", "", false},  // another entity's sheet
        {26, "03", "1, DATE '2017-01-05', 0, '3', '3', '39', NULL", "", false},   // nothing committed
        {27, "03", "", "DATE '2017-01-15', 1", true},
        {28, "03", "", "DATE '2017-01-15', 2", false},  // another entity's journal
        {29, "03", "", "DATE '2017-02-01', 1", false},  // after the period
    };
    ModulosExportacao m(1);
    executa(m.conexao(), kEntidade);
    // Expected whatever the rows hold. The zeros sort first and the codes ascend, so this list is
    // already in the file's order and needs no sorting.
    QStringList esperados{"00000000000000"};  // the payroll
    for (const auto& c : casos) {
        // The code padded to eleven digits: 22 gives 00000000022. The journal names its creditor
        // by this document, so the registry row and the journal line must carry the same text.
        const QString documento = QString("%1").arg(c.codigo, 11, 10, QChar('0'));
        m.conexao().execute(
            "INSERT INTO DESFOR (CODIF, INSMF, NOME, CODTIP, AUDESP_NUMERO) VALUES (?, ?, 'CREDOR DE TESTE', ?, ?)",
            {c.codigo, documento, c.tipoCredor, documento});
        // The code fills both PKEMP and CODIF, because arg replaces each occurrence of the lowest
        // numbered marker.
        if (*c.despesa)
            m.conexao().execute(
                QString("INSERT INTO DESPES (PKEMP, CODIF, FICHA, DATAE, VADEM, CATEGORIA, GRUPO, ELEMENTO, CATEC_ANT)"
                        " VALUES (%1, %1, %2)")
                    .arg(c.codigo)
                    .arg(c.despesa));
        if (*c.diario)
            m.conexao().execute(
                QString("INSERT INTO CONDIA_VRX (SEQUENCIA, FORN_IDENT, DATAE, UG) VALUES (%1, '%2', %3)")
                    .arg(c.codigo)
                    .arg(documento, c.diario));
        if (c.exportado) esperados << documento;
    }
    EXPECT_EQ(test::textosDe(test::escreveRegistro(m, cadastros::Fornecedores()).xml, "aux:cpfCnpjCredor"), esperados);
}

TEST(Fornecedores, ARefusedCreditorIsLoggedAndTheOthersAreStaged) {
    ModulosExportacao m(1);
    executa(m.conexao(), kEntidade);
    credor(m.conexao(), 10, "11.444.777/0001-61", "2017-01-10");
    credor(m.conexao(), 20, "529.982.247-25", "2017-01-10");
    m.conexao().execute("CREATE EXCEPTION E_RECUSADO 'credor recusado'");
    // The trigger makes the database itself refuse one creditor at the insert into staging, while
    // the other inserts go through. The exception it raises has to exist before the trigger is
    // created.
    m.conexao().execute(
        "CREATE TRIGGER KESTRO_FORNECEDOR_RECUSA FOR KESTRO_FORNECEDOR BEFORE INSERT AS BEGIN"
        " IF (NEW.CPFCNPJ = '52998224725') THEN EXCEPTION E_RECUSADO; END");
    EXPECT_EQ(exporta(m, 1), (QStringList{"00000000000000", "11444777000161"}));
    const QStringList log = test::linhasDoLog(m.servicos.cdsXML_Erros);
    // Stops the test when the log is empty, since first() needs at least one element.
    ASSERT_EQ(log.size(), 1);
    // Only the fixed beginning is compared; the text after the colon is left open.
    EXPECT_TRUE(log.first().startsWith("10|FORNECEDORES|52998224725|FALHA AO GRAVAR O FORNECEDOR: "))
        << qPrintable(log.first());
    EXPECT_EQ(m.servicos.listaStatus.linhas().last().estado, ListaStatus::DadosIncorretos);
    // The refused insert must not leave a transaction open on the connection.
    EXPECT_FALSE(m.conexao().inTransaction());
}

// "Cancelar" seen while a large month's creditors are staged ends the
// record there: no further creditor is checked or staged, and nothing of
// the staging stays. Every creditor here but the payroll logs its short
// name, so the log tells which were checked.
TEST(Fornecedores, CancelDuringTheStagingStopsBeforeTheNextCreditor) {
    ModulosExportacao m(1);
    executa(m.conexao(), kEntidade);
    // As many as the staging takes longer than the run's wait between two
    // lets of the screen's events.
    constexpr int kCredores = 2000;
    // Creates codes 100 to 2099 in one statement on the server, since the limit of 2100 is
    // exclusive. Documents padded to eleven digits sort in the same order as the codes, and the
    // five-letter name makes each creditor leave a log line once it is checked.
    m.conexao().execute(QString("EXECUTE BLOCK AS DECLARE C INTEGER = 100; BEGIN WHILE (C < %1) DO BEGIN"
                                " INSERT INTO DESFOR (CODIF, INSMF, NOME, CEPCI, UF)"
                                " VALUES (:C, LPAD(CAST(:C AS VARCHAR(11)), 11, '0'), 'CURTO', 'VILA TESTE', 'QZ');"
                                " INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM)"
                                " VALUES (:C, 1, :C, DATE '2017-01-10', 100);"
                                " C = C + 1; END END")
                            .arg(100 + kCredores));
    // Stays at -1 if the cancel never happens, so the check for a count above zero fails instead
    // of passing unnoticed.
    int verificadosNoClique = -1;
    // Has to exist before the export starts and stay alive while it runs. At the cancel it records
    // how many creditors the progress had counted by then.
    const test::CancelarNaEtapa cancelar(m.servicos.progresso, "10. GRAVANDO ... FORNECEDORES",
                                         [&] { verificadosNoClique = m.servicos.progresso._GPartePartsComplete; });

    const test::Resultado r = test::escreveRegistro(m, cadastros::Fornecedores());

    EXPECT_TRUE(r.abortou);
    EXPECT_TRUE(test::textosDe(r.xml, "aux:cpfCnpjCredor").isEmpty());
    EXPECT_GT(verificadosNoClique, 0);
    EXPECT_LT(verificadosNoClique, kCredores);
    // The payroll comes first and logs nothing; the others in their order.
    QSet<QString> esperados, verificados;
    // The count includes the payroll, which logs nothing, hence the minus one: a count of 50 means
    // 49 logged creditors, codes 100 to 148.
    for (int codigo = 100; codigo < 100 + verificadosNoClique - 1; ++codigo) esperados << QString::number(codigo);
    // The third field is the creditor's code. Collecting into a set counts a creditor once,
    // however many problems were logged for him.
    for (const QString& linha : test::linhasDoLog(m.servicos.cdsXML_Erros)) verificados << linha.section('|', 2, 2);
    EXPECT_EQ(verificados, esperados);
    EXPECT_TRUE(staging(m.conexao()).isEmpty());
}

// The run reads the journal within the spans of the month's lines: a
// creditor named only by a line typed late, after another month's lines,
// is staged all the same.
TEST(Fornecedores, ACreditorOfALateLineIsStagedWithinTheMonthsSpans) {
    ModulosExportacao m(1);
    executa(m.conexao(), kEntidade);
    const struct {
        int sequencia;
        const char* documento;
        QDate data;
    } linhas[] = {
        {1, "11.444.777/0001-61", QDate(2017, 1, 10)},
        {100, "11.222.333/0001-81", QDate(2017, 2, 10)},  // February's
        {5000, "529.982.247-25", QDate(2017, 1, 20)},
    };
    for (const auto& l : linhas) {
        // Adding 10 keeps the codes clear of creditor 1, the entity itself. No commitment is
        // inserted, so the journal lines are the only thing that can bring these creditors.
        m.conexao().execute(
            "INSERT INTO DESFOR (CODIF, INSMF, NOME, CEPCI, UF, AUDESP_NUMERO) VALUES (?, ?, 'CREDOR DE TESTE', "
            "'VILA TESTE', 'QZ', ?)",
            {l.sequencia + 10, l.documento, l.documento});
        m.conexao().execute("INSERT INTO CONDIA_VRX (SEQUENCIA, FORN_IDENT, DATAE, UG) VALUES (?, ?, ?, 1)",
                            {l.sequencia, l.documento, l.data});
    }
    // Read after the lines are inserted and before the export, because the spans describe the
    // journal as it stands at this moment.
    m.contexto.faixasDiario = LeDiarioDoMes(m.conexao(), m.contexto, nullptr).faixas;
    // February's creditor stays out although its line falls between the two of January.
    EXPECT_EQ(test::textosDe(test::escreveRegistro(m, cadastros::Fornecedores()).xml, "aux:cpfCnpjCredor"),
              (QStringList{"00000000000000", "11444777000161", "52998224725"}));
}

/*
 * Checks two corrections to the opening lines of the journal table CONDIA_VRX: the type of a bank
 * account, and the budget unit of a commitment carried over from an earlier year. Fixtures insert
 * numbered journal lines beside register rows that agree or disagree with them. A test analyses
 * first, which fills the lists of differences, and then corrects. Results are read back by
 * SEQUENCIA as one list of texts, so a line changed by mistake shows as clearly as one missed.
 * Triggers that refuse a single line show that a failed correction is undone whole, and the two
 * screens are then driven over the same data.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "platform/DataGrid.h"
#include "preparation/AcertoCODLO_RP.h"
#include "preparation/AcertoContaBancariaTipo.h"
#include "preparation/frmAcertaCODLO_RP.h"
#include "preparation/frmAcertaContaBancariaTipo.h"
#include "tests/preparation/Cadastros.h"
#include "tests/support/DatabaseFailure.h"

using namespace vrx;

namespace {

// The opening lines of the journal and the registers they are compared
// with, on the test's own connection; work files in the test's own folder,
// since the tests of this suite run at once in several processes.
class AcertoAbertura : public ::testing::Test, public test::Cadastros {
protected:
    // The variable must point to the temporary folder before a test asks for a work file. The
    // environment belongs to the process and outlives the fixture, so the earlier value is kept
    // for TearDown to put back.
    void SetUp() override {
        cacheAnterior_ = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", pastaTrabalho_.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_CACHE_HOME", cacheAnterior_); }

    // Inserts one journal line with just the columns a test cares about. Names, markers and values
    // grow in the same loop, so the n-th value belongs to the n-th column: UG and CODLO give
    // "SEQUENCIA, IE, CODLO, UG" with four markers, as the map iterates in key order.
    void linha(int sequencia, int ie, const QVariantMap& campos) {
        QStringList colunas{"SEQUENCIA", "IE"}, marcadores{"?", "?"};
        QVariantList valores{sequencia, ie};
        for (auto i = campos.begin(); i != campos.end(); ++i) {
            colunas << i.key();
            marcadores << "?";
            valores << i.value();
        }
        c().execute(QString("INSERT INTO CONDIA_VRX (%1) VALUES (%2)").arg(colunas.join(", "), marcadores.join(", ")),
                    valores);
    }

    // A column of the journal line SEQUENCIA; "-" when the line is gone.
    QString valor(const char* coluna, int sequencia) {
        // COALESCE turns a null column into the text NULL, which keeps it apart from the "-" of a
        // deleted line. The column name goes into the SQL text because a parameter can stand only
        // for a value.
        const SqlResult r = c().query(
            QString("SELECT COALESCE(%1, 'NULL') FROM CONDIA_VRX WHERE SEQUENCIA = ?").arg(coluna), {sequencia});
        return r.isEmpty() ? "-" : r.value(0, 0).toString();
    }

    // Refuses any change of the journal line SEQUENCIA.
    void recusaAlteracao(int sequencia, const char* quando = "UPDATE") {
        // The exception has to exist before the trigger that raises it. It also outlives a DROP
        // TRIGGER, so a second call on the same database would try to create it twice.
        c().execute("CREATE EXCEPTION E_RECUSADA 'alteração recusada'");
        c().execute(QString("CREATE TRIGGER T_RECUSA FOR CONDIA_VRX BEFORE %1 AS BEGIN"
                            " IF (OLD.SEQUENCIA = %2) THEN EXCEPTION E_RECUSADA; END")
                        .arg(quando)
                        .arg(sequencia));
    }

    // Walks the dataset with its own cursor and leaves it at the end, so code that needs a current
    // row afterwards must position it again. Rows come in the dataset's order, with fields joined
    // by "|" in the order of campos.
    static QStringList linhas(ClientDataSet& ds, const QStringList& campos) {
        QStringList l;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList valores;
            for (const QString& campo : campos) valores << ds.fieldByName(campo).asString();
            l << valores.join('|');
        }
        return l;
    }

private:
    // The folder and the work files in it are removed when the fixture is destroyed, after
    // TearDown.
    QTemporaryDir pastaTrabalho_;
    QByteArray cacheAnterior_;
};

// Entity 2 keeps an account of the same bank, agency and number as one of
// entity 1, under another type.
class TiposContaBancaria : public AcertoAbertura {
protected:
    void SetUp() override {
        AcertoAbertura::SetUp();
        // The register writes numbers with punctuation and a check digit, the journal without:
        // agency 1234-5 answers to 01234, and account 12345-6 to CONTA_XML 12345 with digit 6.
        // Entity 2's row has the same digits punctuated differently, so a match that ignored the
        // entity would find two types for one account.
        const char* const contas[][4] = {
            {"1", "12345-6", "1234-5", "1"}, {"1", "34567-8", "1234-5", "2"}, {"2", "123456", "1.234-5", "2"}};
        for (const auto& conta : contas)
            c().execute("INSERT INTO DESCON (EMPRESA, CONTA, BANCO, AGENCIA, CLASSQZ) VALUES (?, ?, '001', ?, ?)",
                        {conta[0], conta[1], conta[2], conta[3]});
        const auto banco = [](int ug, const char* conta, const char* dv, const QVariant& tipo) {
            return QVariantMap{{"UG", ug},           {"BANCO", "001"},    {"AGENCIA", "01234"},
                               {"CONTA_XML", conta}, {"DVCONTA_XML", dv}, {"CONTA_TIPO", tipo}};
        };
        linha(1, 1, banco(1, "12345", "6", "2"));
        linha(2, 1, banco(1, "34567", "8", QVariant()));  // no type: read as "1"
        linha(3, 1, banco(2, "12345", "6", "2"));         // as entity 2's register has it
        linha(4, 10, banco(1, "12345", "6", "2"));        // not an opening line
        linha(5, 1, banco(1, "99999", "9", "2"));         // an account the register lacks
    }

    // Covers the five lines of SetUp; a test that adds a sixth reads it apart with valor.
    QStringList tipos() {
        QStringList t;
        for (int s = 1; s <= 5; ++s) t << valor("CONTA_TIPO", s);
        return t;
    }

    // TIPO is the register's type and TIPODIARIO the journal's, so a listed row ending in "1|2" is
    // to go from 2 to 1.
    const QStringList campos{"EMPRESA", "BANCO", "AGENCIA", "CONTA", "CONTA_XML", "TIPO", "TIPODIARIO"};
};

// Payables of entity 1: 000870/2016 under 020200, 000455/2014 under two
// units (010100 comes first), 000912/2016; 000999/2016 is no payable.
class UnidadesRestos : public AcertoAbertura {
protected:
    void SetUp() override {
        AcertoAbertura::SetUp();
        // A commitment gets its entity and its kind from its sheet. Sheet 2 differs from sheet 1
        // in BALCO, and 000999/2016 is the one commitment placed on it, which is what keeps it out
        // of the payables.
        c().execute("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO) VALUES (1, 1, '321110000')");
        c().execute("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO) VALUES (2, 1, '331900000')");
        const char* const empenhos[][5] = {{"1", "1", "000870", "2016", "020200"},
                                           {"2", "1", "000455", "2014", "020200"},
                                           {"3", "1", "000455", "2014", "010100"},
                                           {"4", "1", "000912", "2016", "020200"},
                                           {"5", "2", "000999", "2016", "020200"}};
        for (const auto& e : empenhos)
            c().execute("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, ANO_RESTO, CODLO_ANT) VALUES (?, ?, ?, ?, ?)",
                        {e[0], e[1], e[2], e[3], e[4]});
        // Debit and credit matter as much as the unit: the balance over a document's opening lines
        // decides whether a payable missing from the register may be deleted.
        const auto resto = [](int ug, const char* balco, const char* empenho, const char* ano, const char* codlo,
                              double debito, double credito) {
            return QVariantMap{{"UG", ug},       {"BALCO", balco},  {"NDOC", empenho}, {"ANO_DOC", ano},
                               {"CODLO", codlo}, {"DEBIT", debito}, {"CREDI", credito}};
        };
        linha(1, 1, resto(1, "631100000", "000870", "2016", "020100", 0, 5000));
        linha(2, 1, resto(1, "531100000", "000870", "2016", "020100", 0, 5000));
        linha(3, 1, resto(2, "631100000", "000870", "2016", "020100", 0, 300));  // entity 2 has no such payable
        linha(4, 1, resto(1, "631100000", "000777", "2015", "020200", 0, 150));
        linha(5, 16, resto(1, "631100000", "000777", "2015", "020200", 150, 0));  // cancelled: balance zero
        // Were this debit of 99 counted, 000777/2015 would no longer balance at 150 against 150
        // and could not be marked SIM.
        linha(6, 10, resto(1, "631100000", "000777", "2015", "020200", 99, 0));   // no opening line
        linha(7, 1, resto(1, "631100000", "000999", "2016", "020200", 0, 10));
        linha(8, 1, resto(1, "631100000", "000455", "2014", "010100", 0, 40));
        linha(9, 1, resto(1, "631100000", "000912", "2016", "020200", 0, 2300));
    }

    QStringList unidades() {
        QStringList u;
        for (int s = 1; s <= 9; ++s) u << valor("CODLO", s);
        return u;
    }

    const QStringList camposDiferenca{"EMPRESA", "ANO", "EMPENHO", "CODLO", "CODLO_DIARIO"};
    const QStringList camposFaltantes{"EMPRESA", "CODLO", "ANO", "EMPENHO", "EXCLUIR"};
};

// The wait window is looked up by object name among the application's top-level widgets, since the
// screens tested here give no handle to it. Visibility is checked as well, because a closed window
// may still exist.
bool aguardeAberto() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmaguarde" && w->isVisible()) return true;
    return false;
}

}  // namespace

TEST_F(TiposContaBancaria, ListsTheOpeningLinesOfAnotherTypeAndCorrectsOnlyThose) {
    AcertoContaBancariaTipo acerto(c());
    EXPECT_EQ(acerto.Analisar(), 2);
    EXPECT_EQ(linhas(acerto.cdsContasDiff, campos),
              (QStringList{"1|001|01234|123456|12345|1|2", "1|001|01234|345678|34567|2|1"}));
    acerto.Corrigir();
    EXPECT_EQ(tipos(), (QStringList{"1", "2", "2", "2", "2"}));

    // Closed, the list goes to its work file; the next analysis starts
    // afresh and finds nothing left.
    acerto.Fecha();
    ClientDataSet arquivo;
    arquivo.loadFromFile(AcertoContaBancariaTipo::ArquivoDiferencas());
    EXPECT_EQ(linhas(arquivo, campos), (QStringList{"1|001|01234|123456|12345|1|2", "1|001|01234|345678|34567|2|1"}));
    EXPECT_EQ(acerto.Analisar(), 0);
}

// A line that keeps agency and number padded, as the court's files write
// them, holds the same account: listed, and corrected by its own values.
TEST_F(TiposContaBancaria, LinesInTheCourtsPaddedFormAreListedAndCorrected) {
    linha(6, 1,
          {{"UG", 1},
           {"BANCO", "001"},
           {"AGENCIA", "001234"},
           {"CONTA_XML", "00000012345"},
           {"DVCONTA_XML", "6"},
           {"CONTA_TIPO", "2"}});
    AcertoContaBancariaTipo acerto(c());
    EXPECT_EQ(acerto.Analisar(), 3);
    acerto.Corrigir();
    EXPECT_EQ(valor("CONTA_TIPO", 6), "1");
    EXPECT_EQ(tipos(), (QStringList{"1", "2", "2", "2", "2"}));
}

TEST_F(TiposContaBancaria, RefusedUpdateLeavesEveryLineAsItWas) {
    AcertoContaBancariaTipo acerto(c());
    acerto.Analisar();
    recusaAlteracao(2);
    const DatabaseError erro = test::raised([&] { acerto.Corrigir(); });
    EXPECT_TRUE(erro.message().contains("E_RECUSADA")) << qPrintable(erro.message());
    EXPECT_EQ(tipos(), (QStringList{"2", "NULL", "2", "2", "2"}));
}

TEST_F(TiposContaBancaria, ScreenAnalysesCorrectsAndClosesTheWaitWindowOnFailure) {
    TfrmAcertaContaBancariaTipo tela(dm);
    tela.btnExecutar->click();
    tela.btnAnalisar->click();
    EXPECT_EQ(ui.texts(), (QStringList{"Nenhuma Conta Bancária Listada para Correção!",
                                       "Analise Concluída com Sucesso, Veja as Diferênças!"}));
    recusaAlteracao(2);
    // Called directly and not through the button, because Qt does not support exceptions that
    // leave a slot. The wait window has to close on this path too, or it would stay over the
    // screen.
    EXPECT_THROW(tela.ExecutarCorrecao(), DatabaseError);
    EXPECT_FALSE(aguardeAberto());
    EXPECT_EQ(tipos(), (QStringList{"2", "NULL", "2", "2", "2"}));

    c().execute("DROP TRIGGER T_RECUSA");
    ui.clear();
    // No new analysis is asked for after the failure: the list survives it, and the correction can
    // simply be repeated.
    tela.btnExecutar->click();
    EXPECT_EQ(ui.texts(), QStringList{"Correção Executada Com Sucesso!"});
    EXPECT_EQ(tipos(), (QStringList{"1", "2", "2", "2", "2"}));
}

TEST_F(UnidadesRestos, AnalysisComparesTheFirstPayableFoundAndMarksWhatCanGo) {
    AcertoCODLO_RP acerto(c());
    acerto.Analisar();
    // 000455/2014 exists under 020200 and 010100. The comparison takes 010100, the lower unit,
    // although it was inserted later, and since the journal has the same unit no difference is
    // listed.
    EXPECT_EQ(linhas(acerto.cdsContasDiff, camposDiferenca), QStringList{"1|2016|000870|020200|020100"});
    // EXCLUIR is SIM for a zero balance: 000777/2015 has 150 credited and 150 debited. The open
    // balances of 10 and 300 leave the other two at ANALISAR.
    EXPECT_EQ(
        linhas(acerto.cdsRelRP, camposFaltantes),
        (QStringList{"1|020200|2015|000777|SIM", "1|020200|2016|000999|ANALISAR", "2|020100|2016|000870|ANALISAR"}));

    ClientDataSet restos;
    restos.loadFromFile(AcertoCODLO_RP::ArquivoRestos());
    // The four commitments on sheet 1, with 000455/2014 counted under both of its units.
    EXPECT_EQ(restos.recordCount(), 4);
}

TEST_F(UnidadesRestos, CorrectionsTouchOnlyTheEntityAnalysedAndOnlyBalancedLines) {
    AcertoCODLO_RP acerto(c());
    acerto.Analisar();
    QList<QPair<int, int>> passos;
    acerto.CorrigirUnidades([&](int feitos, int total) { passos << qMakePair(feitos, total); });
    EXPECT_EQ(unidades(),
              (QStringList{"020200", "020200", "020100", "020200", "020200", "020200", "020200", "010100", "020200"}));
    EXPECT_EQ(passos, (QList<QPair<int, int>>{{0, 1}, {1, 1}}));

    EXPECT_EQ(acerto.ApagarSemExecucao(), 2);
    EXPECT_EQ(unidades(),
              (QStringList{"020200", "020200", "020100", "-", "-", "020200", "020200", "010100", "020200"}));
}

TEST_F(UnidadesRestos, RefusedCorrectionOrDeletionChangesNothing) {
    AcertoCODLO_RP acerto(c());
    acerto.Analisar();
    const QStringList antes = unidades();
    recusaAlteracao(2);
    test::raised([&] { acerto.CorrigirUnidades(); });
    EXPECT_EQ(unidades(), antes);

    c().execute("DROP TRIGGER T_RECUSA");
    c().execute(
        "CREATE TRIGGER T_RECUSA FOR CONDIA_VRX BEFORE DELETE AS BEGIN"
        " IF (OLD.SEQUENCIA = 5) THEN EXCEPTION E_RECUSADA; END");
    test::raised([&] { acerto.ApagarSemExecucao(); });
    EXPECT_EQ(unidades(), antes);
}

TEST_F(UnidadesRestos, ScreenAsksBeforeEachCorrectionAndAnalysesAgain) {
    TfrmAcertaCODLO_RP tela(dm);
    tela.show();
    tela.btnAnalisar->click();
    EXPECT_EQ(ui.texts(),
              (QStringList{"Foram Encontrados Empenhos de RP com diferença de Unidade Orçamentária!",
                           "Foram Encontrados Empenhos de RP que não Constam na Execução, verifique a possibilidade de "
                           "Exclusão!"}));
    EXPECT_EQ(tela.paginas->currentIndex(), 1);

    ui.clear();
    // Answers are taken in the order the messages appear: Yes to correcting the units, Ok to the
    // success notice, No to the deletion. Leaving out the Ok would shift the No onto the wrong
    // message.
    ui.queue(MessageAnswer::Yes);
    ui.queue(MessageAnswer::Ok);
    ui.queue(MessageAnswer::No);
    tela.btnExecutar->click();
    ASSERT_GE(ui.shown().size(), 3);
    EXPECT_EQ(ui.shown()[0].text, "Deseja Corrigir os Empenhos com Diferença de Unidade Orçamentária?");
    EXPECT_EQ(ui.shown()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(ui.shown()[1].text, "Correção Executada Com Sucesso!");
    EXPECT_EQ(ui.shown()[2].text,
              "Deseja Corrigir e Apagar os Lançamentos de Empenhos que não existem na Execução e tem Saldo Zerado?");
    // Declined: the cancelled payable keeps its lines, and the analysis,
    // run again, finds only the missing ones.
    EXPECT_EQ(valor("CODLO", 4), "020200");
    EXPECT_EQ(ui.texts().mid(3), QStringList{"Foram Encontrados Empenhos de RP que não Constam na Execução, verifique "
                                             "a possibilidade de Exclusão!"});
    EXPECT_TRUE(tela.acerto.cdsContasDiff.isEmpty());
    // One difference was corrected, so the bar ends at step 1 of 1.
    EXPECT_EQ(tela.progresso->value(), 1);
}

TEST_F(AcertoAbertura, NothingToCorrectSaysSoAndAnalysesAgain) {
    TfrmAcertaCODLO_RP tela(dm);
    // The journal is empty here. With nothing listed the button corrects nothing, but still runs
    // the analysis, hence the second message.
    tela.btnExecutar->click();
    EXPECT_EQ(ui.texts(), (QStringList{"Não Existem Correções para Fazer!",
                                       "Analise Concluída com Sucesso! Não existem problemas!"}));
}

// Before an analysis the grids showed "INIDADE CONTA:" for "UNIDADE CONTAS".
TEST_F(AcertoAbertura, TheGridsShowTheirHeadingsWholeBeforeAnyAnalysis) {
    TfrmAcertaCODLO_RP restos(dm);
    TfrmAcertaContaBancariaTipo tipos(dm);
    for (QWidget* tela : std::initializer_list<QWidget*>{&restos, &tipos}) {
        tela->show();
        for (const DataGrid* grade : tela->findChildren<DataGrid*>()) {
            // sectionSizeHint is the width a heading needs to be shown whole. The screens are
            // shown first so that the sizes measured are those of the laid-out grid.
            const QHeaderView* cabecalho = grade->horizontalHeader();
            for (int coluna = 0; coluna < cabecalho->count(); ++coluna)
                EXPECT_GE(cabecalho->sectionSize(coluna), cabecalho->sectionSizeHint(coluna))
                    << grade->objectName().toStdString() << " " << coluna;
        }
    }
}

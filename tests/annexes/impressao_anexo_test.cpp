/*
 * Follows one annex, the bank reconciliation, from the preview to the PDF and on to its
 * publication on the portal. A print shows the preview, writes the file in the portal folder and,
 * if both the entity and the user may publish, asks before storing the PDF in TAB_TRANSP_WEB. The
 * tests change one condition at a time: the answer, either permission, a full disk, a missing
 * server share. The month boundaries used by the annexes are checked at the end.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "annexes/AnexoI.h"
#include "annexes/ListaAnexos.h"
#include "common/Configuracao.h"
#include "common/LaunchArguments.h"
#include "tests/support/AnexosTeste.h"
#include "tests/support/DiscoCheio.h"
#include "tests/support/PortalTables.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;

namespace {

const QString kChave = "chave-de-teste";
const QString kPergunta = "Deseja publicar ou republicar esse relatório no Portal da Transparência?";

// An entity that publishes, and user 7, who may publish when `pode`.
class ImpressaoAnexoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        // The installation file gets the same key that usuario() hands to addUser, so that the
        // program and the test data agree on it.
        a.instalacao.pasta().write("VRXQZ_INSTALACAO.INI", "[INSTALACAO]\r\nCHAVE_CIFRA=" + kChave + "\r\n");
        a.contabil().execute("UPDATE CADCLI SET TRANSP_WEB = 'S'");
        // Tells the program that user 7 is at work, the code usuario() registers.
        setLaunchArguments(LaunchArguments::fromCommandLine({"vrxqz", "ok", "7", "Maria"}));
        a.contabil().execute("INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO UM')");
        a.contabil().execute("INSERT INTO DESCON (CONTA, BANCO, EMPRESA, VINGRUPO) VALUES ('1111-1', '001', 1, '001')");
        a.contabil().execute("INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, SALDO) VALUES ('1111-1', 0, 1234.5)");
    }
    // The launch arguments are not part of the fixture, so they are cleared here or user 7 would
    // carry over into later tests.
    void TearDown() override { setLaunchArguments({}); }

    // Rights are a string with one letter per position; publishing is the twentieth, after 19
    // letters N. With pode false all twenty are N.
    void usuario(bool pode) { test::addUser(a.contabil(), kChave, "7", QString(19, 'N') + (pode ? "S" : "N")); }

    QString imprime() {
        TAnexoI anexo(a.contexto, LinhasAnexos()[0].portal);
        return anexo.Imprime({});
    }

    SqlResult publicados() { return a.contabil().query("SELECT * FROM TAB_TRANSP_WEB"); }

    test::AmbienteAnexos a;
};

}  // namespace

TEST_F(ImpressaoAnexoTeste, ThePdfOfWhatWasPreviewedIsWrittenAfterThePreviewAndPublishedOnYes) {
    usuario(true);
    a.ui.queue(MessageAnswer::Yes);
    const QString pdf = imprime();

    EXPECT_EQ(a.previas.size(), 1u);
    // No PDF was in the folder while the preview was on screen, which proves the order: preview
    // first, file after.
    EXPECT_TRUE(a.pdfsNaPrevia.isEmpty());
    EXPECT_EQ(QFileInfo(pdf).absoluteFilePath(),
              QFileInfo(test::AmbienteAnexos::pastaPortal() + "/VRXQZ_ANX01_03.PDF").absoluteFilePath());
    const QString texto = test::textoPdf(pdf);
    EXPECT_TRUE(texto.contains("CONCILIAÇÃO BANCÁRIA")) << texto.toStdString();
    // The spaces between label and value may vary in text taken from a PDF, hence the pattern with
    // one or more.
    EXPECT_TRUE(texto.contains(QRegularExpression("Nº DA CONTA / BANCO: +1111-1 / BANCO UM"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("1.234,50")) << texto.toStdString();

    ASSERT_EQ(a.ui.shown().size(), 1);
    EXPECT_EQ(a.ui.shown()[0].title, "PUBLICAR WEB ?");
    EXPECT_EQ(a.ui.shown()[0].text, kPergunta);
    // The default is No, so confirming without reading does not publish.
    EXPECT_EQ(a.ui.shown()[0].defaultAnswer, MessageAnswer::No);
    const SqlResult linha = publicados();
    ASSERT_EQ(linha.rowCount(), 1);
    EXPECT_EQ(linha.value(0, "GRUPO").toString(), "PRESTACAO");
    EXPECT_EQ(linha.value(0, "SUBGRUPO").toString(), "RELPRESTACAO");
    // The portal code has no padding, ANX1, while the file name has ANX01.
    EXPECT_EQ(linha.value(0, "CODIGOREL").toString(), "ANX1");
    EXPECT_EQ(linha.value(0, "RELATORIO").toString(), "VRX-QZ - Anexo 01 - Conciliação Bancária");
    EXPECT_EQ(linha.value(0, "PERIODO").toString(), "03 - Março");
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The stored PDF must match the file byte for byte, not just describe the same annex.
    EXPECT_EQ(linha.value(0, "PDF").toByteArray(), arquivo.readAll());
}

TEST_F(ImpressaoAnexoTeste, WithoutYesOrWithoutPermissionOnlyTheFileIsWritten) {
    usuario(true);
    a.ui.queue(MessageAnswer::No);
    const QString pdf = imprime();
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(a.ui.shown().size(), 1);
    EXPECT_EQ(publicados().rowCount(), 0);

    // The entity stops publishing: the file is rewritten, nobody is asked.
    a.contabil().execute("UPDATE CADCLI SET TRANSP_WEB = 'N'");
    // Removed so that its presence after the second print proves it was written again.
    QFile::remove(pdf);
    imprime();
    EXPECT_TRUE(QFileInfo::exists(pdf));
    // Still the one question from the first print.
    EXPECT_EQ(a.ui.shown().size(), 1);
    EXPECT_EQ(publicados().rowCount(), 0);
}

TEST_F(ImpressaoAnexoTeste, AUserWithoutThePermissionIsNotAsked) {
    usuario(false);
    imprime();
    EXPECT_TRUE(a.ui.shown().isEmpty());
    EXPECT_EQ(publicados().rowCount(), 0);
}

// A PDF the disk did not take whole is never offered to the portal: the
// print stops with the write's message and the previous PDF stays.
TEST_F(ImpressaoAnexoTeste, APdfCutByAFullDiskIsNotOfferedToThePortal) {
    usuario(true);
    // The first print must succeed, because its file is the earlier PDF that has to survive the
    // failed one. The disk is only filled after that.
    test::DiscoCheio disco(test::AmbienteAnexos::pastaPortal());
    a.ui.queue(MessageAnswer::No);
    const QString pdf = imprime();
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray anterior = arquivo.readAll();
    arquivo.close();
    disco.enche(8192);

    // Yes is queued although no question is expected: were it asked, the cut PDF would be
    // published and the last check would catch it.
    a.ui.queue(MessageAnswer::Yes);
    // A try block instead of EXPECT_THROW, because the text of the message is checked too.
    try {
        imprime();
        ADD_FAILURE() << "a PDF cut by a full disk was printed";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "Não foi possível gravar o arquivo \"" + pdf + "\": o disco está cheio.");
    }
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), anterior);
    EXPECT_EQ(a.ui.shown().size(), 1);  // the first print's question only
    EXPECT_EQ(publicados().rowCount(), 0);
}

// In server mode a data share that is not mounted is reported, as the
// export reports it: no portal folder on this machine's disk, no PDF, no
// question.
TEST_F(ImpressaoAnexoTeste, AMissingServerShareIsReportedNotCreated) {
    usuario(true);
    a.ui.queue(MessageAnswer::No);
    imprime();  // the databases open while the share is there
    a.ui.clear();
    // Servidor puts the installation in server mode, and the data folder points below a folder
    // that does not exist.
    a.instalacao.pasta().writeZent(
        "Ano=2017\nServidor=srv\nCaminho_Base_Dados=D:\\b\\\nDiretorio_Servidor={ROOT}\\falta\\Cidade\\");
    // The message has to quote the share as configured and also the local path searched, so both
    // are built from the same root.
    const QString share = a.instalacao.pasta().root() + "\\falta\\Cidade\\";
    try {
        imprime();
        ADD_FAILURE() << "printed on a missing share";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Pasta do servidor não encontrada: " + share + " (procurada em " +
                                                   localPath(share) +
                                                   "). Verifique se o compartilhamento está acessível.");
    }
    // Looks for the top folder of the missing path, so that even a partly created path fails the
    // test.
    EXPECT_FALSE(QFileInfo::exists(a.instalacao.pasta().path("falta")));
    EXPECT_TRUE(a.ui.shown().isEmpty());
    EXPECT_EQ(publicados().rowCount(), 0);
}

TEST(PeriodoAnexo, MonthsAsDates) {
    struct Caso {
        int mes, ano;
        QDate inicio, fim;
    };
    const Caso casos[] = {
        {1, 2017, {2017, 1, 2}, {2017, 1, 31}},     // the 2nd: 1 January stays in the opening balance
        {2, 2017, {2017, 2, 1}, {2017, 2, 28}},     // 28 days
        {2, 2016, {2016, 2, 1}, {2016, 2, 29}},     // a leap year
        {4, 2017, {2017, 4, 1}, {2017, 4, 30}},     // 30 days
        {12, 2017, {2017, 12, 1}, {2017, 12, 31}},  // the year's last month
    };
    for (const Caso& c : casos) {
        // Month and year give both ends of the period, with the last day following the calendar:
        // 28 for February 2017, 29 for February 2016.
        const PeriodoAnexo p = PeriodoDoMes(c.mes, c.ano);
        EXPECT_EQ(p.DtIni, c.inicio) << c.mes << "/" << c.ano;
        EXPECT_EQ(p.DtFim, c.fim) << c.mes << "/" << c.ano;
    }
}

/*
 * Drives the two lookup screens over the court's XML lists: filtering, the row they open on,
 * absent files and the lists the program writes itself. A test puts the files it needs in the
 * folder made by SetUp, sets the screen's properties and calls show(), which loads the list, so
 * the properties must be set first. Searches then go through the screen's boxes and button, and
 * results are read from its cds. Messages gather in ui_, which several tests expect to stay empty.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "common/Configuracao.h"
#include "platform/ClientDataSet.h"
#include "preparation/FLista.h"
#include "preparation/FListaCATEC.h"
#include "preparation/ListasTribunal.h"
#include "tests/preparation/ListaTribunalTeste.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedMessageService.h"
#include "tests/support/SettingsFolder.h"

using namespace vrx;

namespace {

using Linhas = QVector<QStringList>;

class ListasTribunal : public ::testing::Test {
protected:
    // Qt needs the application object before any widget is built, and the folder must exist before
    // a list is written into it.
    void SetUp() override {
        test::guiApplication();
        QDir().mkpath(pasta());
    }

    // Callers append a file name straight to this path, so it has to end with a separator.
    static QString pasta() { return localPath(RetornaCaminho("TD")); }

    static void escreveLista(const QString& arquivo, const QStringList& campos, const Linhas& linhas) {
        test::EscreveListaTribunal(arquivo, campos, linhas);
    }

    // Reads by row number and leaves the current record where it was, so a test can still check
    // which row the screen opened on.
    static QStringList coluna(ClientDataSet& ds, const QString& campo) {
        QStringList lista;
        for (int row = 0; row < ds.recordCount(); ++row)
            lista << ds.valueAt(row, ds.fieldByName(campo).index()).toString().trimmed();
        return lista;
    }

    // The codes are deliberately out of order, 91120200 first, so that a sorted result shows the
    // screen's own ordering and not the file's.
    static void escreveReceitas() {
        escreveLista("VRXQZ_RECEITAORC_2015.XML", {"CODIGO", "DESCRICAO"},
                     {{"91120200", "DEDUÇÃO IPTU"},
                      {"11120200", "IMPOSTO PREDIAL"},
                      {"11130500", "IMPOSTO SOBRE SERVIÇOS"},
                      {"11120800", "ITBI - IMPOSTO DE TRANSMISSÃO"},
                      {"17210100", "COTA-PARTE DO FPM"}});
    }

    // Built with the fixture, so these settings are in place before SetUp asks for the lists'
    // folder.
    test::SettingsFolder settings_{"Ano=2017\nSO_Servidor=LINUX\nCaminho_Base_Dados={ROOT}/ZENT_8/"};
    test::ScriptedMessageService ui_;
};

}  // namespace

TEST_F(ListasTribunal, CodeAndDescriptionFilterTheListInCodeOrder) {
    escreveReceitas();
    TFLista tela;
    tela.LISTA = "15";
    tela.show();
    EXPECT_EQ(coluna(tela.cds, "CODIGO"), QStringList({"11120200", "11120800", "11130500", "17210100", "91120200"}));

    struct Caso {
        QString codigo, descricao;
        QStringList esperados;
    };
    // Code and description apply together: 1112 alone leaves two rows, and "predial" cuts them to
    // 11120200. Spaces around the code are ignored. "imposto" matches in any case and inside the
    // text, as in "ITBI - IMPOSTO DE TRANSMISSÃO". The last case shows that emptying both boxes
    // brings the whole list back.
    const Caso casos[] = {
        {"1112", "", {"11120200", "11120800"}},
        {" 1112 ", "", {"11120200", "11120800"}},
        {"", "imposto", {"11120200", "11120800", "11130500"}},
        {"1112", "predial", {"11120200"}},
        {"", "'", {}},  // a quote is an ordinary character
        {"", "", {"11120200", "11120800", "11130500", "17210100", "91120200"}},
    };
    for (const Caso& caso : casos) {
        tela.edtCodigo->setText(caso.codigo);
        tela.edtDescricao->setText(caso.descricao);
        tela.btnPesquisa->click();
        EXPECT_EQ(coluna(tela.cds, "CODIGO"), caso.esperados) << (caso.codigo + "/" + caso.descricao).toStdString();
    }
    EXPECT_TRUE(ui_.shown().isEmpty());
}

TEST_F(ListasTribunal, RevenueLookupOpensOnTheFirstFourDigits) {
    escreveReceitas();
    TFLista tela;
    tela.LISTA = "11";
    // Set before show(), so the list opens already filtered, with the text cursor after the fourth
    // digit, ready for more typing.
    tela.edtCodigo->setText("1112");
    tela.show();
    EXPECT_EQ(coluna(tela.cds, "CODIGO"), QStringList({"11120200", "11120800"}));
    EXPECT_EQ(tela.edtCodigo->cursorPosition(), 4);
    EXPECT_EQ(tela.cds.fieldByName("CODIGO").asString().trimmed(), "11120200");
}

TEST_F(ListasTribunal, MissingFilesGiveTheMessageOrAnEmptyList) {
    for (const QString lista : {"11", "15", "01"}) {
        ui_.clear();
        TFLista tela;
        tela.LISTA = lista;
        tela.show();
        tela.btnPesquisa->click();  // no list: the search does nothing
        // Passes for a dataset that is closed as well as for one that is open without rows.
        EXPECT_FALSE(tela.cds.active() && !tela.cds.isEmpty()) << lista.toStdString();
        // List 01 stays silent when its file is absent. The other two give the message exactly
        // once, so the click on search must not repeat it.
        const QStringList esperado = lista == "01" ? QStringList()
                                                   : QStringList({"Arquivo XML não encontrado, faça o Download do "
                                                                  "Módulo:\r\rArquivos Auxiliares (Codlib)\r\r"
                                                                  "Instale a Atualização "});
        EXPECT_EQ(ui_.texts(), esperado) << lista.toStdString();
    }
}

TEST_F(ListasTribunal, BuiltInListsAreWrittenOnceAndReloaded) {
    struct Caso {
        QString lista, arquivo;
        int linhas;
        QString primeiro, ultimo, ultimaDescricao;
    };
    const Caso casos[] = {
        {"08", "VRXQZ_RECEITAEXT_2014.XML", 26, "10000010", "10000075", "Transferência para a Câmara"},
        {"03", "VRXQZ_DESPESAEXT_2013.XML", 27, "20000010", "20000076", "Outras transferências"},
    };
    for (const Caso& caso : casos) {
        {
            // The inner block destroys this first screen before its file is rewritten below.
            TFLista tela;
            tela.LISTA = caso.lista;
            tela.show();
            ASSERT_EQ(tela.cds.recordCount(), caso.linhas);
            EXPECT_EQ(tela.cds.fieldByName("CODIGO").asString().trimmed(), caso.primeiro);
            EXPECT_EQ(tela.cds.fieldByName("CODIGO").size(), 256);
        }
        ASSERT_TRUE(QFile::exists(pasta() + caso.arquivo)) << caso.lista.toStdString();
        // The next opening reads the file, as it stands.
        ClientDataSet arquivo;
        arquivo.loadFromFile(pasta() + caso.arquivo);
        arquivo.last();
        arquivo.edit();
        // A text the built-in list does not hold: finding it on the second opening proves that the
        // file was read and not written afresh.
        arquivo.fieldByName("DESCRICAO").setValue("LIDO DO ARQUIVO");
        arquivo.post();
        arquivo.saveToFile(pasta() + caso.arquivo);

        TFLista tela;
        tela.LISTA = caso.lista;
        tela.show();
        ASSERT_EQ(tela.cds.recordCount(), caso.linhas);
        tela.cds.last();
        EXPECT_EQ(tela.cds.fieldByName("CODIGO").asString().trimmed(), caso.ultimo);
        EXPECT_EQ(tela.cds.fieldByName("DESCRICAO").asString().trimmed(), "LIDO DO ARQUIVO");
    }
    EXPECT_TRUE(ui_.shown().isEmpty());

    // The expense list repeats the revenue descriptions under its own codes.
    TFLista despesa;
    despesa.LISTA = "03";
    // The full code narrows the list to one row, and not to the one overwritten in the loop, which
    // was the last, 20000076.
    despesa.edtCodigo->setText("20000066");
    despesa.show();
    EXPECT_EQ(coluna(despesa.cds, "DESCRICAO"), QStringList({"Consignações - INSS (FUNDEB 60%)"}));
}

TEST_F(ListasTribunal, SubElementLookupKeepsToTheElementAndOpensOnTheBreakdown) {
    escreveLista(kArquivoSubElementos, {"ELEMENTO", "SUB", "DESCRICAO"},
                 {{"30", "099", "OUTROS MATERIAIS"},
                  {"39", "001", "ASSINATURAS"},
                  {"30", "001", "COMBUSTÍVEIS"},
                  {"30", "007", "GÊNEROS DE ALIMENTAÇÃO"}});
    {
        TFListaCATEC tela;
        tela.ELEMENTO = "30";
        tela.DESDOBRO = "07";
        tela.show();
        EXPECT_EQ(coluna(tela.cds, "SUB"), QStringList({"099", "001", "007"}));  // file order
        // The two-digit DESDOBRO "07" is matched to the three-digit sub-element 007, the last of
        // the three rows and not the first.
        EXPECT_EQ(tela.cds.fieldByName("SUB").asString(), "007");

        tela.edtDescricao->setText("aliment");
        tela.btnPesquisa->click();
        EXPECT_EQ(coluna(tela.cds, "SUB"), QStringList({"007"}));
        // No click is needed: changing the code filters at once. The description still reads
        // "aliment", which COMBUSTÍVEIS (001) does not contain, yet that row comes back. The 001
        // of element 39 stays out.
        tela.edtCodigo->setText("00");  // the code wins over the description
        EXPECT_EQ(coluna(tela.cds, "SUB"), QStringList({"001", "007"}));
    }
    {
        TFListaCATEC tela;  // an element the file lacks: the whole file
        tela.ELEMENTO = "52";
        tela.show();
        EXPECT_EQ(tela.cds.recordCount(), 4);
    }
    EXPECT_TRUE(ui_.shown().isEmpty());
    // The screens above are already destroyed and no message has been shown so far, so the single
    // one counted at the end comes from opening and searching without the file.
    QFile::remove(pasta() + kArquivoSubElementos);
    TFListaCATEC semArquivo;
    semArquivo.ELEMENTO = "30";
    semArquivo.show();
    semArquivo.btnPesquisa->click();
    EXPECT_EQ(ui_.texts().size(), 1);
}

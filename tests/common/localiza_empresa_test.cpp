/*
 * Drives the entity search dialog against a fixture database and checks its list, its result and
 * the tick box it remembers. The fixture inserts the entities and creates the data folder; each
 * test then opens the dialog, either with show() to click from outside or through
 * MostraModalComFundo with the steps prepared beforehand. The box state passes from one dialog to
 * the next through the settings file, which the tests read directly.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QPushButton>

#include "common/Configuracao.h"
#include "common/FrmPesquisaEmpresa.h"
#include "common/Fundo.h"
#include "platform/IniFile.h"
#include "tests/common/Entidades.h"
#include "tests/support/AoMostrar.h"
#include "tests/support/FixtureDatabases.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedMessageService.h"
#include "tests/support/SettingsFolder.h"

using namespace vrx;

namespace {

class PesquisaEmpresa : public ::testing::Test {
protected:
    void SetUp() override {
        test::guiApplication();
        test::insereEntidades(db_.connection());
        // The settings file goes into this folder, so it must exist before a dialog tries to save
        // the box.
        QDir().mkpath(localPath(RetornaCaminho("D")));
    }

    Connection& c() { return db_.connection(); }

    // The export settings file in the data folder.
    QString parametros() { return localPath(RetornaCaminho("D")) + "VRXQZPARAM.ini"; }
    // Opens the file anew on each call, so it sees what is stored at that moment.
    QString mostraEmp() { return IniFile(parametros()).readString("PCEQZ", "MOSTRA_EMP"); }

    // Returns the codes in row order, so comparing them with a list checks the sort order as well
    // as the filter.
    static QList<int> empresas(TFrmPesquisaEmpresa& tela) {
        QList<int> lista;
        ClientDataSet& ds = tela.cdsLocEmpresa;
        for (int row = 0; row < ds.recordCount(); ++row)
            lista << ds.valueAt(row, ds.fieldByName("EMPRESA").index()).toInt();
        return lista;
    }

    test::AccountingDatabase db_;
    test::SettingsFolder settings_{"Ano=2017\nSO_Servidor=LINUX\nCaminho_Base_Dados={ROOT}/ZENT_8/"};
    test::ScriptedMessageService ui_;
};

const QList<int> kDeclarantes = {1, 2, 3, 6};  // types 1, 2 and 8
const QList<int> kTodas = {1, 2, 3, 4, 5, 6};

}  // namespace

TEST_F(PesquisaEmpresa, UntickedListsTheReportingTypesAtShowAndAfterAClick) {
    TFrmPesquisaEmpresa tela(c());
    tela.show();
    EXPECT_FALSE(tela.RzCheckBox1->isChecked());
    EXPECT_EQ(empresas(tela), kDeclarantes);

    // The second click must bring back the filtered list, which shows that the query follows the
    // box both ways and not just at opening.
    tela.RzCheckBox1->click();
    EXPECT_EQ(empresas(tela), kTodas);
    tela.RzCheckBox1->click();
    EXPECT_EQ(empresas(tela), kDeclarantes);

    const DataSetModel& colunas = *tela.gridpesquisa->dataSetModel();
    EXPECT_EQ(colunas.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "KESTRO");
    const QFont fonte = colunas.headerData(2, Qt::Horizontal, Qt::FontRole).value<QFont>();
    EXPECT_TRUE(fonte.bold() && fonte.underline());
}

// Each dialog lives in its own block and is destroyed before the file is read, so the state can
// only come from the file. Ticked is stored as -1 and unticked as 0.
TEST_F(PesquisaEmpresa, TheBoxIsKeptBetweenOpenings) {
    {
        TFrmPesquisaEmpresa tela(c());
        tela.show();
        tela.RzCheckBox1->click();
    }
    EXPECT_EQ(mostraEmp(), "-1");
    {
        TFrmPesquisaEmpresa tela(c());
        tela.show();
        EXPECT_TRUE(tela.RzCheckBox1->isChecked());
        EXPECT_EQ(empresas(tela), kTodas);
        tela.RzCheckBox1->click();
    }
    EXPECT_EQ(mostraEmp(), "0");
    EXPECT_TRUE(ui_.shown().isEmpty());
}

TEST_F(PesquisaEmpresa, ADoubleClickChoosesTheRowAndVoltarReturnsCancelStillKeepingTheBox) {
    {
        TFrmPesquisaEmpresa tela(c());
        // MostraModalComFundo does not return until the dialog ends, so the steps must be in place
        // before the call.
        test::AoMostrar escolhe(tela, [&] {
            const QModelIndex camara = tela.gridpesquisa->model()->index(1, 1);
            // Emitting doubleClicked by hand does not move the current row as a real mouse press
            // would, so it is set first. Row 1 is the second of 1, 2, 3, 6, hence entity 2 below.
            tela.gridpesquisa->setCurrentIndex(camara);
            emit tela.gridpesquisa->doubleClicked(camara);
        });
        ASSERT_EQ(MostraModalComFundo(tela), mrOk);
        EXPECT_EQ(tela.cdsLocEmpresa.fieldByName("EMPRESA").asInteger(), 2);
        EXPECT_EQ(tela.cdsLocEmpresa.fieldByName("NOME").asString(), "CAMARA MUNICIPAL");
        EXPECT_EQ(tela.cdsLocEmpresa.fieldByName("CODAUDESP").asInteger(), 1002);
        EXPECT_EQ(tela.cdsLocEmpresa.fieldByName("TIPO").asString(), "2");
    }
    {
        TFrmPesquisaEmpresa tela(c());
        test::AoMostrar volta(tela, [&] {
            tela.RzCheckBox1->click();
            tela.BitBtn1->click();
        });
        EXPECT_EQ(MostraModalComFundo(tela), mrCancel);
    }
    // Leaving with cancel discards the choice of entity but not the box.
    EXPECT_EQ(mostraEmp(), "-1");
}

TEST_F(PesquisaEmpresa, ASettingsFileThatCannotBeWrittenIsReportedAndReadsAsUnticked) {
    QDir().mkpath(parametros());  // a folder where the file should be
    {
        TFrmPesquisaEmpresa tela(c());
        tela.show();
        EXPECT_FALSE(tela.RzCheckBox1->isChecked());
        tela.RzCheckBox1->click();
    }
    // Opening, clicking and closing give one message between them. The assertion stops the test
    // here if there is none, since first() needs an element.
    ASSERT_EQ(ui_.shown().size(), 1);
    EXPECT_EQ(ui_.shown().first().icon, MessageIcon::Error);
    EXPECT_FALSE(ui_.shown().first().text.isEmpty());
}

TEST_F(PesquisaEmpresa, EveryColumnIsWideEnoughForItsLongestText) {
    TFrmPesquisaEmpresa tela(c());
    tela.show();
    // Ticking the box brings in the other entities, so their texts are measured too.
    tela.RzCheckBox1->click();
    const QFontMetrics medidas(tela.gridpesquisa->font());
    const QAbstractItemModel& modelo = *tela.gridpesquisa->model();
    for (int coluna = 0; coluna < modelo.columnCount(); ++coluna)
        for (int linha = 0; linha < modelo.rowCount(); ++linha)
            EXPECT_GE(tela.gridpesquisa->columnWidth(coluna),
                      medidas.horizontalAdvance(modelo.index(linha, coluna).data().toString()))
                << "column " << coluna << " row " << linha;
}

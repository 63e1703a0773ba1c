/*
 * Checks the store that keeps datasets as rows of XMLFORFILES, against a fixture database and with
 * messages collected instead of shown. A dataset is filled, saved under a file name and loaded
 * back into another one, so the comparisons cover what really went through the table. The name
 * alone, upper-cased and without its folder, picks the row. A file still on disk comes in on the
 * first lookup, and the last tests cover a refused write and a transaction opened by the caller.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/XmlDb.h"
#include "tests/support/FixtureDatabases.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedMessageService.h"

using namespace vrx;

namespace {

class PacketStore : public ::testing::Test {
protected:
    Connection& c() { return db_.connection(); }
    QString path(const QString& name) const { return QDir(db_.folder()).filePath(name); }
    // How the screens name the files: Windows folders, any case.
    QString windowsPath(const QString& name) const {
        // The explicit replace does the work where the platform's separator is the slash, since
        // toNativeSeparators changes nothing there: /tmp/t/A.XML becomes C:\tmp\t\A.XML. The store
        // has to find the real file from such a name.
        return "C:" + QDir::toNativeSeparators(path(name)).replace('/', '\\');
    }

    static void fill(ClientDataSet& cds, const QStringList& names) {
        // Closing and clearing the fields first lets one dataset be filled repeatedly; otherwise a
        // second call would add NOME to a structure that already has it.
        cds.close();
        cds.clearFields();
        cds.addField("NOME", FieldType::String, 40);
        cds.createDataSet();
        for (const QString& n : names) {
            cds.append();
            cds.fieldByName("NOME").setValue(n);
            cds.post();
        }
    }
    static QStringList names(ClientDataSet& cds) {
        QStringList out;
        for (cds.first(); !cds.eof(); cds.next()) out << cds.fieldByName("NOME").asString();
        return out;
    }
    QStringList storedRows() {
        QStringList out;
        const SqlResult result = c().query("SELECT NOMEARQUIVO FROM XMLFORFILES ORDER BY 1");
        for (const QVariantList& r : result.rows()) out << r[0].toString();
        return out;
    }
    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Members are built in this order and store_ takes the connection of db_, so db_ has to stay
    // declared before it.
    test::AccountingDatabase db_;
    test::ScriptedMessageService ui_;
    XmlDb store_{db_.connection()};
};

}  // namespace

TEST_F(PacketStore, StoresLoadsAndDeletesByUpperCasedFileName) {
    ClientDataSet original;
    fill(original, {"Ana", "Bruno"});
    EXPECT_TRUE(store_.salva(original, "C:\\Dados\\anexoiii_a_2014.xml", false));
    EXPECT_EQ(storedRows(), QStringList{"ANEXOIII_A_2014.XML"});

    // Another folder, another case: the same row.
    ClientDataSet loaded;
    store_.carrega(loaded, "\\\\srv\\dados\\ANEXOIII_A_2014.XML");
    EXPECT_EQ(names(loaded), QStringList({"Ana", "Bruno"}));
    // Loaded rows count as unchanged data, although they were appended in the dataset that was
    // saved.
    EXPECT_EQ(loaded.changeCount(), 0);

    // The second save replaces the row instead of adding to it: loading gives only Carla, not Ana
    // and Bruno as well.
    fill(original, {"Carla"});
    EXPECT_TRUE(store_.salva(original, "/outra/ANEXOIII_A_2014.xml", false));
    store_.carrega(loaded, "anexoiii_a_2014.XML");
    EXPECT_EQ(names(loaded), QStringList{"Carla"});

    EXPECT_TRUE(store_.existe("ANEXOIII_A_2014.XML"));
    EXPECT_TRUE(store_.apaga("C:\\x\\Anexoiii_A_2014.xml"));
    EXPECT_FALSE(store_.existe("ANEXOIII_A_2014.XML"));

    // Without a row the dataset stays as it was.
    store_.carrega(loaded, "ANEXOIII_A_2014.XML");
    EXPECT_EQ(names(loaded), QStringList{"Carla"});
    EXPECT_TRUE(ui_.shown().isEmpty());
}

TEST_F(PacketStore, AnEmptyDatasetIsStoredOnlyWhenAskedTo) {
    ClientDataSet empty;
    fill(empty, {});
    EXPECT_FALSE(store_.salva(empty, "VAZIO.XML", false));
    EXPECT_FALSE(store_.existe("VAZIO.XML"));

    EXPECT_TRUE(store_.salva(empty, "VAZIO.XML", true));
    ClientDataSet loaded;
    store_.carrega(loaded, "VAZIO.XML");
    // The stored packet carries the structure as well as the rows, so an empty one still opens and
    // has its field.
    EXPECT_TRUE(loaded.active());
    EXPECT_TRUE(loaded.isEmpty());
    EXPECT_NE(loaded.findField("NOME"), nullptr);
}

TEST_F(PacketStore, AFileOnDiskIsImportedOnceAndRenamed) {
    ClientDataSet onDisk;
    fill(onDisk, {"Do disco"});
    onDisk.saveToFile(path("Anexo_B.xml"));
    // The target name of the rename is already taken. The import has to replace that file, which
    // the comparison of the bytes below proves.
    writeFile("_IMPORTADO_Anexo_B.xml", "cópia antiga");

    EXPECT_TRUE(store_.existe(windowsPath("ANEXO_B.XML")));
    EXPECT_FALSE(QFile::exists(path("Anexo_B.xml")));
    QFile imported(path("_IMPORTADO_Anexo_B.xml"));
    ASSERT_TRUE(imported.open(QIODevice::ReadOnly));
    EXPECT_NE(imported.readAll(), "cópia antiga");

    // A save stores the newer data; the renamed file is not read again.
    ClientDataSet newer;
    fill(newer, {"Mais novo"});
    EXPECT_TRUE(store_.salva(newer, windowsPath("ANEXO_B.XML"), false));
    ClientDataSet loaded;
    store_.carrega(loaded, windowsPath("ANEXO_B.XML"));
    EXPECT_EQ(names(loaded), QStringList{"Mais novo"});
}

TEST_F(PacketStore, AFailedWriteIsReportedAndKeepsTheFile) {
    // The trigger refuses only names that begin with RECUSADO, so lookups still work and just the
    // write inside existe fails. The file must then keep its name, as it holds the only copy of
    // the data.
    c().execute("CREATE EXCEPTION E_RECUSA 'gravação recusada'");
    c().execute(
        "CREATE TRIGGER XMLFORFILES_RECUSA FOR XMLFORFILES BEFORE INSERT OR UPDATE AS "
        "BEGIN IF (NEW.NOMEARQUIVO STARTING WITH 'RECUSADO') THEN EXCEPTION E_RECUSA; END");
    ClientDataSet onDisk;
    fill(onDisk, {"Do disco"});
    onDisk.saveToFile(path("RECUSADO.XML"));

    EXPECT_FALSE(store_.existe(path("RECUSADO.XML")));
    EXPECT_TRUE(QFile::exists(path("RECUSADO.XML")));
    EXPECT_FALSE(QFile::exists(path("_IMPORTADO_RECUSADO.XML")));
    ASSERT_EQ(ui_.shown().size(), 1);
    EXPECT_TRUE(ui_.shown()[0].text.contains("gravação recusada"));

    EXPECT_FALSE(store_.salva(onDisk, path("RECUSADO.XML"), false));
    EXPECT_TRUE(QFile::exists(path("RECUSADO.XML")));
    EXPECT_FALSE(c().inTransaction());
}

TEST_F(PacketStore, ACallersTransactionIsLeftToTheCaller) {
    ClientDataSet cds;
    fill(cds, {"Ana"});
    c().startTransaction();
    EXPECT_TRUE(store_.salva(cds, "EM_TRANSACAO.XML", false));
    // An ASSERT, because the rollback below proves something only while the caller's transaction
    // is still open: a commit inside salva would have made the row permanent.
    ASSERT_TRUE(c().inTransaction());
    c().rollback();
    EXPECT_FALSE(store_.existe("EM_TRANSACAO.XML"));
}

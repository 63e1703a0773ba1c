/*
 * Builds demo installations in temporary folders and checks them from outside: the settings files
 * lead to the databases, whose rows are then counted, compared or deciphered. Each build test owns
 * a DemoPlace, whose builders work on the same two folders, and opens the results through
 * connections of its own. The tests also cover the argument parser, a second program on the same
 * database, replacement by force, scaled data and a build that fails.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <stdexcept>

#include "common/EvCriptografa.h"
#include "platform/ClientDataSet.h"
#include "platform/Connection.h"
#include "platform/IniFile.h"
#include "tests/support/FixtureDatabases.h"
#include "tests/support/OutroPrograma.h"
#include "tools/vrx_demo_data/DemoBuilder.h"
#include "tools/vrx_demo_data/DemoUsers.h"

using namespace vrx;

namespace {

// The key goes in as Latin-1, matching the toLatin1 with which the settings' key is read below.
QString encipher(const QString& text, const QByteArray& key) {
    TEvCriptografa cifra(QString::fromLatin1(key));
    cifra.setText(text);
    return cifra.criptoBin();
}

// Reverses encipher: the stored form goes in through setCriptoBin and the plain text comes out,
// given the same key.
QString decipher(const QString& stored, const QByteArray& key) {
    TEvCriptografa cifra(QString::fromLatin1(key));
    cifra.setCriptoBin(stored);
    return cifra.text();
}

// A demo folder and an executable folder in a temporary place.
struct DemoPlace {
    // The folder is removed with this object, so declare the place before the connections and
    // processes that use its files.
    QTemporaryDir dir;
    QString demo() const { return dir.filePath("demo"); }
    QString exe() const { return dir.filePath("exe"); }
    // Each call makes a new builder over the same two folders, so one can also be made just to ask
    // for a database path.
    DemoBuilder builder(bool force = false, int scale = 1) const { return DemoBuilder({demo(), exe(), force, scale}); }
};

// Takes the fixtures' login and replaces only the database path.
ConnectionParams openParams(const QString& path) {
    ConnectionParams p = test::FixtureDatabases::login();
    p.database = path;
    return p;
}

// `from` is pasted into the statement, so it may carry a WHERE clause after the table name.
int count(Connection& c, const QString& from) { return c.query("SELECT COUNT(*) FROM " + from).value(0, 0).toInt(); }

}  // namespace

TEST(DemoArguments, AcceptsOptionsAndTwoFoldersOnly) {
    // Options may stand before or between the folders; the folders keep their order, the demo
    // folder first and the executable folder second.
    const DemoOptions o = parseDemoArguments({"--scale", "3", "d", "--force", "e"});
    EXPECT_TRUE(o.force);
    EXPECT_EQ(o.scale, 3);
    // Relative folders come back absolute, resolved against the current directory.
    EXPECT_EQ(o.demoFolder, QDir("d").absolutePath());
    EXPECT_EQ(o.executableFolder, QDir("e").absolutePath());
    // In order: a folder short, a folder too many, a scale of zero, a scale that is no number, a
    // scale without its value, and an unknown option.
    const QStringList bad[] = {{"d"},
                               {"d", "e", "f"},
                               {"--scale", "0", "d", "e"},
                               {"--scale", "x", "d", "e"},
                               {"d", "e", "--scale"},
                               {"--quick", "d", "e"}};
    for (const QStringList& args : bad)
        EXPECT_THROW(parseDemoArguments(args), std::invalid_argument) << qPrintable(args.join(' '));
}

TEST(DemoBuilder, BuildsTheMunicipalityAndPointsTheSettingsAtIt) {
    DemoPlace place;
    place.builder().build();

    const IniFile zent(QDir(place.exe()).filePath("ZENT.INI"));
    // Section and key are asked for in lower case here and the section in capitals below; both
    // spellings must find it.
    EXPECT_EQ(zent.readString("zent", "ano"), "2017");
    // The server key must be present but blank: valueExists tells that apart from a missing key.
    EXPECT_TRUE(zent.valueExists("ZENT", "Servidor"));
    EXPECT_EQ(zent.readString("ZENT", "Servidor", "?"), "");
    EXPECT_EQ(zent.readString("ZENT", "SO_Servidor"), "LINUX");
    // The base folder must end in a separator, since the file paths are appended to it directly.
    const QString base = zent.readString("ZENT", "Caminho_Base_Dados");
    EXPECT_TRUE(QFile::exists(base + "ARQ2017/ZENT2017.FDB")) << qPrintable(base);
    EXPECT_TRUE(QFile::exists(base + "CODLIB/VRX_PCASP.FDB")) << qPrintable(base);

    const IniFile install(QDir(place.exe()).filePath("VRXQZ_INSTALACAO.INI"));
    EXPECT_EQ(install.readString("INSTALACAO", "USUARIO"), "KRVZENT8");
    const QByteArray key = install.readString("INSTALACAO", "CHAVE_CIFRA").toLatin1();
    // Stops the test here without a key, because the users further down are found and read with
    // it.
    ASSERT_FALSE(key.isEmpty());
    // The files the demo writes carry a maker and the court's namespaces.
    EXPECT_FALSE(install.readString("INSTALACAO", "EMPRESA_FABRICANTE").isEmpty());
    EXPECT_TRUE(install.readString("INSTALACAO", "NAMESPACE_BASE").startsWith("http://"));

    Connection c;
    c.setParams(openParams(base + "ARQ2017/ZENT2017.FDB"));
    const SqlResult header = c.query("SELECT EST, MEXER, CLNT1 FROM CADCLI");
    ASSERT_EQ(header.rowCount(), 1);
    EXPECT_EQ(header.value(0, "EST").toString(), "QZ");
    EXPECT_EQ(header.value(0, "MEXER").toString(), "2017");
    EXPECT_EQ(count(c, "TABEMPRESA"), 3);
    EXPECT_EQ(c.query("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 2").value(0, 0).toString(),
              QString::fromUtf8("CÂMARA MUNICIPAL DE VILA SERENA DO QUIZ"));
    // TRIM takes blanks off both ends, so a row counts here when its text has a blank at either
    // end; NULL texts are not counted.
    for (const char* padded : {"TABEMPRESA WHERE CHAR_LENGTH(NOME) > CHAR_LENGTH(TRIM(NOME))",
                               "TABUNIDADE WHERE CHAR_LENGTH(NOME) > CHAR_LENGTH(TRIM(NOME))",
                               "VRXQZ_AGENTEPOLITICO WHERE CHAR_LENGTH(EMAIL) > CHAR_LENGTH(TRIM(EMAIL))"})
        EXPECT_EQ(count(c, padded), 0) << padded;
    EXPECT_EQ(count(c, "VRXQZ_AGENTEPOLITICO"), 8);
    // Every term points to an agent who may hold one.
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM VRXQZ_GESTOR G JOIN VRXQZ_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG"
                      " WHERE A.TIPO > '0'")
                  .value(0, 0)
                  .toInt(),
              count(c, "VRXQZ_GESTOR"));
    EXPECT_GT(count(c, "VRXQZ_ORDENADOR"), 0);

    // The court's revenue table holds every code the revenue sheets and
    // deductions are related to, the deductions' beginning with 9; one
    // deduction is left to relate.
    ClientDataSet receitas;
    receitas.loadFromFile(base + "CODLIB/VRXQZ_RECEITAORC_2015.XML");
    QStringList codigos;
    for (receitas.first(); !receitas.eof(); receitas.next())
        codigos << receitas.fieldByName("CODIGO").asString().trimmed();
    // UNION ALL keeps repeated codes, so the count below is of related rows, not of different
    // codes.
    const SqlResult relacionadas = c.query(
        "SELECT COD_VRX FROM RECDIS WHERE COD_VRX IS NOT NULL UNION ALL"
        " SELECT COD_VRX FROM RECORC_DEDUCOES WHERE COD_VRX IS NOT NULL");
    EXPECT_EQ(relacionadas.rowCount(), 5);
    for (int i = 0; i < relacionadas.rowCount(); ++i)
        EXPECT_TRUE(codigos.contains(relacionadas.value(i, 0).toString()))
            << qPrintable(relacionadas.value(i, 0).toString());
    EXPECT_EQ(count(c, "RECORC_DEDUCOES WHERE COD_VRX IS NULL AND CODRE_REF STARTING WITH '9510'"), 1);
    EXPECT_TRUE(std::any_of(codigos.begin(), codigos.end(), [](const QString& s) { return s.startsWith('9'); }));

    // The user the run script starts with publishes; the other does not.
    for (const auto& [code, right] : {std::pair{"1", 'S'}, std::pair{"2", 'N'}}) {
        // Finding the user by an enciphered code works only because the same code and key give the
        // same stored text each time.
        const SqlResult user = c.query("SELECT PERMISSAO FROM SENHA WHERE CODIGO = ?", {encipher(code, key)});
        ASSERT_EQ(user.rowCount(), 1) << code;
        // Position 19 counts from zero: the right is the twentieth character of the deciphered
        // permissions.
        EXPECT_EQ(decipher(user.value(0, 0).toString(), key).at(19), right) << code;
    }
    c.close();

    Connection chart;
    chart.setParams(openParams(base + "CODLIB/VRX_PCASP.FDB"));
    EXPECT_EQ(chart.query("SELECT COUNT(*) FROM ESTADOS_PCASP WHERE UF = 'QZ'").value(0, 0).toInt(), 1);
}

// The module and another program of this machine (the engine's own query
// tool) read the demo database at the same time, whichever opened it first.
TEST(DemoBuilder, TwoProgramsReadTheDemoDatabaseAtOnce) {
    DemoPlace place;
    place.builder().build();
    const IniFile zent(QDir(place.exe()).filePath("ZENT.INI"));
    const ConnectionParams base = openParams(zent.readString("ZENT", "Caminho_Base_Dados") + "ARQ2017/ZENT2017.FDB");
    // The joined text ANO=2017 stands only in the answer; the statement itself holds its two
    // halves apart.
    const QString ano = "SELECT 'ANO=' || MEXER FROM CADCLI";

    Connection modulo;
    modulo.setParams(base);
    EXPECT_EQ(modulo.query("SELECT MEXER FROM CADCLI").value(0, 0).toString(), "2017");
    // Declared after the place, so the tool is ended before the folder with its database is
    // removed.
    test::OutroPrograma outro(base);
    EXPECT_TRUE(outro.consulta(ano).contains("ANO=2017")) << qPrintable(outro.consulta(ano));

    // The tool stays attached while the module closes, so the query below reopens the database
    // with the other program there first.
    modulo.close();
    EXPECT_EQ(modulo.query("SELECT MEXER FROM CADCLI").value(0, 0).toString(), "2017");
    EXPECT_TRUE(outro.consulta(ano).contains("ANO=2017"));
}

TEST(DemoBuilder, ReplacesExistingDatabasesOnlyWhenForced) {
    DemoPlace place;
    place.builder().build();
    // Connects anew at each call, so it reads whichever database stands at the path now: the
    // marker row tells the old one from a rebuilt one.
    const auto marked = [&] {
        Connection c;
        c.setParams(openParams(place.builder().accountingDatabase()));
        return c.query("SELECT COUNT(*) FROM CONFIG_ZENT WHERE MODULO = 'MARCA'").value(0, 0).toInt() == 1;
    };
    {
        // The block ends this connection before the next build works on the same path.
        Connection c;
        c.setParams(openParams(place.builder().accountingDatabase()));
        c.execute("INSERT INTO CONFIG_ZENT (MODULO, PARAMETRO) VALUES ('MARCA', 'X')");
    }
    // Caught by hand rather than with EXPECT_THROW, because the message must name the option that
    // allows the replacement.
    try {
        place.builder().build();
        FAIL() << "an existing demo was replaced without --force";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("--force")) << e.what();
    }
    // The refused build must leave the old database, with its marker, in place.
    EXPECT_TRUE(marked());
    place.builder(true).build();
    EXPECT_FALSE(marked());
    // No file with the .novo ending may stay beside the database after a forced build.
    EXPECT_FALSE(QFile::exists(place.builder().accountingDatabase() + ".novo"));
}

TEST(DemoBuilder, ScaleMultipliesTheRegistriesAndAddsTheLargeCitysMonth) {
    DemoPlace place;
    // Scale 3 means the first set and two copies. Of the 8 agents at scale 1, two come once and
    // six are multiplied: 2 + 6 * 3 = 20.
    place.builder(false, 3).build();
    Connection c;
    c.setParams(openParams(place.builder().accountingDatabase()));
    // Two agents of March and their terms come once; a unit has one
    // ordinator at a time, so the copies add none.
    EXPECT_EQ(count(c, "VRXQZ_AGENTEPOLITICO"), 20);
    EXPECT_EQ(count(c, "VRXQZ_ORDENADOR"), 5);
    // DISTINCT counts an agent with several terms once.
    EXPECT_EQ(c.query("SELECT COUNT(DISTINCT CODIGO_AG) FROM VRXQZ_GESTOR").value(0, 0).toInt(), 13);
    EXPECT_EQ(count(c, "TABEMPRESA"), 3);
    EXPECT_EQ(count(c, "CADCLI"), 1);
    // Copies after the first add a block of the large city's month each.
    const auto grandes = [&c](const char* sql) { return c.query(sql).value(0, 0).toInt(); };
    // The lower bounds pick out the copied blocks by their number ranges. Two copies share the 400
    // entries, which makes 200 a copy; the counts below halve in the same way.
    EXPECT_EQ(grandes("SELECT COUNT(DISTINCT SEQ_KESTRO) FROM CONDIA_VRX WHERE SEQ_KESTRO >= 100000"), 400);
    EXPECT_EQ(grandes("SELECT COUNT(*) FROM DESPES WHERE PKEMP >= 3000000"), 100);
    EXPECT_EQ(grandes("SELECT COUNT(*) FROM RECEIT WHERE PKEMP >= 3000000"), 200);
    EXPECT_EQ(grandes("SELECT COUNT(*) FROM DESFOR WHERE CODIF >= 200000"), 60);
    EXPECT_EQ(grandes("SELECT COUNT(*) FROM DESCON WHERE CONTA STARTING WITH '7'"), 10);
    // Every entry of the city balances.
    EXPECT_EQ(grandes("SELECT COUNT(*) FROM (SELECT SEQ_KESTRO FROM CONDIA_VRX WHERE SEQ_KESTRO >= 100000"
                      " GROUP BY SEQ_KESTRO HAVING SUM(DEBIT) <> SUM(CREDI))"),
              0);
}

TEST(DemoBuilder, FolderThatCannotBeMadeLeavesNothingBehind) {
    DemoPlace place;
    QDir().mkpath(place.demo());
    // A plain file holding the folder's name makes creating that folder fail.
    QFile blocker(QDir(place.demo()).filePath("ARQ2017"));  // a file where the yearly folder goes
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        place.builder().build();
        FAIL() << "built over a file";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Não é possível criar o diretório: ")) << e.what();
    }
    // The failure must come before the chart database and the settings are left behind, so that no
    // ZENT.INI points at an unfinished demo.
    EXPECT_FALSE(QFile::exists(place.builder().chartDatabase()));
    EXPECT_FALSE(QFile::exists(QDir(place.exe()).filePath("ZENT.INI")));
}

/*
 * Checks how short path codes turn into folders, files and database locations according to the
 * ZENT.INI in a temporary settings folder. RetornaCaminho gives the path in the notation of the
 * settings and, for some codes, creates the folder; CaminhoLocal adds a file name and converts the
 * result to a path of this machine, unless a server is the one to open it. PastaConfiguracao
 * decides whether the shared INI or a per-user copy is read, so it also affects what
 * RetornaCaminho answers. The tests rewrite the INI between calls and expect the next call to see
 * the change.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <optional>

#include "common/Configuracao.h"
#include "platform/DataErrors.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SettingsFolder.h"

using namespace vrx;
using vrx::test::SettingsFolder;

namespace {

// A server on Windows whose data folder the workstation reaches by a share.
const char* const kServidorWindows =
    "Ano=2017\nServidor=srv\nServidorFOTOS=fotos\nCaminho_Base_Dados=D:\\dados\\zent_8\\Cidade\\\n"
    "Caminho_Base_Fotos=D:\\fotos\\\nDiretorio_Servidor=\\\\host\\dados\\ZENT_8\\Cidade\\";
// A Linux server, every table-definition and photo key set apart.
const char* const kServidorLinux =
    "Ano=2017\nSO_Servidor=LINUX\nServidor=srv\nServidorFOTOS=fs\nServidorCODLIB=cod\n"
    "Caminho_Base_Dados=/dados/ZENT_8/Cidade/\nCaminho_Base_Dados_CODLIB=/tabelas/\n"
    "Caminho_Base_Fotos=/fotos/zentfotos.fdb \nDiretorio_Servidor=\\\\host\\dados\\Cidade\\";
// Without a Servidor key there is no share and no "srv:" prefix, so B and D both start from
// Caminho_Base_Dados.
const char* const kLocalWindows = "Ano=2017\nCaminho_Base_Dados=C:\\zent_8\\Cidade\\";
const char* const kLocalLinux = "Ano=2017\nSO_Servidor=LINUX\nCaminho_Base_Dados=/srv/ZENT_8/Cidade/";

// One row of the table: settings, the code asked for, and the exact text expected, down to
// slashes, letter case and trailing spaces.
struct Caso {
    const char* extra;     // keys read before the block's own
    const char* settings;  // nullptr: no settings file at all
    // Matched without regard to case, but not trimmed: "d" works like "D", while " D" is an
    // unknown code.
    const char* code;
    const char* expected;
};

// A number after DA, DS or BA shifts the year: with Ano=2017, DA3 gives 2017 - 3 = ARQ2014 and ds2
// gives ARQ2019. In B4A7 the digit before the A counts, giving ARQ2013, and the 7 is ignored. An
// unknown code gives empty text with a server, but the CODLIB folder without one, which is also
// what DS gives there. EXE cuts the path after ZENT_8, found in either case and written in
// capitals; a path without it is returned whole. BF appends FOTOS and ZENTFOTOS.FDB unless the
// setting already names the database file.
const Caso kCasos[] = {
    {"", kServidorWindows, "D", "\\\\host\\dados\\ZENT_8\\Cidade\\ARQ2017\\"},
    {"", kServidorWindows, "d", "\\\\host\\dados\\ZENT_8\\Cidade\\ARQ2017\\"},
    {"", kServidorWindows, " D", ""},
    {"", kServidorWindows, "XYZ", ""},
    {"", kServidorWindows, "DF", "\\\\host\\dados\\ZENT_8\\Cidade\\FOTOS\\"},
    {"Diretorio_Servidor_FOTOS=\\\\f\\", kServidorWindows, "DF", "\\\\f\\FOTOS\\"},
    {"", kServidorWindows, "B", "srv:D:\\dados\\zent_8\\Cidade\\ARQ2017\\"},
    {"", kServidorWindows, "BF", "fotos:D:\\fotos\\FOTOS\\ZENTFOTOS.FDB"},
    {"", kServidorWindows, "DA", "\\\\host\\dados\\ZENT_8\\Cidade\\ARQ2016\\"},
    {"", kServidorWindows, "DA3", "\\\\host\\dados\\ZENT_8\\Cidade\\ARQ2014\\"},
    {"", kServidorWindows, "DS", "\\\\host\\dados\\ZENT_8\\Cidade\\ARQ2018\\"},
    {"", kServidorWindows, "ds2", "\\\\host\\dados\\ZENT_8\\Cidade\\ARQ2019\\"},
    {"", kServidorWindows, "BA", "srv:D:\\dados\\zent_8\\Cidade\\ARQ2016\\"},
    {"", kServidorWindows, "BA2", "srv:D:\\dados\\zent_8\\Cidade\\ARQ2015\\"},
    {"", kServidorWindows, "BS", "srv:D:\\dados\\zent_8\\Cidade\\ARQ2018\\"},
    {"", kServidorWindows, "B2A", "srv:D:\\dados\\zent_8\\Cidade\\ARQ2015\\"},
    {"", kServidorWindows, "B3A", "srv:D:\\dados\\zent_8\\Cidade\\ARQ2014\\"},
    {"", kServidorWindows, "B4A7", "srv:D:\\dados\\zent_8\\Cidade\\ARQ2013\\"},
    {"", kServidorWindows, "TB", "srv:D:\\dados\\ZENT_8\\CODLIB\\"},
    {"", kServidorWindows, "BK", "D:\\dados\\zent_8\\Cidade\\ARQ2017\\"},
    {"", kServidorWindows, "BKF", "D:\\fotos\\FOTOS\\ZENTFOTOS.FDB"},
    {"", kServidorWindows, "BKA", "D:\\dados\\zent_8\\Cidade\\ARQ2016\\"},
    {"", kServidorWindows, "BKT", "D:\\dados\\zent_8\\Cidade\\ARQ2017\\TEMP\\"},
    {"", kServidorWindows, "EXE", "\\\\host\\dados\\ZENT_8\\"},
    {"SO_Servidor=linux", kServidorWindows, "B", "srv:D:\\dados\\zent_8\\Cidade\\ARQ2017\\"},

    {"", kServidorLinux, "B", "srv:/dados/ZENT_8/Cidade/ARQ2017/"},
    {"", kServidorLinux, "BKT", "/dados/ZENT_8/Cidade/ARQ2017/TEMP/"},
    {"", kServidorLinux, "BF", "fs:/fotos/zentfotos.fdb "},
    {"Caminho_Base_Fotos=/fotos/", kServidorLinux, "BF", "fs:/fotos/FOTOS/ZENTFOTOS.FDB"},
    {"", kServidorLinux, "TB", "cod:/tabelas/CODLIB/"},
    {"", kServidorLinux, "EXE", "\\\\host\\dados\\Cidade\\"},

    {"", kLocalWindows, "B", "C:\\zent_8\\Cidade\\ARQ2017\\"},
    {"", kLocalWindows, "D", "C:\\zent_8\\Cidade\\ARQ2017\\"},
    {"", kLocalWindows, "bk", "C:\\zent_8\\Cidade\\ARQ2017\\"},
    {"", kLocalWindows, "DA2", "C:\\zent_8\\Cidade\\ARQ2015\\"},
    {"", kLocalWindows, "B3A", "C:\\zent_8\\Cidade\\ARQ2014\\"},
    {"", kLocalWindows, "AP", "C:\\zent_8\\Cidade\\"},
    {"", kLocalWindows, "EXE", "C:\\ZENT_8\\"},
    {"", kLocalWindows, "TD", "C:\\ZENT_8\\CODLIB\\"},
    {"", kLocalWindows, "DS", "C:\\ZENT_8\\CODLIB\\"},
    {"", kLocalWindows, " D", "C:\\ZENT_8\\CODLIB\\"},
    {"Servidor= ", kLocalWindows, "B", " :C:\\zent_8\\Cidade\\ARQ2017\\"},
    {"", kLocalLinux, "B", "/srv/ZENT_8/Cidade/ARQ2017/"},
    {"", kLocalLinux, "TB", "/srv/ZENT_8/CODLIB/"},
    {"", kLocalLinux, "EXE", "/srv/ZENT_8/"},
    {"", nullptr, "B", "ARQ\\"},
};

// Restores an environment variable when the test ends.
class EnvironmentGuard {
public:
    explicit EnvironmentGuard(const char* name) : name_(name) {
        // Unset and empty are different states, so a value is stored only if the variable existed.
        if (qEnvironmentVariableIsSet(name)) old_ = qgetenv(name);
    }
    ~EnvironmentGuard() {
        if (old_)
            qputenv(name_, *old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; a string literal does.
    const char* name_;
    std::optional<QByteArray> old_;
};

// Returns the message of the exception, or empty text if nothing was thrown, so a comparison with
// an expected message also fails when the call succeeds.
QString errorOf(const QString& code) {
    try {
        RetornaCaminho(code);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

}  // namespace

TEST(RetornaCaminho, ResolvesEveryCodeAsTheSettingsDescribe) {
    for (const Caso& c : kCasos) {
        SettingsFolder folder;
        // The extra keys go first because the first of two equal keys wins:
        // Caminho_Base_Fotos=/fotos/ overrides the block's /fotos/zentfotos.fdb.
        if (c.settings) folder.writeZent(QString(c.extra) + "\n" + c.settings);
        EXPECT_EQ(RetornaCaminho(c.code), c.expected) << c.code << " with " << c.extra;
    }
}

TEST(RetornaCaminho, CreatesTheFoldersItsCodesNeed) {
    struct Pasta {
        const char* settings;
        const char* code;
        const char* expected;
        const char* created;  // relative to the root
    };
    // The data folder {ROOT}\ZENT_8\Cidade exists; nothing under it does.
    const char* servidor =
        "Ano=2017\nServidor=srv\nCaminho_Base_Dados=D:\\b\\\nDiretorio_Servidor={ROOT}\\ZENT_8\\Cidade\\";
    // SO_Servidor=LINUX selects forward slashes here, although no server is named.
    const char* local = "Ano=2017\nSO_Servidor=LINUX\nCaminho_Base_Dados={ROOT}/ZENT_8/Cidade/";
    const Pasta pastas[] = {
        {servidor, "TD", "{ROOT}\\ZENT_8\\CODLIB\\", "ZENT_8/CODLIB"},
        {servidor, "BKAD", "{ROOT}\\ZENT_8\\Cidade\\ARQ2017\\BCK\\", "ZENT_8/Cidade/ARQ2017/BCK"},
        {servidor, "BKAB", "D:\\b\\ARQ2017\\BCK\\", "ZENT_8/Cidade/ARQ2017/BCK"},
        {servidor, "DE", "{ROOT}\\ZENT_8\\Cidade\\ARQ2017\\EXPORTA\\", "ZENT_8/Cidade/ARQ2017/EXPORTA"},
        {servidor, "DI", "{ROOT}\\ZENT_8\\Cidade\\ARQ2017\\IMPORTA\\", "ZENT_8/Cidade/ARQ2017/IMPORTA"},
        {servidor, "RTM", "{ROOT}\\ZENT_8\\Cidade\\RTM\\", "ZENT_8/Cidade/RTM"},
        {servidor, "AP", "{ROOT}\\ZENT_8\\Cidade\\", "ZENT_8/Cidade"},  // the share, checked
        {local, "BKAD", "{ROOT}/ZENT_8/Cidade/ARQ2017/BCK/", "ZENT_8/Cidade/ARQ2017/BCK"},
        {local, "DE", "{ROOT}/ZENT_8/Cidade/ARQ2017/EXPORTA/", "ZENT_8/Cidade/ARQ2017/EXPORTA"},
        {local, "RTM", "{ROOT}/ZENT_8/Cidade/RTM/", "ZENT_8/Cidade/RTM"},
    };
    for (const Pasta& p : pastas) {
        // A new root for each row, so a folder created by an earlier code cannot satisfy a later
        // one.
        SettingsFolder folder(p.settings);
        // The data folder must exist beforehand: with a server configured, a missing one is
        // reported as an unreachable share and not created.
        QDir().mkpath(folder.path("ZENT_8/Cidade"));
        EXPECT_EQ(RetornaCaminho(p.code), QString(p.expected).replace("{ROOT}", folder.root())) << p.code;
        EXPECT_TRUE(QFileInfo(folder.path(p.created)).isDir()) << p.code;
    }
}

// Unlike the codes in the test above, TPD and TPB do not create the year's folder themselves; they
// add TEMP only where ARQ2017 is already there.
TEST(RetornaCaminho, TemporaryFolderIsCreatedOnlyUnderAnExistingYearFolder) {
    SettingsFolder folder("Ano=2017\nServidor=srv\nCaminho_Base_Dados=D:\\b\\\nDiretorio_Servidor={ROOT}\\Cidade\\");
    QDir().mkpath(folder.path("Cidade"));  // the share
    EXPECT_EQ(errorOf("TPD"), "Não é possível criar o diretório: " + folder.root() + "\\Cidade\\ARQ2017\\TEMP\\");
    // TPB returns the server's path on success, but its error names the share, where the folder
    // would be created.
    EXPECT_EQ(errorOf("TPB"), "Não é possível criar o diretório: " + folder.root() + "\\Cidade\\ARQ2017\\TEMP\\");
    // DE creates ARQ2017 on the way to ARQ2017\EXPORTA, which is what lets the same TPB call
    // succeed next.
    RetornaCaminho("DE");  // creates the year's folder
    EXPECT_EQ(RetornaCaminho("TPB"), "D:\\b\\ARQ2017\\TEMP\\");
    EXPECT_TRUE(QFileInfo(folder.path("Cidade/ARQ2017/TEMP")).isDir());
}

// The data folder's name is taken by a plain file, so nothing can be created below it; the caller
// gets an exception and not a path that cannot be used.
TEST(RetornaCaminho, FolderBlockedByAFileIsAnError) {
    SettingsFolder folder("Ano=2017\nSO_Servidor=LINUX\nCaminho_Base_Dados={ROOT}/arquivo/");
    folder.write("arquivo", "not a folder");
    EXPECT_EQ(errorOf("DE"), "Não é possível criar o diretório: " + folder.root() + "/arquivo/ARQ2017/EXPORTA/");
}

// D just joins "ARQ" and the text of Ano, so 20X7 passes through. DA and B2A must subtract from it
// and raise ConvertError.
TEST(RetornaCaminho, YearsAreComputedOnlyForCodesThatNeedThem) {
    SettingsFolder folder("Ano=20X7\nServidor=srv\nDiretorio_Servidor=\\\\h\\");
    EXPECT_EQ(RetornaCaminho("D"), "\\\\h\\ARQ20X7\\");
    EXPECT_THROW(RetornaCaminho("DA"), ConvertError);
    EXPECT_THROW(RetornaCaminho("B2A"), ConvertError);
    // With a valid year the failure can come only from the code itself: the X after DA is not a
    // number.
    folder.writeZent("Ano=2017\nServidor=srv\nDiretorio_Servidor=\\\\h\\");
    EXPECT_THROW(RetornaCaminho("DAX"), ConvertError);
}

// The file on disk is zent.ini, which matters on file systems that distinguish case.
TEST(RetornaCaminho, SettingsFileNameMatchesWithoutCase) {
    SettingsFolder folder("Ano=2017\nCaminho_Base_Dados=C:\\d\\", "zent.ini");
    EXPECT_EQ(RetornaCaminho("B"), "C:\\d\\ARQ2017\\");
}

// Follows one installation through its states, so the order of the steps matters: no copy, first
// copy, stale copy, forced copy, and finally no APPDATA.
TEST(PastaConfiguracao, PerUserCopyOnlyUnderTerminalServices) {
    EnvironmentGuard appData("APPDATA");
    SettingsFolder folder("TERMINAL_SERVICES=s\nAno=2017\nCaminho_Base_Dados=C:\\d\\");
    const QString exeFolder = folder.root() + "/";
    const QString userFolder = folder.root() + "/appdata/Branwell/ZENT_8/";
    // Points APPDATA into the temporary root, so the copy is made there and not in the real user's
    // profile.
    qputenv("APPDATA", (folder.root() + "/appdata").toUtf8());

    EXPECT_EQ(PastaConfiguracao("ZENT.INI", false), exeFolder);  // lower-case "s" is no

    // Spaces around the value are ignored; the capital S is what turns the per-user copy on.
    folder.writeZent("TERMINAL_SERVICES= S \nAno=2017\nCaminho_Base_Dados=C:\\d\\");
    EXPECT_EQ(PastaConfiguracao("ZENT.INI", false), userFolder);
    EXPECT_TRUE(QFileInfo::exists(userFolder + "ZENT.INI"));

    // The user keeps the copy: later changes to the shared file do not reach it...
    folder.writeZent("TERMINAL_SERVICES=S\nAno=2018\nCaminho_Base_Dados=C:\\d\\");
    // The shared file already says 2018, so ARQ2017 shows that RetornaCaminho reads the user's
    // copy.
    EXPECT_EQ(RetornaCaminho("B"), "C:\\d\\ARQ2017\\");
    // ...until the copy is forced.
    EXPECT_EQ(PastaConfiguracao("ZENT.INI", true), userFolder);
    // Forcing overwrites the user's copy with the shared file, and the year moves on to 2018.
    EXPECT_EQ(RetornaCaminho("B"), "C:\\d\\ARQ2018\\");

    qunsetenv("APPDATA");
    // Without APPDATA there is no place for a copy, so the executable's folder is used even though
    // TERMINAL_SERVICES is still S and a copy exists.
    EXPECT_EQ(PastaConfiguracao("ZENT.INI", false), exeFolder);
}

TEST(PastaConfiguracao, FallsBackToTheExecutableFolderWhenNoCopyCanBeMade) {
    EnvironmentGuard appData("APPDATA");
    SettingsFolder folder("TERMINAL_SERVICES=S");
    folder.write("bloqueado", "a file where the folder should go");
    // APPDATA names a plain file, so the user's folder cannot be created below it.
    qputenv("APPDATA", folder.path("bloqueado").toUtf8());
    EXPECT_EQ(PastaConfiguracao("ZENT.INI", false), folder.root() + "/");

    qputenv("APPDATA", folder.path("appdata").toUtf8());
    // Here the folder could be created, but there is no OUTRO.INI beside the executable to copy
    // from.
    EXPECT_EQ(PastaConfiguracao("OUTRO.INI", false), folder.root() + "/");  // nothing to copy
}

// Backslashes become slashes, a leading drive letter is dropped and the double backslash of a
// share shrinks to one slash. A text with a server prefix keeps both the prefix and the drive,
// since that path belongs to the server. In /tmp/a:b/ the colon is part of a folder name, because
// the text already starts with a slash.
TEST(Caminhos, TextsOfTheAccountingSystemBecomePathsOfThisMachine) {
    const struct {
        const char* text;
        const char* file;
    } casos[] = {
        {"C:\\ZENT_8\\Cidade\\", "/ZENT_8/Cidade/"},
        {"\\\\host\\dados\\ZENT_8\\", "/host/dados/ZENT_8/"},
        {"/tmp/x\\ZENT_8\\ARQ2017\\", "/tmp/x/ZENT_8/ARQ2017/"},
        {"srv:D:\\dados\\ZENT2017.FDB", "srv:D:/dados/ZENT2017.FDB"},
        {"/tmp/a:b/ZENT2017.FDB", "/tmp/a:b/ZENT2017.FDB"},
    };
    for (const auto& c : casos) EXPECT_EQ(localPath(c.text), c.file) << c.text;
}

// Every path built from the settings: files and folders of this machine,
// databases that a server opens as the server reads them.
TEST(CaminhoLocal, GivesPathsOfThisMachineAndServerDatabasesAsWritten) {
    // The drive letter in front of {ROOT} must be dropped for the path to reach the temporary
    // folder; the port in srv/3050 must stay in the database location.
    const char* servidor =
        "Ano=2017\nServidor=srv/3050\nCaminho_Base_Dados=D:\\dados\\zent_8\\Cidade\\\n"
        "Diretorio_Servidor=Z:{ROOT}\\ZENT_8\\Cidade\\";
    const char* linux =
        "Ano=2017\nSO_Servidor=LINUX\nServidor=srv\nCaminho_Base_Dados=/dados/ZENT_8/Cidade/\n"
        "Diretorio_Servidor=\\\\h\\dados\\Cidade\\";
    const char* local = "Ano=2017\nCaminho_Base_Dados=C:\\zent_8\\Cidade\\";
    // A colon inside a folder name must not make the local database look like one on a server.
    const char* localComDoisPontos = "Ano=2017\nSO_Servidor=LINUX\nCaminho_Base_Dados={ROOT}/a:b/";
    const struct {
        const char* settings;
        const char* code;
        // Appended to the folder that the code gives; when empty, the folder alone is returned.
        const char* name;
        const char* expected;
    } casos[] = {
        {servidor, "B", "ZENT2017.FDB", "srv/3050:D:\\dados\\zent_8\\Cidade\\ARQ2017\\ZENT2017.FDB"},
        {servidor, "D", "VRXQZPARAM.ini", "{ROOT}/ZENT_8/Cidade/ARQ2017/vrxqzparam.INI"},  // the one on disk
        {servidor, "D", "", "{ROOT}/ZENT_8/Cidade/ARQ2017/"},
        {servidor, "TD", "VRX_PCASP.FDB", "{ROOT}/ZENT_8/CODLIB/VRX_PCASP.FDB"},
        {servidor, "AP", "PORTAL\\2017\\", "{ROOT}/ZENT_8/Cidade/PORTAL/2017/"},
        {linux, "B", "ZENT2017.FDB", "srv:/dados/ZENT_8/Cidade/ARQ2017/ZENT2017.FDB"},
        {linux, "TB", "VRX_PCASP.FDB", "srv:/dados/ZENT_8/CODLIB/VRX_PCASP.FDB"},
        {local, "B", "ZENT2017.FDB", "/zent_8/Cidade/ARQ2017/ZENT2017.FDB"},
        {localComDoisPontos, "B", "ZENT2017.FDB", "{ROOT}/a:b/ARQ2017/ZENT2017.FDB"},
    };
    for (const auto& c : casos) {
        SettingsFolder folder(c.settings);
        // Besides providing the file whose name differs only in case, this creates ZENT_8/Cidade,
        // without which TD and AP would report a missing share. The name found on disk replaces
        // the one asked for; a name that is not there, such as VRX_PCASP.FDB, stays as given.
        folder.write("ZENT_8/Cidade/ARQ2017/vrxqzparam.INI", "");
        EXPECT_EQ(CaminhoLocal(c.code, c.name), QString(c.expected).replace("{ROOT}", folder.root()))
            << c.code << " " << c.name;
    }
}

// A share that is not mounted is reported, not made on this machine's disk.
TEST(CaminhoLocal, MissingShareIsReportedNotCreated) {
    // TD looks for ZENT_8, because CODLIB lies beside the data folder, and the other codes look
    // for the data folder itself. BKAB is included although it would return a path on the server's
    // own disk, since its folder is created through the share.
    const struct {
        const char* code;
        const char* missing;  // the shared folder the message names
    } casos[] = {{"TD", "{ROOT}\\falta\\ZENT_8"},
                 {"DE", "{ROOT}\\falta\\ZENT_8\\Cidade\\"},
                 {"AP", "{ROOT}\\falta\\ZENT_8\\Cidade\\"},
                 {"BKAB", "{ROOT}\\falta\\ZENT_8\\Cidade\\"}};
    for (const auto& c : casos) {
        SettingsFolder folder(
            "Ano=2017\nServidor=srv\nCaminho_Base_Dados=D:\\b\\\n"
            "Diretorio_Servidor={ROOT}\\falta\\ZENT_8\\Cidade\\");
        const QString missing = QString(c.missing).replace("{ROOT}", folder.root());
        // The message gives the folder twice: as written in the settings, and as localPath turned
        // it into the path that was looked up.
        EXPECT_EQ(errorOf(c.code), "Pasta do servidor não encontrada: " + missing + " (procurada em " +
                                       localPath(missing) + "). Verifique se o compartilhamento está acessível.")
            << c.code;
        // Checks the topmost missing folder, so that even a partly created path would be noticed.
        EXPECT_FALSE(QFileInfo::exists(folder.path("falta"))) << c.code;
    }
}

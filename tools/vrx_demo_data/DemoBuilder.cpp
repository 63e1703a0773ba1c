/*
 * Builds a demonstration installation: two databases made from SQL scripts, the court tables
 * beside the second, and two INI files pointing at them. The command line becomes a DemoOptions,
 * which the builder keeps and from which it derives its paths. Both databases are built under
 * temporary names and take their final ones only once both are complete; the court tables and
 * settings follow. Database errors during the build are rethrown as std::runtime_error with a
 * Portuguese message.
 */
#include "tools/vrx_demo_data/DemoBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "platform/Connection.h"
#include "platform/DatabaseError.h"
#include "platform/IniFile.h"
#include "platform/SqlScript.h"
#include "tools/vrx_demo_data/DemoCourtTables.h"
#include "tools/vrx_demo_data/DemoUsers.h"

namespace vrx {

namespace {

// Names the yearly folder and database and is also the "Ano" of ZENT.INI, so the settings and the
// path agree.
const QString kExercicio = "2017";
const QString kLogin = "KRVZENT8";
// The maker's name and the court's namespace base of the demo's files,
// both invented.
const QString kFabricante = "ORVALHO SISTEMAS MUNICIPAIS LTDA";
const QString kNamespaceBase = "http://kestro.tribunal-qz.example";

const char* const kUsage = "Uso: vrx_demo_data [--force] [--scale N] <pasta da demonstração> <pasta do executável>";

[[noreturn]] void fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

ConnectionParams loginFor(const QString& path) {
    ConnectionParams p;
    p.database = path;
    p.user = kLogin;
    p.charset = "WIN1252";
    return p;
}

// mkpath also creates missing parents and succeeds when the folder already exists, so a rebuild
// passes through here unharmed.
void makeFolder(const QString& folder) {
    if (!QDir().mkpath(folder)) fail("Não é possível criar o diretório: " + folder);
}

// A database built under a temporary name beside its final one, which it
// takes only when the build went through; otherwise it is removed.
class StagedDatabase {
public:
    explicit StagedDatabase(QString finalPath) : final_(std::move(finalPath)), staged_(final_ + ".novo") {
        // Clears what an interrupted run may have left under the temporary name, since the
        // database is about to be created there.
        QFile::remove(staged_);
    }
    ~StagedDatabase() {
        if (!committed_) QFile::remove(staged_);
    }
    // A copy would own the same temporary file, and its destructor could remove it while the other
    // still needs it.
    StagedDatabase(const StagedDatabase&) = delete;
    StagedDatabase& operator=(const StagedDatabase&) = delete;

    const QString& path() const { return staged_; }
    void commit() {
        std::error_code error;
        // Both names lie in the same folder, so this is a plain rename that replaces an existing
        // file. The flag is set only after it succeeds; on failure the destructor still removes
        // the temporary file.
        std::filesystem::rename(staged_.toStdString(), final_.toStdString(), error);
        if (error) fail("Não foi possível gravar o banco de dados: " + final_);
        committed_ = true;
    }

private:
    // Must stay declared before staged_, whose initializer reads it.
    QString final_;
    QString staged_;
    bool committed_ = false;
};

void writeIni(const QString& path, const QString& section, const QList<std::pair<QString, QString>>& values) {
    IniFile ini(path);
    for (const auto& [key, value] : values) ini.writeString(section, key, value);
    ini.save();
}

}  // namespace

DemoOptions parseDemoArguments(const QStringList& arguments) {
    DemoOptions options;
    QStringList folders;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == "--force") {
            options.force = true;
        } else if (a == "--scale") {
            bool ok = false;
            // Consumes the next argument as the number. With "--scale" last, value() gives an
            // empty string, the conversion fails and the usage text is thrown, as it is for 0.
            options.scale = arguments.value(++i).toInt(&ok);
            if (!ok || options.scale < 1) throw std::invalid_argument(kUsage);
        } else if (a.startsWith("--")) {
            throw std::invalid_argument(kUsage);
        } else {
            folders << a;
        }
    }
    if (folders.size() != 2) throw std::invalid_argument(kUsage);
    // Made absolute because the demo folder is written into ZENT.INI, where a relative path would
    // depend on the reader's working directory.
    options.demoFolder = QDir(folders[0]).absolutePath();
    options.executableFolder = QDir(folders[1]).absolutePath();
    return options;
}

DemoBuilder::DemoBuilder(DemoOptions options) : options_(std::move(options)) {}

QString DemoBuilder::accountingDatabase() const {
    return QDir(options_.demoFolder).filePath("ARQ" + kExercicio + "/ZENT" + kExercicio + ".FDB");
}

QString DemoBuilder::chartDatabase() const { return QDir(options_.demoFolder).filePath("CODLIB/VRX_PCASP.FDB"); }

void DemoBuilder::build() const {
    const QString accounting = accountingDatabase();
    const QString chart = chartDatabase();
    if (!options_.force && (QFile::exists(accounting) || QFile::exists(chart)))
        fail("Os bancos de dados de demonstração já existem em " + options_.demoFolder +
             ". Use --force para recriá-los.");
    for (const QString& folder : {QFileInfo(accounting).path(), QFileInfo(chart).path(), options_.executableFolder})
        makeFolder(folder);

    // Declared outside the try block so that any exception from here on removes whichever
    // temporary file was not committed.
    StagedDatabase stagedAccounting(accounting);
    StagedDatabase stagedChart(chart);
    try {
        buildAccounting(stagedAccounting.path());
        createDatabaseFromScript(loginFor(stagedChart.path()), readSqlScripts(VRX_FIXTURES_DIR "/chart"));
    } catch (const DatabaseError& e) {
        fail("Não foi possível criar os bancos de dados de demonstração em " + options_.demoFolder + ":\n" +
             e.message());
    }
    // Neither final file is touched until both databases are built, so a script that fails in the
    // second leaves the first one's old file in place.
    stagedAccounting.commit();
    stagedChart.commit();
    writeDemoCourtTables(QFileInfo(chart).path());
    writeSettings();
}

void DemoBuilder::buildAccounting(const QString& path) const {
    const ConnectionParams params = loginFor(path);
    createDatabaseFromScript(params, readSqlScripts(VRX_FIXTURES_DIR "/accounting"));
    Connection connection;
    connection.setParams(params);
    {
        TransactionScope transaction(connection);
        runSqlScript(connection, readSqlScripts(VRX_DEMO_DIR "/fixed"));
        const QString scaled = readSqlScripts(VRX_DEMO_DIR "/scaled");
        // A scale of 2 runs the scaled scripts twice, with copy numbers 0 and 1. The number lives
        // in the database session, so it must be set on the same connection that runs the scripts,
        // before each pass.
        for (int copy = 0; copy < options_.scale; ++copy) {
            // The scripts read which copy they are adding.
            connection.query("SELECT RDB$SET_CONTEXT('USER_SESSION', 'COPIA_DEMO', ?) FROM RDB$DATABASE", {copy});
            runSqlScript(connection, scaled);
        }
        // Takes the same key that writeSettings stores as CHAVE_CIFRA; change both together.
        writeDemoUsers(connection, demoCipherKey());
        transaction.commit();
    }
    // Closed after the transaction's scope has ended and before build() renames the file.
    connection.close();
}

// Local mode: an empty "Servidor" makes location "B" the yearly folder
// under Caminho_Base_Dados and the court-tables folder its CODLIB.
void DemoBuilder::writeSettings() const {
    const QDir exe(options_.executableFolder);
    writeIni(exe.filePath("ZENT.INI"), "ZENT",
             {{"Ano", kExercicio},
              {"Servidor", ""},
              {"SO_Servidor", "LINUX"},
              {"Caminho_Base_Dados", options_.demoFolder + "/"}});
    writeIni(exe.filePath("VRXQZ_INSTALACAO.INI"), "INSTALACAO",
             {{"USUARIO", kLogin},
              {"CHAVE_CIFRA", QString::fromLatin1(demoCipherKey())},
              {"EMPRESA_FABRICANTE", kFabricante},
              {"NAMESPACE_BASE", kNamespaceBase}});
}

}  // namespace vrx

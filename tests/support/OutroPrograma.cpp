/*
 * Drives the engine's query tool as a child process through its standard input and output. The
 * constructor only launches it; each query waits for the start, sends a statement and reads up to
 * a marker. The destructor asks it to quit, and kills it if it lingers.
 */
#include "tests/support/OutroPrograma.h"

#include <QFile>
#include <QProcessEnvironment>

namespace vrx::test {

namespace {

const char* const kIsql = "/usr/bin/isql-fb";
// Printed after each statement, so that its whole answer is known to be in.
const char* const kFim = "FIM_DA_CONSULTA";
constexpr int kEsperaMs = 20000;

}  // namespace

OutroPrograma::OutroPrograma(const ConnectionParams& database, Motor motor) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (motor == Motor::Exclusivo) {
        QFile conf(motor_.filePath("firebird.conf"));
        conf.open(QIODevice::WriteOnly);
        conf.write("ServerMode = Super\n");
        ambiente.insert("FIREBIRD", motor_.path());
    }
    processo_.setProcessEnvironment(ambiente);
    processo_.setProcessChannelMode(QProcess::MergedChannels);
    processo_.start(kIsql, {"-q", "-user", database.user, database.database});
}

OutroPrograma::~OutroPrograma() {
    if (processo_.state() == QProcess::NotRunning) return;
    processo_.write("QUIT;\n");
    processo_.closeWriteChannel();
    if (!processo_.waitForFinished(kEsperaMs)) {
        processo_.kill();
        processo_.waitForFinished(kEsperaMs);
    }
}

QString OutroPrograma::consulta(const QString& sql) {
    if (!processo_.waitForStarted(kEsperaMs)) return {};
    processo_.write((sql + ";\nSELECT '" + kFim + "' FROM RDB$DATABASE;\n").toUtf8());
    QString lido;
    // The limit holds for each wait, not for the whole answer; a tool that exits also ends the
    // loop.
    while (!lido.contains(kFim) && processo_.state() == QProcess::Running && processo_.waitForReadyRead(kEsperaMs))
        lido += QString::fromUtf8(processo_.readAll());
    lido += QString::fromUtf8(processo_.readAll());
    // Without the marker indexOf gives -1, and left(-1) keeps all the text read.
    return lido.left(lido.indexOf(kFim));
}

}  // namespace vrx::test

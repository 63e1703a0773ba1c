#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include "platform/Connection.h"

namespace vrx::test {

// Another program of this machine on one embedded database: the engine's
// own query tool, attached from its first query until it is destroyed.
// By default it runs the engine as this process does (a child inherits the
// engine folder); `Exclusivo` runs it from an engine folder of its own in
// the engine's exclusive mode, as a program set up apart from the module.
class OutroPrograma {
public:
    enum class Motor { Compartilhado, Exclusivo };

    explicit OutroPrograma(const ConnectionParams& database, Motor motor = Motor::Compartilhado);
    ~OutroPrograma();
    OutroPrograma(const OutroPrograma&) = delete;
    OutroPrograma& operator=(const OutroPrograma&) = delete;

    // Runs one statement and answers what the tool printed, its errors
    // included; empty when the tool could not be run.
    QString consulta(const QString& sql);

private:
    QTemporaryDir motor_;
    QProcess processo_;
    QString saida_;
};

}  // namespace vrx::test

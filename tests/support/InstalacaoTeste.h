#pragma once

#include <QDir>
#include <QString>

#include "platform/Connection.h"
#include "tests/support/FixtureDatabases.h"
#include "tests/support/SettingsFolder.h"

namespace vrx::test {

// An installation in a temporary folder standing for the executable's:
// the settings file in local mode for 2017, the installation's settings
// with the maker's name and the court's namespace base, the year's
// accounting database and the chart database where those settings place
// them, and the entity header of a municipality of state QZ. `contabil()` is a connection of
// the test's own to the accounting database, for setting rows up.
class InstalacaoTeste {
public:
    enum class Pcasp { Presente, Ausente };
    static inline const QString Fabricante = "FABRICANTE DE TESTE LTDA";
    static inline const QString NamespaceBase = "http://tribunal.example";

    explicit InstalacaoTeste(Pcasp pcasp = Pcasp::Presente)
        : pasta_("Ano=2017\nSO_Servidor=LINUX\nCaminho_Base_Dados={ROOT}/") {
        QDir().mkpath(pasta_.path("ARQ2017"));
        QDir().mkpath(pasta_.path("CODLIB"));
        pasta_.write("VRXQZ_INSTALACAO.INI", "[INSTALACAO]\r\nEMPRESA_FABRICANTE=" + Fabricante +
                                                 "\r\nNAMESPACE_BASE=" + NamespaceBase + "\r\n");
        contabil_.setParams(
            FixtureDatabases::copyTo(FixtureDatabases::Kind::Accounting, pasta_.path("ARQ2017"), "ZENT2017.FDB"));
        contabil_.open();
        contabil_.execute(
            "INSERT INTO CADCLI (EMPRESA, CLNT1, MEXER, EST, CGC, ENDERE) "
            "VALUES (1, 'Município de Teste', '2017', 'QZ', '12.345.678/0001-90', 'Rua A, 10')");
        if (pcasp == Pcasp::Presente)
            FixtureDatabases::copyTo(FixtureDatabases::Kind::Chart, pasta_.path("CODLIB"), "VRX_PCASP.FDB");
    }

    SettingsFolder& pasta() { return pasta_; }
    Connection& contabil() { return contabil_; }
    QString caminhoContabil() const { return contabil_.params().database; }

private:
    SettingsFolder pasta_;
    Connection contabil_;
};

}  // namespace vrx::test

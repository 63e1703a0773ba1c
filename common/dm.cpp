/*
 * Holds the two database connections with their datasets, and settles each connection's file and
 * login only when it connects. The constructor wires callbacks and queries; DataModuleCreate then
 * opens the client record, which brings in ConexaoBeforeConnect. That step tests the database and
 * either sets the parameters or has finaliza explain the failure, then throws. The other methods
 * hand stored packets to xmlDb_, keep the list of recent files and gather what a portal
 * publication needs.
 */
#include "common/dm.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "common/Configuracao.h"
#include "common/InstallationSettings.h"
#include "common/LaunchArguments.h"
#include "common/PortalTransparencia.h"
#include "common/frmAppException.h"
#include "common/funcoes_vrx.h"
#include "platform/Abort.h"
#include "platform/Application.h"
#include "platform/DatabaseError.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

const char* const kTituloErroBase = "Erro na Base de Dados";
const QString kBasePcasp = "VRX_PCASP.FDB";
const QString kArquivoRecentes = "ARQAUDESPRECENTE.XML";

const char* const kSqlCliente = "SELECT * FROM CADCLI";
const char* const kSqlCli = "select * from CADCLI";
const char* const kSqlCabRel = "SELECT A.* FROM CADCLI A";

// "12.345.678/0001-90" from the 14 digits of the tax id, however it was
// typed; any other tax id is shown as stored.
QString cnpjFormatado(const QString& cgc) {
    const QString d = SoNumeros(cgc);
    if (d.size() != 14) return cgc;
    return d.mid(0, 2) + "." + d.mid(2, 3) + "." + d.mid(5, 3) + "/" + d.mid(8, 4) + "-" + d.mid(12, 2);
}

void calculaCabecalho(ClientDataSet& ds) {
    ds.fieldByName("END_CGC").setValue(ds.fieldByName("ENDERE").asString() +
                                       "  -  CNPJ: " + cnpjFormatado(ds.fieldByName("CGC").asString()));
    ds.fieldByName("ANO").setValue("Orçamento Programa     -     Exercício de  " + ds.fieldByName("MEXER").asString());
}

const char* const kLoginRecusado =
    "O acesso à Base de Dados do sistema %1 foi recusado: o banco de dados não aceita o usuário e a senha das "
    "chaves USUARIO e SENHA da seção [INSTALACAO] do arquivo %2.\rO Sistema será finalizado.\r\r"
    "Texto original: %3";
const char* const kEmUso =
    "A Base de Dados do sistema %1 está em uso por outro programa, que a abriu de forma exclusiva. Feche esse "
    "programa e abra o sistema novamente.\rO Sistema será finalizado.\r\rTexto original: %2";

const char* const kDanificada =
    "A Base de Dados do sistema %1 está danificada: o arquivo não é uma base de dados que o motor consiga ler. "
    "Restaure a última cópia de segurança ou entre em contato com o suporte.\rO Sistema será finalizado.\r\r"
    "Texto original: %2";
const char* const kDesligada =
    "A Base de Dados do sistema %1 está desligada para manutenção pelo administrador do banco de dados. Aguarde o "
    "fim da manutenção e abra o sistema novamente.\rO Sistema será finalizado.\r\rTexto original: %2";
const char* const kInacessivel =
    "Não foi possível abrir a Base de Dados do sistema %1: o servidor do banco de dados não respondeu ou o motor não "
    "pôde ser iniciado (servidor parado, rede fora do ar ou pasta de travas do motor sem acesso).\rO Sistema será "
    "finalizado.\r\rTexto original: %2";

// Tells the user why the database did not open and ends the application;
// `naoEncontrada` is the message of a database that is not there.
void finaliza(const TesteConexao& teste, const QString& arquivo, const QString& naoEncontrada) {
    const QString instalacao =
        QDir::toNativeSeparators(fileInFolder(executableFolder(), InstallationSettings::FileName));
    // The not-found text is the starting value and is replaced when the failure has a text of its
    // own; a kind not tested below keeps it.
    QString texto = naoEncontrada;
    if (teste.falha == FalhaConexao::LoginRecusado)
        texto = QString(kLoginRecusado).arg(arquivo, instalacao, teste.erro);
    if (teste.falha == FalhaConexao::EmUso) texto = QString(kEmUso).arg(arquivo, teste.erro);
    if (teste.falha == FalhaConexao::Danificada) texto = QString(kDanificada).arg(arquivo, teste.erro);
    if (teste.falha == FalhaConexao::Desligada) texto = QString(kDesligada).arg(arquivo, teste.erro);
    if (teste.falha == FalhaConexao::Inacessivel) texto = QString(kInacessivel).arg(arquivo, teste.erro);
    messages().show({kTituloErroBase, texto, MessageIcon::Error});
    // Both callers throw ConexaoRecusada right after this, so the connection attempt does not go
    // on while the application is ending.
    messages().requestExit();
}

}  // namespace

Tdm::Tdm() {
    // File and login are not settled here: each callback supplies them when its connection is
    // about to open.
    Conexao.setBeforeConnect([this](Connection& c) { ConexaoBeforeConnect(c); });
    ConexaoPCASP.setBeforeConnect([this](Connection& c) { ConexaoPCASPBeforeConnect(c); });
    // The global exception handler reopens this module's connection after
    // a connection failure, while the module lives.
    setReconnectHandler([this] { reconecta(); });

    qrCliente.setCommandText(kSqlCliente);
    cdsCli.setCommandText(kSqlCli);
    cdsCabRel.setCommandText(kSqlCabRel);
    // The sizes must hold what calculaCabecalho builds. In END_CGC the separator text (11) and a
    // formatted CNPJ (18) leave 131 of the 160 characters for the address; in ANO the fixed text
    // (43) and a four-digit year take 47 of 60.
    cdsCabRel.addCalculatedField("END_CGC", FieldType::String, 160);
    cdsCabRel.addCalculatedField("ANO", FieldType::String, 60);
    cdsCabRel.setOnCalcFields(calculaCabecalho);

    auto explicaErro = [](ClientDataSet&, const DatabaseError& erro, UpdateKind) { TrataErroBanco(erro); };
    for (ClientDataSet* ds : {&qrCliente, &cdsCli, &cdsCabRel, &cdsAUX, &cdsAUX1, &cdsAUX2})
        ds->setConnection(&Conexao);
    for (ClientDataSet* ds : {&cdsAUX, &cdsAUX1, &cdsAUX2}) ds->setOnUpdateError(explicaErro);
}

// The handler captured this module's address, so it must be gone before the module is.
Tdm::~Tdm() { setReconnectHandler({}); }

// The new open passes through ConexaoBeforeConnect again, so year, file and login are read afresh.
void Tdm::reconecta() {
    Conexao.close();
    Conexao.open();
}

// Opening qrCliente is what makes the main connection connect, so a refused connection ends up in
// this catch too. An empty result means the error has already been reported and the caller has no
// exercise to work with.
std::optional<Tdm::EstadoExercicio> Tdm::DataModuleCreate() {
    try {
        qrCliente.open();
        qrCliente.first();
        return EstadoExercicio{qrCliente.fieldByName("EST").asString(), qrCliente.fieldByName("MEXER").asString()};
    } catch (const std::exception& erro) {
        reportException(erro);
        return std::nullopt;
    }
}

void Tdm::ConexaoBeforeConnect(Connection& conexao) {
    AtivaTratamentoExcecao();
    // After one failed test every further attempt, such as another dataset being opened, is
    // refused at once, without repeating the test or the message.
    if (baseAusente_) throw ConexaoRecusada();
    const QString ano = settingsFile().readString("ZENT", "ano");
    // Set before the test, so it holds the configured year even when the connection is refused. A
    // year of "2024" leads to the file ZENT2024.FDB.
    AnoExercicio = ano;
    const QString arquivo = "ZENT" + ano + ".FDB";
    const TesteConexao teste = TestaConexaoMotivo(arquivo, "D", conexao.waitHandler());
    if (teste.falha != FalhaConexao::Nenhuma) {
        baseAusente_ = true;
        finaliza(teste, arquivo, "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
        throw ConexaoRecusada();
    }
    ConnectionParams params = InstallationSettings::load().login();
    params.database = CaminhoLocal("B", arquivo);
    conexao.setParams(params);
}

void Tdm::ConexaoPCASPBeforeConnect(Connection& conexao) {
    AtivaTratamentoExcecao();
    // This connection has a flag of its own, so a failure here does not make ConexaoBeforeConnect
    // refuse the main database.
    if (basePcaspAusente_) throw ConexaoRecusada();
    const TesteConexao teste = TestaConexaoMotivo(kBasePcasp, "TD");
    if (teste.falha != FalhaConexao::Nenhuma) {
        basePcaspAusente_ = true;
        finaliza(teste, kBasePcasp,
                 "Base de Dados do sistema não encontrada " + kBasePcasp + "!!! O Sistema será finalizado.");
        throw ConexaoRecusada();
    }
    ConnectionParams params = InstallationSettings::load().login();
    params.database = CaminhoLocal("TB", kBasePcasp);
    // The character set is fixed for this database only; the main connection keeps whatever
    // login() supplies.
    params.charset = "WIN1252";
    conexao.setParams(params);
}

// False has two meanings here: the write failed, or the dataset was empty and the stored row was
// left as it was.
bool Tdm::SAVE_XML_DB(ClientDataSet& CDS, const QString& ARQUIVO) { return xmlDb_.salva(CDS, ARQUIVO, false); }

// Here an empty dataset is written as well, which is how a stored packet can be replaced by one
// without rows.
bool Tdm::SAVE_XML_DB_VAZIO(ClientDataSet& CDS, const QString& ARQUIVO) { return xmlDb_.salva(CDS, ARQUIVO, true); }

bool Tdm::XML_DB_EXISTE(const QString& ARQUIVO) { return xmlDb_.existe(ARQUIVO); }

void Tdm::LOAD_XML_DB(ClientDataSet& CDS, const QString& ARQUIVO) { xmlDb_.carrega(CDS, ARQUIVO); }

bool Tdm::XML_DB_DELETE(const QString& ARQUIVO) { return xmlDb_.apaga(ARQUIVO); }

void Tdm::XML_RECENTES(const QString& ARQUIVO) {
    const QString caminho = CaminhoLocal("D", kArquivoRecentes);
    cdsRecente.close();
    // With no file tied to the dataset, the list reaches the disk only through saveToFile at the
    // end.
    cdsRecente.setFileName({});
    if (QFileInfo::exists(caminho)) {
        cdsRecente.loadFromFile(caminho);
    } else {
        cdsRecente.clearFields();
        cdsRecente.addField("ARQUIVO", FieldType::String, 255);
        cdsRecente.addField("DATAHORA", FieldType::DateTime);
        cdsRecente.createDataSet();
    }
    cdsRecente.first();
    while (!cdsRecente.eof()) {
        // Deleting brings the following record under the cursor, so next is called only when
        // nothing was deleted; doing both would skip a record. With A, B and C listed, using B
        // gives A, C, B: the latest file is last and appears once.
        if (cdsRecente.fieldByName("ARQUIVO").asString() == ARQUIVO)
            cdsRecente.deleteRecord();
        else
            cdsRecente.next();
    }
    cdsRecente.append();
    cdsRecente.fieldByName("ARQUIVO").setValue(ARQUIVO);
    cdsRecente.fieldByName("DATAHORA").setValue(QDateTime::currentDateTime());
    cdsRecente.post();
    // Merged so that the file holds just the resulting rows, without a log of the deletion and
    // insertion above.
    cdsRecente.mergeChangeLog();
    cdsRecente.saveToFile(caminho);
}

bool Tdm::SALVA_WEB(const QString& SUBGRUPO, const QString& SIGLA, const QString& TITULO, const QString& PERIODO,
                    const QString& ARQUIVO) {
    // Opened at the first need and left open for later calls. Year and entity are taken from this
    // report header, not from AnoExercicio.
    if (!cdsCabRel.active()) cdsCabRel.open();
    const PortalContext contexto{Conexao, cdsCabRel.fieldByName("MEXER").asString(),
                                 cdsCabRel.fieldByName("EMPRESA").asString(), launchArguments().codigoUsuario,
                                 InstallationSettings::load().chaveCifra()};
    return SalvaWeb(contexto, SUBGRUPO, SIGLA, TITULO, PERIODO, ARQUIVO);
}

}  // namespace vrx

#include "export/udmGeral.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>

#include "common/Configuracao.h"
#include "common/InstallationSettings.h"
#include "common/dm.h"
#include "common/funcoes_vrx.h"
#include "export/cadastros/CadastrosAuxiliares.h"
#include "export/diario/LancamentosContabeis.h"
#include "export/dmXML.h"
#include "export/empenhos/EmpenhoseRP.h"
#include "export/empenhos/RegrasEmpenho.h"
#include "pcasp/ConstroiPCASP.h"
#include "platform/Application.h"

namespace vrx {

namespace {

const QString kArquivoLogErros = "LOG_ERROS.XML";
const QString kDocumentoInvalido = "00000000000000";

// Revenue codes without dots, with the deductions of the budget revenue
// sheets written as "9" and characters 2 to 12 of their code.
const char* const kSqlREC =
    "SELECT CAST(REPLACE(R.CODRE, '.', '') AS VARCHAR(25)) AS CODRE,"
    " CAST(SUBSTRING(REPLACE(R.CODRE, '.', '') FROM 1 FOR 8) AS VARCHAR(8)) AS CODRE_CURTO,"
    " CAST(R.COD_VRX AS VARCHAR(21)) AS COD_VRX, CAST(R.EXP_VRX AS CHAR(1)) AS EXP_VRX"
    " FROM RECDIS R"
    " UNION"
    " SELECT CAST('9' || REPLACE(SUBSTRING(D.CODRE FROM 2 FOR 11), '.', '') AS VARCHAR(25)),"
    " CAST(SUBSTRING('9' || REPLACE(SUBSTRING(D.CODRE FROM 2 FOR 11), '.', '') FROM 1 FOR 8) AS VARCHAR(8)),"
    " CAST(D.COD_VRX AS VARCHAR(21)), CAST(NULL AS CHAR(1))"
    " FROM RECORC_DEDUCOES D"
    " JOIN RECDIS S ON S.FICHA = D.FICHA"
    " JOIN RECTAB T ON T.CODRE = D.CODRE"
    " WHERE S.EXTRA = 'N' AND D.CODRE_REF LIKE '9510%' AND T.VALIDO = 'S'"
    " ORDER BY 1";

const char* const kSqlEntidade = "select * from TABEMPRESA";

const char* const kSqlASSINAR =
    "SELECT E.EMPRESA, CAST(E.NOME AS VARCHAR(80)) AS NOME,"
    " CAST(E.NOME_AUTORID AS VARCHAR(40)) AS NOME_AUTORID, CAST(E.CARGO_AUTORID AS VARCHAR(45)) AS CARGO_AUTORID,"
    " CAST(E.NOME_CONT AS VARCHAR(40)) AS NOME_CONT,"
    " CAST(E.CARGO_CONT || ' CRC-' || E.CRC_UF || '-' || E.CRC AS VARCHAR(73)) AS CARGO_CONTADOR,"
    " CAST(E.NOME_TESOU AS VARCHAR(40)) AS NOME_TESOU, CAST(E.CARGO_TESOU AS VARCHAR(45)) AS CARGO_TESOU,"
    " CAST(E.CPF_AUTORID AS VARCHAR(25)) AS CPF_AUTORID, CAST(E.CPF_CONT AS VARCHAR(25)) AS CPF_CONT,"
    " CAST(E.CPF_TESOU AS VARCHAR(14)) AS CPF_TESOU"
    " FROM TABEMPRESA E"
    " UNION"
    " SELECT 0, 'CONSOLIDADO', C.PREN, C.PRE, C.CONN, C.CON, C.TESN, C.TES, C.CPFPRE, C.CPFCON, ''"
    " FROM CADCLI C"
    " ORDER BY 1";

const char* const kSqlAGENTE = "SELECT * FROM VRXQZ_AGENTEPOLITICO AG WHERE CODIGO =:CODIGO";

// A term of office of a manager or an ordinator, with the agent's CPF and
// name and the name of its unit, found by the accounting code the term
// stores (shown, never written).
const char* const kSqlMandato =
    "SELECT G.CODIGO, G.CODIGO_AG, A.CPF, A.NOME, G.DTINI, G.DTFIM, G.UNIDADE,"
    " (SELECT FIRST 1 U.NOME FROM TABUNIDADE U WHERE U.CODLO = G.UNIDADE) AS NOME_UNIDADE"
    " FROM %1 G LEFT JOIN VRXQZ_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG"
    " WHERE G.CODIGO =:CODIGO";

struct CampoLog {
    const char* nome;
    FieldType tipo;
    int tamanho;
};

const CampoLog kCamposLog[] = {
    {"SEQ", FieldType::Integer, 0},   {"STATUS", FieldType::FixedChar, 1}, {"TIPO", FieldType::FixedChar, 60},
    {"ID", FieldType::FixedChar, 60}, {"ERRO", FieldType::FixedChar, 256}, {"SOLUCAO", FieldType::Memo, 0},
};
const int kTamanhoResumo = 250;

// Whether a file can be created in `pasta` (a permission test alone would
// not do: it answers yes to the administrator whatever the folder).
bool pastaGravavel(const QString& pasta) {
    QTemporaryFile sonda(QDir(pasta).filePath("vrxqz_XXXXXX.tmp"));
    return sonda.open();
}

}  // namespace

TudmGeral::TudmGeral(Tdm& dm, TdmXML& dmXML) : dm_(dm), dmXML_(dmXML) {
    const InstallationSettings instalacao = InstallationSettings::load();
    desenvolvedor_ = instalacao.desenvolvedor();
    cgcFonteGrupoMG_ = instalacao.cgcFonteGrupoMG();
    for (ClientDataSet* ds : {&cdsREC, &cdsEntidade, &cdsASSINAR, &cdsAGENTE, &cdsGESTOR, &cdsORDENADOR})
        ds->setConnection(&dm.Conexao);
    cdsREC.setCommandText(kSqlREC);
    cdsREC.setIndexFieldNames("CODRE");
    cdsEntidade.setCommandText(kSqlEntidade);
    cdsASSINAR.setCommandText(kSqlASSINAR);
    cdsAGENTE.setCommandText(kSqlAGENTE);
    cdsGESTOR.setCommandText(QString(kSqlMandato).arg("VRXQZ_GESTOR"));
    cdsGESTOR.setUpdateTable("VRXQZ_GESTOR");
    cdsORDENADOR.setCommandText(QString(kSqlMandato).arg("VRXQZ_ORDENADOR"));
    cdsORDENADOR.setUpdateTable("VRXQZ_ORDENADOR");

    cdsXML_Erros.setOnCalcFields([](ClientDataSet& ds) {
        ds.fieldByName("RESUMO_SOULUCAO").setValue(ds.fieldByName("SOLUCAO").asString().left(kTamanhoResumo));
    });
}

void TudmGeral::CriaPCASP(const QString& Estado, const QString& Exercicio) {
    try {
        PCASP_OBJ = ConstroiPCASP(Estado, Exercicio, dm_.ConexaoPCASP, dm_.Conexao, reportException, cgcFonteGrupoMG_);
        if (PCASP_OBJ) PCASP_OBJ->GetUfPlano();
    } catch (const std::exception& erro) {
        reportException(erro);
    }
}

std::unique_ptr<SaveFile> TudmGeral::Gera_CadastrosAuxiliares(const ContextoExecucao& c) {
    return GeraCadastrosAuxiliares(c, *this, dm_.Conexao);
}

std::unique_ptr<SaveFile> TudmGeral::Gera_LancamentosContabeis(const ContextoExecucao& c) {
    return GeraLancamentosContabeis(c, *this, dm_.Conexao, PCASP_OBJ.get(), dmXML_.cdsFONGRUPO);
}

std::unique_ptr<SaveFile> TudmGeral::Gera_EmpenhoseRP(const ContextoExecucao& c) {
    return GeraEmpenhoseRP(c, *this, dm_.Conexao, {dmXML_.cdsSUB, dmXML_.cdsFONGRUPO, dmXML_.cdsVINGRUPO});
}

void TudmGeral::ESCREVE_ESTATUS_XML(const QString& ELEMENTO, const QString& ARQUIVO, ListaStatus::Estado CONDICAO,
                                    int REGISTROS) {
    if (CONDICAO == ListaStatus::SendoPreenchido) {
        listaStatus.inicia(ELEMENTO);
        eventos();
    } else if (CONDICAO == ListaStatus::DadosIncorretos && REGISTROS <= 0) {
        // Nothing written, but the log has this record type's problems.
        listaStatus.marca(ListaStatus::DadosIncorretos);
    } else if (CONDICAO == ListaStatus::NadaEncontrado || REGISTROS <= 0) {
        listaStatus.marca(ListaStatus::NadaEncontrado);
    } else {
        listaStatus.conclui(REGISTROS, ARQUIVO + ".xml", CONDICAO);
    }
}

void TudmGeral::eventos() {
    if (desdeEventos_.isValid() && desdeEventos_.elapsed() < 50) return;
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    desdeEventos_.start();
}

void TudmGeral::ESCREVE_ERRO(int SEQ, const QString& TIPO, const QString& ID, const QString& Erro,
                             const QString& Solucao) {
    if (!cdsXML_Erros.active()) defineLogErros();
    // Compared as the fields keep them.
    const std::tuple<int, QString, QString, QString> chave{SEQ, TIPO.left(60), ID.left(60), Erro.left(256)};
    if (chavesDoLog_.contains(chave)) return;
    cdsXML_Erros.append();
    cdsXML_Erros.fieldByName("SEQ").setValue(SEQ);
    cdsXML_Erros.fieldByName("STATUS").setValue("E");
    cdsXML_Erros.fieldByName("TIPO").setValue(TIPO);
    cdsXML_Erros.fieldByName("ID").setValue(ID);
    cdsXML_Erros.fieldByName("ERRO").setValue(Erro);
    cdsXML_Erros.fieldByName("SOLUCAO").setValue(Solucao);
    cdsXML_Erros.post();
    chavesDoLog_.insert(chave);
    ErroExportacao = true;
}

QString TudmGeral::VALIDA_CPF_CNPJ(const QString& DOCUMENTO) {
    bool valido;
    if (DOCUMENTO.size() == 14) {
        dmXML_.EvCheckCNPJ1.setCNPJ(DOCUMENTO);
        valido = dmXML_.EvCheckCNPJ1.Valid();
    } else {
        dmXML_.EvCheckCPF1.setCPF(DOCUMENTO);
        valido = dmXML_.EvCheckCPF1.Valid();
    }
    // The components call an empty document valid; a mask without digits is one.
    if (!valido || SoNumeros(DOCUMENTO).isEmpty()) return kDocumentoInvalido;
    return DOCUMENTO;
}

QString TudmGeral::DEVOLVE_RECEITA(const QString& RECEITA) {
    const QString r = RECEITA.size() < 10 ? (RECEITA + "000000000").left(10) : RECEITA;
    if (!cdsREC.active() || cdsREC.isEmpty()) {
        cdsREC.close();
        cdsREC.open();
    }
    if (r.startsWith('9')) return r.left(9);  // a deduction
    if (cdsREC.locate("CODRE", SoNumeros(r)) || cdsREC.locate("CODRE_CURTO", r.left(8)))
        return cdsREC.fieldByName("COD_VRX").asString();
    return r.left(8);
}

void TudmGeral::SALVA_LOG(const QString& SEQUENCIA, const QString& TIPONATUREZA, const QString& BALCO,
                          const QString& TIPO, const QString& OBS, const Decimal& VALOR) {
    if (!desenvolvedor_) return;
    cdsTEMP.append();
    cdsTEMP.fieldByName("sequencia").setValue(SEQUENCIA);
    cdsTEMP.fieldByName("balco").setValue(BALCO);
    cdsTEMP.fieldByName("tiponaturezalancamento").setValue(TIPONATUREZA);
    cdsTEMP.fieldByName("tipo").setValue(TIPO);
    cdsTEMP.fieldByName("obs").setValue(OBS);
    cdsTEMP.fieldByName("valor").setValue(QVariant::fromValue(VALOR));
    cdsTEMP.post();
}

bool TudmGeral::SAVE_XML_DB_VAZIO(ClientDataSet& CDS, const QString& ARQUIVO) {
    return dm_.SAVE_XML_DB_VAZIO(CDS, ARQUIVO);
}

QString TudmGeral::CaminhoLogErros() {
    const QString pastaExe = executableFolder();
    if (pastaGravavel(pastaExe)) return fileInFolder(pastaExe, kArquivoLogErros);
    const QString pastaUsuario = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(pastaUsuario);
    return QDir(pastaUsuario).filePath(kArquivoLogErros);
}

// Closes the log and leaves only its calculated summary defined, which
// stays beside the fields that a definition or a packet brings.
void TudmGeral::limpaLogErros() {
    chavesDoLog_.clear();
    cdsXML_Erros.close();
    cdsXML_Erros.clearFields();
    cdsXML_Erros.addCalculatedField("RESUMO_SOULUCAO", FieldType::String, kTamanhoResumo);
}

void TudmGeral::defineLogErros() {
    limpaLogErros();
    for (const CampoLog& campo : kCamposLog) cdsXML_Erros.addField(campo.nome, campo.tipo, campo.tamanho);
    cdsXML_Erros.createDataSet();
    cdsXML_Erros.setIndexFieldNames("SEQ;ID");
}

void TudmGeral::ReiniciaLogErros() {
    cdsXML_Erros.close();
    defineLogErros();
    cdsXML_Erros.saveToFile(CaminhoLogErros());
}

void TudmGeral::SalvaLogErros() {
    if (!cdsXML_Erros.active()) defineLogErros();
    cdsXML_Erros.saveToFile(CaminhoLogErros());
}

void TudmGeral::CarregaLogErros() {
    const QString caminho = CaminhoLogErros();
    if (!QFileInfo::exists(caminho)) {
        defineLogErros();
        return;
    }
    limpaLogErros();
    cdsXML_Erros.loadFromFile(caminho);
    cdsXML_Erros.setIndexFieldNames("SEQ;ID");
    registraChavesDoLog();
}

// A row with an empty key field matches no error a run logs.
void TudmGeral::registraChavesDoLog() {
    const int seq = cdsXML_Erros.fieldByName("SEQ").index();
    const int tipo = cdsXML_Erros.fieldByName("TIPO").index();
    const int id = cdsXML_Erros.fieldByName("ID").index();
    const int erro = cdsXML_Erros.fieldByName("ERRO").index();
    for (int i = 0; i < cdsXML_Erros.recordCount(); ++i) {
        const QVariantList chave{cdsXML_Erros.valueAt(i, seq), cdsXML_Erros.valueAt(i, tipo),
                                 cdsXML_Erros.valueAt(i, id), cdsXML_Erros.valueAt(i, erro)};
        if (std::any_of(chave.cbegin(), chave.cend(), [](const QVariant& v) { return v.isNull(); })) continue;
        chavesDoLog_.emplace(chave[0].toInt(), chave[1].toString(), chave[2].toString(), chave[3].toString());
    }
}

}  // namespace vrx

/*
 * Gives the export its shared lookups: it checks tax ids, turns accounting revenue codes into the
 * court's codes and builds the chart engine. The constructor ties each dataset to the shared
 * connection and to its query but opens none of them; cdsREC is opened by the first translation
 * and then stays open for later ones. The tax-id checks set a document on a component of TdmXML
 * and read the verdict back, so the two steps belong together.
 */
#include "export/udmGeral.h"

#include "common/InstallationSettings.h"
#include "common/dm.h"
#include "common/funcoes_vrx.h"
#include "export/dmXML.h"
#include "export/empenhos/RegrasEmpenho.h"
#include "pcasp/ConstroiPCASP.h"
#include "platform/Application.h"

namespace vrx {

namespace {

// Returned for a rejected CPF as well as a rejected CNPJ, so it is 14 characters long whatever the
// length of the input.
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

// The second half adds row 0 for the consolidated entity. UNION matches columns by position, so
// both lists must keep the same order. A null in any piece of CARGO_CONTADOR makes the whole text
// null, as || does in SQL.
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

}  // namespace

TudmGeral::TudmGeral(Tdm& dm, TdmXML& dmXML) : dm_(dm), dmXML_(dmXML) {
    // Read once here, so a changed setting reaches CriaPCASP only through a new module.
    cgcFonteGrupoMG_ = InstallationSettings::load().cgcFonteGrupoMG();
    for (ClientDataSet* ds : {&cdsREC, &cdsEntidade, &cdsASSINAR, &cdsAGENTE, &cdsGESTOR, &cdsORDENADOR})
        ds->setConnection(&dm.Conexao);
    cdsREC.setCommandText(kSqlREC);
    cdsREC.setIndexFieldNames("CODRE");
    cdsEntidade.setCommandText(kSqlEntidade);
    cdsASSINAR.setCommandText(kSqlASSINAR);
    cdsAGENTE.setCommandText(kSqlAGENTE);
    cdsGESTOR.setCommandText(QString(kSqlMandato).arg("VRXQZ_GESTOR"));
    // The query joins the agent's table, so the table that takes the writes has to be named.
    cdsGESTOR.setUpdateTable("VRXQZ_GESTOR");
    cdsORDENADOR.setCommandText(QString(kSqlMandato).arg("VRXQZ_ORDENADOR"));
    cdsORDENADOR.setUpdateTable("VRXQZ_ORDENADOR");
}

// If the build throws, PCASP_OBJ keeps what it held before the call; if only GetUfPlano throws,
// the new engine stays in place.
void TudmGeral::CriaPCASP(const QString& Estado, const QString& Exercicio) {
    try {
        PCASP_OBJ = ConstroiPCASP(Estado, Exercicio, dm_.ConexaoPCASP, dm_.Conexao, reportException, cgcFonteGrupoMG_);
        if (PCASP_OBJ) PCASP_OBJ->GetUfPlano();
    } catch (const std::exception& erro) {
        reportException(erro);
    }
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

// A short code is filled with zeros to 10 characters: "1112" becomes "1112000000". The search
// tries the digits of the whole code, then its first 8 characters; a code found by neither comes
// back as those 8.
QString TudmGeral::DEVOLVE_RECEITA(const QString& RECEITA) {
    const QString r = RECEITA.size() < 10 ? (RECEITA + "000000000").left(10) : RECEITA;
    // An open set without rows is read again at the next call; one with rows is kept as it was
    // read.
    if (!cdsREC.active() || cdsREC.isEmpty()) {
        cdsREC.close();
        cdsREC.open();
    }
    // Deductions are not looked up: "911125001" is padded to "9111250010" and returned as
    // "911125001".
    if (r.startsWith('9')) return r.left(9);  // a deduction
    if (cdsREC.locate("CODRE", SoNumeros(r)) || cdsREC.locate("CODRE_CURTO", r.left(8)))
        return cdsREC.fieldByName("COD_VRX").asString();
    return r.left(8);
}

bool TudmGeral::SAVE_XML_DB_VAZIO(ClientDataSet& CDS, const QString& ARQUIVO) {
    return dm_.SAVE_XML_DB_VAZIO(CDS, ARQUIVO);
}

}  // namespace vrx

/*
 * Builds the agent list's SQL and turns an agent's terms of office into lines of text.
 */
#include "preparation/AgentePolitico.h"

#include "platform/Connection.h"
#include "platform/FieldValue.h"

namespace vrx {

// Each entry of kTiposAgente adds one branch, such as WHEN '1' THEN 'PREFEITO'. There is no ELSE,
// so a stored type outside the table shows as NULL.
QString SqlListaAgentes() {
    QString casos;
    for (const TipoAgente& t : kTiposAgente) casos += QString(" WHEN '%1' THEN '%2'").arg(t.valor, t.texto);
    return "SELECT AG.CODIGO, AG.CPF, AG.NOME, CAST(CASE AG.TIPO" + casos +
           " END AS VARCHAR(20)) AS TIPO FROM VRXQZ_AGENTEPOLITICO AG";
}

// The code is bound once for each half of the union.
QStringList MandatosDoAgente(Connection& conexao, const QVariant& codigo) {
    const SqlResult mandatos = conexao.query(
        "SELECT CAST('Gestor' AS VARCHAR(9)), CODIGO, UNIDADE, DTINI FROM VRXQZ_GESTOR WHERE CODIGO_AG = ?"
        " UNION ALL SELECT CAST('Ordenador' AS VARCHAR(9)), CODIGO, UNIDADE, DTINI FROM VRXQZ_ORDENADOR"
        " WHERE CODIGO_AG = ? ORDER BY 1, 2",
        {codigo, codigo});
    QStringList textos;
    for (const QVariantList& m : mandatos.rows())
        textos << QString("%1 %2: unidade %3, início %4")
                      .arg(m[0].toString(), m[1].toString(), m[2].toString(), displayText(m[3]));
    return textos;
}

}  // namespace vrx

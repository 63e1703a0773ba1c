#include "preparation/AgentePolitico.h"

namespace vrx {

QString SqlListaAgentes() {
    QString casos;
    for (const TipoAgente& t : kTiposAgente) casos += QString(" WHEN '%1' THEN '%2'").arg(t.valor, t.texto);
    return "SELECT AG.CODIGO, AG.CPF, AG.NOME, CAST(CASE AG.TIPO" + casos +
           " END AS VARCHAR(20)) AS TIPO FROM VRXQZ_AGENTEPOLITICO AG";
}

}  // namespace vrx

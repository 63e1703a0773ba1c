#include "app/AcertosIniciais.h"

#include "platform/Connection.h"

namespace vrx {

namespace {

const char* const kSqlOrdenadorSemUnidade = "UPDATE VRXQZ_ORDENADOR SET UNIDADE = NULL WHERE UNIDADE = ''";

struct CodigoDasFichas {
    const char* contagem;  // sheets that already have a court code
    // Both sides of SET read the row as it was, so the code moves in one
    // statement and is never left in neither column.
    const char* move;
};

const CodigoDasFichas kFichas[] = {
    {"SELECT COUNT(*) AS TOT FROM DESDIS WHERE COALESCE(COD_VRX, '') <> ''",
     "UPDATE DESDIS SET COD_VRX = BALCO_VRX, BALCO_VRX = NULL"},
    {"SELECT COUNT(*) AS TOT FROM RECDIS WHERE COALESCE(COD_VRX, '') <> ''",
     "UPDATE RECDIS SET COD_VRX = BALCO_VRX, BALCO_VRX = NULL"},
};

}  // namespace

void AcertaDadosIniciais(Connection& conexao) {
    conexao.execute(kSqlOrdenadorSemUnidade);
    for (const CodigoDasFichas& fichas : kFichas)
        if (conexao.query(fichas.contagem).value(0, 0).toLongLong() == 0) conexao.execute(fichas.move);
}

}  // namespace vrx

/*
 * Points cdsAux at the connection that the constructor is given.
 */
#include "export/dmXML.h"

namespace vrx {

TdmXML::TdmXML(Connection& conexao) { cdsAux.setConnection(&conexao); }

}  // namespace vrx

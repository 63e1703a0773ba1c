/*
 * Hands the caller's connection, by address, to cdsLANC_I at construction.
 */
#include "export/dmLContabil.h"

namespace vrx {

TdmLContabil::TdmLContabil(Connection& conexao) { cdsLANC_I.setConnection(&conexao); }

}  // namespace vrx

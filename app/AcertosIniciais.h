#pragma once

namespace vrx {

class Connection;

// Data fix-ups run once per start on the year's accounting database, each
// committed on its own: empty unit codes of the ordinators become null,
// and the court codes that older exercises kept in BALCO_VRX of the
// expense and revenue sheets move to COD_VRX while no sheet has one yet.
void AcertaDadosIniciais(Connection& conexao);

}  // namespace vrx

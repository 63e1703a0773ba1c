#pragma once

#include <QString>

#include "platform/Connection.h"

namespace vrx {

// Whether the user may publish to the transparency portal: character 20
// of the user's deciphered permission string in SENHA is "S". The user
// code is the one the host program passed; chave is the cipher key.
// Database errors propagate.
bool ChecaPermissaoUsuario(Connection& conexao, const QString& codigoUsuario, const QString& chave);

// True when the entity publishes to the portal (CADCLI.TRANSP_WEB "S")
// and the user may publish. Any error counts as no permission.
bool PermiteSalvarPortal(Connection& conexao, const QString& codigoUsuario, const QString& chave);

}  // namespace vrx

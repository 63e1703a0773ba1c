/*
 * Decides whether a user may publish, from the user's enciphered record and the entity's own
 * portal flag.
 */
#include "common/PermissaoUsuario.h"

#include <exception>

#include "common/EvCriptografa.h"

namespace vrx {

namespace {

constexpr int kPosicaoPublicarPortal = 20;  // counted from 1

}  // namespace

bool ChecaPermissaoUsuario(Connection& conexao, const QString& codigoUsuario, const QString& chave) {
    TEvCriptografa cifra(chave);
    // SENHA.CODIGO is matched in enciphered form, so the code is enciphered before the lookup; the
    // same object and key then decipher PERMISSAO.
    cifra.setText(codigoUsuario);
    const SqlResult usuario =
        conexao.query("SELECT CODIGO, PERMISSAO FROM SENHA WHERE CODIGO = ?", {cifra.criptoBin()});
    if (usuario.isEmpty()) return false;
    cifra.setCriptoBin(usuario.value(0, "PERMISSAO").toString());
    // mid counts from 0, so character 20 is index 19; a shorter string yields an empty piece,
    // hence false.
    return cifra.text().mid(kPosicaoPublicarPortal - 1, 1) == "S";
}

bool PermiteSalvarPortal(Connection& conexao, const QString& codigoUsuario, const QString& chave) {
    try {
        const SqlResult cliente = conexao.query("SELECT TRANSP_WEB FROM CADCLI");
        const bool entidadePublica = !cliente.isEmpty() && cliente.value(0, "TRANSP_WEB").toString() == "S";
        const bool usuarioPode = ChecaPermissaoUsuario(conexao, codigoUsuario, chave);
        return entidadePublica && usuarioPode;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace vrx

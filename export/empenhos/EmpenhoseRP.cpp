#include "export/empenhos/EmpenhoseRP.h"

#include "export/empenhos/Registros.h"
#include "export/udmGeral.h"

namespace vrx {

const DescricaoArquivo& ArquivoEmpenhoseRP() {
    static const DescricaoArquivo arquivo{"EmpenhoseRP",
                                          "CADASTROS DE EMPENHOS E RESTOS",
                                          {{"emp", "/kestro2017/xml/empenhoseRP"},
                                           {"gen", "/kestro2017/xml/genericos"},
                                           {"tab", "/kestro2017/xml/tabelasInternas"},
                                           {"aux", "/kestro2017/xml/cadastrosAuxiliares"}}};
    return arquivo;
}

void GeraEmpenhoseRP(TudmGeral& modulo, Connection& conexao, const TabelasEmpenho& tabelas) {
    GravaArquivo(ArquivoEmpenhoseRP(), modulo, conexao, [&](EscritaArquivo& escrita) {
        if (modulo.contexto.encerramento()) {
            EscreveRegistro(escrita, empenhos::RestosInscritos(tabelas));
            return;
        }
        for (const Registro& r : {empenhos::Empenhos(tabelas), empenhos::Retencao(), empenhos::RestosInscritos(tabelas),
                                  empenhos::RetencaoRestos()})
            EscreveRegistro(escrita, r);
    });
}

}  // namespace vrx

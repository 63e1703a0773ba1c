#include "export/cadastros/CadastrosAuxiliares.h"

#include "export/cadastros/Registros.h"
#include "export/udmGeral.h"

namespace vrx {

namespace {

// The record types in the order the court reads them; `encerramento`
// marks those that months 13 and 14 write too.
const struct {
    Registro (*descricao)();
    bool encerramento;
} kRegistros[] = {
    {cadastros::Orcamento, false},
    {cadastros::UnidadeOrcamentaria, false},
    {cadastros::Programas, false},
    {cadastros::Acao, false},
    {cadastros::CadastroContas, false},
    {cadastros::Decretos, false},
    {cadastros::ConciliacaoBancaria, true},
    {cadastros::Fornecedores, false},
    {cadastros::AgentePolitico, false},
    {cadastros::Ordenador, false},
    {cadastros::Gestor, false},
};

}  // namespace

const DescricaoArquivo& ArquivoCadastrosAuxiliares() {
    static const DescricaoArquivo arquivo{"CadastrosAuxiliares",
                                          "CADASTROS AUXILIARES",
                                          {{"aux", "/kestro2017/xml/cadastrosAuxiliares"},
                                           {"gen", "/kestro2017/xml/genericos"},
                                           {"tab", "/kestro2017/xml/tabelasInternas"}}};
    return arquivo;
}

void GeraCadastrosAuxiliares(TudmGeral& modulo, Connection& conexao) {
    GravaArquivo(ArquivoCadastrosAuxiliares(), modulo, conexao, [&](EscritaArquivo& escrita) {
        const bool encerramento = modulo.contexto.encerramento();
        for (const auto& r : kRegistros)
            if (r.encerramento || !encerramento) EscreveRegistro(escrita, r.descricao());
    });
}

}  // namespace vrx

/*
 * Describes the registries file and writes it. One table of record types feeds both partes and the
 * writing loop, so the two work from the same types in the same order. EscreveNoMes decides from a
 * row and the run's context whether that type is written.
 */
#include "export/cadastros/CadastrosAuxiliares.h"

#include "export/cadastros/Registros.h"

namespace vrx {

namespace {

// The record types in the order the court reads them; `encerramento`
// marks those that months 13 and 14 write too.
const struct {
    // A function rather than a ready Registro, so the loop builds a description only when its type
    // is about to be written.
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

int partes(const ContextoExecucao& c) { return PartesDoMes(kRegistros, c); }

}  // namespace

const DescricaoArquivo& ArquivoCadastrosAuxiliares() {
    // Built on the first call and kept for the life of the program, so the reference returned
    // stays valid.
    static const DescricaoArquivo arquivo{"CadastrosAuxiliares",
                                          "CADASTROS AUXILIARES",
                                          {{"aux", "/kestro2017/xml/cadastrosAuxiliares"},
                                           {"gen", "/kestro2017/xml/genericos"},
                                           {"tab", "/kestro2017/xml/tabelasInternas"}},
                                          partes};
    return arquivo;
}

std::unique_ptr<SaveFile> GeraCadastrosAuxiliares(const ContextoExecucao& c, ServicosExportacao& servicos,
                                                  Connection& conexao) {
    return GravaArquivo(ArquivoCadastrosAuxiliares(), c, servicos, conexao, [&](EscritaArquivo& escrita) {
        for (const auto& r : kRegistros)
            if (EscreveNoMes(r, c)) EscreveRegistro(escrita, r.descricao());
    });
}

}  // namespace vrx

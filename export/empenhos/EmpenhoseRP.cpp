/*
 * Writes the file of commitments and payables by walking one table of record types. The table
 * decides the order in the file and which records belong to the closing months, and both the count
 * of parts and the writing use it, so they stay in step.
 */
#include "export/empenhos/EmpenhoseRP.h"

#include "export/empenhos/Registros.h"

namespace vrx {

namespace {

// The record types in their order; `encerramento` marks the one that
// months 13 and 14 write, alone.
const struct {
    // A plain function pointer, so the builders that take no tables are wrapped in lambdas without
    // captures, which convert to it.
    Registro (*descricao)(const TabelasEmpenho&);
    bool encerramento;
} kRegistros[] = {
    {empenhos::Empenhos, false},
    {[](const TabelasEmpenho&) { return empenhos::Retencao(); }, false},
    {empenhos::RestosInscritos, true},
    {[](const TabelasEmpenho&) { return empenhos::RetencaoRestos(); }, false},
};

int partes(const ContextoExecucao& c) { return PartesDoMes(kRegistros, c); }

}  // namespace

const DescricaoArquivo& ArquivoEmpenhoseRP() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const DescricaoArquivo arquivo{"EmpenhoseRP",
                                          "CADASTROS DE EMPENHOS E RESTOS",
                                          {{"emp", "/kestro2017/xml/empenhoseRP"},
                                           {"gen", "/kestro2017/xml/genericos"},
                                           {"tab", "/kestro2017/xml/tabelasInternas"},
                                           {"aux", "/kestro2017/xml/cadastrosAuxiliares"}},
                                          partes};
    return arquivo;
}

std::unique_ptr<SaveFile> GeraEmpenhoseRP(const ContextoExecucao& c, ServicosExportacao& servicos, Connection& conexao,
                                          const TabelasEmpenho& tabelas) {
    return GravaArquivo(ArquivoEmpenhoseRP(), c, servicos, conexao, [&](EscritaArquivo& escrita) {
        // The description is built only for a record that the month writes.
        for (const auto& r : kRegistros)
            if (EscreveNoMes(r, c)) EscreveRegistro(escrita, r.descricao(tabelas));
    });
}

}  // namespace vrx

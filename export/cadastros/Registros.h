#pragma once

#include "export/escrita/EscritorRegistros.h"

// The record types of the registries file, each a description that the
// one record writer runs.
namespace vrx::cadastros {

Registro Orcamento();
Registro UnidadeOrcamentaria();
Registro Programas();
Registro Acao();
Registro CadastroContas();
Registro Decretos();
Registro ConciliacaoBancaria();
Registro Fornecedores();
Registro AgentePolitico();
Registro Ordenador();
Registro Gestor();

}  // namespace vrx::cadastros

#include "common/funcoes_vrx.h"
#include "export/EvCheckDocumento.h"
#include "export/cadastros/Registros.h"

// The persons the court holds responsible: political agents, and the
// terms of the expense ordinators and managers of each budget unit. A
// term whose end is still NULL is open: its start is reported and its end
// is not, until one is registered.
namespace vrx::cadastros {

namespace {

const QString kSolucaoAgente = "INFORME NESSE MODULO CADASTRO AUXILIARES MENU AGENTES POLITICOS";
const QString kNomeacao = "000001";  // the act that appoints is not kept

// The units of the entity's books: those of the budget sheets, the former
// units of commitments and of payables still owed at the period's start,
// and the units the entities report under.
const char* const kUnidadesDoOrcamento =
    "SELECT T.CODLO AS UNIDADE FROM TABUNIDADE T JOIN DESDIS D ON D.CODLO = T.CODLO"
    " JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE D.EXTRA = 'N'"
    " UNION SELECT P.CODLO_ANT FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA"
    " JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA"
    " UNION SELECT P.CODLO_ANT FROM CALCULA_APAGAR(CAST(? AS DATE)) C JOIN DESDIS D ON D.FICHA = C.FICHA"
    " JOIN DESPES P ON P.PKEMP = C.PKEMP WHERE D.BALCO LIKE '3211%' AND C.VADEM > 0"
    " UNION SELECT T.CODLO FROM TABEMPRESA E LEFT JOIN TABUNIDADE T ON T.CODLO = E.CODLO_VRX"
    " WHERE COALESCE(E.CODLO_VRX, '') <> ''";

// %1 the date column, %2 its type: the starts or the ends of the
// ordinators' terms that fall in the period, for the units of the books.
// The units are joined as one set: as a condition of each ordinator they
// were read again for every one, which a large city's books felt.
const char* const kMetadeOrdenador =
    "SELECT DISTINCT O.UNIDADE, A.CPF, O.%1 AS DATA, '%2' AS TIPO FROM VRXQZ_ORDENADOR O"
    " JOIN VRXQZ_AGENTEPOLITICO A ON A.CODIGO = O.CODIGO_AG JOIN TABUNIDADE T ON T.CODLO = O.UNIDADE"
    " JOIN (SELECT DISTINCT X.UNIDADE FROM (%3) X WHERE COALESCE(X.UNIDADE, '') <> '') U ON U.UNIDADE = O.UNIDADE"
    " WHERE O.%1 BETWEEN ? AND ?";

Consulta consultaOrdenadores(const ContextoExecucao& c) {
    Consulta q;
    q.mais(QString(kMetadeOrdenador).arg("DTFIM", "2", kUnidadesDoOrcamento), {c.dtIni, c.dtIni, c.dtFim});
    q.mais(" UNION ALL ");
    q.mais(QString(kMetadeOrdenador).arg("DTINI", "1", kUnidadesDoOrcamento), {c.dtIni, c.dtIni, c.dtFim});
    return q.mais(" ORDER BY 3, 4");
}

// A manager's term is reported in the month of its start and of its end,
// whatever the year; its end only for the units of the chosen entities.
Consulta consultaGestores(const ContextoExecucao& c) {
    const int mes = c.dtIni.month();
    Consulta q;
    q.mais(
        "SELECT DISTINCT A.CPF, G.UNIDADE, G.DTINI AS DATA, '1' AS TIPO FROM VRXQZ_GESTOR G"
        " JOIN VRXQZ_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG WHERE EXTRACT(MONTH FROM G.DTINI) = ?",
        {mes});
    q.mais(
        " UNION ALL SELECT DISTINCT A.CPF, G.UNIDADE, G.DTFIM, '2' FROM VRXQZ_GESTOR G"
        " JOIN VRXQZ_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG LEFT JOIN TABEMPRESA E ON E.CODLO_VRX = G.UNIDADE"
        " WHERE EXTRACT(MONTH FROM G.DTFIM) = ?",
        {mes});
    q.mais(c.FILTRO_EMPRESA("E.EMPRESA"));
    return q.mais(" ORDER BY 2, 3");
}

Filho<LinhaRegistro> nomeacao(const QString& nome) {
    return {nome, {}, {filho::fixo("gen:numero", kNomeacao), filho::anoExercicio("gen:ano")}};
}

bool cpfInvalido(const Linha& l) { return !TEvCheckCPF().IsValid(l.texto("CPF").trimmed()); }

Verificacao agente(std::function<bool(const Linha&)> falha, const QString& erro) {
    return {.falha = std::move(falha), .erro = erro, .solucao = kSolucaoAgente};
}

}  // namespace

Registro AgentePolitico() {
    return {
        .numero = 11,
        .legenda = "11. AGENTE POLITICO",
        .linhaStatus = "AgentePolitico",
        .elemento = "AgentePolitico",
        .tipoErro = "AGENTE POLITICO",
        // January reports every agent registered so far; the other months
        // those registered in the month.
        .consulta =
            [](const ContextoExecucao& c) {
                Consulta q{
                    "SELECT CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA FROM VRXQZ_AGENTEPOLITICO"
                    " WHERE TIPO IS NOT NULL",
                    {}};
                if (c.janeiro())
                    q.mais(" AND (DATA <= ?)", {c.dtFim});
                else
                    q.mais(" AND (DATA >= ? AND DATA <= ?)", {c.dtIni, c.dtFim});
                return q.mais(" ORDER BY CODIGO");
            },
        .chave = "CPF",
        .verificacoes =
            {
                // A fund manager is no political agent for the court.
                agente([](const Linha& l) { return l.vazio("TIPO") || l.texto("TIPO").trimmed() == "6"; },
                       "TIPO INVÁLIDO OU NÃO INFORMADO"),
                agente([](const Linha& l) { return l.vazio("DATA"); }, "DATA DE CADASTRO INVALIDA"),
                agente([](const Linha& l) { return l.vazio("EMAIL"); }, "EMAIL NO CADASTRO INVALIDA"),
                agente(cpfInvalido, "CPF AGENTE POLITICO INVALIDO"),
                agente([](const Linha& l) { return l.vazio("RG"); }, "RG NO CADASTRO INVALIDA"),
                agente([](const Linha& l) { return l.vazio("ORGAO"); }, "ORGAO EXPEDITOR NO CADASTRO INVALIDA"),
            },
        .filhos =
            {
                filho::campo("cpfAgenPolitico", "CPF", 11),
                filho::campo("numeroRgAgenPolitico", "RG", 11),
                Filho<LinhaRegistro>{.elemento = "orgaoExpedidor",
                                     .valor = [](const Linha& l) { return LimpaTexto(l.texto("ORGAO")); }},
                Filho<LinhaRegistro>{.elemento = "nome",
                                     .valor = [](const Linha& l) { return LimpaTexto(l.texto("NOME")); }},
                Filho<LinhaRegistro>{.elemento = "email",
                                     .valor = [](const Linha& l) { return LimpaTexto(l.texto("EMAIL")); }},
                filho::texto("tipoAgenPolitico", "TIPO"),
            },
        .semLinhas =
            [](EscritaRegistro& e) {
                if (e.arquivo.contexto.janeiro())
                    e.erro("", "NENHUM AGENTE POLITICO CADASTRADO OU DATA NÃO INFORMADA!", kSolucaoAgente);
            },
    };
}

Registro Ordenador() {
    return {
        .numero = 12,
        .legenda = "12. ORDENADOR",
        .linhaStatus = "Ordenador",
        .elemento = "Ordenador",
        .consulta = consultaOrdenadores,
        .filhos =
            {
                filho::campo("cpfAgenPolitico", "CPF", 11),
                filho::campo("codigoUnidOrcamentaria", "UNIDADE", 6),
                nomeacao("numeroAtoQueNomeOrdenador"),
                filho::data("dataInicOuFimVigencia", "DATA"),
                filho::texto("tipoDataVigencia", "TIPO"),
            },
    };
}

Registro Gestor() {
    return {
        .numero = 13,
        .legenda = "13. GESTOR",
        .linhaStatus = "Gestor",
        .elemento = "Gestor",
        .consulta = consultaGestores,
        // The type comes before the date here, unlike the ordinator's.
        .filhos =
            {
                filho::campo("cpfAgenPolitico", "CPF", 11),
                filho::campo("codigoUnidOrcamentaria", "UNIDADE", 6),
                nomeacao("numeroAtoQueNomeGestor"),
                filho::texto("tipoDataVigencia", "TIPO"),
                filho::data("dataInicOuFimVigencia", "DATA"),
            },
    };
}

}  // namespace vrx::cadastros

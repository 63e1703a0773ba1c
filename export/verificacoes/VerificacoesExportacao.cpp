/*
 * Runs the checks made around an export: units, accounts, payments, budget and carried-over
 * commitments are each tested by a query or by comparing two lists. Most checks open a dataset
 * through abre, treat rows as problems and hand a description to imprime, which lays out the
 * report and passes it to the visualiza_ callback; others only return a result for the caller to
 * act on. The budget check can be started early by AntecipaOrcamento and is finished by
 * OrcamentoNaoFechado. Mind the sense of the result: VerificaContas and VerificaRP return true
 * when all agrees, the other bool checks when a problem is found.
 */
#include "export/verificacoes/VerificacoesExportacao.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "common/funcoes_vrx.h"
#include "export/ContextoExecucao.h"
#include "export/ServicosExportacao.h"
#include "export/verificacoes/DiferencasTipoConta.h"
#include "export/verificacoes/RelatorioVerificacao.h"
#include "platform/Connection.h"
#include "platform/DatabaseError.h"
#include "platform/MessageService.h"
#include "platform/ReadAhead.h"

namespace vrx {

namespace {

// --- queries ---------------------------------------------------------------
// :INICIO is 1 January of the exercise year, :B1 and :B2 the period's
// bounds; %1 stands for the run's entity filter on the alias named.

// Every (unit, name, entity) a unit is known under: the budget's sheets,
// the commitments' earlier-year units and those of the payables carried over.
const char* const kSqlUNIDADE =
    "SELECT DISTINCT CODLO, NOME, EMPRESA FROM ("
    " SELECT U.CODLO, CAST(COALESCE(SUBSTRING(U.NOME FROM 1 FOR 60), '') AS VARCHAR(60)) AS NOME,"
    "  COALESCE(D.EMPRESA, 0) AS EMPRESA"
    "  FROM TABUNIDADE U JOIN DESDIS D ON D.CODLO = U.CODLO"
    "  WHERE D.EXTRA = 'N' AND U.CODLO IS NOT NULL AND U.CODLO <> ''"
    " UNION"
    " SELECT E.CODLO_ANT, CAST(COALESCE(SUBSTRING(U.NOME FROM 1 FOR 60), '') AS VARCHAR(60)), D.EMPRESA"
    "  FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA JOIN TABUNIDADE U ON U.CODLO = E.CODLO_ANT"
    "  WHERE D.EMPRESA IS NOT NULL AND E.CODLO_ANT IS NOT NULL AND E.CODLO_ANT <> ''"
    " UNION"
    " SELECT E.CODLO_ANT, CAST(COALESCE(SUBSTRING(U.NOME FROM 1 FOR 60), '') AS VARCHAR(60)), COALESCE(D.EMPRESA, 0)"
    "  FROM CALCULA_APAGAR(:INICIO) C JOIN DESDIS D ON D.FICHA = C.FICHA JOIN DESPES E ON E.PKEMP = C.PKEMP"
    "  LEFT JOIN TABUNIDADE U ON U.CODLO = E.CODLO_ANT"
    "  WHERE D.BALCO LIKE '3211%' AND C.VADEM > 0 AND E.CODLO_ANT IS NOT NULL AND E.CODLO_ANT <> ''"
    ") ORDER BY 1";

// The manager's CPF of a unit's court code.
#define CPF_GESTOR                                                                                                \
    "CAST(COALESCE((SELECT FIRST 1 SUBSTRING(A.CPF FROM 1 FOR 15) FROM VRXQZ_GESTOR G"                            \
    " JOIN VRXQZ_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG WHERE G.UNIDADE = CAST(U.CODAUDESP AS VARCHAR(10)))," \
    " '') AS VARCHAR(15))"
// The lowest entity with a sheet of the unit. With sheets in entities 1 and 2 this gives 1, so the
// relation lists the commitments under entity 2 as the ones to correct. It expects the unit's
// table under the alias U.
#define PRIMEIRA_ENTIDADE "(SELECT MIN(D2.EMPRESA) FROM DESDIS D2 WHERE D2.CODLO = U.CODLO)"

// The first branch lists the unit's own sheets with commitment '0', which sorts them ahead of the
// real numbers and marks them "OK" in ACAO. The other two list commitments whose entity is not the
// unit's first one: by earlier-year unit, and among the payables carried over. UNION drops a
// commitment that both of them find.
const char* const kSqlUNIDADE_REL =
    "SELECT CAST(U.CODLO AS VARCHAR(8)) AS CODLO, U.CODAUDESP AS UNIDADE, CAST('0' AS VARCHAR(15)) AS EMPENHO,"
    " CAST(:INICIO AS TIMESTAMP) AS DATA, COALESCE(D.EMPRESA, 0) AS ENTIDADE,"
    " CAST(T.NOME AS VARCHAR(80)) AS NOME_ENTIDADE, " CPF_GESTOR
    " AS CPF"
    " FROM TABUNIDADE U JOIN DESDIS D ON D.CODLO = U.CODLO LEFT JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA"
    " WHERE D.EXTRA = 'N'"
    " UNION"
    " SELECT U.CODLO, U.CODAUDESP, E.NEMPG, CAST(E.DATAE AS TIMESTAMP), COALESCE(D.EMPRESA, 0), T.NOME, " CPF_GESTOR
    " FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA JOIN TABUNIDADE U ON U.CODLO = E.CODLO_ANT"
    " LEFT JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA"
    " WHERE D.EMPRESA IS DISTINCT FROM " PRIMEIRA_ENTIDADE
    " UNION"
    " SELECT U.CODLO, U.CODAUDESP, E.NEMPG, CAST(E.DATAE AS TIMESTAMP), COALESCE(D.EMPRESA, 0), T.NOME, " CPF_GESTOR
    " FROM CALCULA_APAGAR(:INICIO) C JOIN DESDIS D ON D.FICHA = C.FICHA JOIN DESPES E ON E.PKEMP = C.PKEMP"
    " JOIN TABUNIDADE U ON U.CODLO = E.CODLO_ANT LEFT JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA"
    " WHERE D.BALCO LIKE '3211%' AND C.VADEM > 0 AND D.EMPRESA IS DISTINCT FROM " PRIMEIRA_ENTIDADE " ORDER BY 1, 3";

// Lists all budget sheets with their unit; the caller's filter narrows them to the duplicated
// units. The order by CODLO keeps each report group in one piece.
const char* const kSqlFICHA =
    "SELECT DISTINCT U.CODAUDESP AS KESTR, CAST(D.CODLO AS VARCHAR(8)) AS CODLO, D.EMPRESA, D.FICHA,"
    " CAST(SUBSTRING(U.NOME FROM 1 FOR 60) AS VARCHAR(60)) AS ENTIDADE"
    " FROM DESDIS D JOIN TABUNIDADE U ON U.CODLO = D.CODLO WHERE D.EXTRA = 'N' ORDER BY 2, 3, 4";

// NOT EXISTS also reports a commitment whose earlier-year unit is null, since null equals no code.
// The texts for the error and its solution travel as columns, so the report prints them like any
// other field.
const char* const kSqlErroUnidadeAnterior =
    "SELECT DISTINCT D.EMPRESA, CAST('EMPENHO' AS VARCHAR(60)) AS TIPO, CAST(E.NEMPG AS VARCHAR(30)) AS CHAVE,"
    " CAST(E.CODLO_ANT AS VARCHAR(30)) AS VALOR,"
    " CAST('CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL' AS VARCHAR(250)) AS ERRO,"
    " CAST('ALTERE O EMPENHO DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE' AS VARCHAR(250)) AS SOLUCAO"
    " FROM CALCULA_APAGAR('01.01.2010') C JOIN DESDIS D ON D.FICHA = C.FICHA JOIN DESPES E ON E.PKEMP = C.PKEMP"
    " WHERE NOT EXISTS (SELECT 1 FROM TABUNIDADE U WHERE U.CODLO = E.CODLO_ANT) ORDER BY 1, 2";

// Only categories in use count: one without a court code is reported when a commitment on a budget
// sheet has it as its current or its earlier category.
const char* const kSqlCategorias =
    "SELECT DISTINCT T.CATEC, T.ELEMENTO, T.DESDOBRO, T.NOME, T.COD_VRX FROM TABCATEC T"
    " WHERE (T.COD_VRX IS NULL OR T.COD_VRX = '') AND EXISTS (SELECT 1 FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA"
    " WHERE D.EXTRA = 'N' AND (E.CATEC = T.CATEC OR E.CATEC_ANT = T.CATEC)) ORDER BY 1, 2";

// Units with a commitment of the period on a date two terms of office
// cover, a term without an end being open, as the commitment writers read
// it. Counted by a join grouped per commitment, not by a subquery per
// commitment: the terms have no index on the unit, and a subquery read them
// all again for each of a large city's commitments.
const char* const kSqlOrdenadores =
    "SELECT DISTINCT B.EMPRESA, B.CODLO AS UNIDADE FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA"
    " JOIN VRXQZ_ORDENADOR O ON O.UNIDADE = B.CODLO AND A.DATAE BETWEEN O.DTINI AND COALESCE(O.DTFIM, A.DATAE)"
    " JOIN VRXQZ_AGENTEPOLITICO G ON G.CODIGO = O.CODIGO_AG"
    " WHERE A.VADEM > 0 AND B.EXTRA = 'N' AND A.DATAE BETWEEN :B1 AND :B2 %1"
    " GROUP BY A.PKEMP, B.EMPRESA, B.CODLO HAVING COUNT(*) > 1 ORDER BY 1, 2";

// COALESCE keeps the accounts whose BALCO_VRX is null: null NOT LIKE gives null, and WHERE would
// drop them.
const char* const kSqlContas =
    "SELECT DESCON.CONTA, DESCON.BANCO, DESCON.AGENCIA, DESCON.RECUR, DESCON.BALCO_VRX, DESCON.EMPRESA,"
    " DESCON.CONTAC, DESCON.CLASSQZ, T.CODAUDESP FROM DESCON LEFT JOIN TABEMPRESA T ON T.EMPRESA = DESCON.EMPRESA"
    " WHERE COALESCE(DESCON.BALCO_VRX, '') NOT LIKE '111110100%' %1";

// An account under 3111 with a null CLASSQZ appears in both halves, because null is distinct from
// '0'. ORDEM keeps the rows of one error text together, as the report groups by that text. The
// filter is needed in each half, and one arg call fills both %1.
const char* const kSqlClassificacao =
    "SELECT 1 AS ORDEM, CAST('CONTA BANCÁRIA SEM CLASSIFICAÇÃO VRX/QZ' AS VARCHAR(60)) AS ERRO, DESCON.EMPRESA,"
    " DESCON.BANCO, DESCON.AGENCIA, DESCON.CONTA, DESCON.CONTAC,"
    " CAST(CASE WHEN DESCON.BALCO LIKE '3111%' THEN 'SIM' ELSE 'NAO' END AS VARCHAR(3)) AS CAIXA, DESCON.CLASSQZ"
    " FROM DESCON WHERE (DESCON.CLASSQZ IS NULL OR DESCON.CLASSQZ = '') %1"
    " UNION ALL"
    " SELECT 2, 'CONTA CAIXA COM CLASSIFICAÇÃO VRX/QZ ERRADO', DESCON.EMPRESA, DESCON.BANCO, DESCON.AGENCIA,"
    " DESCON.CONTA, DESCON.CONTAC, 'SIM', DESCON.CLASSQZ"
    " FROM DESCON WHERE (DESCON.BALCO LIKE '3111%' AND DESCON.CLASSQZ IS DISTINCT FROM '0') %1"
    " ORDER BY 1, 3, 6";

// One row is enough, as the caller only asks whether there is any. It needs a share row that
// exists with a null ID; an order without share rows is found by kSqlOrdens instead.
const char* const kSqlPagamentos =
    "SELECT FIRST 1 O.ORDPG FROM ORDPAG O WHERE O.COMP = 'S' AND O.DTPAG BETWEEN :B1 AND :B2"
    " AND EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO R WHERE R.ORDPG = O.ORDPG AND R.ID IS NULL)";

// The left join gives a null R.ID for an order without any share row, so this finds those orders
// as well as rows stored with a null ID. The lowest ORDPG is the one returned.
const char* const kSqlOrdens =
    "SELECT FIRST 1 O.ORDPG, O.ORDPGSEQ, O.EMPRESA FROM ORDPAG O LEFT JOIN RATEIO_PAGAMENTO R ON R.ORDPG = O.ORDPG"
    " WHERE O.COMP = 'S' AND O.DTPAG BETWEEN :B1 AND :B2 AND R.ID IS NULL ORDER BY O.ORDPG";

// Adds up the period's shares of each commitment and compares them with its payments in DESSUB.
// Shares of 60.00 and 40.00 against payments of 90.00 give a DIF of 10.00. COALESCE lets a
// commitment without payments compare as zero; without it the comparison would be null and the row
// would be lost. Both sums are cast to two decimals, so they are compared to the cent.
const char* const kSqlRateio =
    "SELECT FIRST 1 PKEMP, NEMPG, RATEIO, DESSUB, RATEIO - DESSUB AS DIF FROM ("
    " SELECT R.PKEMP, R.NEMPG, CAST(SUM(R.VALOR) AS NUMERIC(14,2)) AS RATEIO,"
    " CAST(COALESCE((SELECT SUM(S.VAPAG) FROM DESSUB S WHERE S.PKEMP = R.PKEMP AND S.DTPAG BETWEEN :B1 AND :B2), 0)"
    " AS NUMERIC(14,2)) AS DESSUB"
    " FROM RATEIO_PAGAMENTO R WHERE R.DTLAN BETWEEN :B1 AND :B2 AND R.ITEM <> '99999' GROUP BY R.PKEMP, R.NEMPG)"
    " WHERE RATEIO <> DESSUB ORDER BY PKEMP";

// The opening budget of each (court code, source), summed in one pass over
// the journal's opening budget lines: a code or source without them sums
// to zero on both sides, and a null code or source matches no line.
#define SOMA_ORCAMENTO(prefixo)                    \
    "CAST(COALESCE(SUM(IIF(C.BALCO LIKE '" prefixo \
    "%' AND T.CODAUDESP IS NOT NULL AND C.FONGRUPO IS NOT NULL, C.DEBIT - C.CREDI, NULL)), 0) AS NUMERIC(15,2))"

// Each side is debit minus credit. For one code and source, 1000.00 under 5211 and 950.00 under
// 5221 leave a difference of 50.00, and a row is returned; equal sums return none. It takes no
// parameters, which lets AntecipaOrcamento start it without the period.
const char* const kSqlDespRec =
    "SELECT CODAUDESP, FONGRUPO, RECEITA, DESPESA, RECEITA - DESPESA AS DIFERENCA FROM ("
    " SELECT T.CODAUDESP, C.FONGRUPO, " SOMA_ORCAMENTO("5211") " AS RECEITA, " SOMA_ORCAMENTO("5221") " AS DESPESA"
    " FROM CONDIA_VRX C JOIN TABEMPRESA T ON T.EMPRESA = C.UG"
    " WHERE C.IE = 2 AND (C.BALCO LIKE '5211%' OR C.BALCO LIKE '5221%') GROUP BY T.CODAUDESP, C.FONGRUPO)"
    " WHERE RECEITA - DESPESA <> 0 ORDER BY 1, 2";

// Finds the period's journal lines that have no SEQ_KESTRO. IE_MIN and IE_MAX pick the entry kinds
// that belong to the month; a line with a null IE is left out by BETWEEN.
const char* const kSqlSemSequencia =
    "SELECT DISTINCT A.SEQ_KESTRO, A.DATAE,"
    " CAST(CASE WHEN A.IE < 4 THEN '1' WHEN A.IE < 32 THEN '2' ELSE '3' END AS CHAR(1)) AS TIPO, E.CODLO_VRX"
    " FROM CONDIA_VRX A JOIN CONPLA_VRX P ON P.BALCO = A.BALCO JOIN TABEMPRESA E ON E.EMPRESA = A.UG"
    " WHERE A.DATAE BETWEEN :B1 AND :B2 AND A.BALCO IS NOT NULL AND A.SEQ_KESTRO IS NULL"
    " AND A.IE BETWEEN :IE_MIN AND :IE_MAX %1 ORDER BY 1";

// Each branch compares one property of the sheet in the execution and in the budget, so a sheet
// that differs in two of them is listed twice. IS DISTINCT FROM reports a null against a value but
// not two nulls. SEQ keeps the rows of a TIPO together for the report's groups. The category is
// compared by its first 9 characters only.
const char* const kSqlFonte =
    "SELECT * FROM ("
    "SELECT 1 AS SEQ, CAST('FUNCAO' AS VARCHAR(40)) AS TIPO, D.EMPRESA, D.FICHA,"
    " CAST(D.FUNCAO AS VARCHAR(21)) AS EXECUCAO, CAST(O.FUNCAO AS VARCHAR(21)) AS ORCAMENTO"
    " FROM DESDIS D JOIN DESORC O ON O.FICHA = D.FICHA WHERE D.FUNCAO IS DISTINCT FROM O.FUNCAO"
    " UNION ALL SELECT 2, 'SUBFUNCAO', D.EMPRESA, D.FICHA, D.SUBFUNCAO, O.SUBFUNCAO"
    " FROM DESDIS D JOIN DESORC O ON O.FICHA = D.FICHA WHERE D.SUBFUNCAO IS DISTINCT FROM O.SUBFUNCAO"
    " UNION ALL SELECT 3, 'PROGRAMA', D.EMPRESA, D.FICHA, D.PROGRAMA, O.PROGRAMA"
    " FROM DESDIS D JOIN DESORC O ON O.FICHA = D.FICHA WHERE D.PROGRAMA IS DISTINCT FROM O.PROGRAMA"
    " UNION ALL SELECT 4, 'AÇÃO', D.EMPRESA, D.FICHA, D.PROJATIV, O.PROJATIV"
    " FROM DESDIS D JOIN DESORC O ON O.FICHA = D.FICHA WHERE D.PROJATIV IS DISTINCT FROM O.PROJATIV"
    " UNION ALL SELECT 5, 'CATEGORIA ECONOMICA', D.EMPRESA, D.FICHA, SUBSTRING(D.CATEC FROM 1 FOR 9),"
    " SUBSTRING(O.CATEC FROM 1 FOR 9) FROM DESDIS D JOIN DESORC O ON O.FICHA = D.FICHA"
    " WHERE SUBSTRING(D.CATEC FROM 1 FOR 9) IS DISTINCT FROM SUBSTRING(O.CATEC FROM 1 FOR 9)"
    " UNION ALL SELECT 6, 'FONTE', D.EMPRESA, D.FICHA, D.FONGRUPO, O.FONGRUPO"
    " FROM DESDIS D JOIN DESORC O ON O.FICHA = D.FICHA WHERE D.FONGRUPO IS DISTINCT FROM O.FONGRUPO"
    ") ORDER BY 1, 3, 4";

// Only sheets with an allocation above zero are looked at. A budget of 1000.00 against 800.00 in
// the execution gives kind 7 with a difference of 200.00; a sheet the budget lacks gives kind 8
// with null amounts. valorDiferente tests for the 7, so the two must change together.
const char* const kSqlDotac =
    "SELECT 7 AS SEQ, CAST('DOTAÇÃO COM VALOR DIFERENTE' AS VARCHAR(40)) AS TIPO, D.EMPRESA, D.FICHA,"
    " D.DOTAC AS EXECUCAO, O.DOTAC AS ORCAMENTO, CAST(O.DOTAC - D.DOTAC AS NUMERIC(18,2)) AS DIFERENCA"
    " FROM DESDIS D JOIN DESORC O ON O.FICHA = D.FICHA WHERE D.DOTAC > 0 AND O.DOTAC IS DISTINCT FROM D.DOTAC"
    " UNION ALL SELECT 8, 'DOTAÇÃO NÃO EXISTE NO ORÇAMENTO', D.EMPRESA, D.FICHA, D.DOTAC, CAST(NULL AS NUMERIC(18,2)),"
    " CAST(NULL AS NUMERIC(18,2))"
    " FROM DESDIS D WHERE D.DOTAC > 0 AND NOT EXISTS (SELECT 1 FROM DESORC O WHERE O.FICHA = D.FICHA)"
    " ORDER BY 1, 3, 4";

// The sheet's own court code: the one the relation screen writes and the
// journal's revenue details send.
const char* const kSqlReceitas =
    "SELECT R.COD_VRX, R.FICHA, R.CODRE, T.NOMRE FROM RECDIS R JOIN RECTAB T ON T.CODRE = R.CODRE"
    " WHERE R.EXTRA = 'N' AND R.CODRE NOT LIKE '9510%' ORDER BY T.CODRE";

// The four columns that make up a commitment's key in VerificaRP; the year and the number alone do
// not tell entities and units apart.
const char* const kSqlRestosEmpenhos =
    "SELECT DISTINCT D.EMPRESA, E.CODLO_ANT, E.ANO_RESTO, E.NEMPG FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA"
    " WHERE D.BALCO LIKE '3211%'";
// Grouping by DTREF and SEQ_KESTRO as well tests each entry on its own, so a balance in one entry
// is not cancelled by another. A group with credits of 100.00 and debits of 100.00 sums to zero
// and is left out. COALESCE is needed because a null on one side would turn the line's difference
// into null and SUM would skip it.
const char* const kSqlRestosAbertura =
    "SELECT UG, CODLO, ANO_DOC, NDOC FROM CONDIA_VRX WHERE CODLO IS NOT NULL AND IE IN (1, 16)"
    " AND (BALCO LIKE '53%' OR BALCO LIKE '63%') GROUP BY UG, CODLO, ANO_DOC, NDOC, DTREF, SEQ_KESTRO"
    " HAVING SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) <> 0 ORDER BY 1, 3, 4";

// --- messages --------------------------------------------------------------
const QString kMsgUnidades =
    "Existem Unidade Orçamentárias Duplicadas,\rVerifique os Restos à Pagar que possam estar Em Entidade Diferentes "
    "com a Mesma Undiade Orçamentária,\rVerifique Também se não Existema Mais de Um Agente Político Cadastra para a "
    "Mesma Unidade Orçamentária,\rVerifique se a mesma unidade orçamentária não consta em mais de uma entidade!";
// Shown before the report of ContasDuplicadas, which the text announces.
const QString kMsgContasDuplicadas =
    "Foram encontrado contas bancárias em duplicidade, é de estrema importância eliminar essa duplicidade, \rpara "
    "tanto será necessário alterar uma ou mais contas para que assim possam ficar diferentes.\r\rA seguir será "
    "demostrado um relatório com as contas bancárias que \restão nessa situação";
const QString kMsgClassificacao = "Problemas com a Classificação do VRX/QZ para Contas Bancárias";
// Looked for under this one name in the tables folder; RelacaoReceita makes no check when it is
// not there.
const QString kArquivoReceitas = "VRXQZ_RECEITAORC_2015.XML";

// --- reports ---------------------------------------------------------------
const QString kTituloErros = "RELATORIO DE ERROS - EXPORTAÇÃO KESTRO";

// The widths add up to the page: 22 + 22 + 24 + 12 + 62 + 20 + 28 = 190. ACAO is not a column of
// the query but the field calculated in the constructor's handler.
const DescricaoVerificacao kRelUNIDADE{
    .titulo = "RELAÇÃO DE EMPENHO COM UNIDADE ORÇAMENTÁRIA DIFERENTE",
    .subtitulo = "OU GESTORES / ORDENADORES IGUAIS COM DUAS OU MAIS UNIDADES ORÇAMENTÁRIAS",
    .partes = {{.colunas = {{"Unidade", "CODLO", 22},
                            {"Empenho", "EMPENHO", 22},
                            {"Data do Emp.", "DATA", 24, "dd/MM/yyyy"},
                            {"Entidade", "ENTIDADE", 12},
                            {"", "NOME_ENTIDADE", 62},
                            {"TIPO", "ACAO", 20},
                            {"Gestor", "CPF", 28}}}},
};

// CODLO is both the group and the first column. The widths 30 + 25 + 25 + 80 + 30 fill the 190 of
// the page, so a wider column has to take its room from another.
const DescricaoVerificacao kRelFICHA{
    .titulo = "RELAÇÃO DE UNIDADES ORÇAMENTÁRIAS QUE CONSTAM EM MAIS DE UMA ENTIDADE",
    .partes =
        {{.notasAntes = {"O erro indica que  a mesma unidade orçamentária (CODLO) está sendo utilizada por mais de "
                         "uma Entidade",
                         "Para corrigir esse problema altere as fichas no módulo contas, garantindo que a "
                         "unidade orçamentária seja utilizada apenas para uma empresa."},
          .campoGrupo = "CODLO",
          .rotuloGrupo = "LISTA DE FICHAS PARA UNIDADE:",
          .colunas = {{"Unidade", "CODLO", 30},
                      {"Ficha", "FICHA", 25},
                      {"Entidade", "EMPRESA", 25},
                      {"", "ENTIDADE", 80},
                      {"Kestro", "KESTR", 30}}}},
};

// The caption names the commitment as the type because the query writes no other value in TIPO.
const DescricaoVerificacao kRelErroUnidades{
    .titulo = "RELAÇÃO DE PROBLEMAS ENCONTRADOS",
    .partes = {{.campoGrupo = "CHAVE",
                .rotuloGrupo = "Tipo: EMPENHO    ID:",
                .colunas = {{"CAMPO:", "VALOR", 25}, {"Erro:", "ERRO", 80}, {"Solução:", "SOLUCAO", 85}}}},
};

// The field names are the lower-case ones that ContasDuplicadas gives its in-memory dataset.
// Grouping by kestro sets the accounts that clash one under the other.
const DescricaoVerificacao kRelContas{
    .titulo = "RELAÇÃO DE CONTAS BANCÁRIAS DUPLICADAS PARA ENVIO DO KESTRO",
    .partes = {{.campoGrupo = "kestro",
                .rotuloGrupo = "Conta Bancária KESTRO: ",
                .colunas = {{"Ent.", "empresa", 15},
                            {"Banco", "banco", 20},
                            {"Agência", "agencia", 25},
                            {"Conta", "conta", 35},
                            {"Conta Completa", "contac", 35},
                            {"Descrição", "recur", 60}},
                .notasDepois = {"As contas listadas acima geram contas em duplicidade no KESTRO: altere uma ou mais "
                                "delas para que fiquem diferentes.",
                                "Em seguida efetue o rateio dos pagamentos, refaça os lançamentos do diário e gere "
                                "novamente os arquivos XML."}}},
};

// There is no group caption, since the value of ERRO is itself the heading sentence.
const DescricaoVerificacao kRelClassQZ{
    .titulo = kTituloErros,
    .subtitulo = "INCONSISTÊNCIA NO CADASTRO DAS CONTAS",
    .partes = {{.campoGrupo = "ERRO",
                .colunas = {{"ENTIDADE", "EMPRESA", 20},
                            {"BANCO", "BANCO", 18},
                            {"AGENCIA", "AGENCIA", 22},
                            {"CONTA", "CONTA", 30},
                            {"CONTA COMPLETA", "CONTAC", 35},
                            {"CAIXA", "CAIXA", 20},
                            {"CLASSIFICAÇÃO VRX/QZ", "CLASSQZ", 45}},
                .notasDepois = {"Corrija o cadastro das contas bancárias no módulo contas; em seguida refaça a "
                                "abertura e os lançamentos de rotina, tudo no módulo diário."}}},
};

// The pattern after the semicolon is for negative amounts and puts them in parentheses, as happens
// to the difference when expenditure exceeds revenue.
const QString kMascaraValor = "$#,0.00;($#,0.00)";

// Long lines of the court's text are split only to fit.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
const DescricaoVerificacao kRelDespRec{
    .titulo = kTituloErros,
    .subtitulo = "VIOLAÇÃO DA REGRA 1.5.1 - KESTRO/QZ",
    .partes =
        {{.notasAntes = {"Regra 1.5.1 - Para os lançamentos de abertura de exercício, o somatório, por fonte de "
                         "recursos, dos lançamentos de previsão de receita orçamentária deve coincidir com o "
                         "somatório dos lançamentos de dotação orçamentária.",
                         "SOLUÇÃO:",
                         "O Orçamento deve estar fechado por Fonte de Recurso, ou seja, o Valor da Receita deve "
                         "coincidir com o Valor da ",
                         "Despesa.", "",
                         "Corrija os valores no Orçamento, será necessário fazer a Abertura do Diário Novamente.", "",
                         "DIFERENÇAS ENCONTRADAS:"},
          .colunas = {{"FONTE DE RECURSO", "FONGRUPO", 35},
                      {"VALOR DA RECEITA", "RECEITA", 38, kMascaraValor},
                      {"VALOR DA DESPESA", "DESPESA", 38, kMascaraValor},
                      {"CÓDIGO KESTRO", "CODAUDESP", 38},
                      {"VALOR DA DIFERENÇA", "DIFERENCA", 38, kMascaraValor}},
          .notasDepois = {"Saldos Orçamentários, Receitas começando com \"5211%\" e Despesas começando com "
                          "\"5221%\""}},
         {.notasAntes = {"Legenda das Entidades"},
          .colunas = {{"ENTIDADE", "EMPRESA", 25}, {"DESCRIÇÃO", "NOME", 125}, {"CÓDIGO KESTRO", "CODAUDESP", 40}}}},
};
// NOLINTEND(bugprone-suspicious-missing-comma)

// Only an allocation of another value has a difference; one the budget
// lacks has none.
bool valorDiferente(const ReportRow& linha) { return linha.value("SEQ").toInt() == 7; }

// Must stay above kRelFonte, which copies it: objects of one source file are initialised in the
// order they are written, and a later definition would be copied while still empty. The last
// column prints only for rows of kind 7.
const std::vector<ColunaVerificacao> kColunasDotacao{{"FICHA", "FICHA", 25},
                                                     {"VALOR NA EXECUÇÃO", "EXECUCAO", 40, "#,0.00"},
                                                     {"VALOR NO ORÇAMENTO", "ORCAMENTO", 40, "#,0.00"},
                                                     {"ENTIDADE", "EMPRESA", 25},
                                                     {"DIFERENÇA", "DIFERENCA", 40, "#,0.00", valorDiferente}};

// Two parts, because the first compares codes as text and the second compares amounts with a mask.
// FichasDivergentes must pass its datasets in this same order.
const DescricaoVerificacao kRelFonte{
    .titulo = kTituloErros,
    .subtitulo = "INCONSISTÊNCIA NAS CARACTERISTICAS DA FICHA",
    .partes = {{.notasAntes = {"As fichas do orçamento e da execução devem ter as mesmas características. O KESTRO "
                               "verifica a função, a subfunção, o programa, a ação, a categoria econômica, a natureza "
                               "da despesa, a modalidade de aplicação, o elemento de despesa, a fonte de recursos e o "
                               "valor das dotações."},
                .campoGrupo = "TIPO",
                .colunas = {{"FICHA", "FICHA", 25},
                            {"EXECUÇÃO", "EXECUCAO", 55},
                            {"ORÇAMENTO", "ORCAMENTO", 55},
                            {"ENTIDADE", "EMPRESA", 25}}},
               {.campoGrupo = "TIPO", .colunas = kColunasDotacao}},
};

}  // namespace

VerificacoesExportacao::VerificacoesExportacao(Connection& conexao, const ContextoExecucao& contexto,
                                               ClientDataSet& qrCliente, Visualiza visualiza)
    : conexao_(conexao), contexto_(contexto), qrCliente_(qrCliente), visualiza_(std::move(visualiza)) {
    // The relation's sheet rows carry commitment "0" and become "OK"; a commitment number such as
    // "152" becomes "CORRIGIR". Text that is not a number converts to 0 and so also gives "OK".
    cdsUNIDADE_REL.setOnCalcFields([](ClientDataSet& ds) {
        ds.fieldByName("ACAO").setValue(ds.fieldByName("EMPENHO").asString().toLongLong() <= 0 ? "OK" : "CORRIGIR");
    });
}

// Destroying the unique_ptr in orcamento_ needs the full type of ReadAhead, which is included
// here.
VerificacoesExportacao::~VerificacoesExportacao() = default;

// Closes the dataset first, so a check can be run again on the same member. The parameters are
// replaced as a whole, and nothing from an earlier query stays behind.
void VerificacoesExportacao::abre(ClientDataSet& ds, const QString& sql, const QVariantMap& parametros) {
    ds.close();
    ds.setConnection(&conexao_);
    ds.setCommandText(sql);
    ds.params() = parametros;
    ds.open();
}

// The two unit queries take only INICIO from this map. For a run in March 2020 INICIO is 1 January
// 2020, whatever the bounds of the period are.
QVariantMap VerificacoesExportacao::periodo() const {
    return {{"B1", contexto_.dtIni}, {"B2", contexto_.dtFim}, {"INICIO", QDate(contexto_.ano(), 1, 1)}};
}

// The text goes straight after a complete condition in the queries, so it has to be empty or begin
// with AND.
QString VerificacoesExportacao::filtro(const QString& coluna) const { return contexto_.FILTRO_EMPRESA(coluna); }

// The report and its sources live only until this method returns, so the callback must be done
// with them by then. The datasets go in the order of the description's parts.
void VerificacoesExportacao::imprime(const DescricaoVerificacao& descricao, const std::vector<ClientDataSet*>& dados) {
    RelatorioVerificacao relatorio(descricao, dados, qrCliente_);
    visualiza_(relatorio.relatorio());
}

// Finds unit codes that come with more than one name or entity and, when the relation has rows for
// them, shows the message and the reports. The rows arrive sorted by code, so comparing each with
// the one before is enough: the same code under entities 1 and 2 gives two neighbouring rows, and
// the second marks it as duplicated.
bool VerificacoesExportacao::UNIDADE_ORCAMENTARIA_DUPLICADA() {
    ClientDataSet cdsUNIDADE("cdsUNIDADE");
    abre(cdsUNIDADE, kSqlUNIDADE, periodo());
    QSet<QString> duplicadas;
    QString anterior;
    bool primeira = true;
    for (cdsUNIDADE.first(); !cdsUNIDADE.eof(); cdsUNIDADE.next()) {
        const QString codigo = cdsUNIDADE.fieldByName("CODLO").asString();
        // Kept in upper case because the filter below looks codes up in upper case.
        if (!primeira && codigo == anterior) duplicadas.insert(codigo.toUpper());
        anterior = codigo;
        primeira = false;
    }
    if (duplicadas.isEmpty()) return false;
    // Captures the set by value: the filter stays on datasets that are members and outlive this
    // method's local set.
    const auto naLista = [duplicadas](ClientDataSet& ds) {
        return duplicadas.contains(ds.fieldByName("CODLO").asString().toUpper());
    };
    // Clears the fields, among them the ACAO of an earlier run. The first open gives the dataset
    // the query's fields; it is then closed so that ACAO can be added to them, and opened again to
    // calculate it.
    cdsUNIDADE_REL.clearFields();
    abre(cdsUNIDADE_REL, kSqlUNIDADE_REL, periodo());
    cdsUNIDADE_REL.close();
    cdsUNIDADE_REL.addCalculatedField("ACAO", FieldType::String, 10);
    cdsUNIDADE_REL.open();
    cdsUNIDADE_REL.setFilter(naLista);
    cdsUNIDADE_REL.setFiltered(true);
    // Duplicates without a row in the relation count as no problem: nothing is shown and the
    // result is false.
    if (cdsUNIDADE_REL.isEmpty()) return false;
    messages().information(kMsgUnidades);
    imprime(kRelUNIDADE, {&cdsUNIDADE_REL});
    abre(cdsFICHA, kSqlFICHA);
    cdsFICHA.setFilter(naLista);
    cdsFICHA.setFiltered(true);
    // The list of sheets is extra detail; whether it has rows does not change the result.
    if (!cdsFICHA.isEmpty()) imprime(kRelFICHA, {&cdsFICHA});
    return true;
}

// Shows its report without a message first, unlike the checks of units and accounts.
bool VerificacoesExportacao::UnidadesAnteriores() {
    abre(cdsErro, kSqlErroUnidadeAnterior);
    if (cdsErro.isEmpty()) return false;
    imprime(kRelErroUnidades, {&cdsErro});
    return true;
}

bool VerificacoesExportacao::CategoriasSemRelacao() { return !conexao_.query(kSqlCategorias).isEmpty(); }

// Returns the codes for the caller to report and shows nothing itself. A code found under two
// entities appears twice, as DISTINCT works on the pair of entity and unit.
QStringList VerificacoesExportacao::UnidadesComOrdenadores() {
    const SqlResult r = conexao_.query(QString(kSqlOrdenadores).arg(filtro("B.EMPRESA")),
                                       QVariantMap{{"B1", contexto_.dtIni}, {"B2", contexto_.dtFim}});
    QStringList unidades;
    for (int i = 0; i < r.rowCount(); ++i) unidades << r.value(i, "UNIDADE").toString();
    return unidades;
}

// Looks for accounts whose numbers become the same once written in the court's format, and reports
// them. The key is made from the digits of CONTA alone, so "12.345-6" and "123456" clash. Entity,
// bank and agency are not part of it: equal numbers in two banks count as duplicates too. All
// accounts are loaded first and the filter then leaves the clashing ones.
bool VerificacoesExportacao::ContasDuplicadas() {
    // The fields are defined again on every run, so the old ones have to go first.
    cdsXMLConta.close();
    cdsXMLConta.clearFields();
    for (const auto& [nome, tamanho] : std::initializer_list<std::pair<const char*, int>>{{"kestro", 60},
                                                                                          {"conta", 60},
                                                                                          {"contac", 60},
                                                                                          {"banco", 10},
                                                                                          {"agencia", 10},
                                                                                          {"recur", 60},
                                                                                          {"empresa", 10}})
        cdsXMLConta.addField(nome, FieldType::String, tamanho);
    cdsXMLConta.createDataSet();
    // Sorts equal keys next to each other, which the report's groups rely on.
    cdsXMLConta.setIndexFieldNames("kestro");
    QSet<QString> chaves, duplicadas;
    const SqlResult contas = conexao_.query(QString(kSqlContas).arg(filtro("DESCON.EMPRESA")));
    for (int i = 0; i < contas.rowCount(); ++i) {
        const QString chave = FormataCampoXml(SoNumeros(contas.value(i, "CONTA").toString()), 12);
        // The first account with a key only registers it and the second marks it as duplicated. A
        // third changes nothing, because the set holds each key once.
        if (chaves.contains(chave)) duplicadas.insert(chave);
        chaves.insert(chave);
        cdsXMLConta.append();
        cdsXMLConta.fieldByName("kestro").setValue(chave);
        // The dataset's field names are lower case and the query's columns upper case, hence
        // toUpper on the reading side only.
        for (const char* campo : {"conta", "contac", "banco", "agencia", "recur", "empresa"})
            cdsXMLConta.fieldByName(campo).setValue(contas.value(i, QString(campo).toUpper()).toString());
        cdsXMLConta.post();
    }
    if (duplicadas.isEmpty()) return false;
    // The set is copied into the filter, which stays on the member dataset after this method has
    // ended.
    cdsXMLConta.setFilter(
        [duplicadas](ClientDataSet& ds) { return duplicadas.contains(ds.fieldByName("kestro").asString()); });
    cdsXMLConta.setFiltered(true);
    messages().information(kMsgContasDuplicadas);
    imprime(kRelContas, {&cdsXMLConta});
    return true;
}

// True when an account has no classification, or when one under 3111 has a classification other
// than '0'; the message comes before the report.
bool VerificacoesExportacao::ClassificacaoContas() {
    abre(cdsConta, QString(kSqlClassificacao).arg(filtro("DESCON.EMPRESA")));
    if (cdsConta.isEmpty()) return false;
    messages().information(kMsgClassificacao);
    imprime(kRelClassQZ, {&cdsConta});
    return true;
}

// Only answers whether such a payment exists; it names none and shows nothing.
bool VerificacoesExportacao::PagamentosSemEmpenho() {
    return !conexao_.query(kSqlPagamentos, QVariantMap{{"B1", contexto_.dtIni}, {"B2", contexto_.dtFim}}).isEmpty();
}

// Gives the sequence number and the entity of the first order found, both as text, or nothing when
// every order of the period has its shares.
std::optional<std::pair<QString, QString>> VerificacoesExportacao::OrdemSemRateio() {
    const SqlResult r = conexao_.query(kSqlOrdens, QVariantMap{{"B1", contexto_.dtIni}, {"B2", contexto_.dtFim}});
    if (r.isEmpty()) return std::nullopt;
    return std::make_pair(r.value(0, "ORDPGSEQ").toString(), r.value(0, "EMPRESA").toString());
}

// Gives the number of the first commitment whose shares and payments differ, in PKEMP order, and
// not the amounts.
std::optional<QString> VerificacoesExportacao::RateioDivergente() {
    const SqlResult r = conexao_.query(kSqlRateio, QVariantMap{{"B1", contexto_.dtIni}, {"B2", contexto_.dtFim}});
    if (r.isEmpty()) return std::nullopt;
    return r.value(0, "NEMPG").toString();
}

// Optional: without this call OrcamentoNaoFechado runs the query itself. Both must use
// kSqlDespRec, since the rows read here are taken over there as they are. A second call discards
// the earlier read.
void VerificacoesExportacao::AntecipaOrcamento() { orcamento_ = std::make_unique<ReadAhead>(conexao_, kSqlDespRec); }

// The rows read ahead, when that read was started and did not fail (its
// error is then the check's own read's to tell).
std::optional<SqlResult> VerificacoesExportacao::orcamentoAntecipado() {
    // Moving the read out of the member lets it serve once only; a later check finds none and
    // queries the database again.
    const std::unique_ptr<ReadAhead> leitura = std::move(orcamento_);
    if (!leitura) return std::nullopt;
    // Handlers are tried in the order written, so the lost connection has to come before the
    // general database error, which is turned into an empty result.
    try {
        return leitura->take();
    } catch (const ConnectionLost&) {
        throw;  // the server is gone: the run ends, as at any statement
    } catch (const DatabaseError&) {
        return std::nullopt;
    }
}

// Returns true when, for some court code and source, the opening revenue and expenditure differ.
// It uses the rows read ahead if there are any; otherwise, or after that read has failed, it runs
// the query now, and an error then reaches the caller.
bool VerificacoesExportacao::OrcamentoNaoFechado() {
    if (std::optional<SqlResult> antecipado = orcamentoAntecipado()) {
        cdsDespRec.close();
        cdsDespRec.open(std::move(*antecipado));
    } else {
        abre(cdsDespRec, kSqlDespRec);
    }
    if (cdsDespRec.isEmpty()) return false;
    // Read only once there is something to report: the report's second part lists the entities as
    // a legend to the codes.
    abre(cdsEntidade, "SELECT EMPRESA, NOME, CODAUDESP FROM TABEMPRESA ORDER BY EMPRESA");
    imprime(kRelDespRec, {&cdsDespRec, &cdsEntidade});
    return true;
}

bool VerificacoesExportacao::LancamentosSemSequencia() {
    const int mes = contexto_.mes();
    // Month 13 covers entry kinds 32 and 33, month 14 only kind 34, and any other month everything
    // up to 31. In March the range is therefore -2147483647 to 31, with the first number serving
    // as no lower limit. The bounds must not overlap, or an entry would be checked in two months.
    const int ieMin = mes == 13 ? 32 : mes == 14 ? 34 : -2147483647;
    const int ieMax = mes == 13 ? 33 : mes == 14 ? 34 : 31;
    QVariantMap p{{"B1", contexto_.dtIni}, {"B2", contexto_.dtFim}, {"IE_MIN", ieMin}, {"IE_MAX", ieMax}};
    // The entity filter and the sequence range are joined into the single %1, so each has to be
    // empty or bring its own AND.
    return !conexao_
                .query(QString(kSqlSemSequencia).arg(filtro("E.EMPRESA") + contexto_.FILTRO_FAIXA("A.SEQUENCIA")), p)
                .isEmpty();
}

// Both queries are opened before the test because the report needs both datasets, even when only
// one of them has rows.
bool VerificacoesExportacao::FichasDivergentes() {
    abre(cdsFonte, kSqlFonte);
    abre(cdsDotac, kSqlDotac);
    if (cdsFonte.isEmpty() && cdsDotac.isEmpty()) return false;
    imprime(kRelFonte, {&cdsFonte, &cdsDotac});
    return true;
}

// Checks that the court's code of each budget revenue sheet is in the table file. It goes through
// all sheets instead of stopping at the first failure, so one run lists everything to correct; two
// sheets with the same unknown code give two errors.
bool VerificacoesExportacao::RelacaoReceita(ServicosExportacao& servicos, const QString& pastaTabelas) {
    const QString arquivo = QDir(pastaTabelas).filePath(kArquivoReceitas);
    // Without the table file there is nothing to compare with, and the result is the same as when
    // no problem is found.
    if (!QFileInfo::exists(arquivo)) return false;
    ClientDataSet cdsXML_RECDIS("cdsXML_RECDIS");
    cdsXML_RECDIS.loadFromFile(arquivo);
    QSet<QString> codigos;
    for (cdsXML_RECDIS.first(); !cdsXML_RECDIS.eof(); cdsXML_RECDIS.next())
        codigos.insert(cdsXML_RECDIS.fieldByName("CODIGO").asString().trimmed());
    const SqlResult receitas = conexao_.query(kSqlReceitas);
    bool achou = false;
    for (int i = 0; i < receitas.rowCount(); ++i) {
        const QString codigo = receitas.value(i, "COD_VRX").toString();
        // Only the digits are compared, so a code stored with dots still matches the file. The
        // error keeps the code as stored, which makes the sheet easier to find.
        if (codigos.contains(SoNumeros(codigo))) continue;
        servicos.ESCREVE_ERRO(0, "RELACIONAMENTO RECEITA", codigo, "RECEITA NÃO ENCONTRA OU INEXISTENTE",
                              "INFORME NESSE MODULO NO MENU RELACIONAMENTO KESTRO, RECEITA");
        achou = true;
    }
    return achou;
}

// True when no opening line differs in type from the register. The differences themselves are
// dropped here; a caller that needs them asks DiferencasTipoConta.
bool VerificacoesExportacao::VerificaContas() { return DiferencasTipoConta(conexao_).empty(); }

// True when every carried-over balance in the journal belongs to a known commitment. The
// commitments' keys are collected first, and the first opening line without a match ends the
// search with false.
bool VerificacoesExportacao::VerificaRP() {
    QSet<QString> empenhos;
    // The separator keeps different parts from running together: without it, "1" and "23" would
    // give the same key as "12" and "3". Values are compared as exact text, and both calls must
    // pass entity, year, number and unit in that order.
    const auto chave = [](const QVariant& a, const QVariant& b, const QVariant& c, const QVariant& d) {
        return QStringList{a.toString(), b.toString(), c.toString(), d.toString()}.join('\x1f');
    };
    const SqlResult restos = conexao_.query(kSqlRestosEmpenhos);
    for (int i = 0; i < restos.rowCount(); ++i)
        empenhos.insert(chave(restos.value(i, "EMPRESA"), restos.value(i, "ANO_RESTO"), restos.value(i, "NEMPG"),
                              restos.value(i, "CODLO_ANT")));
    const SqlResult abertura = conexao_.query(kSqlRestosAbertura);
    // An opening without such lines leaves this loop at once and counts as correct.
    for (int i = 0; i < abertura.rowCount(); ++i)
        if (!empenhos.contains(chave(abertura.value(i, "UG"), abertura.value(i, "ANO_DOC"), abertura.value(i, "NDOC"),
                                     abertura.value(i, "CODLO"))))
            return false;
    return true;
}

}  // namespace vrx

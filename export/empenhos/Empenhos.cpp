/*
 * Describes two record types as data: a query, a list of checks and a list of child elements,
 * which the record writer then runs. Shared builders serve both types, steered by a set of texts,
 * a reading rule and predicates that say which rows a check or element applies to. The main
 * queries use inner joins, so companion queries with outer joins find the rows those drop and log
 * them first. The ordinator comes from a separate step after the main query, and both the checks
 * and the CPF element read it from the row.
 */
#include "common/funcoes_vrx.h"
#include "export/empenhos/OrdenadoresNaData.h"
#include "export/empenhos/Registros.h"
#include "platform/Connection.h"

// Commitments of the month and payables carried over: one element each,
// read and checked the same way but for the texts and codes of `Textos`
// and `Leitura`.
namespace vrx::empenhos {

namespace {

const QString kSolucaoEmpenho = "INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS";
const QString kSemOrdenador = "UNIDADE ORÇ. SEM ORDENADOR DE DESPESA";
const QString kOrdenadoresSobrepostos = "UNIDADE ORÇ. COM MAIS DE UM ORDENADOR DE DESPESA NA DATA";
const QString kInvalido = " NÃO É VÁLIDO";
const QString kNaoEnviado = "EMPENHO NÃO ENVIADO: ";

// What the two record types log differently.
struct Textos {
    int numero;
    QString tipoErro;
    QString credorInvalido;
    QString solucaoOrdenador;
    QString chaveOrdenador;  // column keying the ordinator's entries
    QString fechaCodigo;     // what closes a code in brackets
    bool comEntidade;        // the messages name the entity
};

// Stays at namespace scope because the checks built from it keep a reference and run long after
// the builder has returned.
const Textos kTextosEmpenho{
    .numero = 15,
    .tipoErro = "EMPENHOS",
    .credorInvalido = "CPF/CNPJ DO CREDOR INVALIDO",
    .solucaoOrdenador = "INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE ORDENADORES DE DESPESA\"",
    .chaveOrdenador = "UNIDADE",
    .fechaCodigo = " ]",
    .comEntidade = true,
};
const Textos kTextosRestos{
    .numero = 17,
    .tipoErro = "RESTOS INSCRITOS",
    .credorInvalido = "CPF/CNPJ CREDOR INVALIDO",
    .solucaoOrdenador = "INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE ORDENADORES DE DESPESA",
    .chaveOrdenador = "CODLO",
    .fechaCodigo = "]",
    .comEntidade = false,
};

// The name is captured by value, since the returned function outlives the argument.
TextoDaLinha coluna(const QString& nome) {
    return [nome](const Linha& l) { return l.texto(nome); };
}

// The end of a code's message: " NA ENTIDADE  3 NÃO É VÁLIDO" or " NÃO É VÁLIDO".
QString fimDaMensagem(const Textos& t, const Linha& l) {
    return t.comEntidade ? " NA ENTIDADE  " + l.texto("EMPRESA") + kInvalido : kInvalido;
}

// A row fails only when the predicate admits it, Folha does not hold for it and its INSMF is
// blank. The predicate is copied into the check, while the reading rule is held by reference and
// must outlive it.
Verificacao credorVazio(const Textos& t, const Leitura& leitura, std::function<bool(const Linha&)> aplica) {
    return {.falha = [&leitura, aplica](const Linha& l) { return aplica(l) && !Folha(leitura, l) && l.vazio("INSMF"); },
            .erro = t.credorInvalido,
            .solucao = kSolucaoCredor,
            .chave = coluna("CODIF")};
}

// Builds two checks that share the solution text and the key column. Each one is joined with the
// predicate, so a row the predicate turns away fails neither.
QList<Verificacao> ordenador(const Textos& t, std::function<bool(const Linha&)> aplica) {
    const auto verificacao = [&t, aplica](std::function<bool(const Linha&)> falha, const QString& erro) {
        return Verificacao{.falha = [aplica, falha](const Linha& l) { return aplica(l) && falha(l); },
                           .erro = erro,
                           .solucao = t.solucaoOrdenador,
                           .chave = coluna(t.chaveOrdenador)};
    };
    // AG_CPF is in neither main query: it is there only after the record's completing step has
    // run, so these checks depend on that order. The CPF is cleaned before the test, and one that
    // cleans to nothing counts as a missing ordinator.
    return {verificacao([](const Linha& l) { return LimpaTexto(l.texto("AG_CPF")).isEmpty(); }, kSemOrdenador),
            verificacao(OrdenadoresSobrepostos, kOrdenadoresSobrepostos)};
}

// The court's codes: sub-element, funding source and application code.
QList<Verificacao> codigosDoTribunal(const Textos& t, const TabelasEmpenho& tabelas) {
    // The lambdas copy the tables object but refer to the texts, so the texts must be one of the
    // constants above and not a temporary.
    return {
        {.falha = [tabelas](const Linha& l) { return !LeSubelemento(l, tabelas).valido; },
         .solucao = kSolucaoEmpenho,
         .erroDaLinha =
             [&t, tabelas](const Linha& l) {
                 // The bracket is closed here with a fixed text for both record types; only the
                 // ending of the message varies.
                 return "SUBELEMENTO INFORMADO NO EMPENHO - [" + CodigoDespesa(l) + " (" +
                        LeSubelemento(l, tabelas).codigo + ") ]" + fimDaMensagem(t, l);
             }},
        {.falha =
             [tabelas](const Linha& l) {
                 // The answer has three states, and only a definite false is a failure. An empty
                 // optional is not equal to false, so a lookup that gives no answer raises no
                 // error. The application code below follows the same rule.
                 return FonteExiste(tabelas, l.texto("FONGRUPO")) == std::optional<bool>(false);
             },
         .solucao = kSolucaoEmpenho,
         .erroDaLinha =
             [&t](const Linha& l) {
                 // With source 105 and entity 3, a commitment ends in "[105 ] NA ENTIDADE  3 NÃO É
                 // VÁLIDO" and a payable in "[105] NÃO É VÁLIDO".
                 return "FONTE DE RECURSO INFORMADA NO EMPENHO - [" + l.texto("FONGRUPO") + t.fechaCodigo +
                        fimDaMensagem(t, l);
             }},
        {.falha =
             [tabelas](const Linha& l) {
                 return AplicacaoExiste(tabelas, l.texto("VINGRUPO")) == std::optional<bool>(false);
             },
         .solucao = kSolucaoEmpenho,
         .erroDaLinha =
             [&t](const Linha& l) {
                 return "CÓDIGO DE APLICAÇÃO INFORMADO NO EMPENHO - [" + l.texto("VINGRUPO") + t.fechaCodigo +
                        fimDaMensagem(t, l);
             }},
    };
}

// The court's field holds six digits; a longer number is written whole,
// or, before a "/", cut.
Verificacao processoLongo(const Leitura& leitura) {
    // This check reports the number that the procurement element will carry, so it must be given
    // the same reading rule as that element.
    return {.falha = [&leitura](const LinhaRegistro& l) { return ProcessoExcedeCampo(leitura, l); },
            .solucao = kSolucaoEmpenho,
            .erroDaLinha =
                [](const Linha& l) {
                    return "NÚMERO DO PROCESSO LICITATÓRIO [" + l.texto("NUMLIC").trimmed() +
                           "] COM MAIS DE 6 DÍGITOS, MAIS QUE O CAMPO DO TRIBUNAL";
                }};
}

// The court's field holds seven digits; a wider number is written whole.
Verificacao empenhoLongo() {
    return {.falha = EmpenhoExcedeCampo, .solucao = kSolucaoEmpenho, .erroDaLinha = [](const Linha& l) {
                return "NÚMERO DO EMPENHO [" + l.texto("NEMPG").trimmed() +
                       "] COM MAIS DE 7 DÍGITOS, MAIS QUE O CAMPO DO TRIBUNAL";
            }};
}

// One non-numeric code of the two is enough to fail the row.
bool funcaoInvalida(const Linha& l) { return !Numerico(l.texto("FUNCAO")) || !Numerico(l.texto("SUBFUNCAO")); }

// The children of both elements; the two differ in a few names, in the
// place of the funding source and in the payable's type at the end.
struct Nomes {
    QString numero, data, historico;
    bool fonteAntesDoSubelemento;
    bool anoZerado;  // the procurement year is "0000" without a number
};

// Builds the children in the order in which they are listed, so moving a line here moves the
// element in both record types. The predicate picks the rows whose creditor element is left
// without a document.
QList<Filho<LinhaRegistro>> filhos(const Nomes& n, const Leitura& leitura, const TabelasEmpenho& tabelas,
                                   std::function<bool(const Linha&)> semCredor) {
    const Filho<LinhaRegistro> fonte = filho::campo("tipoFontRecurso", "FONGRUPO", 3);
    // Joins the element and the sub-element in one value: element 30 with sub-element 001 gives
    // 30001. The sub-element goes through the same lookup as its check, so the value written and
    // the value reported agree.
    const Filho<LinhaRegistro> subelemento{.elemento = "codigoSubeDespesa", .valor = [tabelas](const Linha& l) {
                                               return FormataCampoXml(l.texto("ELEMENTO"), 2) +
                                                      FormataCampoXml(LeSubelemento(l, tabelas).codigo, 3);
                                           }};
    QList<Filho<LinhaRegistro>> f = Classificacao();
    // The same flag is tested twice with the branches swapped, so both children are added exactly
    // once in either order.
    f << (n.fonteAntesDoSubelemento ? fonte : subelemento) << (n.fonteAntesDoSubelemento ? subelemento : fonte);
    f << AnoEmissao("anoEmisEmpenho") << NumeroEmpenho(n.numero) << filho::data(n.data, "DATAE")
      << Filho<LinhaRegistro>{.elemento = "tipoModaLicitacao",
                              .valor =
                                  [&leitura](const Linha& l) {
                                      return QString::number(Modalidade(leitura, l.texto("LICIT")));
                                  }}
      << ProcessoLicitatorio("naProcLicitatorio", leitura, n.anoZerado)
      << Filho<LinhaRegistro>{.elemento = n.historico,
                              .valor = [](const Linha& l) { return Historico(l.texto("PRODU")); }}
      << Filho<LinhaRegistro>{.elemento = "cpfOrdeDespesa",
                              .valor =
                                  [](const Linha& l) { return FormataCampoXml(LimpaTexto(l.texto("AG_CPF")), 11); }}
      << Filho<LinhaRegistro>{.elemento = "cpfCnpjCredor",
                              .valor =
                                  [&leitura, semCredor](const Linha& l) {
                                      // An empty text is returned before the document is looked
                                      // up, so DocumentoCredor is not called for such a row.
                                      return semCredor(l) ? QString() : DocumentoCredor(leitura, l);
                                  }}
      << filho::campo("codigoAplicacao", "VINGRUPO", 3)
      << Filho<LinhaRegistro>{.elemento = "tipoEmpenho",
                              .valor = [&leitura](const Linha& l) { return TipoEmpenho(leitura, l.texto("TPEM")); }}
      << filho::valor("valorEmpenho", "VADEM");
    return f;
}

// ---- Commitments ----

// The month's commitments; those without a creditor or a resource link
// are left out of the file, and are logged before it is written.
Consulta consultaEmpenhos(const ContextoExecucao& c) {
    // The inner joins to the sheet, the creditor and the resource link drop a commitment that
    // lacks one of them, while the works and category tables are optional and leave their columns
    // null. DISTINCT merges rows that the joins repeat with equal values. A new inner join or
    // condition here needs its counterpart in consultaIncompletos, or the rows it drops go
    // unlogged.
    return Consulta{
        "SELECT DISTINCT B.EMPRESA, B.CODLO AS UNIDADE, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, B.PROJATIV,"
        " A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO, T.COD_VRX AS DESDOBRO_VRX, A.LICIT,"
        " A.PROCLIC AS NUMLIC, A.NEMPG, A.TPEM, A.DATAE, A.VADEM, C.INSMF, C.AUDESP_NUMERO, C.CODTIP, C.CODIF,"
        " A.PRODU, O.NUMERO, O.ANO, A.VINGRUPO, B.FONGRUPO"
        " FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA JOIN DESFOR C ON C.CODIF = A.CODIF"
        " JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO"
        " LEFT JOIN CADOBRA O ON O.CODOBRA = A.CODOBRA LEFT JOIN TABCATEC T ON T.CATEC = A.CATEC"
        " WHERE A.VADEM > 0 AND A.DATAE BETWEEN ? AND ? AND B.EXTRA = 'N'",
        {c.dtIni, c.dtFim}}
        .mais(c.FILTRO_EMPRESA("B.EMPRESA"))
        .mais(" ORDER BY UNIDADE, NEMPG");
}

// Commitments of the month that the query above cannot reach: no sheet
// (whatever its entity), or a budget sheet of the entity without the
// creditor or the resource link; and those of no month, without a date,
// or without an amount.
Consulta consultaIncompletos(const ContextoExecucao& c) {
    // The entity filter is added while two parentheses are still open, so it binds only to the
    // branch that has a budget sheet. A commitment without a sheet has no entity to compare and is
    // listed for whichever entity is exported. Amounts of zero or less dated in the month are not
    // listed, since the main query excludes them by rule and not for missing data.
    return Consulta{
        "SELECT A.NEMPG, A.FICHA, A.VINGRUPO, A.VINCODIGO, A.DATAE, A.VADEM, B.FICHA AS TEM_FICHA,"
        " C.CODIF AS TEM_CREDOR"
        " FROM DESPES A LEFT JOIN DESDIS B ON B.FICHA = A.FICHA LEFT JOIN DESFOR C ON C.CODIF = A.CODIF"
        " LEFT JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO"
        " WHERE ((A.DATAE BETWEEN ? AND ? AND (A.VADEM > 0 OR A.VADEM IS NULL)) OR A.DATAE IS NULL)"
        " AND (B.FICHA IS NULL OR (B.EXTRA = 'N' AND (C.CODIF IS NULL OR V.VINGRUPO IS NULL"
        " OR A.DATAE IS NULL OR A.VADEM IS NULL)",
        {c.dtIni, c.dtFim}}
        .mais(c.FILTRO_EMPRESA("B.EMPRESA"))
        .mais(")) ORDER BY A.NEMPG");
}

// What keeps a commitment out of the file, in the order it is looked for.
QString faltaDoEmpenho(const Linha& l) {
    // Only the first gap found is reported, so a commitment without a date and without a creditor
    // is logged for its date.
    if (l.vazio("TEM_FICHA")) return "FICHA DA DESPESA [" + l.texto("FICHA") + "] NÃO ENCONTRADA";
    if (l.vazio("DATAE")) return "DATA DO EMPENHO NÃO INFORMADA";
    if (l.vazio("VADEM")) return "VALOR DO EMPENHO NÃO INFORMADO";
    if (l.vazio("TEM_CREDOR")) return "CREDOR NÃO CADASTRADO";
    // Reached by elimination: the query returned the row, and sheet, date, amount and creditor are
    // present, so the link is what is missing.
    return "VÍNCULO [" + l.texto("VINGRUPO") + "." + l.texto("VINCODIGO") + "] NÃO CADASTRADO";
}

void registraIncompletos(EscritaRegistro& e) {
    const Consulta q = consultaIncompletos(e.arquivo.contexto);
    // The rows come from a query of their own, so logging them changes nothing in the result the
    // record is written from.
    const SqlResult r = e.arquivo.conexao.query(q.sql, q.parametros);
    for (int i = 0; i < r.rowCount(); ++i) {
        const Linha l(r, i);
        e.erro(l.texto("NEMPG"), kNaoEnviado + faltaDoEmpenho(l), kSolucaoEmpenho);
    }
}

// ---- Payables carried over ----

// The 26 columns a payables query groups by, from the expressions of the
// unit, the functional-programmatic code, the expense code and the source.
QString colunasRestos(const QString& unidade, const QString& cfpro, const QString& catec, const QString& fonte) {
    // Cuts the codes by fixed positions that step over their separators. A functional code
    // 04.122.0001.2001 gives 04, 122, 0001 and 2001, and an expense code 3.3.90.30.01 gives 3, 3,
    // 90, 30 and 01. CODLO is characters 2 to 6 of the unit, so 010101 gives 10101. The text ends
    // with a comma because each caller appends type, value and amount.
    return QString(
               "SELECT A.CODLO_ANT, B.EMPRESA, %1 AS UNIDADE, SUBSTRING(%1 FROM 2 FOR 5) AS CODLO,"
               " SUBSTRING(%2 FROM 1 FOR 2) AS FUNCAO, SUBSTRING(%2 FROM 4 FOR 3) AS SUBFUNCAO,"
               " SUBSTRING(%2 FROM 8 FOR 4) AS PROGRAMA, SUBSTRING(%2 FROM 13 FOR 4) AS PROJATIV,"
               " SUBSTRING(%3 FROM 1 FOR 1) AS CATEGORIA, SUBSTRING(%3 FROM 3 FOR 1) AS GRUPO,"
               " SUBSTRING(%3 FROM 5 FOR 2) AS MODALIDADE, SUBSTRING(%3 FROM 8 FOR 2) AS ELEMENTO,"
               " SUBSTRING(%3 FROM 11 FOR 2) AS DESDOBRO, T.COD_VRX AS DESDOBRO_VRX, A.LICIT, A.PROCLIC AS NUMLIC,"
               " A.NEMPG, A.TPEM, A.DATAE, C.INSMF, C.AUDESP_NUMERO, C.CODTIP, C.CODIF, A.VINGRUPO,"
               " %4 AS FONGRUPO, A.PRODU, ")
        .arg(unidade, cfpro, catec, fonte);
}

// Groups by position, so a column added to or removed from colunasRestos must change this list
// too. The type and value after them are constants and the amount is a sum, so they stay out of
// it.
const char* const kAgrupamento =
    " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,"
    " 21, 22, 23, 24, 25, 26";

// January: the payables of earlier years, from their previous-year
// classification. An unprocessed payable counts what was not liquidated
// before this year.
Consulta restosDeJaneiro(const ContextoExecucao& c) {
    // The sheet only selects the payables here; unit, functional code, expense code and source are
    // all read from the commitment.
    const QString colunas = colunasRestos("A.CODLO_ANT", "A.CFPRO_ANT", "A.CATEC_ANT", "A.FRG");
    const QString origem =
        " FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA JOIN DESFOR C ON C.CODIF = A.CODIF"
        " JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA LEFT JOIN TABCATEC T ON T.CATEC = A.CATEC_ANT"
        " WHERE B.BALCO LIKE '3211%' AND EXTRACT(YEAR FROM A.DATAE) < ?" +
        c.FILTRO_EMPRESA("B.EMPRESA");
    // For a commitment of 1000.00 with 400.00 liquidated before 1 January this gives 600.00.
    // COALESCE makes a commitment without liquidations count in full, where a null sum would make
    // the whole difference null. The text holds one placeholder, so each use of it needs one more
    // bound date.
    const QString restante =
        "(CAST(A.VADEM AS NUMERIC(14,2)) - COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L"
        " WHERE L.PKEMP = A.PKEMP AND L.DATAE < ?), 0))";
    // A commitment of 2012 fails the year test whatever the rule says, and so falls to type 2. The
    // two selections use this condition and its negation, so no commitment is in both.
    const QString tipo3 = "(EXTRACT(YEAR FROM A.DATAE) >= 2013 AND " + RegraTipo3("A") + ")";
    const QDate inicioDoAno(c.ano(), 1, 1);
    // Follows the placeholders from left to right: the date in the summed amount, the year in the
    // WHERE, and the date again in the test for a remainder.
    const QVariantList restanteNoAno{inicioDoAno, c.ano(), inicioDoAno};
    Consulta q;
    // This first SELECT names the last three columns for the whole union, so TIPORP, VALOR and
    // VADEM must be named here. A commitment with nothing left is dropped by the test against
    // zero.
    q.mais(colunas + "'3' AS TIPORP, 0 AS VALOR, SUM(" + restante + ") AS VADEM" + origem + " AND B.RPROC = 'N' AND " +
               tipo3 + " AND " + restante + " <> 0" + kAgrupamento,
           restanteNoAno);
    // Processed payables enter with their full amount, with no liquidation deducted, so the year
    // is the only value to bind.
    q.mais(" UNION " + colunas + "'1', 0, SUM(A.VADEM)" + origem + " AND B.RPROC = 'S'" + kAgrupamento, {c.ano()});
    q.mais(" UNION " + colunas + "'2', 0, SUM(" + restante + ")" + origem + " AND B.RPROC = 'N' AND NOT " + tipo3 +
               " AND " + restante + " <> 0" + kAgrupamento,
           restanteNoAno);
    return q;
}

// The year-end's two selections of the rows P of CALCULA_APAGAR, with
// their sheet B and commitment A: the processed part, liquidated in the
// year (its first and last day bound), and the unprocessed part.
const char* const kProcessadosNoAno =
    " AND P.PROCESSADO > 0 AND (B.EXTRA = 'N' OR B.BALCO LIKE '3211%')"
    " AND EXISTS (SELECT 1 FROM VIEWLIQ L WHERE L.PKEMP = A.PKEMP AND L.DATAE BETWEEN ? AND ?)";
// Holds no placeholder, unlike the processed selection, so a query using it binds no dates for it.
const char* const kNaoProcessados = " AND P.NPROCESSADO > 0 AND B.EXTRA = 'N'";

// Months 13 and 14: the payables outstanding at 31 December, classified
// from the previous year's fields when the commitment has them. A
// processed payable counts once, however often it was liquidated.
Consulta restosDoEncerramento(const ContextoExecucao& c) {
    // NULLIF turns an empty previous-year unit or functional code into null, so COALESCE goes on
    // to the sheet's field; without it, an empty text would be taken as the code. A sheet without
    // a source gives 001.
    const QString colunas =
        colunasRestos("COALESCE(NULLIF(A.CODLO_ANT, ''), B.CODLO)", "COALESCE(NULLIF(A.CFPRO_ANT, ''), B.CFPRO)",
                      "COALESCE(A.CATEC, B.CATEC, A.CATEC_ANT)", "COALESCE(B.FONGRUPO, '001')");
    const QString origem =
        " FROM CALCULA_APAGAR(?) P JOIN DESPES A ON A.PKEMP = P.PKEMP JOIN DESDIS B ON B.FICHA = P.FICHA"
        " JOIN DESFOR C ON C.CODIF = P.CODIF JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA"
        " LEFT JOIN TABCATEC T ON T.CATEC = COALESCE(A.CATEC_ANT, A.CATEC, B.CATEC) WHERE 1 = 1" +
        c.FILTRO_EMPRESA("B.EMPRESA");
    // The shared origin ends in a WHERE that is always true, so the entity filter and either
    // selection can be appended as plain AND conditions.
    const QString processados = origem + kProcessadosNoAno;
    const QDate fim(c.ano(), 12, 31);
    // The first date is the argument of CALCULA_APAGAR, and the other two bound the liquidation
    // test that comes after it in the text.
    const QVariantList parametros{fim, QDate(c.ano(), 1, 1), fim};
    Consulta q;
    // Month 14 takes only the processed payables of type EX and returns without the unprocessed
    // part.
    if (c.mes() == 14) {
        // Skips the seven characters of "SELECT " so that DISTINCT can be put in their place; the
        // column text must therefore keep starting with exactly that word and one space. Nothing
        // is summed here, so there is no grouping.
        q.mais("SELECT DISTINCT " + colunas.mid(7) + "'1' AS TIPORP, 0 AS VALOR, P.PROCESSADO AS VADEM" + processados +
                   " AND A.TPEM = 'EX'",
               parametros);
        return q;
    }
    q.mais(colunas + "'1' AS TIPORP, 0 AS VALOR, SUM(P.PROCESSADO) AS VADEM" + processados + kAgrupamento, parametros);
    // UNION ALL keeps both parts of a commitment that is partly processed, as two rows of types 1
    // and 2. Only the argument of CALCULA_APAGAR is bound.
    q.mais(" UNION ALL " + colunas + "'2', 0, SUM(P.NPROCESSADO)" + origem + kNaoProcessados + kAgrupamento, {fim});
    return q;
}

// Payables of the month's selection that it cannot reach: without their
// creditor, or, in January, on a sheet neither processed nor unprocessed.
Consulta consultaRestosIncompletos(const ContextoExecucao& c) {
    // Repeats the January conditions with the creditor as an outer join. RPROC is tested for null
    // separately, because NOT IN gives no true result for a null.
    if (c.janeiro())
        return Consulta{
            "SELECT A.NEMPG, B.RPROC, C.CODIF AS TEM_CREDOR"
            " FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA LEFT JOIN DESFOR C ON C.CODIF = A.CODIF"
            " WHERE B.BALCO LIKE '3211%' AND EXTRACT(YEAR FROM A.DATAE) < ?"
            " AND (C.CODIF IS NULL OR B.RPROC IS NULL OR B.RPROC NOT IN ('S', 'N'))",
            {c.ano()}}
            .mais(c.FILTRO_EMPRESA("B.EMPRESA"))
            .mais(" ORDER BY A.NEMPG");
    const QDate fim(c.ano(), 12, 31);
    // Every row here lacks its creditor, so RPROC is a constant that only keeps the columns the
    // same as in January.
    Consulta q{
        "SELECT DISTINCT A.NEMPG, 'S' AS RPROC, C.CODIF AS TEM_CREDOR"
        " FROM CALCULA_APAGAR(?) P JOIN DESPES A ON A.PKEMP = P.PKEMP JOIN DESDIS B ON B.FICHA = P.FICHA"
        " LEFT JOIN DESFOR C ON C.CODIF = P.CODIF WHERE C.CODIF IS NULL",
        {fim}};
    q.mais(c.FILTRO_EMPRESA("B.EMPRESA"));
    // The selection starts with AND, so it needs a true condition in front. The parentheses keep
    // the OR added below from escaping the creditor and entity conditions.
    const QString processados = QString("(1 = 1") + kProcessadosNoAno + ")";
    if (c.mes() == 14)
        q.mais(" AND A.TPEM = 'EX' AND " + processados, {QDate(c.ano(), 1, 1), fim});
    else
        q.mais(" AND (" + processados + " OR (1 = 1" + kNaoProcessados + "))", {QDate(c.ano(), 1, 1), fim});
    return q.mais(" ORDER BY A.NEMPG");
}

void registraRestosIncompletos(EscritaRegistro& e) {
    const Consulta q = consultaRestosIncompletos(e.arquivo.contexto);
    const SqlResult r = e.arquivo.conexao.query(q.sql, q.parametros);
    for (int i = 0; i < r.rowCount(); ++i) {
        const Linha l(r, i);
        // The creditor is tested first, so a January payable that lacks it and also has an unknown
        // RPROC is logged once, for the creditor.
        if (l.vazio("TEM_CREDOR"))
            e.erro(l.texto("NEMPG"), kNaoEnviado + "CREDOR NÃO CADASTRADO", kSolucaoCredor);
        else
            e.erro(l.texto("NEMPG"),
                   kNaoEnviado + "FICHA SEM RESTO PROCESSADO OU NÃO PROCESSADO (RPROC [" + l.texto("RPROC").trimmed() +
                       "])",
                   kSolucaoEmpenho);
    }
}

// The payables, in the order of the file.
Consulta consultaRestos(const ContextoExecucao& c) {
    // Whatever is not January takes the year-end query; the record's own schedule is what keeps
    // the other months from getting here.
    const Consulta restos = c.janeiro() ? restosDeJaneiro(c) : restosDoEncerramento(c);
    // The union is wrapped as a derived table so that one ORDER BY can use its column names. The
    // wrapper binds nothing, so the inner parameters keep their order. The type comes last, which
    // places the two parts of one commitment next to each other.
    Consulta q{"SELECT R.* FROM (", {}};
    q.mais(restos.sql, restos.parametros);
    q.mais(") R ORDER BY R.UNIDADE, R.NEMPG, R.TIPORP");
    return q;
}

// Each row's ordinator: the commitment's on its date, the payable's on
// the period's first day.
void ordenadorDoEmpenho(EscritaRegistro& e, SqlResult& r) {
    // The date is read from each row, so two commitments of one unit can get different ordinators
    // within the month.
    OrdenadoresNaData(e.arquivo.conexao).completa(r, "UNIDADE", [](const Linha& l) { return l.data("DATAE"); });
}

void ordenadorDosRestos(EscritaRegistro& e, SqlResult& r) {
    // Copied out of the context so that the lambda holds the date itself; every payable is then
    // looked up on the same day.
    const QDate inicio = e.arquivo.contexto.dtIni;
    OrdenadoresNaData(e.arquivo.conexao).completa(r, "UNIDADE", [inicio](const Linha&) { return inicio; });
}

// A unit of "99" is no budget unit: only that is logged for the row.
bool unidadeInvalida(const Linha& l) { return l.texto("CODLO_ANT").startsWith("99"); }
// Used as the predicate of the creditor and ordinator checks, so a row already reported for its
// unit does not fail those as well.
bool unidadeValida(const Linha& l) { return !unidadeInvalida(l); }
// These two stand in where a builder wants a predicate but the record type makes no exception.
bool sempre(const Linha&) { return true; }
bool nunca(const Linha&) { return false; }

}  // namespace

// No row is exempt here: the creditor and ordinator checks apply to all of them, and the creditor
// element is filled for each. The tables object is passed on to the checks and the children, which
// look codes up while the rows are written.
Registro Empenhos(const TabelasEmpenho& tabelas) {
    return {
        .numero = kTextosEmpenho.numero,
        .legenda = "15. EMPENHOS",
        .linhaStatus = "Empenho",
        .elemento = "Empenho",
        .tipoErro = kTextosEmpenho.tipoErro,
        .consulta = consultaEmpenhos,
        .chave = "NEMPG",
        .verificacoes = QList<Verificacao>()
                        << credorVazio(kTextosEmpenho, kLeituraEmpenho, sempre) << ordenador(kTextosEmpenho, sempre)
                        << codigosDoTribunal(kTextosEmpenho, tabelas) << processoLongo(kLeituraEmpenho)
                        << empenhoLongo()
                        << Verificacao{.falha = [](const Linha& l) { return funcaoInvalida(l); },
                                       .erro = "FUNÇÃO OU SUBFUNÇÃO DA FICHA NÃO NUMÉRICA",
                                       .solucao = kSolucaoEmpenho},
        .filhos = filhos({.numero = "numeroEmpenho",
                          .data = "dataEmisEmpenho",
                          .historico = "historicoEmpenho",
                          .fonteAntesDoSubelemento = true,
                          .anoZerado = true},
                         kLeituraEmpenho, tabelas, nunca),
        .antes = registraIncompletos,
        .completa = ordenadorDoEmpenho,
    };
}

// Differs from the commitments in its schedule, in the check of the unit and in the type element
// added at the end. A row whose unit starts with 99 has its creditor element left empty, by the
// same predicate that reports the unit.
Registro RestosInscritos(const TabelasEmpenho& tabelas) {
    return {
        .numero = kTextosRestos.numero,
        .legenda = "17. RESTOS INSCRITOS ",
        .linhaStatus = "RestosApagar",
        .elemento = "RestosApagar",
        .tipoErro = kTextosRestos.tipoErro,
        .quando = Registro::Quando::JaneiroEEncerramento,
        .consulta = consultaRestos,
        .chave = "NEMPG",
        .verificacoes =
            QList<Verificacao>()
            << Verificacao{
                   .falha = [](const Linha& l) { return unidadeInvalida(l); },
                   .erro = "EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA",
                   .solucao =
                       "INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA A UNIDADE ORÇAMENTÁRIA",
                   .chave = [](const Linha& l) { return l.texto("NEMPG") + "/" + l.texto("EMPRESA"); }}
            << credorVazio(kTextosRestos, kLeituraRestos, unidadeValida) << ordenador(kTextosRestos, unidadeValida)
            << Verificacao{.falha =
                               [](const Linha& l) {
                                   // The program and the project are cut out of the functional
                                   // code by position, so a code that is too short leaves them
                                   // empty and is caught here.
                                   return unidadeValida(l) &&
                                          (funcaoInvalida(l) || l.vazio("PROGRAMA") || l.vazio("PROJATIV"));
                               },
                           .erro = "EMPENHO - FUNCAO, SUB, PROG,PROJATIV IVALIDO",
                           .solucao = "INFORME NO MODULO CONTAS MENU DESPESA > 7 > 9 (CLIQUE EM MANUTENCAO TIPO)"}
            << codigosDoTribunal(kTextosRestos, tabelas) << processoLongo(kLeituraRestos) << empenhoLongo(),
        .filhos = filhos({.numero = "numeroRp",
                          .data = "dataEmisRp",
                          .historico = "historicoRp",
                          .fonteAntesDoSubelemento = false,
                          .anoZerado = false},
                         kLeituraRestos, tabelas, unidadeInvalida)
                  << filho::texto("tipoRestPagar", "TIPORP"),
        .antes = registraRestosIncompletos,
        .completa = ordenadorDosRestos,
    };
}

}  // namespace vrx::empenhos

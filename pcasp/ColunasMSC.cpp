/*
 * Looks up ready-made SQL text for the balance matrix in a fixed table and hands it back through
 * Colunas. The key is the class of year, the type, the part and, for the joins of type 6 alone,
 * the number of levels of the chart. ColunasMSC walks the table row by row and stops at the first
 * match. The three parts of a type belong together: its select and grouping lists name tables that
 * its joins bring in, so a change to one part often calls for a matching change in the others.
 * Nothing is kept between calls.
 */
#include "pcasp/ColunasMSC.h"

#include "pcasp/PCASPError.h"

namespace vrx {

namespace {

enum class Exercicios { Todos, Outros, Em2018 };
using enum Exercicios;

// One fragment of the balance matrix, for every year, for 2018 or for the
// other years. The joins of type 6 differ with the
// chart's levels (`niveis`); 0 where they do not matter. The texts assume
// the caller's query names the journal item A, its account B and the
// account's attributes X.
struct FragmentoMSC {
    Exercicios exercicios;
    int tipo;
    const char* parte;
    int niveis;
    // An empty text is still a fragment: type 0 sets Colunas to an empty string, while a type
    // without a row leaves it as it was. In the FP expressions a.isf goes ahead of
    // X.IDENTIFICADOR_SUP_FINAN: a balco starting with 1 and a null a.isf gives '1' if X holds 'F'
    // and '2' otherwise, and a balco starting with 3 gives null.
    const char* texto;
};

// A select expression that is no constant returns without its alias in the "G" row of the same
// type and years, because a grouped query needs it there; the '0' of DC in type 3 does not. Type 9
// has rows for Outros only, so 2018 leaves Colunas untouched. The joins of type 6 cut CODRE and
// pad it to 10, 12, 14 or 16 characters for 8, 9, 10 or 11 levels. Outside 2018 a leading 9 is
// dropped first: with 8 levels 9123456789 becomes 1234567800, and in 2018 it becomes 9123456700.
constexpr FragmentoMSC kFragmentos[] = {
    {Todos, 0, "S", 0, ""},
    {Todos, 0, "L", 0, ""},
    {Todos, 0, "G", 0, ""},
    {Todos, 1, "S", 0, " C.CONTA_MATRIZ AS PO, "},
    {Todos, 1, "L", 0, " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG "},
    {Todos, 1, "G", 0, " ,C.CONTA_MATRIZ "},
    {Todos, 2, "S", 0,
     " C.CONTA_MATRIZ AS PO, case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
     "X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null end FP,  "},
    {Todos, 2, "L", 0, " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG "},
    {Todos, 2, "G", 0,
     " ,C.CONTA_MATRIZ, case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
     "X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null END "},
    // In 2018 too, with the separator every select list ends in.
    {Todos, 3, "S", 0,
     " C.CONTA_MATRIZ AS PO, case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
     "X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null end FP, '0' DC, "},
    {Todos, 3, "L", 0, " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG "},
    {Todos, 3, "G", 0,
     " ,C.CONTA_MATRIZ, case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
     "X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null END "},
    {Todos, 4, "S", 0,
     " C.CONTA_MATRIZ AS PO, case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
     "X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null end FP, A.FONTE_STN FR, "},
    {Todos, 4, "L", 0, " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG "},
    {Todos, 4, "G", 0,
     " ,C.CONTA_MATRIZ, case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
     "X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null END, A.FONTE_STN "},
    {Todos, 5, "S", 0, " C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, "},
    {Todos, 5, "L", 0, " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG "},
    {Todos, 5, "G", 0, " ,C.CONTA_MATRIZ, A.FONTE_STN "},
    {Todos, 6, "S", 0, " C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, D.CONTA_MATRIZ AS NR, "},
    {Outros, 6, "L", 8,
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB D ON D.CODRENUMERO =  CASE WHEN A.CODRE LIKE '9%' "
     "THEN substring(A.CODRE from 2 for 8) ||'00'                                         ELSE  substring(A.CODRE from "
     "1 for 8)||'00'  END AND D.VALIDO = 'S'"},
    {Em2018, 6, "L", 8,
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB D ON D.CODRENUMERO = substring(A.CODRE FROM 1 FOR "
     "8)||'00' "},
    {Outros, 6, "L", 9,
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB F ON F.CODRENUMERO = CASE WHEN A.CODRE LIKE '9%' "
     "THEN substring(A.CODRE from 2 for 8) ||'0000'                                         ELSE  substring(A.CODRE "
     "from 1 for 8)||'0000' END AND F.VALIDO = 'S'  LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM "},
    {Em2018, 6, "L", 9,
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 FOR "
     "10)||'00'  LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM "},
    {Outros, 6, "L", 10,
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB F ON F.CODRENUMERO = CASE WHEN A.CODRE LIKE '9%' "
     "THEN substring(A.CODRE from 2 for 12) ||'00'                                         ELSE  substring(A.CODRE "
     "from 1 for 12)||'00' END AND F.VALIDO = 'S'  LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM "},
    {Em2018, 6, "L", 10,
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 FOR "
     "12)||'00'  LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM "},
    {Outros, 6, "L", 11,
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB F ON F.CODRENUMERO = CASE WHEN A.CODRE LIKE '9%' "
     "THEN substring(A.CODRE from 2 for 14) ||'00'                                         ELSE  substring(A.CODRE "
     "from 1 for 14)||'00' END AND F.VALIDO = 'S'  LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM "},
    {Em2018, 6, "L", 11,
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 FOR "
     "14)||'00'  LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM "},
    {Todos, 6, "G", 0, " ,C.CONTA_MATRIZ, A.FONTE_STN, D.CONTA_MATRIZ "},
    {Outros, 7, "S", 0,
     " C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, A.CDCATEC_STN AS ND, CASE WHEN A.TIPO_MSC = 'ED' "
     "THEN '1' WHEN A.TIPO_MSC = 'SD' THEN '2' END AS ES, "},
    {Em2018, 7, "S", 0,
     " C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, SUBSTRING(D.CONTA_MATRIZ FROM 1 FOR 8) AS ND, "},
    {Outros, 7, "L", 0,
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN TABFUNCAOSUBFUNCAO E ON E.FUNCAO = A.CDFUNCAO AND "
     "E.SUBFUNCAO = A.CDSUBFUNCAO "},
    {Em2018, 7, "L", 0,
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN TABCATEC D ON D.CATEC = A.CDCATEC  LEFT JOIN "
     "TABFUNCAOSUBFUNCAO E ON E.FUNCAO = A.CDFUNCAO AND E.SUBFUNCAO = A.CDSUBFUNCAO "},
    {Outros, 7, "G", 0,
     " ,C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, A.CDCATEC_STN, CASE WHEN A.TIPO_MSC = 'ED' THEN '1' WHEN "
     "A.TIPO_MSC = 'SD' THEN '2' END "},
    {Em2018, 7, "G", 0, " ,C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, SUBSTRING(D.CONTA_MATRIZ FROM 1 FOR 8) "},
    {Outros, 8, "S", 0,
     " C.CONTA_MATRIZ AS PO, case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
     "X.IDENTIFICADOR_SUP_FINAN)  when 'F' then '1' else '2' end) else null end FP, A.FONTE_STN AS FR,  case when "
     "B.CONTA_MATRIZ like '21%' THEN '1' when B.CONTA_MATRIZ like '22%' AND coalesce(a.isf, X.IDENTIFICADOR_SUP_FINAN) "
     "= 'F' THEN '1' else null end DC, "},
    {Em2018, 8, "S", 0,
     " C.CONTA_MATRIZ AS PO, case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
     "X.IDENTIFICADOR_SUP_FINAN)  when 'F' then '1' else '2' end) else null end FP, '0' AS DC, A.FONTE_STN AS FR,  "},
    {Todos, 8, "L", 0, " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG "},
    {Outros, 8, "G", 0,
     " ,C.CONTA_MATRIZ, case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
     "X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null END, A.FONTE_STN, case when B.CONTA_MATRIZ "
     "like '21%' THEN '1' when B.CONTA_MATRIZ like '22%' AND coalesce(a.isf, X.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1' "
     "else null end "},
    {Em2018, 8, "G", 0,
     " ,C.CONTA_MATRIZ, case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
     "X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null END, A.FONTE_STN "},
    {Outros, 9, "S", 0,
     " C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, A.CDCATEC_STN AS ND, CASE WHEN A.TIPO_MSC = 'ED' "
     "THEN '1' WHEN A.TIPO_MSC = 'SD' THEN '2' END AS ES, A.ANO_DOC AS AI, "},
    {Outros, 9, "L", 0,
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN TABFUNCAOSUBFUNCAO E ON E.FUNCAO = A.CDFUNCAO AND "
     "E.SUBFUNCAO = A.CDSUBFUNCAO "},
    {Outros, 9, "G", 0,
     " ,C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, A.CDCATEC_STN, CASE WHEN A.TIPO_MSC = 'ED' THEN '1' WHEN "
     "A.TIPO_MSC = 'SD' THEN '2' END, A.ANO_DOC "},
};

// The type and part whose rows are split by levels. They must agree with the table: a row of
// another type or part with niveis other than 0 would never be found, as the search looks for 0
// there.
constexpr int kTipoPorNiveis = 6;
const QString kJuncoes = "L";

}  // namespace

void ColunasMSC(const QString& Exercicio, int Tipo, const QString& Parte, const std::function<int()>& NiveisPlano,
                QVariant& Colunas) {
    // The text is compared as it stands, without trimming or conversion to a number. Anything but
    // exactly "2018", an empty year included, takes the rows of the other years.
    const Exercicios exercicios = Exercicio == QLatin1String("2018") ? Em2018 : Outros;
    const bool porNiveis = Tipo == kTipoPorNiveis && Parte == kJuncoes;
    // Asked once, ahead of the search, and for no other type or part. If NiveisPlano throws,
    // Colunas has not been touched yet.
    const int niveis = porNiveis ? NiveisPlano() : 0;
    bool tipoConhecido = false;
    for (const FragmentoMSC& f : kFragmentos) {
        if (f.exercicios != Todos && f.exercicios != exercicios) continue;
        if (f.tipo != Tipo || Parte != QLatin1String(f.parte)) continue;
        // Set before the levels are compared, to tell a fragment that does not exist for the year
        // from one that exists but not for these levels. With 7 levels in 2019 the four Outros
        // join rows set it, none of them has 7, and the error below is thrown.
        tipoConhecido = true;
        // Both sides are 0 except for the joins of type 6.
        if (f.niveis != niveis) continue;
        // The texts are plain ASCII, so the Latin-1 conversion is exact. An accented letter stored
        // as UTF-8 in the table would come out as two characters.
        Colunas = QString::fromLatin1(f.texto);
        // At most one row fits a given key, so the order of the table does not decide the result.
        // A second row with the same key, added further down, would be silently ignored.
        return;
    }
    // Leaving the joins out would hand the caller a select list naming a
    // table its query lacks.
    if (porNiveis && tipoConhecido)
        throw PCASPError(QString("A matriz de saldos contábeis (MSC) não tem as junções da receita para um plano de "
                                 "contas de %1 níveis no exercício %2.")
                             .arg(niveis)
                             .arg(Exercicio));
}

}  // namespace vrx

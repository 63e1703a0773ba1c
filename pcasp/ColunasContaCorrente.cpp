/*
 * Answers which SQL columns or column names a current-account family uses under a state's chart of
 * accounts, for one part and exercise year. ColunasContaCorrente has planoDoEstado pick the chart
 * and fragmentoDoPlano find the matching text, which valorDe turns into a list or a string. Charts
 * with definitions first decide whether they define the request at all, and may send it to another
 * part or another chart. An undefined request leaves the caller's variant as it was, while a
 * defined one without a text raises PCASPError. The tables are constant, and the first matching
 * row wins.
 */
#include "pcasp/ColunasContaCorrente.h"

#include <QStringList>
#include <span>

#include "pcasp/Exercicio.h"
#include "pcasp/PCASPError.h"

namespace vrx {

namespace {

// The exercise years a fragment holds for. Only a rule that needs the year
// as a number converts it, so a year that is no number raises only there.
using Exercicios = bool (*)(const QString& Exercicio);

bool Todos(const QString&) { return true; }

// The bounds are template arguments so that each range becomes a plain function, which fits the
// Exercicios pointer of a constexpr table row. Both ends count. The conversion raises on a year
// that is not a number, so the searches below test the year after everything else.
template <int Primeiro, int Ultimo>
bool Entre(const QString& Exercicio) {
    const int ano = ExercicioComoInteiro(Exercicio);
    return ano >= Primeiro && ano <= Ultimo;
}

// Upper bound for the open ranges. A year of 10000 would fit neither an Ate nor a Desde range.
constexpr int kSemFim = 9999;
// In a pair, the Ate range ends the year before the Desde range begins, so the two split the years
// from 0 to 9999 without gap or overlap. For 2013 Ate2013 holds and Desde2014 does not; for 2014
// it is the other way round.
constexpr Exercicios Ate2013 = Entre<0, 2013>;
constexpr Exercicios Desde2014 = Entre<2014, kSemFim>;
constexpr Exercicios Ate2014 = Entre<0, 2014>;
constexpr Exercicios Desde2015 = Entre<2015, kSemFim>;
// QZ splits families 11, 15 and 16 at this boundary, and BA leaves the SP chart for its own
// definitions.
constexpr Exercicios Ate2015 = Entre<0, 2015>;
constexpr Exercicios Desde2016 = Entre<2016, kSemFim>;
constexpr Exercicios Ate2016 = Entre<0, 2016>;
constexpr Exercicios Desde2017 = Entre<2017, kSemFim>;
constexpr Exercicios Ate2017 = Entre<0, 2017>;
constexpr Exercicios Desde2018 = Entre<2018, kSemFim>;
constexpr Exercicios Ate2018 = Entre<0, 2018>;

// The one chart that tells its years apart as text: a year that is no
// number is simply not 2015.
bool Em2015(const QString& Exercicio) { return Exercicio == QLatin1String("2015"); }
// Written as the negation of Em2015 so that the two split every possible text between them: 2015
// goes to one side, and 2016 or a word that is no number goes to the other without raising.
bool ForaDe2015(const QString& Exercicio) { return !Em2015(Exercicio); }

// One fragment of the court's layout: for part "A" the column names are
// written separated by ", "; in a text the marker kFiltroFonte stands for
// the engine's resource-source expression.
struct Fragmento {
    // Family number in the chart's own numbering, or kQualquerFamilia for a row that serves
    // whatever family is asked. The same number can mean different columns in two charts: family 0
    // of SP selects ISF, family 0 of QZ does not.
    int familia;
    // Called by procura only once family and part have matched, because the call may raise.
    Exercicios exercicios;
    // Matched exactly, case included. A asks for column names, S and G for the texts of a
    // selection and a grouping; MG adds VRXS and VRXG, whose texts have the resource-source
    // expression in place of separate source columns.
    const char* parte;
    // The parts of one family are independent texts, so a column added to S has to be added by
    // hand to G and, where its name is wanted, to A.
    const char* texto;
};

// Has to be spelled exactly as in the MG texts that contain it, since valorDe finds it by plain
// text search.
const QString kFiltroFonte = "<FiltroFonte>";

// The served state's own chart. The texts are the court's, blanks
// included: the export pastes them as they stand.
constexpr Fragmento kPlanoQZ[] = {
    {0, Todos, "A", "UG, BALCO"},
    {0, Todos, "S", "CONDIA_VRX.UG,CONDIA_VRX.BALCO "},
    {1, Todos, "A", "UG, BALCO, FONGRUPO, ISF"},
    {1, Todos, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO,  CAST(COALESCE(CONDIA_VRX.FONGRUPO,0) AS INTEGER) AS FONGRUPO, "
     "COALESCE(CONDIA_VRX.ISF, CONPLA_VRX.IDENTIFICADOR_SUP_FINAN) AS ISF, CONDIA_VRX.IE "},
    {1, Todos, "G",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO,  CAST(COALESCE(CONDIA_VRX.FONGRUPO,0) AS INTEGER), COALESCE(CONDIA_VRX.ISF, "
     "CONPLA_VRX.IDENTIFICADOR_SUP_FINAN), CONDIA_VRX.IE"},
    {2, Todos, "A",
     "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ISF, FONGRUPO, TIPO_MOV"},
    {2, Todos, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.BANCO, CONDIA_VRX.AGENCIA, CONDIA_VRX.DVAGENCIA, "
     "CONDIA_VRX.CONTA_XML, CONDIA_VRX.DVCONTA_XML, CONDIA_VRX.CONTA, CASE   WHEN SUBSTRING(CONDIA_VRX.BALCO FROM 1 "
     "FOR 9) = '111110100' THEN '0'   ELSE CONDIA_VRX.CONTA_TIPO END AS CONTA_TIPO, COALESCE(CONDIA_VRX.ISF, "
     "CONPLA_VRX.IDENTIFICADOR_SUP_FINAN) AS ISF, CAST(COALESCE(CONDIA_VRX.FONGRUPO,0) AS INTEGER) AS FONGRUPO, "
     "CONDIA_VRX.TIPO_MOV, CONDIA_VRX.IE "},
    {2, Todos, "G",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.BANCO, CONDIA_VRX.AGENCIA, CONDIA_VRX.DVAGENCIA, "
     "CONDIA_VRX.CONTA_XML, CONDIA_VRX.DVCONTA_XML, CONDIA_VRX.CONTA, CASE   WHEN SUBSTRING(CONDIA_VRX.BALCO FROM 1 "
     "FOR 9) = '111110100' THEN '0'   ELSE CONDIA_VRX.CONTA_TIPO END,  COALESCE(CONDIA_VRX.ISF, "
     "CONPLA_VRX.IDENTIFICADOR_SUP_FINAN), CAST(COALESCE(CONDIA_VRX.FONGRUPO,0) AS INTEGER), CONDIA_VRX.TIPO_MOV, "
     "CONDIA_VRX.IE "},
    {3, Todos, "A", "UG, BALCO, FORN_TIPO, FORN_IDENT, ISF"},
    {3, Todos, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.FORN_IDENT, COALESCE(CONDIA_VRX.ISF, "
     "CONPLA_VRX.IDENTIFICADOR_SUP_FINAN) AS ISF"},
    {3, Todos, "G",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.FORN_IDENT, COALESCE(CONDIA_VRX.ISF, "
     "CONPLA_VRX.IDENTIFICADOR_SUP_FINAN)"},
    {4, Todos, "A", "UG, BALCO, CODRE, FONGRUPO, ISF"},
    {4, Todos, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODRE, CAST(COALESCE(CONDIA_VRX.FONGRUPO,0) AS INTEGER) AS FONGRUPO, "
     "COALESCE(CONDIA_VRX.ISF, CONPLA_VRX.IDENTIFICADOR_SUP_FINAN) AS ISF "},
    {4, Todos, "G",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODRE, CAST(COALESCE(CONDIA_VRX.FONGRUPO,0) AS INTEGER), "
     "COALESCE(CONDIA_VRX.ISF, CONPLA_VRX.IDENTIFICADOR_SUP_FINAN) "},
    {5, Todos, "A", "UG, BALCO, CODRE, FONGRUPO"},
    {5, Todos, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODRE, CAST(COALESCE(CONDIA_VRX.FONGRUPO,0) AS INTEGER) AS "
     "FONGRUPO "},
    {5, Todos, "G",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODRE, CAST(COALESCE(CONDIA_VRX.FONGRUPO,0) AS INTEGER) "},
    {6, Todos, "A", "UG, BALCO, CODRE, FONGRUPO"},
    {6, Todos, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODRE, CAST(COALESCE(CONDIA_VRX.FONGRUPO,0) AS INTEGER) AS "
     "FONGRUPO "},
    {6, Todos, "G",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODRE, CAST(COALESCE(CONDIA_VRX.FONGRUPO,0) AS INTEGER) "},
    {7, Todos, "A", "UG, BALCO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO"},
    {7, Todos, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CDCATEC, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.CDFUNCAO, "
     "CONDIA_VRX.CDSUBFUNCAO, CONDIA_VRX.CDPROGRAMA, CONDIA_VRX.CDPROJATIV, CAST(COALESCE(CONDIA_VRX.FONGRUPO,0) AS "
     "INTEGER) AS FONGRUPO "},
    {7, Todos, "G",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CDCATEC, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.CDFUNCAO, "
     "CONDIA_VRX.CDSUBFUNCAO, CONDIA_VRX.CDPROGRAMA, CONDIA_VRX.CDPROJATIV, CAST(COALESCE(CONDIA_VRX.FONGRUPO,0) AS "
     "INTEGER) "},
    {8, Todos, "A",
     "UG, BALCO, NUMEROATO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, "
     "DECRETO_TIPOALT"},
    {8, Todos, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.NUMEROATO, CONDIA_VRX.CDCATEC, CONDIA_VRX.CODLO, CONDIA_VRX.UO, "
     "CONDIA_VRX.CDFUNCAO, CONDIA_VRX.CDSUBFUNCAO, CONDIA_VRX.CDPROGRAMA, CONDIA_VRX.CDPROJATIV, "
     "CAST(COALESCE(CONDIA_VRX.FONGRUPO,0) AS INTEGER) AS FONGRUPO, CONDIA_VRX.DECRETO_TIPOALT "},
    {8, Todos, "G",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.NUMEROATO, CONDIA_VRX.CDCATEC, CONDIA_VRX.CODLO, CONDIA_VRX.UO, "
     "CONDIA_VRX.CDFUNCAO, CONDIA_VRX.CDSUBFUNCAO, CONDIA_VRX.CDPROGRAMA, CONDIA_VRX.CDPROJATIV, "
     "CAST(COALESCE(CONDIA_VRX.FONGRUPO,0) AS INTEGER), CONDIA_VRX.DECRETO_TIPOALT "},
    {9, Todos, "A", "UG, BALCO, CODLO, UO, NDOC, ANO_DOC"},
    {9, Todos, "S", "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.NDOC "},
    {9, Todos, "G", "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.NDOC "},
    {10, Todos, "A", "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, TIPO_MOV"},
    {10, Todos, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.DATA_XML, CONDIA_VRX.NDOC, "
     "CONDIA_VRX.TIPO_MOV "},
    {10, Todos, "G",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.DATA_XML, CONDIA_VRX.NDOC, "
     "CONDIA_VRX.TIPO_MOV "},
    {11, Todos, "A", "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ"},
    {11, Ate2015, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.DATA_XML, CONDIA_VRX.NDOC "},
    {11, Desde2016, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.DATA_XML, CONDIA_VRX.NDOC, "
     "CONDIA_VRX.NUMLIQ "},
    {11, Ate2015, "G",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.DATA_XML, CONDIA_VRX.NDOC "},
    {11, Desde2016, "G",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.DATA_XML, CONDIA_VRX.NDOC, "
     "CONDIA_VRX.NUMLIQ "},
    {12, Todos, "A",
     "UG, BALCO, CODLO, UO, NDOC, ANO_DOC, ORDPGSEQ, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, BANCO, AGENCIA, "
     "DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, FORN_IDENT, NUMLIQ, CONTA"},
    {12, Todos, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.NDOC, CONDIA_VRX.ORDPGSEQ, "
     "CAST(COALESCE(CONDIA_VRX.FONGRUPO,0) AS INTEGER) AS FONGRUPO, CONDIA_VRX.VINGRUPO, CONDIA_VRX.VINCODIGO, "
     "CONDIA_VRX.DATA_XML, CONDIA_VRX.BANCO, CONDIA_VRX.AGENCIA, CONDIA_VRX.DVAGENCIA, CONDIA_VRX.CONTA_XML, "
     "CONDIA_VRX.DVCONTA_XML, CONDIA_VRX.CONTA_TIPO, CONDIA_VRX.FORN_IDENT, CONDIA_VRX.NUMLIQ, CONDIA_VRX.CONTA "},
    {12, Todos, "G",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO,CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.NDOC, CONDIA_VRX.ORDPGSEQ, "
     "CAST(COALESCE(CONDIA_VRX.FONGRUPO,0) AS INTEGER), CONDIA_VRX.VINGRUPO, CONDIA_VRX.VINCODIGO, "
     "CONDIA_VRX.DATA_XML, CONDIA_VRX.BANCO, CONDIA_VRX.AGENCIA, CONDIA_VRX.DVAGENCIA, CONDIA_VRX.CONTA_XML, "
     "CONDIA_VRX.DVCONTA_XML, CONDIA_VRX.CONTA_TIPO, CONDIA_VRX.FORN_IDENT, CONDIA_VRX.NUMLIQ, CONDIA_VRX.CONTA "},
    {13, Todos, "A", "UG, BALCO, CODLO, UO, DTREF, ANO_DOC, NDOC, NUMLIQ"},
    {13, Todos, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.DTREF, CONDIA_VRX.NDOC, "
     "CONDIA_VRX.ANO_DOC, CONDIA_VRX.NDOC_TIPO, CONDIA_VRX.NUMLIQ "},
    {13, Todos, "G",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.DTREF, CONDIA_VRX.NDOC, "
     "CONDIA_VRX.ANO_DOC, CONDIA_VRX.NDOC_TIPO, CONDIA_VRX.NUMLIQ "},
    {14, Todos, "A", "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ"},
    {14, Todos, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.DATA_XML, CONDIA_VRX.NDOC, "
     "CONDIA_VRX.ANO_DOC, CONDIA_VRX.NDOC_TIPO, CONDIA_VRX.NUMLIQ "},
    {14, Todos, "G",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.DATA_XML, CONDIA_VRX.NDOC, "
     "CONDIA_VRX.ANO_DOC, CONDIA_VRX.NDOC_TIPO, CONDIA_VRX.NUMLIQ "},
    {15, Ate2015, "A", "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ"},
    {15, Desde2016, "A", "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NDOC_TIPO, NUMLIQ"},
    {15, Ate2015, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.DATA_XML, CONDIA_VRX.NDOC, "
     "CONDIA_VRX.ANO_DOC "},
    {15, Desde2016, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.DATA_XML, CONDIA_VRX.NDOC, "
     "CONDIA_VRX.ANO_DOC, CONDIA_VRX.NDOC_TIPO, CONDIA_VRX.NUMLIQ "},
    {15, Ate2015, "G",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.DATA_XML, CONDIA_VRX.NDOC, "
     "CONDIA_VRX.ANO_DOC "},
    {15, Desde2016, "G",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.DATA_XML, CONDIA_VRX.NDOC, "
     "CONDIA_VRX.ANO_DOC, CONDIA_VRX.NDOC_TIPO, CONDIA_VRX.NUMLIQ "},
    {16, Ate2015, "A",
     "UG, BALCO, CODLO, UO, NDOC, ANO_DOC, DATA_XML, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, "
     "ORDPGSEQ"},
    {16, Desde2016, "A",
     "UG, BALCO, CODLO, UO, NDOC, NDOC_TIPO, ANO_DOC, DATA_XML, BANCO, AGENCIA, DVAGENCIA, NUMLIQ, FONGRUPO, "
     "CONTA_XML, DVCONTA_XML, CONTA_TIPO, ORDPGSEQ, CONTA"},
    {16, Ate2015, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO,CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.NDOC, CONDIA_VRX.ANO_DOC, "
     "CONDIA_VRX.DATA_XML, CONDIA_VRX.BANCO, CONDIA_VRX.AGENCIA, CONDIA_VRX.DVAGENCIA, CONDIA_VRX.CONTA_XML, "
     "CONDIA_VRX.DVCONTA_XML, CONDIA_VRX.CONTA_TIPO, CONDIA_VRX.ORDPGSEQ  "},
    {16, Desde2016, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO,CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.NDOC, CONDIA_VRX.ANO_DOC, "
     "CONDIA_VRX.DATA_XML, CONDIA_VRX.BANCO, CONDIA_VRX.AGENCIA, CONDIA_VRX.DVAGENCIA, CONDIA_VRX.NUMLIQ, "
     "CONDIA_VRX.FONGRUPO, CONDIA_VRX.ATO_DATA,CONDIA_VRX.CONTA_XML, CONDIA_VRX.DVCONTA_XML, CONDIA_VRX.CONTA_TIPO, "
     "CONDIA_VRX.ORDPGSEQ, CONDIA_VRX.NDOC_TIPO, CONDIA_VRX.FORN_IDENT, CONDIA_VRX.CONTA  "},
    {16, Ate2015, "G",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.NDOC, CONDIA_VRX.ANO_DOC, "
     "CONDIA_VRX.DATA_XML, CONDIA_VRX.BANCO, CONDIA_VRX.AGENCIA, CONDIA_VRX.DVAGENCIA, CONDIA_VRX.CONTA_XML, "
     "CONDIA_VRX.DVCONTA_XML, CONDIA_VRX.CONTA_TIPO, CONDIA_VRX.ORDPGSEQ  "},
    {16, Desde2016, "G",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.NDOC, CONDIA_VRX.ANO_DOC, "
     "CONDIA_VRX.DATA_XML, CONDIA_VRX.BANCO, CONDIA_VRX.AGENCIA, CONDIA_VRX.DVAGENCIA, CONDIA_VRX.NUMLIQ, "
     "CONDIA_VRX.FONGRUPO, CONDIA_VRX.ATO_DATA, CONDIA_VRX.CONTA_XML, CONDIA_VRX.DVCONTA_XML, CONDIA_VRX.CONTA_TIPO, "
     "CONDIA_VRX.ORDPGSEQ, CONDIA_VRX.NDOC_TIPO, CONDIA_VRX.FORN_IDENT, CONDIA_VRX.CONTA  "},
    {17, Todos, "A", "UG, BALCO, CODLO, UO, DATA_XML, DATAE, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT"},
    {17, Todos, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.DATA_XML, CONDIA_VRX.DATAE, "
     "CONDIA_VRX.NDOC, CONDIA_VRX.FORN_IDENT "},
    {17, Todos, "G",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.DATA_XML, CONDIA_VRX.DATAE, "
     "CONDIA_VRX.NDOC, CONDIA_VRX.FORN_IDENT "},
    {18, Todos, "A", "UG, BALCO, ORGAORECEBEDOR"},
    {18, Todos, "S", "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.ORGAORECEBEDOR "},
    {18, Todos, "G", "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.ORGAORECEBEDOR "},
    {19, Todos, "A", "UG, BALCO, ORGAOCONCESSOR"},
    {19, Todos, "S", "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.ORGAOCONCESSOR "},
    {19, Todos, "G", "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.ORGAOCONCESSOR "},
    {20, Todos, "A", "UG, BALCO, ISF, ANO_DOC, DATA_XML, NUMLIQ"},
    {20, Todos, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, COALESCE(CONDIA_VRX.ISF, CONPLA_VRX.IDENTIFICADOR_SUP_FINAN) AS ISF, "
     "CONDIA_VRX.NDOC, CONDIA_VRX.ANO_DOC, CONDIA_VRX.CODLO, CONDIA_VRX.ANO_DOC, CONDIA_VRX.DATA_XML, "
     "CONDIA_VRX.NUMLIQ, CONDIA_VRX.IE"},
    {20, Todos, "G",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, COALESCE(CONDIA_VRX.ISF, CONPLA_VRX.IDENTIFICADOR_SUP_FINAN), CONDIA_VRX.NDOC, "
     "CONDIA_VRX.ANO_DOC, CONDIA_VRX.CODLO, CONDIA_VRX.ANO_DOC, CONDIA_VRX.DATA_XML, CONDIA_VRX.NUMLIQ, CONDIA_VRX.IE"},
    {21, Todos, "A", "UG, BALCO, ISF"},
    {21, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO, COALESCE(CONDIA_VRX.ISF, CONPLA_VRX.IDENTIFICADOR_SUP_FINAN) AS ISF "},
    {21, Todos, "G", "CONDIA_VRX.UG, CONDIA_VRX.BALCO, COALESCE(CONDIA_VRX.ISF, CONPLA_VRX.IDENTIFICADOR_SUP_FINAN)"},
};

// The standard plan, in a numbering of families of its own; it has no
// grouping lists.
constexpr Fragmento kPlanoSP[] = {
    {0, Todos, "A", "UG, BALCO, ISF"},
    {0, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO, COALESCE(CONDIA_VRX.ISF, CONPLA_VRX.IDENTIFICADOR_SUP_FINAN) AS ISF "},
    {1, Todos, "A", "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO"},
    {1, Todos, "S", "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.FONGRUPO, CONDIA_VRX.VINGRUPO, CONDIA_VRX.VINCODIGO "},
    {2, Ate2017, "A", "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML"},
    {2, Desde2018, "A", "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, FONGRUPO, VINGRUPO, VINCODIGO"},
    {2, Ate2017, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.BANCO, CONDIA_VRX.AGENCIA, CONDIA_VRX.DVAGENCIA, "
     "CONDIA_VRX.CONTA_XML, CONDIA_VRX.DVCONTA_XML "},
    {2, Desde2018, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.BANCO, CONDIA_VRX.AGENCIA, CONDIA_VRX.DVAGENCIA, "
     "CONDIA_VRX.CONTA_XML, CONDIA_VRX.DVCONTA_XML, CONDIA_VRX.FONGRUPO, CONDIA_VRX.VINGRUPO, CONDIA_VRX.VINCODIGO "},
    {3, Todos, "A", "UG, BALCO, FORN_TIPO, FORN_IDENT"},
    {3, Todos, "S", "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.FORN_TIPO, CONDIA_VRX.FORN_IDENT "},
    {4, Todos, "A", "UG, BALCO, CODRE"},
    {4, Todos, "S", "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODRE"},
    {5, Todos, "A", "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO"},
    {5, Todos, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODRE,CONDIA_VRX.FONGRUPO,CONDIA_VRX.VINGRUPO,CONDIA_VRX.VINCODIGO "},
    {6, Todos, "A", "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES"},
    {6, Todos, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, "
     "CONDIA_VRX.CODRE,CONDIA_VRX.FONGRUPO,CONDIA_VRX.VINGRUPO,CONDIA_VRX.VINCODIGO,CONDIA_VRX.MES "},
    {7, Todos, "A",
     "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO"},
    {7, Todos, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, "
     "CONDIA_VRX.CDCATEC,CONDIA_VRX.CODLO,CONDIA_VRX.UO,CONDIA_VRX.UE,CONDIA_VRX.CDFUNCAO,CONDIA_VRX.CDSUBFUNCAO,"
     "CONDIA_VRX.CDPROGRAMA,CONDIA_VRX.CDPROJATIV,CONDIA_VRX.FONGRUPO,CONDIA_VRX.VINGRUPO,CONDIA_VRX.VINCODIGO "},
    {8, Ate2013, "A",
     "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, "
     "DATA_XML"},
    {8, Desde2014, "A",
     "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, "
     "DATA_XML, NUMEROATO, TIPOATO"},
    {8, Ate2013, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CDCATEC, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.UE, "
     "CONDIA_VRX.CDFUNCAO, "
     "CONDIA_VRX.CDSUBFUNCAO,CONDIA_VRX.CDPROGRAMA,CONDIA_VRX.CDPROJATIV,CONDIA_VRX.FONGRUPO,CONDIA_VRX.VINGRUPO,"
     "CONDIA_VRX.VINCODIGO,CONDIA_VRX.DATA_XML "},
    {8, Desde2014, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CDCATEC, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.UE, "
     "CONDIA_VRX.CDFUNCAO, "
     "CONDIA_VRX.CDSUBFUNCAO,CONDIA_VRX.CDPROGRAMA,CONDIA_VRX.CDPROJATIV,CONDIA_VRX.FONGRUPO,CONDIA_VRX.VINGRUPO,"
     "CONDIA_VRX.VINCODIGO,CONDIA_VRX.DATA_XML,CONDIA_VRX.NUMEROATO,CONDIA_VRX.TIPOATO "},
    {9, Todos, "A",
     "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, "
     "DATA_XML, ANO_DOC, NDOC, TPEM_NDOC, LICIT, NUMLIC, REGIMEDESPESA, FORN_TIPO, FORN_IDENT"},
    {9, Todos, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, "
     "CONDIA_VRX.CDCATEC,CONDIA_VRX.CODLO,CONDIA_VRX.UO,CONDIA_VRX.UE,CONDIA_VRX.CDFUNCAO,CONDIA_VRX.CDSUBFUNCAO, "
     "CONDIA_VRX.CDPROGRAMA,CONDIA_VRX.CDPROJATIV,CONDIA_VRX.FONGRUPO,CONDIA_VRX.VINGRUPO,CONDIA_VRX.VINCODIGO,CONDIA_"
     "VRX.DATA_XML, CONDIA_VRX.ANO_DOC, CONDIA_VRX.NDOC,CONDIA_VRX.TPEM_NDOC, "
     "CONDIA_VRX.LICIT,CONDIA_VRX.NUMLIC,CONDIA_VRX.REGIMEDESPESA,CONDIA_VRX.FORN_TIPO,CONDIA_VRX.FORN_IDENT "},
    {10, Todos, "A", "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC"},
    {10, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO,CONDIA_VRX.CODLO,CONDIA_VRX.UO,CONDIA_VRX.UE,CONDIA_VRX.DATA_XML,CONDIA_VRX.ANO_"
     "DOC,CONDIA_VRX.NDOC "},
    {11, Todos, "A", "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC"},
    {11, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO,CONDIA_VRX.CODLO,CONDIA_VRX.UO,CONDIA_VRX.UE,CONDIA_VRX.DATA_XML,CONDIA_VRX.ANO_"
     "DOC,CONDIA_VRX.NDOC "},
    {12, Todos, "A", "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, GRUPO_DES, MES"},
    {12, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO,CONDIA_VRX.FONGRUPO,CONDIA_VRX.VINGRUPO,CONDIA_VRX.VINCODIGO,CONDIA_VRX.GRUPO_DES,"
     "CONDIA_VRX.MES "},
    {13, Todos, "A", "UG, BALCO"},
    {13, Todos, "S", "CONDIA_VRX.UG,CONDIA_VRX.BALCO "},
    {14, Todos, "A", "UG, BALCO, UO, UE, DATA_XML, ANO_DOC, NDOC"},
    {14, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO,CONDIA_VRX.UO,CONDIA_VRX.UE,CONDIA_VRX.DATA_XML,CONDIA_VRX.ANO_DOC,CONDIA_VRX."
     "NDOC "},
    {15, Todos, "A", "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC"},
    {15, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO,CONDIA_VRX.CODLO,CONDIA_VRX.UO,CONDIA_VRX.UE,CONDIA_VRX.DATA_XML,CONDIA_VRX.ANO_"
     "DOC,CONDIA_VRX.NDOC "},
    {16, Todos, "A", "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC"},
    {16, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO,CONDIA_VRX.CODLO,CONDIA_VRX.UO,CONDIA_VRX.UE,CONDIA_VRX.DATA_XML,CONDIA_VRX.ANO_"
     "DOC,CONDIA_VRX.NDOC "},
    {17, Todos, "A", "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC"},
    {17, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO,CONDIA_VRX.CODLO,CONDIA_VRX.UO,CONDIA_VRX.UE,CONDIA_VRX.DATA_XML,CONDIA_VRX.ANO_"
     "DOC,CONDIA_VRX.NDOC "},
    {18, Todos, "A", "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, DATA_XML"},
    {18, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO,CONDIA_VRX.CODRE,CONDIA_VRX.FONGRUPO,CONDIA_VRX.VINGRUPO,CONDIA_VRX.DATA_XML "},
    {19, Todos, "A", "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT, AD_PERIODO"},
    {19, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, "
     "CONDIA_VRX.UO,CONDIA_VRX.UE,CONDIA_VRX.DATA_XML,CONDIA_VRX.ANO_DOC,CONDIA_VRX.NDOC,CONDIA_VRX.FORN_TIPO,CONDIA_"
     "VRX.FORN_IDENT,CONDIA_VRX.AD_PERIODO "},
    {20, Todos, "A", "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT"},
    {20, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, "
     "CONDIA_VRX.UO,CONDIA_VRX.UE,CONDIA_VRX.DATA_XML,CONDIA_VRX.ANO_DOC,CONDIA_VRX.NDOC,CONDIA_VRX.FORN_TIPO,CONDIA_"
     "VRX.FORN_IDENT "},
    {21, Todos, "A", "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT"},
    {21, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, "
     "CONDIA_VRX.UO,CONDIA_VRX.UE,CONDIA_VRX.DATA_XML,CONDIA_VRX.ANO_DOC,CONDIA_VRX.NDOC,CONDIA_VRX.FORN_TIPO,CONDIA_"
     "VRX.FORN_IDENT "},
    {22, Todos, "A", "UG, BALCO, ANO_CONV, NUMCONV, DATA_XML, FORN_TIPO, FORN_IDENT"},
    {22, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO,CONDIA_VRX.ANO_CONV,CONDIA_VRX.NUMCONV,CONDIA_VRX.DATA_XML,CONDIA_VRX.FORN_TIPO,"
     "CONDIA_VRX.FORN_IDENT "},
    {23, Todos, "A", "UG, BALCO, ANO_CONV, NUMCONV, DATA_XML, FORN_TIPO, FORN_IDENT"},
    {23, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO,CONDIA_VRX.ANO_CONV,CONDIA_VRX.NUMCONV,CONDIA_VRX.DATA_XML,CONDIA_VRX.FORN_TIPO,"
     "CONDIA_VRX.FORN_IDENT "},
    {24, Todos, "A", "UG, BALCO, ANO_CONV, NUMCONV, DATA_XML, FORN_TIPO, FORN_IDENT"},
    {24, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO,CONDIA_VRX.ANO_CONV,CONDIA_VRX.NUMCONV,CONDIA_VRX.DATA_XML,CONDIA_VRX.FORN_TIPO,"
     "CONDIA_VRX.FORN_IDENT "},
    {25, Todos, "A", "UG, BALCO, ANO_CONTRATO, NUMCONTRATO, FORN_TIPO, FORN_IDENT"},
    {25, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO, "
     "CONDIA_VRX.ANO_CONTRATO,CONDIA_VRX.NUMCONTRATO,CONDIA_VRX.FORN_TIPO,CONDIA_VRX.FORN_IDENT "},
    {26, Todos, "A",
     "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, "
     "PROCESSO, DATA_XML"},
    {26, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO,CONDIA_VRX.CDCATEC,CONDIA_VRX.CODLO, "
     "CONDIA_VRX.UO,CONDIA_VRX.UE,CONDIA_VRX.CDFUNCAO,CONDIA_VRX.CDSUBFUNCAO,CONDIA_VRX.CDPROGRAMA,CONDIA_VRX."
     "CDPROJATIV,CONDIA_VRX.FONGRUPO,CONDIA_VRX.VINGRUPO,CONDIA_VRX.VINCODIGO,CONDIA_VRX.PROCESSO,CONDIA_VRX.DATA_"
     "XML "},
    {27, Todos, "A",
     "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO"},
    {27, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO,CONDIA_VRX.CDCATEC,CONDIA_VRX.CODLO,CONDIA_VRX.UO,CONDIA_VRX.UE,CONDIA_VRX."
     "CDFUNCAO,CONDIA_VRX.CDSUBFUNCAO,CONDIA_VRX.CDPROGRAMA,CONDIA_VRX.CDPROJATIV,CONDIA_VRX.FONGRUPO,CONDIA_VRX."
     "VINGRUPO,CONDIA_VRX.VINCODIGO "},
    {28, Todos, "A", "UG, BALCO, CODLO, UO, UE, NDOC, ANO_DOC"},
    {28, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO,  CONDIA_VRX.CODLO, "
     "CONDIA_VRX.UO,CONDIA_VRX.UE,CONDIA_VRX.NDOC,CONDIA_VRX.ANO_DOC "},
    {29, Todos, "A", "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC"},
    {29, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO,CONDIA_VRX.CODLO,CONDIA_VRX.UO,CONDIA_VRX.UE,CONDIA_VRX.DATA_XML,CONDIA_VRX.ANO_"
     "DOC,CONDIA_VRX.NDOC "},
    {30, Todos, "A", "UG, BALCO, ORGAORECEBEDOR"},
    {30, Todos, "S", "CONDIA_VRX.UG,CONDIA_VRX.BALCO, CONDIA_VRX.ORGAORECEBEDOR "},
    {31, Todos, "A", "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO"},
    {31, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO, "
     "CONDIA_VRX.CDFUNCAO,CONDIA_VRX.CDSUBFUNCAO,CONDIA_VRX.CDPROGRAMA,CONDIA_VRX.CDPROJATIV,CONDIA_VRX.FONGRUPO,"
     "CONDIA_VRX.VINGRUPO,CONDIA_VRX.VINCODIGO "},
    {32, Todos, "A", "UG, BALCO, ORGAOCONCESSOR"},
    {32, Todos, "S", "CONDIA_VRX.UG,CONDIA_VRX.BALCO, CONDIA_VRX.ORGAOCONCESSOR "},
    {33, Todos, "A", "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, ORGAOCONCESSOR, ORGAORECEBEDOR, MES"},
    {33, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO, "
     "CONDIA_VRX.FONGRUPO,CONDIA_VRX.VINGRUPO,CONDIA_VRX.VINCODIGO,CONDIA_VRX.ORGAOCONCESSOR,CONDIA_VRX.ORGAORECEBEDOR,"
     "CONDIA_VRX.MES "},
    {34, Todos, "A",
     "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, ORGAOCONCESSOR, ORGAORECEBEDOR, MES, ANO_DOC, CODCONTRIBUICAO"},
    {34, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO, "
     "CONDIA_VRX.FONGRUPO,CONDIA_VRX.VINGRUPO,CONDIA_VRX.VINCODIGO,CONDIA_VRX.ORGAOCONCESSOR,CONDIA_VRX.ORGAORECEBEDOR,"
     "CONDIA_VRX.MES,CONDIA_VRX.ANO_DOC,CONDIA_VRX.CODCONTRIBUICAO "},
    {35, Todos, "A",
     "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, ANO_CONTRATO, NUMCONTRATO, FORN_TIPO, FORN_IDENT, DATA_XML"},
    {35, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO, "
     "CONDIA_VRX.FONGRUPO,CONDIA_VRX.VINGRUPO,CONDIA_VRX.VINCODIGO,CONDIA_VRX.ANO_CONTRATO,CONDIA_VRX.NUMCONTRATO,"
     "CONDIA_VRX.FORN_TIPO,CONDIA_VRX.FORN_IDENT,CONDIA_VRX.DATA_XML "},
};

// The charts of the other states' courts, each with its own numbering of
// families. This build carries the texts below; for the rest of what each
// chart defines (Definicao) it says so instead of answering.
constexpr Fragmento kPlanoAM[] = {
    {15, Todos, "S", " CONDIA_VRX.UG, CONDIA_VRX.CODRE, RECTAB.NOMRE AS RECTAB_NOME "},
    {15, Todos, "G", " CONDIA_VRX.UG, CONDIA_VRX.CODRE, RECTAB.NOMRE "},
};
// The S and G texts carry the source as FONCODIGO, VINGRUPO and VINCODIGO, while VRXS and VRXG put
// the caller's FiltroFonte expression in their place through the marker. With an expression X,
// VRXS of family 12 ends in X AS FONTERECURSO and VRXG in X alone, because a grouping takes no AS
// alias.
constexpr Fragmento kPlanoMG[] = {
    {12, Todos, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODRE, CONDIA_VRX.FONCODIGO, CONDIA_VRX.VINGRUPO, "
     "CONDIA_VRX.VINCODIGO "},
    {12, Todos, "G",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODRE, CONDIA_VRX.FONCODIGO, CONDIA_VRX.VINGRUPO, "
     "CONDIA_VRX.VINCODIGO "},
    {12, Todos, "VRXS", "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODRE, <FiltroFonte> AS FONTERECURSO "},
    {12, Todos, "VRXG", "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODRE, <FiltroFonte>"},
};
// Two year-bound texts for the selection of family 1. Up to 2016 the source comes back in separate
// columns, with 00 and 0 in place of a null FONCODIGO and FONRO; from 2017 on just ISF remains
// beside UG and BALCO. The other parts and families listed in kDefineRO have no text here and
// raise PCASPError.
constexpr Fragmento kPlanoRO[] = {
    {1, Ate2016, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.FONGRUPO, COALESCE(CONDIA_VRX.FONCODIGO,'00')AS "
     "FONCODIGO,COALESCE(CONDIA_VRX.FONRO,0)AS FONRO, CONDIA_VRX.VINGRUPO, CONDIA_VRX.VINCODIGO, "
     "COALESCE(CONDIA_VRX.ISF,CONPLA_VRX.IDENTIFICADOR_SUP_FINAN) AS ISF "},
    {1, Desde2017, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO, COALESCE(CONDIA_VRX.ISF, CONPLA_VRX.IDENTIFICADOR_SUP_FINAN) AS ISF "},
};
// FORN_TIPO is left out for 2015 alone. The pair relies on the text comparison of the year, so an
// exercise that is no number gets the second text.
constexpr Fragmento kPlanoMT[] = {
    {3, Em2015, "S", "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.FORN_IDENT"},
    {3, ForaDe2015, "S", "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.FORN_TIPO, CONDIA_VRX.FORN_IDENT"},
};
constexpr Fragmento kPlanoPA[] = {
    {0, Todos, "A", "UG, BALCO, EVVRX, HISTOVRX"},
    {0, Todos, "S", "CONDIA_VRX.UG,CONDIA_VRX.BALCO "},
};
// These grouping texts are single expressions, not lists. In family 2 CODLO is filled with zeros
// on the right to five characters and NDOC with zeros on the left to seven: 12 and 345 give 12000
// and 0000345, joined as 120000000345. A null CODLO becomes XXXXX, because joining a null yields
// null and COALESCE then steps in. Longer values are cut, CODLO after its first five characters
// and NDOC before its last seven.
constexpr Fragmento kPlanoPB[] = {
    {0, Todos, "G", "'Sem conta corrente'"},
    {2, Todos, "G", "COALESCE(LEFT(CONDIA_VRX.CODLO||'00000',5),'XXXXX')||RIGHT('0000000'||CONDIA_VRX.NDOC,7)"},
};
// Family 2 selects and groups by CODRE alone, without the UG and BALCO that begin the QZ and SP
// texts.
constexpr Fragmento kPlanoAC[] = {
    {0, Todos, "S", ""},
    {0, Todos, "G", ""},
    {2, Todos, "S", "CONDIA_VRX.CODRE"},
    {2, Todos, "G", "CONDIA_VRX.CODRE"},
};
// Up to 2014 the text reads a table or alias named VINCODIGO, so the query it is pasted into must
// have one; from 2015 on it needs CONDIA_VRX alone. The definition of family 7 holds for all
// years, hence the year is first read in the fragment search.
constexpr Fragmento kPlanoPE[] = {
    {7, Ate2014, "G", "VINCODIGO.VINCODIGO_VRX "},
    {7, Desde2015, "G", "(CONDIA_VRX.VINGRUPO||CONDIA_VRX.VINCODIGO) "},
};
// The source group comes from FONGRUPOVRX, then from FONGRUPO, then falls back to 0, so the query
// must also supply the FONGRUPO table. kDefineRR defines this selection for every year, while the
// text stops at 2018: a request for 2018 is answered and one for 2019 raises PCASPError.
constexpr Fragmento kPlanoRR[] = {
    {1, Ate2018, "S",
     "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CAST(COALESCE(NULLIF(FONGRUPO.FONGRUPOVRX, ''), NULLIF(FONGRUPO.FONGRUPO, ''), "
     "0) AS INTEGER) AS FONGRUPO, COALESCE(CONDIA_VRX.ISF, CONPLA_VRX.IDENTIFICADOR_SUP_FINAN) AS ISF "},
};
// Family 99 serves every year, since kDefineBA lists it both up to 2015 and from 2016 on. The
// families taken from SP need no rows here.
constexpr Fragmento kPlanoBA[] = {
    {99, Todos, "A", "UG, BALCO, FICHA_DES"},
    {99, Todos, "S", "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.FICHA_DES"},
};
// The selection names its last column ISF, and the grouping repeats the same expression without
// the alias. The two expressions must stay alike, or the database would see a selected column that
// is not grouped.
constexpr Fragmento kPlanoPR[] = {
    {0, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO, CONDIA_VRX.VINGRUPO, CONDIA_VRX.VINCODIGO, COALESCE(CONDIA_VRX.ISF, "
     "CONPLA_VRX.IDENTIFICADOR_SUP_FINAN) AS ISF "},
    {0, Todos, "G",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO, CONDIA_VRX.VINGRUPO, CONDIA_VRX.VINCODIGO, COALESCE(CONDIA_VRX.ISF, "
     "CONPLA_VRX.IDENTIFICADOR_SUP_FINAN)"},
};

// What a chart defines: part `parte` of the families `familias` ("0-4,6")
// in the years `exercicios`, with the texts of its own fragments, of part
// `comoParte` of the same family, or of the same family in chart
// `comoPlano`. The first definition that matches answers.
struct Definicao {
    Exercicios exercicios;
    const char* parte;
    // Read by contem: numbers and inclusive ranges separated by commas, none of them negative,
    // since the hyphen marks a range.
    const char* familias;
    // Null means the texts are looked up under the requested part. It is not consulted when
    // comoPlano is set, because fragmentoDoPlano hands the request over to the other chart first.
    const char* comoParte = nullptr;
    // Has to be a uf of kPlanos, spelled the same. Any other text would make planoDoEstado return
    // the general chart without an error, and the columns would come from there.
    const char* comoPlano = nullptr;
};

// G starts at family 1, so a grouping request for family 0 leaves the caller's variant alone.
// Families other than 15 are defined without a text and raise, as does part A of family 15.
constexpr Definicao kDefineAM[] = {{Todos, "A", "0-33"}, {Todos, "S", "0-33"}, {Todos, "G", "1-33"}};
constexpr const char* kMGComoSeleciona = "13,15,19,22,23,25,26";
// Order matters: the rows that borrow S and G come before the general 11-28 rows, which include
// the same families. VRXS of family 13 stops at the first of them and searches for an S text; VRXS
// of family 12 is not in the short list, reaches the general row and finds its own text. With the
// rows swapped, the short list would never be used.
constexpr Definicao kDefineMG[] = {
    {Todos, "A", "0,11-28"},
    {Todos, "S", "0,11-28"},
    {Todos, "G", "11-28"},
    {Todos, "VRXS", kMGComoSeleciona, "S"},
    {Todos, "VRXG", kMGComoSeleciona, "G"},
    {Todos, "VRXS", "11-28"},
    {Todos, "VRXG", "11-28"},
};
// Family 5 is out and 10 is in. Family 6 is undefined in 2016 and leaves the variant alone; in
// 2017 it is defined, has no text and raises PCASPError.
constexpr const char* kRODesde2017 = "0-4,6,9-11,13";
constexpr Definicao kDefineRO[] = {
    {Ate2016, "A", "0-4"},
    {Ate2016, "S", "0-4"},
    {Desde2017, "A", kRODesde2017},
    {Desde2017, "S", kRODesde2017},
};
constexpr const char* kMTForaDe2015 = "0-34,37,40-44,47-50,55-61";
// Family 30 shows why both lists exist: in 2015 it lies outside 0-27 and has no definition, while
// in 2016 the longer list holds it. Neither test converts the year, so this chart raises no
// conversion error.
constexpr Definicao kDefineMT[] = {
    {Em2015, "A", "0-27"},
    {Em2015, "S", "0-27"},
    {ForaDe2015, "A", kMTForaDe2015},
    {ForaDe2015, "S", kMTForaDe2015},
};
// Family 16 is left out, so it changes nothing for the caller, unlike family 15, which is defined
// and raises for want of a text.
constexpr Definicao kDefinePA[] = {{Todos, "A", "0-15,17,18"}, {Todos, "S", "0-15,17,18"}};
constexpr Definicao kDefinePB[] = {{Todos, "A", "0-10"}, {Todos, "S", "0-10"}, {Todos, "G", "0-10"}};
constexpr Definicao kDefineAC[] = {{Todos, "A", "0-9"}, {Todos, "S", "0-9"}, {Todos, "G", "0-9"}};
constexpr Definicao kDefinePE[] = {{Todos, "A", "0-7"}, {Todos, "S", "0-7"}, {Todos, "G", "0-7"}};
constexpr Definicao kDefineRR[] = {{Todos, "A", "0-21"}, {Todos, "S", "0-21"}, {Todos, "G", "1-21"}};
// Up to 2015 the state's chart was the standard plan's, with one family of
// its own.
constexpr const char* kBAComoPadrao = "0-8,19-25,27-35";
constexpr const char* kBADesde2016 = "1-11,14,17,18,99";
// The list borrowed from SP does not include 99, so the order of the rows for one part is free.
// Part S of family 8 in 2013 goes to SP and gets its text without NUMEROATO; in 2015 it gets the
// SP text with that column; in 2016 the last row holds, kPlanoBA has no text for it and the
// request raises. Family 9 in 2015 matches no row.
constexpr Definicao kDefineBA[] = {
    {.exercicios = Ate2015, .parte = "A", .familias = kBAComoPadrao, .comoPlano = "SP"},
    {.exercicios = Ate2015, .parte = "S", .familias = kBAComoPadrao, .comoPlano = "SP"},
    {Ate2015, "A", "99"},
    {Ate2015, "S", "99"},
    {Desde2016, "A", kBADesde2016},
    {Desde2016, "S", kBADesde2016},
};
constexpr Definicao kDefinePR[] = {{Todos, "A", "0,2,3,9,14,15"}, {Todos, "S", "0,2,3,9,14,15"}, {Todos, "G", "0,3"}};

// A plan state without a chart of its own answers the same for every
// family; its "G" is one key expression, not a list.
constexpr int kQualquerFamilia = -1;
// The key joins its values without a separator: UG 1, BALCO 111 and ISF F give 1111F, and a null
// among them makes the whole key null. The year is not read here, and a part other than A, S and G
// is left undefined.
constexpr Fragmento kPlanoSemRamo[] = {
    {kQualquerFamilia, Todos, "A", "UG, BALCO, ISF"},
    {kQualquerFamilia, Todos, "S",
     "CONDIA_VRX.UG,CONDIA_VRX.BALCO, COALESCE(CONDIA_VRX.ISF, CONPLA_VRX.IDENTIFICADOR_SUP_FINAN) AS ISF "},
    {kQualquerFamilia, Todos, "G",
     "CONDIA_VRX.UG||CONDIA_VRX.BALCO||COALESCE(CONDIA_VRX.ISF, CONPLA_VRX.IDENTIFICADOR_SUP_FINAN)"},
};

// A chart: its fragments and, where this build carries only some of its
// texts, what it defines. Without definitions the fragments are the whole
// chart. Some charts read the year before the part is looked at, so that a
// year that is no number raises whatever is asked: on every call
// (kTodaChamada) where the year picks the chart's table, else in the
// families listed.
struct Plano {
    const char* uf;
    std::span<const Fragmento> fragmentos;
    // Empty for QZ, SP and the general chart, which sends fragmentoDoPlano straight to the
    // fragments: a request without a text then changes nothing instead of raising.
    std::span<const Definicao> definicoes = {};
    const char* leAnoAntes = nullptr;
};

constexpr const char* kTodaChamada = "*";

// RO and BA read the year on every call, SP in families 2 and 8, whose rows depend on it: part G
// of SP family 2 raises on a year that is no number though there is no such part, while family 3
// accepts the same year. QZ has year-bound rows too, but converts the year only when the family
// and part of such a row match. SP uses named fields to skip definicoes.
const Plano kPlanos[] = {
    {"AM", kPlanoAM, kDefineAM},
    {"MG", kPlanoMG, kDefineMG},
    {"RO", kPlanoRO, kDefineRO, kTodaChamada},
    {"MT", kPlanoMT, kDefineMT},
    {"PA", kPlanoPA, kDefinePA},
    {"PB", kPlanoPB, kDefinePB},
    {"AC", kPlanoAC, kDefineAC},
    {"QZ", kPlanoQZ},
    {"PE", kPlanoPE, kDefinePE},
    {"RR", kPlanoRR, kDefineRR},
    {.uf = "SP", .fragmentos = kPlanoSP, .leAnoAntes = "2,8"},
    {"BA", kPlanoBA, kDefineBA, kTodaChamada},
    {"PR", kPlanoPR, kDefinePR},
};
const Plano kPlanoGenerico{"", kPlanoSemRamo};

// Matches the code exactly, so sp in lower case finds no chart. Nothing is raised for an unknown
// code: it gets the general chart, whose columns are UG, BALCO and ISF.
const Plano& planoDoEstado(const QString& UfPlano) {
    for (const Plano& p : kPlanos)
        if (UfPlano == QLatin1String(p.uf)) return p;
    return kPlanoGenerico;
}

// Whether `familia` is in a list of numbers and ranges such as "0-4,6".
bool contem(const char* familias, int familia) {
    for (const QString& item : QString::fromLatin1(familias).split(',')) {
        const QStringList limites = item.split('-');
        // An item without a hyphen splits into one element, so first and last are the same and 6
        // is the range from 6 to 6. For 0-4,6 family 3 matches the first item, 5 neither and 6 the
        // second.
        if (familia >= limites.first().toInt() && familia <= limites.last().toInt()) return true;
    }
    return false;
}

bool leAnoAntes(const Plano& plano, int familia) {
    if (!plano.leAnoAntes) return false;
    // The asterisk is tested first: contem would read it as a failed number, which toInt turns
    // into 0, and so match family 0 alone.
    return qstrcmp(plano.leAnoAntes, kTodaChamada) == 0 || contem(plano.leAnoAntes, familia);
}

// What a call asks for.
struct Pedido {
    int tipo;
    QString parte;
    // Refers to the caller's text, which has to outlive the request; copies of Pedido share it.
    const QString& exercicio;
};

// Returns a pointer into the chart's table, or null when no row fits. The first fit would decide
// between two rows sharing family, part and year; the Ate and Desde pairs are cut so that this
// does not happen.
const Fragmento* procura(std::span<const Fragmento> fragmentos, const Pedido& p) {
    for (const Fragmento& f : fragmentos) {
        if (f.familia != p.tipo && f.familia != kQualquerFamilia) continue;
        if (p.parte != QLatin1String(f.parte)) continue;
        // Comes last because it may raise: in QZ, part A of family 11 is answered even for a year
        // that is no number, while part S has to convert it and raises.
        if (!f.exercicios(p.exercicio)) continue;
        return &f;
    }
    return nullptr;
}

// Finds the first row that covers part, family and year, so a narrow row has to stand above a
// wider one for the same part, as in kDefineMG.
const Definicao* definicao(const Plano& plano, const Pedido& p) {
    for (const Definicao& d : plano.definicoes) {
        if (p.parte != QLatin1String(d.parte) || !contem(d.familias, p.tipo)) continue;
        if (d.exercicios(p.exercicio)) return &d;
    }
    return nullptr;
}

// The fragment that answers, or none when the chart does not define it.
const Fragmento* fragmentoDoPlano(const Plano& plano, Pedido p) {
    // Called for its exception alone; the number is dropped. It stands before any search, so RO
    // raises on a bad year even for a part it does not define.
    if (leAnoAntes(plano, p.tipo)) ExercicioComoInteiro(p.exercicio);
    if (plano.definicoes.empty()) return procura(plano.fragmentos, p);
    const Definicao* d = definicao(plano, p);
    if (!d) return nullptr;
    // The other chart answers under its own rules, including its leAnoAntes and its silence about
    // undefined parts. BA points to SP, which has no definitions, so the recursion ends after one
    // step; two charts pointing at each other for the same request would never end.
    if (d->comoPlano) return fragmentoDoPlano(planoDoEstado(QString::fromLatin1(d->comoPlano)), p);
    // Kept before p.parte changes, so that the message below names the part the caller asked for:
    // VRXS, not S, for family 13 of MG.
    const QString parte = p.parte;
    if (d->comoParte) p.parte = QString::fromLatin1(d->comoParte);
    // Reached only when a definition matched, so null from procura here is a gap in the texts and
    // not an undefined part: family 12 of MG is answered for S, whereas its part A falls through
    // to the exception.
    if (const Fragmento* f = procura(plano.fragmentos, p)) return f;
    // Answering from another chart, or with nothing, would send the court
    // wrong account details or a query the database refuses.
    throw PCASPError(QString("A parte \"%1\" da conta corrente %2 do plano de contas do estado %3 no exercício %4 "
                             "não está configurada nesta versão do sistema.")
                         .arg(parte)
                         .arg(p.tipo)
                         .arg(QString::fromLatin1(plano.uf), p.exercicio));
}

// The type of the result follows the fragment's own part: a QStringList for A, a QString for the
// rest, and callers have to read the variant accordingly. Since it looks at the fragment and not
// at the request, VRXS answered by an S text comes out as a string like any S.
QVariant valorDe(const Fragmento& f, const QString& FiltroFonte) {
    QString texto = QString::fromLatin1(f.texto);
    // Splits on comma and blank together, so a name list written with bare commas would come back
    // as one item. The marker is not replaced in such lists.
    if (QLatin1String(f.parte) == QLatin1String("A")) return texto.split(QLatin1String(", "));
    return texto.replace(kFiltroFonte, FiltroFonte);
}

}  // namespace

// Colunas is written only when a fragment is found. For family 0 of QZ, part S stores a string,
// while part G is not in the chart and leaves whatever Colunas held, so a caller that reuses a
// variant has to clear it first to tell the two apart. An exception also leaves Colunas as it was,
// because it is raised before the assignment.
void ColunasContaCorrente(const PlanoContaCorrente& Plano, int Tipo, const QString& Parte, QVariant& Colunas) {
    const Pedido pedido{Tipo, Parte, Plano.Exercicio};
    if (const Fragmento* f = fragmentoDoPlano(planoDoEstado(Plano.UfPlano), pedido))
        Colunas = valorDe(*f, Plano.FiltroFonte);
}

}  // namespace vrx

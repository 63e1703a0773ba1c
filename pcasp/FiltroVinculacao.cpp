/*
 * Builds a bracketed SQL condition that picks the expense records of one or more earmarking
 * categories, or fills a check list with their captions. FiltroVinculacao trims and checks the
 * aliases, collects one text per wanted category and joins them with OR. Each text comes from a
 * row of kCategorias through FiltroCategoriaVinculacao, which writes up to two alternatives, the
 * current year and the carried-over payables. A row's position in the table is both its Tipo and
 * its place in the list.
 */
#include "pcasp/FiltroVinculacao.h"

#include <QStringList>

#include "pcasp/AliasSql.h"
#include "pcasp/IPCASP.h"
#include "pcasp/PCASPError.h"

namespace vrx {

namespace {

// One earmarking category. In the conditions "#" stands for the alias of
// the record that is read. The carried-over part reads the previous year's
// program (CFPRO_ANT): programaRP states it where it is not the current
// program over CFPRO_ANT (nullptr), and is empty where there is none.
struct Categoria {
    const char* legenda;
    const char* programa;
    const char* programaRP = nullptr;
    const char* tipo = nullptr;  // nullptr: no type condition
    const char* fonte;
};

// Conditions that several categories share.
constexpr const char* kInfantil =
    "#.CFPRO LIKE '12.365%' OR #.CFPRO LIKE '12.367%' or #.CFPRO LIKE '12.368%' or #.CFPRO LIKE '12.122%'";
// Programs 12.367, 12.368 and 12.122 also stand in kInfantil. TIPO_ZENT keeps the categories
// apart: 'EF' here, 'CR' or 'PE' through the tipo of the infant rows.
constexpr const char* kFundamental =
    "#.CFPRO LIKE '12.361%' OR #.CFPRO LIKE '12.366%' OR ((#.CFPRO LIKE '12.367%' or #.CFPRO LIKE '12.368%' "
    "or #.CFPRO LIKE '12.122%') AND #.TIPO_ZENT = 'EF')";
constexpr const char* kProprios25 = "(#.FONTE_STN LIKE '_.111%') OR (#.FONTE_STN LIKE '_.001%' AND #.TIPO_MSC = 'ED')";
constexpr const char* kMagisterio =
    "#.FONTE_STN LIKE '_.112%' OR #.FONTE_STN LIKE '_.114%' OR #.FONTE_STN LIKE '_.116.0060%' OR "
    "#.FONTE_STN LIKE '_.117.0060%'";
// Sources 116 and 117 occur here and in kMagisterio, told apart by the digits that follow, 0040
// against 0060. Shortening them to '_.116%' would put one record in both groups.
constexpr const char* kFundebOutros =
    "#.FONTE_STN LIKE '_.113%' OR #.FONTE_STN LIKE '_.115%' OR #.FONTE_STN LIKE '_.116.0040%' OR "
    "#.FONTE_STN LIKE '_.117.0040%'";

// Reordering or inserting rows changes what a Tipo from 0 to 12 means and which category a tick
// selects.
const Categoria kCategorias[] = {
    {.legenda = "Ensino Infantil - Creche (R.Próprios-25%)",
     .programa = kInfantil,
     .tipo = "#.TIPO_ZENT IN ('CR')",
     .fonte = kProprios25},
    {.legenda = "Ensino Infantil - Pré-Escola (R.Próprios-25%)",
     .programa = kInfantil,
     .tipo = "#.TIPO_ZENT IN ('PE')",
     .fonte = kProprios25},
    {.legenda = "Ensino Fundamental (R.Próprios-25%)", .programa = kFundamental, .fonte = kProprios25},
    {.legenda = "Ensino Vinculado (100%)",
     .programa = "#.FUNCAO = '12'",
     .programaRP = "#.CFPRO_ANT LIKE '12%'",
     .fonte = "#.FONTE_STN LIKE '_.120%' OR #.FONTE_STN LIKE '_.121%' OR #.FONTE_STN LIKE '_.122%' OR "
              "#.FONTE_STN LIKE '_.123%' OR #.FONTE_STN LIKE '_.124%' OR #.FONTE_STN LIKE '_.125%' OR "
              "#.FONTE_STN LIKE '_.130%' OR #.FONTE_STN LIKE '_.140%' OR #.FONTE_STN LIKE '_.150%' OR "
              "#.FONTE_STN LIKE '_.190%'"},
    {.legenda = "Fundeb Magistério - Infantil - Creche",
     .programa = kInfantil,
     .tipo = "#.TIPO_ZENT IN ('CR')",
     .fonte = kMagisterio},
    {.legenda = "Fundeb Magistério - Infantil - Pré-Escola",
     .programa = kInfantil,
     .tipo = "#.TIPO_ZENT IN ('PE')",
     .fonte = kMagisterio},
    {.legenda = "Fundeb Magistério - Fundamental", .programa = kFundamental, .fonte = kMagisterio},
    {.legenda = "Fundeb Outros - Infantil - Creche",
     .programa = kInfantil,
     .tipo = "#.TIPO_ZENT IN ('CR')",
     .fonte = kFundebOutros},
    {.legenda = "Fundeb Outros - Infantil - Pré-Escola",
     .programa = kInfantil,
     .tipo = "#.TIPO_ZENT IN ('PE')",
     .fonte = kFundebOutros},
    {.legenda = "Fundeb Outros - Fundamental", .programa = kFundamental, .fonte = kFundebOutros},
    {.legenda = "Saúde (R.Próprios-15%)",
     .programa = "#.funcao = '10'",
     .programaRP = "#.CFPRO_ANT LIKE '10%'",
     .fonte = "(#.fonte_stn LIKE '_.211%') OR (#.fonte_stn LIKE '_.001%' AND #.tipo_msc = 'SD')"},
    {.legenda = "Saúde Vínculado(100%)",
     .programa = "#.funcao = '10'",
     .programaRP = "#.CFPRO_ANT LIKE '10%'",
     .fonte = "#.fonte_stn LIKE '_.212%' OR #.fonte_stn LIKE '_.213%' OR #.fonte_stn LIKE '_.214%' OR "
              "#.fonte_stn LIKE '_.215%' OR #.fonte_stn LIKE '_.220%' OR #.fonte_stn LIKE '_.230%' OR "
              "#.fonte_stn LIKE '_.240%' OR #.fonte_stn LIKE '_.250%' OR #.fonte_stn LIKE '_.290%'"},
    {.legenda = "Recurso não Vinculado",
     .programa = "#.FUNCAO IS NOT NULL",
     .programaRP = "",
     .fonte = "(#.fonte_stn LIKE '_.001%' OR #.fonte_stn LIKE '_.090%' OR #.fonte_stn LIKE '_.910%') AND "
              "COALESCE(#.tipo_msc, 'N') = 'N'"},
};

// These two codes follow directly after the last category index, 12. A fourteenth category would
// get index 13 and collide with this one.
constexpr qint16 kCategoriasMarcadas = 13;
constexpr qint16 kPreencheLista = 14;

QString sobre(const char* condicao, const QString& alias) { return QString::fromUtf8(condicao).replace('#', alias); }

// " ((a) AND (b) AND (c))", the form every part of a category takes.
QString parte(const QStringList& condicoes) { return " ((" + condicoes.join(") AND (") + "))"; }

// The test is on the pointer, so an empty programaRP returns an empty text and does not fall back
// to programa. In the fallback the column is renamed while "#" still marks it; with the alias put
// in first, the search would find nothing. With alias R, "#.CFPRO LIKE '12.365%'" becomes
// "R.CFPRO_ANT LIKE '12.365%'".
QString programaAnterior(const Categoria& c, const QString& AliasRP) {
    if (c.programaRP) return sobre(c.programaRP, AliasRP);
    return QString::fromUtf8(c.programa).replace("#.CFPRO", "#.CFPRO_ANT").replace('#', AliasRP);
}

QString FiltroCategoriaVinculacao(int k, const QString& Alias, const QString& AliasRP) {
    // A Tipo that is no category, such as -1 or 15, ends here as an empty text, not as an error.
    if (k < 0 || k >= static_cast<int>(std::size(kCategorias))) return {};
    const Categoria& c = kCategorias[k];
    QStringList partes;
    if (!Alias.isEmpty()) {
        QStringList atual = {sobre(c.programa, Alias)};
        if (c.tipo) atual << sobre(c.tipo, Alias);
        // The texts contain bare ORs, and AND binds tighter in SQL, so parte brackets each
        // condition separately.
        partes << parte(atual << sobre(c.fonte, Alias));
    }
    if (!AliasRP.isEmpty()) {
        // BALCO is read from the current record even here, while the program, type and source
        // conditions use AliasRP.
        QStringList anterior = {Alias + ".BALCO LIKE '3211%'"};
        const QString programa = programaAnterior(c, AliasRP);
        // An empty program would leave "()" in the SQL, so the condition is left out.
        if (!programa.isEmpty()) anterior << programa;
        if (c.tipo) anterior << sobre(c.tipo, AliasRP);
        partes << parte(anterior << sobre(c.fonte, AliasRP));
    }
    return partes.join(" OR ");
}

// Runs before any text is built, since the aliases are pasted straight into the SQL.
void VerificaAliases(const QString& Alias, const QString& AliasRP) {
    if (!Alias.isEmpty()) VerificaAlias(Alias);
    if (AliasRP.isEmpty()) return;
    // The carried-over part reads the account of the current record.
    if (Alias.isEmpty())
        throw PCASPError(
            "O filtro de vinculação de restos a pagar exige também o apelido da tabela da despesa do exercício.");
    VerificaAlias(AliasRP);
}

}  // namespace

QString FiltroVinculacao(const QString& AliasInformado, const QString& AliasRPInformado, qint16 Tipo,
                         CheckList* Lista) {
    const QString Alias = AliasInformado.trimmed();
    const QString AliasRP = AliasRPInformado.trimmed();
    // Filling the list builds no condition: the aliases play no part.
    if (Tipo == kPreencheLista) {
        if (!Lista) return {};
        Lista->clear();
        for (const Categoria& c : kCategorias) Lista->addItem(QString::fromUtf8(c.legenda));
        return {};
    }
    VerificaAliases(Alias, AliasRP);
    QStringList condicoes;
    if (Tipo != kCategoriasMarcadas) {
        condicoes << FiltroCategoriaVinculacao(Tipo, Alias, AliasRP);
    } else if (Lista) {
        // Assumes the list was filled with Tipo 14 and not reordered, since item i is read as
        // category i.
        for (int i = 0; i < Lista->count(); ++i)
            if (Lista->isChecked(i)) condicoes << FiltroCategoriaVinculacao(i, Alias, AliasRP);
    }
    // With both aliases blank each ticked category gives an empty text. Two of them would join to
    // " OR ", which is not blank and would be returned as "( OR )".
    condicoes.removeAll(QString());
    const QString texto = condicoes.join(" OR ");
    // The outer brackets let the caller add the result to other conditions with AND, despite the
    // ORs inside.
    return texto.trimmed().isEmpty() ? QString() : "(" + texto + ")";
}

}  // namespace vrx

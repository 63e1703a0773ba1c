/*
 * Holds the rules that turn a commitment row into the values of the court's file: procurement
 * number and year, modality, creditor, history, sub-element and expense classification.
 * Commitments and payables share the functions and differ through the Leitura they pass, one of
 * the two constants here. Some functions return plain values or checks, others return Filho
 * descriptions that read the row later, when the record writer runs them. Lookups in the court's
 * tables have a third answer, for a table that cannot be consulted.
 */
#include "export/empenhos/RegrasEmpenho.h"

#include "common/funcoes_vrx.h"
#include "export/ServicosExportacao.h"
#include "export/TabelaTribunal.h"

namespace vrx::empenhos {

namespace {

const QString kSemHistorico = "NADA FOI INFORMADO NO HISTORICO DO EMPENHO DE DESPESA";
const QString kComplementoHistorico = " TEXTO COMPLEMENTAR DO EMPENHO DE DESPESA DA ENTIDADE";
const int kHistoricoMaximo = 510;
const int kHistoricoMinimo = 50;
const QString kDocumentoZerado = "00000000000000";
const QStringList kFolhaGrupo3 = {"18", "46", "48"};
// The widths of the court's fields of a procurement number and a
// commitment number.
const int kDigitosProcesso = 6;
const int kDigitosEmpenho = 7;

const char* const kArquivoSubelementos = "VRXQZ_SUBELEMDESP_2014.XML";
const char* const kArquivoFontes = "VRXQZ_FONTE_RECURSO_2014.XML";
const char* const kArquivoAplicacoes = "VRXQZ_CODIGO_APLICACAO_2014.XML";

// A two-digit year in full: 17 as 2017, 98 as 1998. A year written in
// full already stays as it is.
QString anoCompleto(QString ano) {
    if (ano.size() == 4) return ano;
    // The two tests do not interfere: "17" becomes "2017", which starts with "2" and so misses the
    // second one.
    if (ano.startsWith('0') || ano.startsWith('1')) ano = "20" + ano;
    if (ano.startsWith('9')) ano = "19" + ano;
    return ano;
}

QString aparado(const Linha& l, const QString& coluna) { return l.texto(coluna).trimmed(); }

// Modality 9 is in both readings' lists and is also what Modalidade gives for an unknown text, so
// a row with an empty or unrecognised LICIT carries no procurement number.
bool semNumero(const Leitura& leitura, const Linha& l) {
    return leitura.semNumero.contains(Modalidade(leitura, l.texto("LICIT")));
}

Licitacao licitacaoDaLinha(const LinhaRegistro& l) { return LeLicitacao(l.texto("NUMLIC"), l.contexto().AnoExercicio); }

// Both the element and the width check go through this function, so the check measures exactly the
// text that is written.
QString numeroEmpenhoXml(const LinhaRegistro& l) {
    return FormataCampoXml(ServicosExportacao::DEVOLVE_NEMPG(l.texto("NEMPG"), l.contexto().TipoNEMPG),
                           kDigitosEmpenho);
}

}  // namespace

const QString kSolucaoCredor = "INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES";

// DISPENSA and INEXI give 9 here, the same as no match, so neither carries a procurement number.
const Leitura kLeituraEmpenho{
    {"01", "03", "04", "05", "10", "11", "16", "92"},
    {{"PREG", 0},
     {"CONCORR", 1},
     {"TOMADA", 2},
     {"CONVITE", 3},
     {"CONCURSO", 4},
     {"LEIL", 5},
     {"DISPENSA", 9},
     {"INEXI", 9}},
    {9},
    {{"OR", "1"}, {"AD", "1"}, {"ES", "2"}, {"RD", "2"}, {"GL", "3"}},
};

// Here DISPENSA gives 6, which carries no number, while INEXI gives 8 and keeps its own. Element
// 13 also counts as payroll, and the types EX and AN are known.
const Leitura kLeituraRestos{
    {"01", "03", "04", "05", "10", "11", "13", "16", "92"},
    {{"PREG", 0},
     {"CONCORR", 1},
     {"TOMADA", 2},
     {"CONVITE", 3},
     {"CONCURSO", 4},
     {"LEIL", 5},
     {"DISPENSA", 6},
     {"INEXI", 8}},
    {9, 6},
    {{"EX", "1"}, {"OR", "1"}, {"AD", "1"}, {"ES", "2"}, {"RD", "2"}, {"GL", "3"}, {"AN", "4"}},
};

// "123/17" gives number "123" and year "2017"; "45", without a slash, is padded to six digits and
// takes the fiscal year; a blank text gives zeros for both.
Licitacao LeLicitacao(const QString& NUMLIC, const QString& anoExercicio) {
    if (NUMLIC.trimmed().isEmpty()) return {"000000", "0000"};
    Licitacao l;
    const qsizetype barra = NUMLIC.indexOf('/');
    if (barra < 0) {
        l = {ZerosEsquerda(NUMLIC, 6), anoExercicio};
    } else {
        l.ano = anoCompleto(NUMLIC.mid(barra + 1, 10).trimmed());
        const QString numero = NUMLIC.left(barra);
        // The width is measured on the formatted number but the cut is made on the raw text:
        // "1234567/17" formats to seven digits, so "34567" is kept and the cut is flagged.
        l.cortado = FormataInteiroXml(numero, kDigitosProcesso).size() > kDigitosProcesso;
        l.numero = l.cortado ? numero.right(5) : numero;
    }
    // A blank number, as in "/17", becomes six zeros, and six zeros in turn clear the year. The
    // order matters: the year test looks at the number already filled in.
    if (l.numero.trimmed().isEmpty()) l.numero = "000000";
    if (l.ano.trimmed().isEmpty() || l.numero == "000000") l.ano = "0000";
    return l;
}

int Modalidade(const Leitura& leitura, const QString& LICIT) {
    // The list order decides when a text contains more than one entry, and the comparison is
    // case-sensitive.
    for (const auto& [texto, modalidade] : leitura.modalidades)
        if (LICIT.contains(texto)) return modalidade;
    return 9;
}

QString NumeroLicitacao(const Leitura& leitura, const LinhaRegistro& l) {
    if (semNumero(leitura, l)) return {};
    return FormataCampoXml(licitacaoDaLinha(l).numero, 9);
}

QString TipoEmpenho(const Leitura& leitura, const QString& TPEM) {
    for (const auto& [codigo, tipo] : leitura.tipos)
        if (TPEM.trimmed() == codigo) return tipo;
    return {};
}

// Category 3 is required in both cases. Element 13 in group 1 is payroll for a payable but not for
// a commitment, while elements 18, 46 and 48 in group 3 are payroll in both readings.
bool Folha(const Leitura& leitura, const Linha& l) {
    if (aparado(l, "CATEGORIA") != "3") return false;
    const QString grupo = aparado(l, "GRUPO");
    const QString elemento = aparado(l, "ELEMENTO");
    return (grupo == "1" && leitura.folhaGrupo1.contains(elemento)) ||
           (grupo == "3" && kFolhaGrupo3.contains(elemento));
}

QString DocumentoCredor(const Leitura& leitura, const Linha& l) {
    if (Folha(leitura, l)) return kDocumentoZerado;
    const QString tipo = aparado(l, "CODTIP");
    return tipo == "01" || tipo == "02" ? SoNumeros(l.texto("INSMF")) : kDocumentoZerado;
}

QString Historico(const QString& PRODU) {
    // The text is cut before the minimum is tested. The complement has 53 characters, so even one
    // character grows past 50, and the longest text that receives it, 49 characters, ends at 102,
    // far below 510. The default sentence has 53 characters itself and gets no complement.
    QString historico = LimpaTexto(RemoveQuebraLinha(PRODU)).left(kHistoricoMaximo);
    if (historico.isEmpty()) historico = kSemHistorico;
    if (historico.size() < kHistoricoMinimo) historico += kComplementoHistorico;
    return historico;
}

bool Numerico(const QString& texto) {
    // Surrounding blanks are ignored, but a sign, a decimal separator or an inner blank makes the
    // text not numeric.
    const QString t = texto.trimmed();
    return !t.isEmpty() && SoNumeros(t) == t;
}

QString Inteiro(const QString& texto) {
    return Numerico(texto) ? QString::number(texto.trimmed().toLongLong()) : QString();
}

Subelemento LeSubelemento(const Linha& l, const TabelasEmpenho& tabelas) {
    // Characters 11 to 13 of the court code are the sub-element; when present they are accepted
    // without a table lookup.
    const QString doTribunal = l.texto("DESDOBRO_VRX").mid(10, 3);
    if (!doTribunal.trimmed().isEmpty()) return {doTribunal, true};
    const QString sub = "0" + l.texto("DESDOBRO");
    const QString elemento = l.texto("ELEMENTO");
    const auto existe = [&](const QString& codigo) {
        return ProcuraNaTabelaDoTribunal(tabelas.subelementos, kArquivoSubelementos, "ELEMENTO;SUB",
                                         {elemento, codigo});
    };
    // An empty answer means the table could not be consulted, and then the entity's own code is
    // accepted as it is.
    const std::optional<bool> informado = existe(FormataCampoXml(sub, 3));
    if (!informado || *informado) return {sub, true};
    // The court's "other" sub-element of the element stands in.
    if (*existe("999")) return {"999", true};
    return {sub, false};
}

// The result has three states: found, not found, and empty when there was no table to check
// against. Callers should not read empty as not found.
std::optional<bool> FonteExiste(const TabelasEmpenho& tabelas, const QString& codigo) {
    return ProcuraNaTabelaDoTribunal(tabelas.fontes, kArquivoFontes, "CODIGO", {codigo});
}

std::optional<bool> AplicacaoExiste(const TabelasEmpenho& tabelas, const QString& codigo) {
    return ProcuraNaTabelaDoTribunal(tabelas.aplicacoes, kArquivoAplicacoes, "CODIGO", {codigo});
}

QString CodigoDespesa(const Linha& l) {
    return l.texto("CATEGORIA") + "." + l.texto("GRUPO") + "." + l.texto("MODALIDADE") + "." + l.texto("ELEMENTO");
}

// Reads the count that OrdenadoresNaData::completa adds. It counts distinct CPFs, so one agent
// with two overlapping terms is no overlap.
bool OrdenadoresSobrepostos(const Linha& l) { return l.texto("AG_TERMOS").toInt() > 1; }

QList<Filho<LinhaRegistro>> Classificacao() {
    const auto inteiro = [](const QString& nome, const QString& coluna) {
        // The column name is captured by copy because the function runs after this call has
        // returned.
        return Filho<LinhaRegistro>{.elemento = nome,
                                    .valor = [coluna](const Linha& l) { return Inteiro(l.texto(coluna)); }};
    };
    return {
        filho::campo("codigoUnidOrcamentaria", "UNIDADE", 6),
        inteiro("codigoFuncao", "FUNCAO"),
        inteiro("codigoSubFuncao", "SUBFUNCAO"),
        filho::campo("codigoPrograma", "PROGRAMA", 4),
        filho::campo("codigoAcao", "PROJATIV", 4),
        filho::campo("codigoCateEconomica", "CATEGORIA", 1),
        filho::campo("codigoNatuDespesa", "GRUPO", 1),
        filho::campo("codigoModaAplicacao", "MODALIDADE", 2),
        filho::campo("codigoElemDespesa", "ELEMENTO", 2),
    };
}

Filho<LinhaRegistro> NumeroEmpenho(const QString& nome) { return {.elemento = nome, .valor = numeroEmpenhoXml}; }

bool EmpenhoExcedeCampo(const LinhaRegistro& l) { return numeroEmpenhoXml(l).size() > kDigitosEmpenho; }

Filho<LinhaRegistro> AnoEmissao(const QString& nome) {
    return {.elemento = nome, .valor = [](const Linha& l) { return l.data("DATAE").toString("yyyy"); }};
}

QString NumeroProcesso(const Leitura& leitura, const LinhaRegistro& l) {
    return FormataInteiroXml(NumeroLicitacao(leitura, l), kDigitosProcesso);
}

// The cut flag is tested besides the width because a cut number has only five characters and would
// pass as fitting. A modality without a number is never reported, since its NUMLIC is not written.
bool ProcessoExcedeCampo(const Leitura& leitura, const LinhaRegistro& l) {
    if (semNumero(leitura, l)) return false;
    return NumeroProcesso(leitura, l).size() > kDigitosProcesso || licitacaoDaLinha(l).cortado;
}

// The reading is captured by reference, so it must outlive the returned description; the two
// constants above do.
Filho<LinhaRegistro> ProcessoLicitatorio(const QString& nome, const Leitura& leitura, bool anoZerado) {
    const auto numero = [&leitura](const LinhaRegistro& l) { return NumeroProcesso(leitura, l); };
    const auto ano = [numero, anoZerado](const LinhaRegistro& l) {
        // NUMLIC may still hold a year when the modality drops the number: a DISPENSA with
        // "123/17" writes zeros as the number, and the year is "2017" unless `anoZerado` turns it
        // into "0000".
        if (anoZerado && numero(l) == "000000") return QStringLiteral("0000");
        return LeLicitacao(l.texto("NUMLIC"), l.contexto().AnoExercicio).ano;
    };
    return {.elemento = nome,
            .filhos = {{.elemento = "gen:numero", .valor = numero}, {.elemento = "gen:ano", .valor = ano}}};
}

QString RegraTipo3(const QString& alias) {
    // COALESCE turns a missing code into an empty text, so the comparisons give false instead of
    // NULL.
    const QString catec = "COALESCE(" + alias + ".CATEC_ANT, '')";
    return QString(
               "((SUBSTRING(%1 FROM 5 FOR 2) <> '71' AND SUBSTRING(%1 FROM 3 FOR 1) = '1'"
               " AND COALESCE(%2.BALCO_CREDITO, '') IN ('211110103', '211110102'))"
               " OR SUBSTRING(%1 FROM 8 FOR 2) IN ('21', '22', '71', '91'))")
        .arg(catec, alias);
}

}  // namespace vrx::empenhos

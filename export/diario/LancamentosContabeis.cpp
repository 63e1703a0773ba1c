#include "export/diario/LancamentosContabeis.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>
#include <memory>

#include "common/funcoes_vrx.h"
#include "export/IVoxXmlSaxBuilder.h"
#include "export/ServicosExportacao.h"
#include "export/diario/FamiliaContaCorrente.h"
#include "export/diario/ItensDoMes.h"
#include "export/diario/ServicosDiario.h"
#include "export/escrita/ArquivoXml.h"
#include "export/escrita/Registro.h"
#include "pcasp/PCASPError.h"
#include "platform/Abort.h"
#include "platform/Connection.h"

namespace vrx {

namespace {

const QString kArquivo = "LancamentosContabeis";

const QString kSemHistorico = "HISTÓRICO NÃO INFORMADO";
const QString kComplemento = " COMPLEMENTO DE HISTORICO COMPLEMENTO DE HISTORICO";
const int kHistoricoMaximo = 150;
const int kHistoricoMinimo = 40;

// Error records of the journal itself (the families log their own).
const int kSeqLancamento = 8;
const QString kTipoLancamento = "LANÇAMENTO CONTÁBIL";
// Types of their own, so that an entry's own problems and its items' are
// each logged under its number.
const QString kTipoForaDoMes = "LANÇAMENTO COM LINHAS FORA DO MÊS";
const QString kTipoDesbalanceado = "LANÇAMENTO DESBALANCEADO";
const int kSeqItens = 9;
const QString kTipoItens = "LANÇAMENTO CONTÁBIL ITEM";
const QString kSolucaoDiario = "CORRIJA NO MODULO \"DIÁRIO RAZÃO\" E GERE NOVAMENTE O DIÁRIO!";
const QString kSemColunasDoPlano =
    "VERIFIQUE NA BASE VRX_PCASP.FDB O PLANO DE CONTAS DO ESTADO NO EXERCÍCIO; SE ESTIVER CORRETO, CONTATE O SUPORTE!";

// The kinds of entry each month exports: the two closings in months 13
// and 14, everything before them in the others.
QString condicaoDoTipo(int mes) {
    if (mes == 13) return "CONDIA_VRX.IE IN (32, 33)";
    if (mes == 14) return "CONDIA_VRX.IE = 34";
    return "CONDIA_VRX.IE < 32";
}

// The month's journal lines of the exported kinds and entities, with their
// accounts: the entries, their family codes and the lines the families
// read all start from here.
CondicaoLinhas linhasDoMes(const ContextoExecucao& c) {
    return {
        " FROM CONDIA_VRX"
        " INNER JOIN CONPLA_VRX ON CONPLA_VRX.BALCO = CONDIA_VRX.BALCO"
        " INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_VRX.UG"
        " WHERE CONDIA_VRX.DATAE BETWEEN ? AND ? AND CONDIA_VRX.BALCO IS NOT NULL"
        " AND CONDIA_VRX.SEQ_KESTRO IS NOT NULL AND " +
            condicaoDoTipo(c.mes()) + c.FILTRO_EMPRESA("TABEMPRESA.EMPRESA") + c.FILTRO_FAIXA("CONDIA_VRX.SEQUENCIA"),
        {c.dtIni, c.dtFim}};
}

// The chosen entities' lines within the journal's span of the month.
QString noMes(const ContextoExecucao& c) {
    return c.FILTRO_EMPRESA("CONDIA_VRX.UG") + c.FILTRO_FAIXA("CONDIA_VRX.SEQUENCIA");
}

// The first history text of each entry; blank ones are passed over.
const char* const kSqlHistoricos =
    "SELECT SEQ_KESTRO, MIN(DISCRI) FROM CONDIA_VRX"
    " WHERE SEQ_KESTRO IS NOT NULL AND DATAE BETWEEN ? AND ? AND TRIM(COALESCE(DISCRI, '')) <> ''%1"
    " GROUP BY SEQ_KESTRO";

// Entries with some (date, account) that does not net to zero. The cash
// accounts of an entity count as one account, so that a transfer between
// two of them nets out.
const char* const kContaLiquida =
    "CASE WHEN CONDIA_VRX.BALCO STARTING WITH '111110100' THEN '11111' || SUBSTRING(CAST(100 -"
    " CAST(SUBSTRING(LPAD(CAST(TABEMPRESA.CODAUDESP AS VARCHAR(11)), 6, '0') FROM 5 FOR 2) AS INTEGER)"
    " AS VARCHAR(11)) FROM 1 FOR 2) || '0000000000000' ELSE CONDIA_VRX.BALCO END";
const char* const kSqlNaoZerados =
    "SELECT DISTINCT SEQ_KESTRO FROM (SELECT CONDIA_VRX.SEQ_KESTRO, CONDIA_VRX.DATAE, %1 AS CONTA"
    " FROM CONDIA_VRX INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_VRX.UG"
    " WHERE CONDIA_VRX.SEQ_KESTRO IS NOT NULL AND CONDIA_VRX.DATAE BETWEEN ? AND ?%2"
    " GROUP BY CONDIA_VRX.SEQ_KESTRO, CONDIA_VRX.DATAE, %1"
    " HAVING CAST(SUM(COALESCE(CONDIA_VRX.CREDI, 0) - COALESCE(CONDIA_VRX.DEBIT, 0)) AS NUMERIC(14,2)) <> 0)";

// Each entry's reversal flag, date, kind and unit, in the order that
// decides which combination an entry with diverging lines is written with,
// and the family codes of its accounts.
const char* const kSqlLancamentos =
    "SELECT DISTINCT CONDIA_VRX.SEQ_KESTRO,"
    " CASE WHEN CONDIA_VRX.ESTORNO = 'S' THEN '2' ELSE '1' END AS TIPOLANC,"
    " CONDIA_VRX.DATAE,"
    " CASE WHEN CONDIA_VRX.IE < 4 THEN '1' WHEN CONDIA_VRX.IE <= 31 THEN '2'"
    " WHEN CONDIA_VRX.IE IN (32, 33) THEN '3' WHEN CONDIA_VRX.IE = 34 THEN '4' ELSE '0' END AS TIPO,"
    " CASE WHEN CONDIA_VRX.BALCO STARTING WITH '5' OR CONDIA_VRX.BALCO STARTING WITH '6'"
    " THEN COALESCE(CONDIA_VRX.CODLO, TABEMPRESA.CODLO_VRX) ELSE TABEMPRESA.CODLO_VRX END AS CODLO_VRX,"
    " CASE WHEN COALESCE(TRIM(CONPLA_VRX.ESPECIFIC), '') = '' THEN '(0)'"
    " ELSE TRIM(SUBSTRING(CONPLA_VRX.ESPECIFIC FROM 1 FOR 4)) END AS ESPECIFIC"
    "%1 ORDER BY 1, 3, 2, 4, 5, 6";
const int kColunasDoLancamento = 5;

struct Lancamento {
    int seq;
    QString tipoLanc;
    QDate data;
    QString tipo;
    QString codloVrx;
};

// What the journal reads of the month before it writes.
struct Mes {
    QHash<int, QString> historicos;
    QSet<int> naoZerados;
    QList<Lancamento> lancamentos;
    QList<CodigoDoLancamento> codigos;
};

QHash<int, QString> historicos(Connection& conexao, const ContextoExecucao& c) {
    const SqlResult r = conexao.query(QString(kSqlHistoricos).arg(noMes(c)), {c.dtIni, c.dtFim});
    QHash<int, QString> h;
    for (int i = 0; i < r.rowCount(); ++i) h.insert(r.value(i, 0).toInt(), r.value(i, 1).toString());
    return h;
}

QSet<int> naoZerados(Connection& conexao, const ContextoExecucao& c) {
    const SqlResult r = conexao.query(QString(kSqlNaoZerados).arg(kContaLiquida, noMes(c)), {c.dtIni, c.dtFim});
    QSet<int> s;
    for (int i = 0; i < r.rowCount(); ++i) s.insert(r.value(i, 0).toInt());
    return s;
}

// Whether row `i` starts another combination of reversal flag, date, kind
// and unit than the row before it.
bool outraCombinacao(const SqlResult& r, int i) {
    if (i == 0) return true;
    for (int coluna = 0; coluna < kColunasDoLancamento; ++coluna)
        if (ComparaValores(r.value(i, coluna), r.value(i - 1, coluna)) != 0) return true;
    return false;
}

// One entry per number: where its lines differ, the first combination is
// written and the divergence logged, instead of the entry twice. Each
// entry's family codes follow in text order, "(1)" before "(10)" before
// "(2)". A large city's month has a few codes over tens of thousands of
// entries: each keeps a shared copy of its code's text.
void leLancamentos(Connection& conexao, const CondicaoLinhas& linhas, ServicosExportacao& servicos, Mes& mes,
                   bool& divergentes) {
    const SqlResult r = conexao.query(QString(kSqlLancamentos).arg(linhas.sql), linhas.parametros);
    divergentes = false;
    QSet<QString> textos;
    QStringList daEntrada;
    const auto fechaEntrada = [&] {
        std::sort(daEntrada.begin(), daEntrada.end(),
                  [](const QString& a, const QString& b) { return ComparaValores(a, b) < 0; });
        for (qsizetype i = 0; i < daEntrada.size(); ++i) {
            if (i > 0 && ComparaValores(daEntrada[i], daEntrada[i - 1]) == 0) continue;
            auto texto = textos.constFind(daEntrada[i]);
            if (texto == textos.constEnd()) texto = textos.insert(daEntrada[i]);
            mes.codigos.append({mes.lancamentos.last().seq, *texto});
        }
        daEntrada.clear();
    };
    for (int i = 0; i < r.rowCount(); ++i) {
        const int seq = r.value(i, 0).toInt();
        const bool mesmaEntrada = !mes.lancamentos.isEmpty() && mes.lancamentos.last().seq == seq;
        if (!mesmaEntrada) {
            if (!mes.lancamentos.isEmpty()) fechaEntrada();
            mes.lancamentos.append({seq, r.value(i, 1).toString(), r.value(i, 2).toDate(), r.value(i, 3).toString(),
                                    r.value(i, 4).toString()});
        } else if (outraCombinacao(r, i)) {
            servicos.ESCREVE_ERRO(kSeqLancamento, kTipoLancamento, QString::number(seq),
                                  "LINHAS DO LANÇAMENTO COM DATA, TIPO, ESTORNO OU UNIDADE DIFERENTES, Nº KESTRO = " +
                                      QString::number(seq),
                                  kSolucaoDiario);
            divergentes = true;
        }
        daEntrada.append(r.value(i, kColunasDoLancamento).toString().trimmed());
    }
    if (!mes.lancamentos.isEmpty()) fechaEntrada();
}

// Lines of the month's entries dated outside the month, or without a
// date: such a line reaches the file only inside the item of an in-month
// line of its entry that shares its family, so what the court gets of it
// depends on its neighbours; the user is told to date it. The numbers run
// through the year, so the month's range of them is enough to read.
const char* const kSqlForaDoMes =
    "SELECT DISTINCT CONDIA_VRX.SEQ_KESTRO FROM CONDIA_VRX"
    " WHERE CONDIA_VRX.SEQ_KESTRO BETWEEN ? AND ? AND CONDIA_VRX.BALCO IS NOT NULL"
    " AND (CONDIA_VRX.DATAE IS NULL OR CONDIA_VRX.DATAE < ? OR CONDIA_VRX.DATAE > ?)%1";

// The month's lines that the joins of the entries leave out: an account
// the court's chart lacks, an entity missing or unknown, no entry kind.
// Kinds and entities of other runs are not this run's.
const char* const kSqlDeixadas =
    "SELECT CONDIA_VRX.SEQ_KESTRO, CONDIA_VRX.BALCO, CONDIA_VRX.UG, CONDIA_VRX.IE, CONPLA_VRX.BALCO AS NO_PLANO,"
    " TABEMPRESA.EMPRESA AS ENTIDADE FROM CONDIA_VRX"
    " LEFT JOIN CONPLA_VRX ON CONPLA_VRX.BALCO = CONDIA_VRX.BALCO"
    " LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_VRX.UG"
    " WHERE CONDIA_VRX.DATAE BETWEEN ? AND ? AND CONDIA_VRX.BALCO IS NOT NULL AND CONDIA_VRX.SEQ_KESTRO IS NOT NULL"
    " AND (CONPLA_VRX.BALCO IS NULL OR TABEMPRESA.EMPRESA IS NULL OR CONDIA_VRX.IE IS NULL)"
    " AND (CONDIA_VRX.IE IS NULL OR %1) AND (TABEMPRESA.EMPRESA IS NULL OR (1 = 1%2))%3"
    " ORDER BY CONDIA_VRX.SEQ_KESTRO, CONDIA_VRX.BALCO";

// Why a line is left out: its error type (each cause of an entry is
// logged) and what the message says, followed by the values at fault.
struct Causa {
    QString tipo;
    QString texto;
};
enum CodigoCausa { SemConta, SemEntidade, EntidadeDesconhecida, SemTipo };
const Causa kCausas[] = {
    {"LINHA COM CONTA FORA DO PLANO DO TRIBUNAL", "CONTA AUSENTE DO PLANO DE CONTAS DO TRIBUNAL (CONPLA_VRX): "},
    {"LINHA SEM ENTIDADE", "ENTIDADE (UG) NÃO INFORMADA"},
    {"LINHA COM ENTIDADE NÃO CADASTRADA", "ENTIDADE (UG) NÃO CADASTRADA: "},
    {"LINHA SEM TIPO DE LANÇAMENTO", "TIPO DO LANÇAMENTO (IE) NÃO INFORMADO"},
};

// Logs each entry with lines left out, once per cause, naming whether the
// whole entry is missing from the file. True when something was logged.
bool registraLinhasDeixadas(Connection& conexao, const ContextoExecucao& c, const QList<Lancamento>& lista,
                            ServicosExportacao& servicos) {
    const SqlResult r = conexao.query(QString(kSqlDeixadas)
                                          .arg(condicaoDoTipo(c.mes()), c.FILTRO_EMPRESA("TABEMPRESA.EMPRESA"),
                                               c.FILTRO_FAIXA("CONDIA_VRX.SEQUENCIA")),
                                      {c.dtIni, c.dtFim});
    QSet<int> noArquivo;
    for (const Lancamento& l : lista) noArquivo.insert(l.seq);
    // Per entry and cause, the values at fault, each once, in query order.
    QMap<std::pair<int, CodigoCausa>, QStringList> deixadas;
    const auto anota = [&](int seq, CodigoCausa causa, const QString& valor = {}) {
        QStringList& valores = deixadas[std::pair(seq, causa)];
        if (!valor.isEmpty() && !valores.contains(valor)) valores << valor;
    };
    for (int i = 0; i < r.rowCount(); ++i) {
        const int seq = r.value(i, 0).toInt();
        if (r.value(i, 4).isNull()) anota(seq, SemConta, r.value(i, 1).toString().trimmed());
        if (r.value(i, 2).isNull())
            anota(seq, SemEntidade);
        else if (r.value(i, 5).isNull())
            anota(seq, EntidadeDesconhecida, r.value(i, 2).toString());
        if (r.value(i, 3).isNull()) anota(seq, SemTipo);
    }
    for (auto it = deixadas.cbegin(); it != deixadas.cend(); ++it) {
        const auto [seq, codigo] = it.key();
        const Causa& causa = kCausas[codigo];
        const QString numero = QString::number(seq);
        servicos.ESCREVE_ERRO(
            kSeqLancamento, causa.tipo, numero,
            (noArquivo.contains(seq) ? "LINHAS DO LANÇAMENTO NÃO ENVIADAS: " : "LANÇAMENTO NÃO ENVIADO: ") +
                causa.texto + it.value().join(", ") + ", Nº KESTRO = " + numero,
            kSolucaoDiario);
    }
    return !deixadas.isEmpty();
}

// Logs what the court would miss or refuse in the month's entries: lines
// left out for their date, and entries whose items, as the file carries
// them, do not balance (written as they are). `itens` is null when no item
// can be written. True when something was logged.
bool registraProblemas(Connection& conexao, const ContextoExecucao& c, const Mes& mes, const ItensDoMes* itens,
                       ServicosExportacao& servicos) {
    const QList<Lancamento>& lista = mes.lancamentos;
    if (lista.isEmpty()) return false;
    bool algum = false;
    QSet<int> doMes;
    for (const Lancamento& l : lista) doMes.insert(l.seq);
    const SqlResult fora =
        conexao.query(QString(kSqlForaDoMes).arg(noMes(c)), {lista.first().seq, lista.last().seq, c.dtIni, c.dtFim});
    for (int i = 0; i < fora.rowCount(); ++i) {
        const int seq = fora.value(i, 0).toInt();
        if (!doMes.contains(seq)) continue;
        servicos.ESCREVE_ERRO(
            kSeqLancamento, kTipoForaDoMes, QString::number(seq),
            "LANÇAMENTO DO MÊS COM LINHAS FORA DO MÊS OU SEM DATA, Nº KESTRO = " + QString::number(seq),
            kSolucaoDiario);
        algum = true;
    }
    if (!itens) return algum;
    for (const ItensDoMes::Totais& t : itens->desbalanceados()) {
        if (!mes.naoZerados.contains(t.seq)) continue;  // not in the file
        const QString seq = QString::number(t.seq);
        servicos.ESCREVE_ERRO(kSeqLancamento, kTipoDesbalanceado, seq,
                              "LANÇAMENTO COM DÉBITOS (" + t.debitos.toString() + ") DIFERENTES DOS CRÉDITOS (" +
                                  t.creditos.toString() + "), Nº KESTRO = " + seq + "; O TRIBUNAL RECUSA O LANÇAMENTO",
                              kSolucaoDiario);
        algum = true;
    }
    return algum;
}

QString historico(const Mes& mes, int seq) {
    const QString discri = mes.historicos.value(seq);
    QString texto =
        discri.trimmed().isEmpty() ? kSemHistorico : LimpaTexto(RemoveQuebraLinha(discri.left(kHistoricoMaximo)));
    if (texto.size() < kHistoricoMinimo) texto += kComplemento;
    return texto;
}

void escreveCampo(IVoxXmlSaxBuilder& xml, const QString& elemento, const QString& valor) {
    xml.beginTag(elemento).tagValue(valor).endTag();
}

// The items of the month, written entry by entry from the month's lines
// read once (null when the chart engine is not loaded).
class Itens {
public:
    Itens(ItensDoMes* doMes, ServicosDiario& servicos, Progresso& progresso)
        : doMes_(doMes), servicos_(servicos), progresso_(progresso) {}

    void escreve(int seq, const QString& codigo, IVoxXmlSaxBuilder& xml) {
        const QString sequencia = QString::number(seq);
        const FamiliaContaCorrente* familia = FamiliaDoCodigo(codigo);
        if (!familia) {
            // Logged for each entry whose items it leaves out.
            servicos_.registraErro(
                kSeqItens, kTipoItens, codigo,
                "CONTA CORRENTE " + codigo + " SEM EXPORTAÇÃO PARA O KESTRO, Nº KESTRO = " + sequencia,
                "OS ITENS DESSA CONTA CORRENTE NÃO FORAM GRAVADOS NO ARQUIVO, CONTATE O SUPORTE!");
            return;
        }
        progresso_._lblStatusCaption = familia->legenda;
        if (!doMes_)
            throw PCASPError(
                "O plano de contas do exercício não foi carregado.\rO arquivo "
                "LancamentosContabeis.xml não foi gerado.");
        const SqlResult itens = doMes_->itens(seq, codigo);
        EscreveItens(*familia, itens, 0, itens.rowCount(), sequencia, codigo, servicos_, xml);
    }

private:
    ItensDoMes* doMes_;
    ServicosDiario& servicos_;
    Progresso& progresso_;
};

void escreveLancamentos(EscritaArquivo& escrita, const Mes& mes, Itens& itens) {
    IVoxXmlSaxBuilder& xml = escrita.xml;
    Progresso& progresso = escrita.progresso();
    progresso._GParteTotalParts = mes.lancamentos.size();
    progresso._GPartePartsComplete = 0;
    int codigo = 0;
    for (const Lancamento& l : mes.lancamentos) {
        progresso.ARQUIVOEXPORTAR = true;
        while (codigo < mes.codigos.size() && mes.codigos[codigo].seq < l.seq) ++codigo;
        if (mes.naoZerados.contains(l.seq)) {
            xml.beginTag("lan:LancamentoContabil");
            escreveCampo(xml, "lan:numeroRegiOuLancamento", FormataCampoXml(QString::number(l.seq), 8));
            escreveCampo(xml, "lan:dataRegiOuLancamento", FormataDataXml(l.data));
            escreveCampo(xml, "lan:tipoLancContabil", SoNumeros(l.tipoLanc));
            escreveCampo(xml, "lan:tipoMoviContabil", SoNumeros(l.tipo));
            escreveCampo(xml, "lan:historicoRegiContabil", historico(mes, l.seq));
            escreveCampo(xml, "lan:codigoUnidOrcamentaria", FormataCampoXml(l.codloVrx, 6));
            for (; codigo < mes.codigos.size() && mes.codigos[codigo].seq == l.seq; ++codigo)
                itens.escreve(l.seq, mes.codigos[codigo].codigo, xml);
            xml.endTag();
        }
        ++progresso._GPartePartsComplete;
        escrita.atendeEventos();
    }
}

}  // namespace

const DescricaoArquivo& ArquivoLancamentosContabeis() {
    static const DescricaoArquivo arquivo{kArquivo,
                                          "LANCAMENTO CONTABIL",
                                          {{"lan", "/kestro2017/xml/LancamentosContabeis"},
                                           {"cc", "/kestro2017/xml/contasCorrentes"},
                                           {"gen", "/kestro2017/xml/genericos"},
                                           {"tab", "/kestro2017/xml/tabelasInternas"},
                                           {"aux", "/kestro2017/xml/cadastrosAuxiliares"}},
                                          [](const ContextoExecucao&) { return 1; },
                                          EstiloXml::Diario};
    return arquivo;
}

std::unique_ptr<SaveFile> GeraLancamentosContabeis(const ContextoExecucao& c, ServicosExportacao& servicos,
                                                   Connection& conexao, IPCASP* pcasp, ClientDataSet& fontes) {
    Progresso& progresso = servicos.andamento();
    const CondicaoLinhas linhas = linhasDoMes(c);

    // The entries' row is closed as soon as the entries are read, with
    // their count; the items' row follows and closes with the file.
    servicos.ESCREVE_ESTATUS_XML("LancamentoContabil", kArquivo, ListaStatus::SendoPreenchido, 0);
    progresso._lblStatusCaption = "LANCAMENTO CONTABIL";
    Mes mes;
    bool divergentes = false;
    leLancamentos(conexao, linhas, servicos, mes, divergentes);
    std::unique_ptr<ItensDoMes> itensDoMes;
    if (!mes.lancamentos.isEmpty()) {
        mes.naoZerados = naoZerados(conexao, c);
        if (pcasp)
            itensDoMes =
                std::make_unique<ItensDoMes>(conexao, *pcasp, mes.codigos, c.FILTRO_FAIXA("CONDIA_VRX.SEQUENCIA"));
    }
    const bool deixadas = registraLinhasDeixadas(conexao, c, mes.lancamentos, servicos);
    const bool problemas = registraProblemas(conexao, c, mes, itensDoMes.get(), servicos) || divergentes || deixadas;
    servicos.ESCREVE_ESTATUS_XML("LancamentoContabil", kArquivo,
                                 problemas ? ListaStatus::DadosIncorretos : ListaStatus::Sucesso,
                                 mes.lancamentos.size());
    progresso._lblStatusCaption = "LANCAMENTO CONTABIL ITEM";
    servicos.ESCREVE_ESTATUS_XML("LancamentoContabilItem", kArquivo, ListaStatus::SendoPreenchido, 0);
    progresso._GPartePartsComplete = 0;

    ServicosDiario diario(servicos, conexao, fontes, c);
    if (!mes.lancamentos.isEmpty()) mes.historicos = historicos(conexao, c);
    Itens itens(itensDoMes.get(), diario, progresso);
    std::unique_ptr<SaveFile> arquivo;
    try {
        arquivo = GravaArquivo(ArquivoLancamentosContabeis(), c, servicos, conexao,
                               [&](EscritaArquivo& escrita) { escreveLancamentos(escrita, mes, itens); });
    } catch (const PCASPError& erro) {
        // Without the chart's columns no item can be written: the file is
        // not saved, and the log and the status list say why (the row
        // counts the entries: a count of none would read "nothing found").
        servicos.ESCREVE_ESTATUS_XML("LancamentoContabilItem", kArquivo, ListaStatus::DadosIncorretos,
                                     mes.lancamentos.size());
        servicos.ESCREVE_ERRO(kSeqItens, kTipoItens, kArquivo + ".xml", QString(erro.message()).replace('\r', ' '),
                              kSemColunasDoPlano);
        throw;
    }

    ++progresso._GTodosPartsComplete;
    ListaStatus::Estado status = mes.lancamentos.isEmpty() ? ListaStatus::NadaEncontrado : ListaStatus::Sucesso;
    if (diario.itensComProblemas()) status = ListaStatus::DadosIncorretos;
    servicos.ESCREVE_ESTATUS_XML("LancamentoContabilItem", kArquivo, status, progresso._GPartePartsComplete);
    if (progresso._Parar) throw Abort();
    return arquivo;
}

}  // namespace vrx

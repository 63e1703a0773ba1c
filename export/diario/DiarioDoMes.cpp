#include "export/diario/DiarioDoMes.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <tuple>

#include "export/ContextoExecucao.h"
#include "export/diario/FaixaDiario.h"
#include "platform/BesideScreen.h"
#include "platform/Connection.h"

namespace vrx {

namespace {

// The columns of the read, before the families' expressions.
enum {
    kSeq,
    kCodigo,
    kValor,
    kData,
    kBalco,
    kUg,
    kIe,
    kNoPlano,
    kEntidade,
    kTipoLanc,
    kTipo,
    kCodloVrx,
    kSequencia,
    kLiquida,
    kExpressoes
};

// The cash accounts of an entity net as one account, so that a transfer
// between two of them nets out.
const char* const kContaLiquida =
    "CASE WHEN CONDIA_VRX.BALCO STARTING WITH '111110100' THEN '11111' || SUBSTRING(CAST(100 -"
    " CAST(SUBSTRING(LPAD(CAST(TABEMPRESA.CODAUDESP AS VARCHAR(11)), 6, '0') FROM 5 FOR 2) AS INTEGER)"
    " AS VARCHAR(11)) FROM 1 FOR 2) || '0000000000000' ELSE CONDIA_VRX.BALCO END";

#define CHAVE_DO_MES(tabela) "COALESCE(CAST(" tabela ".SEQ_KESTRO AS BIGINT), " tabela ".SEQUENCIA + 4294967296)"

// Every line of the entries with a line dated in the month, whatever its
// number, and every line of the month without an entry number, with its
// account and entity when they are known. The journal has no index but its
// key: the engine joins the month's entries by hashing. A line without an
// entry joins by its own number, set beyond every entry number.
const char* const kSqlLinhas =
    "SELECT CONDIA_VRX.SEQ_KESTRO, %1, COALESCE(CONDIA_VRX.CREDI, 0) - COALESCE(CONDIA_VRX.DEBIT, 0),"
    " CONDIA_VRX.DATAE, CONDIA_VRX.BALCO, CONDIA_VRX.UG, CONDIA_VRX.IE, CONPLA_VRX.BALCO, TABEMPRESA.EMPRESA,"
    " CASE WHEN CONDIA_VRX.ESTORNO = 'S' THEN '2' ELSE '1' END,"
    " CASE WHEN CONDIA_VRX.IE < 4 THEN '1' WHEN CONDIA_VRX.IE <= 31 THEN '2'"
    " WHEN CONDIA_VRX.IE IN (32, 33) THEN '3' WHEN CONDIA_VRX.IE = 34 THEN '4' ELSE '0' END,"
    " CASE WHEN CONDIA_VRX.BALCO STARTING WITH '5' OR CONDIA_VRX.BALCO STARTING WITH '6'"
    " THEN COALESCE(CONDIA_VRX.CODLO, TABEMPRESA.CODLO_VRX) ELSE TABEMPRESA.CODLO_VRX END,"
    " CONDIA_VRX.SEQUENCIA, %2%3"
    " FROM CONDIA_VRX INNER JOIN (SELECT DISTINCT " CHAVE_DO_MES("CONDIA_VRX") " AS CHAVE FROM CONDIA_VRX"
    " WHERE DATAE BETWEEN ? AND ?) DO_MES ON DO_MES.CHAVE = " CHAVE_DO_MES("CONDIA_VRX")
    " LEFT JOIN CONPLA_VRX ON CONPLA_VRX.BALCO = CONDIA_VRX.BALCO"
    " LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_VRX.UG";

// Enough spans for the month's lines and a few late corrections; more
// would lengthen every statement bounded by them.
constexpr int kMaximoFaixas = 32;

// The family codes the chart's accounts carry.
const char* const kSqlCodigosDoPlano = "SELECT DISTINCT %1 FROM CONPLA_VRX";

// The history of each entry, chosen by the database: the column's
// collation orders its texts, whatever its character set. %1 keeps to the
// entity filter and the month's spans.
const char* const kSqlHistoricos =
    "SELECT SEQ_KESTRO, MIN(DISCRI) FROM CONDIA_VRX WHERE SEQ_KESTRO IS NOT NULL AND DATAE BETWEEN ? AND ?"
    " AND DISCRI <> ''%1 GROUP BY SEQ_KESTRO";

// The kinds of entry each month exports: the two closings in months 13
// and 14, everything before them in the others.
bool doTipo(int mes, const QVariant& ie) {
    if (ie.isNull()) return false;
    const int tipo = ie.toInt();
    if (mes == 13) return tipo == 32 || tipo == 33;
    if (mes == 14) return tipo == 34;
    return tipo < 32;
}

// Why no month exports a line of a kind on its date: a kind past the final
// closing's, or a closing dated before 31 December, the one day of months
// 13 and 14.
enum class SemMes { Nao, TipoDesconhecido, EncerramentoAntes };
SemMes semMes(const QVariant& ie, const QDate& data) {
    if (ie.isNull()) return SemMes::Nao;
    const int tipo = ie.toInt();
    if (tipo > 34) return SemMes::TipoDesconhecido;
    if (tipo >= 32 && (data.month() != 12 || data.day() != 31)) return SemMes::EncerramentoAntes;
    return SemMes::Nao;
}

// The columns that decide which combination an entry with diverging lines
// is written with, in the order that decides it.
const int kCombinacao[] = {kData, kTipoLanc, kTipo, kCodloVrx};

// The kCombinacao values of a line.
using Combinacao = std::array<QVariant, std::size(kCombinacao)>;

// What the month's lines gather per entry while they are read.
struct Entrada {
    QList<Combinacao> combinacoes;  // distinct
    QStringList codigos;
};

// A line the entries leave out, with its account's family code when the
// chart has its account.
struct Candidata {
    LinhaDeixada linha;
    QString codigo;
};

// The sums by (entry, date, netted account), the account as its position
// among those read (-1 for NULL).
using ChaveSaldo = std::tuple<int, QDate, int>;

class Leitor : public RowReceiver {
public:
    Leitor(const ContextoExecucao& c, DiarioDoMes& mes) : c_(c), mes_(mes) {}

    void columns(const QVector<SqlColumn>& colunas) override {
        if (mes_.itens) mes_.itens->colunas(colunas);
    }

    void row(QVariantList&& v) override {
        const QDate data = v[kData].toDate();
        const bool noMes = !v[kData].isNull() && data >= c_.dtIni && data <= c_.dtFim;
        if (noMes) linhasDoMes_.push_back(v[kSequencia].toInt());
        if (v[kSeq].isNull()) return;  // a line without entry: only the checks look for it
        const int seq = v[kSeq].toInt();
        const bool comConta = !v[kBalco].isNull();
        const bool noPlano = !v[kNoPlano].isNull();
        const bool conhecida = !v[kEntidade].isNull();
        const bool daEmpresa = c_.EmpresaNoFiltro(v[kUg]);
        const bool tipo = doTipo(c_.mes(), v[kIe]);
        if (noMes && noPlano && conhecida && tipo && daEmpresa) anotaEntrada(seq, v);
        if (noMes && conhecida && daEmpresa) saldos_[{seq, data, conta(v[kLiquida])}] += v[kValor].value<Decimal>();
        if (!noMes && comConta && daEmpresa) foraDoMes_.insert(seq);
        if (noMes && (!conhecida || daEmpresa)) anotaDeixada(seq, v, noPlano, conhecida, tipo);
        if (noPlano && mes_.itens) mes_.itens->linha(v);
    }

    // The entries in ascending order, with what their lines gathered.
    void conclui() {
        for (auto& [seq, entrada] : entradas_) {
            auto& combinacoes = entrada.combinacoes;
            std::sort(combinacoes.begin(), combinacoes.end(), [](const Combinacao& a, const Combinacao& b) {
                for (size_t i = 0; i < a.size(); ++i)
                    if (const int c = ComparaValores(a[i], b[i])) return c < 0;
                return false;
            });
            const Combinacao& primeira = combinacoes.first();
            mes_.lancamentos.append(
                {seq, primeira[1].toString(), primeira[0].toDate(), primeira[2].toString(), primeira[3].toString()});
            for (qsizetype i = 1; i < combinacoes.size(); ++i) mes_.divergentes.append(seq);
            for (const QString& codigo : entrada.codigos) mes_.codigos.append({seq, codigo});
        }
        for (const auto& [chave, saldo] : saldos_)
            if (!saldo.rescaled(2).isZero()) mes_.naoZerados.insert(std::get<0>(chave));
        for (Candidata& candidata : deixadas_)
            if (!vaiNosItens(candidata)) mes_.deixadas.append(std::move(candidata.linha));
        for (int seq : foraDoMes_)
            if (entradas_.contains(seq)) mes_.foraDoMes.append(seq);
        std::stable_sort(mes_.deixadas.begin(), mes_.deixadas.end(), [](const LinhaDeixada& a, const LinhaDeixada& b) {
            if (a.seq != b.seq) return a.seq < b.seq;
            return ComparaValores(a.balco, b.balco) < 0;
        });
        mes_.faixas = FaixasDasLinhas(std::move(linhasDoMes_), kMaximoFaixas);
    }

private:
    void anotaEntrada(int seq, const QVariantList& v) {
        Entrada& entrada = entradas_[seq];
        const auto mesma = [&](const Combinacao& outra) {
            for (size_t i = 0; i < outra.size(); ++i)
                if (ComparaValores(outra[i], v[kCombinacao[i]]) != 0) return false;
            return true;
        };
        if (std::none_of(entrada.combinacoes.begin(), entrada.combinacoes.end(), mesma)) {
            Combinacao combinacao;
            for (size_t i = 0; i < combinacao.size(); ++i) {
                const QVariant& valor = v[kCombinacao[i]];
                combinacao[i] =
                    valor.typeId() == QMetaType::QString ? QVariant(compartilhado(valor.toString())) : valor;
            }
            entrada.combinacoes.append(combinacao);
        }
        // Codes in text order, each once.
        const QString codigo = v[kCodigo].toString().trimmed();
        const auto lugar =
            std::lower_bound(entrada.codigos.begin(), entrada.codigos.end(), codigo,
                             [](const QString& a, const QString& b) { return ComparaValores(a, b) < 0; });
        if (lugar != entrada.codigos.end() && ComparaValores(*lugar, codigo) == 0) return;
        entrada.codigos.insert(lugar, compartilhado(codigo));
    }

    // A shared copy of a text: a few codes, kinds and units serve tens of
    // thousands of entries.
    QString compartilhado(const QString& texto) {
        auto lugar = textos_.constFind(texto);
        if (lugar == textos_.constEnd()) lugar = textos_.insert(texto);
        return *lugar;
    }

    // A line of the month that its entry leaves out; a line of another
    // month's kind is that month's.
    void anotaDeixada(int seq, const QVariantList& v, bool noPlano, bool conhecida, bool tipo) {
        const QVariant& ie = v[kIe];
        const SemMes fora = semMes(ie, v[kData].toDate());
        if (!ie.isNull() && !tipo && fora == SemMes::Nao) return;
        if (noPlano && conhecida && !ie.isNull() && fora == SemMes::Nao) return;
        const bool comConta = !v[kBalco].isNull();
        deixadas_.push_back({{seq, v[kBalco], v[kUg], ie, comConta && !noPlano, !conhecida,
                              fora == SemMes::TipoDesconhecido, fora == SemMes::EncerramentoAntes},
                             noPlano ? v[kCodigo].toString().trimmed() : QString()});
    }

    // Whether a left-out line goes in its entry's items all the same: the
    // entry is written with a line of the line's family, whose items take
    // every line of the entry on an account of the chart.
    bool vaiNosItens(const Candidata& c) const {
        const auto entrada = entradas_.find(c.linha.seq);
        return !c.codigo.isEmpty() && entrada != entradas_.end() && mes_.naoZerados.contains(c.linha.seq) &&
               entrada->second.codigos.contains(c.codigo);
    }

    // Trailing blanks do not tell two accounts apart.
    static QString apara(QString texto) {
        while (texto.endsWith(' ')) texto.chop(1);
        return texto;
    }

    // A netted account's position among those read: the month's lines
    // carry a few hundred accounts over and over.
    int conta(const QVariant& v) {
        if (v.isNull()) return -1;
        const QString texto = apara(v.toString());
        auto lugar = contas_.constFind(texto);
        if (lugar == contas_.constEnd()) lugar = contas_.insert(texto, static_cast<int>(contas_.size()));
        return *lugar;
    }

    const ContextoExecucao& c_;
    DiarioDoMes& mes_;
    std::map<int, Entrada> entradas_;
    std::map<ChaveSaldo, Decimal> saldos_;
    QHash<QString, int> contas_;
    std::set<int> foraDoMes_;
    std::vector<Candidata> deixadas_;
    QSet<QString> textos_;
    std::vector<int> linhasDoMes_;  // the numbers of the lines dated in the month
};

QHash<int, QString> historicos(Connection& conexao, const ContextoExecucao& c, const QList<FaixaDiario>& faixas) {
    ContextoExecucao doMes = c;
    doMes.faixasDiario = faixas;
    const SqlResult r = conexao.query(
        QString(kSqlHistoricos).arg(c.FILTRO_EMPRESA("UG") + doMes.FILTRO_FAIXA("SEQUENCIA")), {c.dtIni, c.dtFim});
    QHash<int, QString> textos;
    for (int i = 0; i < r.rowCount(); ++i) textos.insert(r.value(i, 0).toInt(), r.value(i, 1).toString());
    return textos;
}

QStringList codigosDoPlano(Connection& conexao) {
    const SqlResult r = conexao.query(QString(kSqlCodigosDoPlano).arg(CodigoDaConta()));
    QStringList codigos;
    for (int i = 0; i < r.rowCount(); ++i) codigos << r.value(i, 0).toString();
    return codigos;
}

}  // namespace

DiarioDoMes LeDiarioDoMes(Connection& conexao, const ContextoExecucao& c, IPCASP* pcasp, BesideScreen* aoLado) {
    DiarioDoMes mes;
    if (pcasp)
        mes.itens = std::make_unique<ItensDoMes>(*pcasp, codigosDoPlano(conexao),
                                                 ColunasDosItens{kSeq, kCodigo, kValor, kExpressoes});
    const QStringList expressoes = mes.itens ? mes.itens->expressoes() : QStringList();
    const QString sql = QString(kSqlLinhas)
                            .arg(CodigoDaConta(), QString::fromLatin1(kContaLiquida),
                                 expressoes.isEmpty() ? QString() : ", " + expressoes.join(", "));
    Leitor leitor(c, mes);
    conexao.query(sql, {c.dtIni, c.dtFim}, leitor);
    const auto conclui = [&] {
        leitor.conclui();
        if (mes.lancamentos.isEmpty())
            mes.itens.reset();
        else if (mes.itens)
            mes.itens->conclui(mes.codigos);
    };
    // A large city's month takes a while to sort and group.
    if (aoLado)
        aoLado->run(conclui);
    else
        conclui();
    if (!mes.lancamentos.isEmpty()) mes.historicos = historicos(conexao, c, mes.faixas);
    return mes;
}

}  // namespace vrx

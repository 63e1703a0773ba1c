#include "export/diario/ItensDoMes.h"

#include <QRegularExpression>
#include <algorithm>

#include "export/diario/FamiliaContaCorrente.h"
#include "pcasp/IPCASP.h"
#include "pcasp/PCASPError.h"
#include "platform/Connection.h"

namespace vrx {

namespace {

// The family code of a line's account: "(0)" without an account detail.
const char* const kCodigoDaConta =
    "CASE WHEN COALESCE(TRIM(CONPLA_VRX.ESPECIFIC), '') = '' THEN '(0)'"
    " ELSE TRIM(SUBSTRING(CONPLA_VRX.ESPECIFIC FROM 1 FOR 4)) END";
// Columns of the read before the families' expressions.
enum { kSeq, kCodigo, kValor, kExpressoes };

QString fragmento(IPCASP& pcasp, const FamiliaContaCorrente& familia, const char* parte) {
    QVariant colunas;
    pcasp.GetColunasContaCorrente(familia.numero, QString::fromLatin1(parte), colunas);
    const QString texto = colunas.toString();
    if (texto.trimmed().isEmpty()) {
        // An entity may follow the standard plan without knowing it (before
        // 2014, or by the chart database's choice).
        const QString plano = pcasp.GetUtilizaPlanoPadrao()
                                  ? QString("padrão (\"%1\"), que a entidade segue neste exercício,")
                                  : QString("\"%1\"");
        throw PCASPError(QString("O plano de contas %1 não fornece as colunas da conta corrente %2 (família %3) "
                                 "para o exercício.\rO arquivo LancamentosContabeis.xml não foi gerado.")
                             .arg(plano.arg(pcasp.GetUfPlano()), familia.legenda.trimmed())
                             .arg(familia.numero));
    }
    return texto;
}

// Texts compare as the database's collation does: trailing blanks do not
// count ("A" equals "A ").
int comparaTextos(const QString& a, const QString& b) {
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QChar x = i < a.size() ? a[i] : QChar(' ');
        const QChar y = i < b.size() ? b[i] : QChar(' ');
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

template <typename T>
int ordem(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int ComparaValores(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return ordem(!a.isNull(), !b.isNull());
    switch (a.userType()) {
    case QMetaType::QString:
        return comparaTextos(a.toString(), b.toString());
    case QMetaType::Int:
    case QMetaType::LongLong:
        return ordem(a.toLongLong(), b.toLongLong());
    case QMetaType::Double:
        return ordem(a.toDouble(), b.toDouble());
    case QMetaType::QDate:
        return ordem(a.toDate(), b.toDate());
    case QMetaType::QDateTime:
        return ordem(a.toDateTime(), b.toDateTime());
    case QMetaType::QTime:
        return ordem(a.toTime(), b.toTime());
    case QMetaType::Bool:
        return ordem(a.toBool(), b.toBool());
    case QMetaType::QByteArray:
        return ordem(a.toByteArray(), b.toByteArray());
    default:
        if (a.userType() == qMetaTypeId<Decimal>()) return ordem(a.value<Decimal>(), b.value<Decimal>());
        return ordem(a.toString(), b.toString());
    }
}

std::vector<ExpressaoColuna> ExpressoesDaLista(const QString& lista) {
    static const QRegularExpression apelido(
        R"(^(.*\S)\s+AS\s+([A-Za-z_][A-Za-z0-9_$]*)$)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression coluna(R"(^(?:[A-Za-z_][A-Za-z0-9_$]*\.)?([A-Za-z_][A-Za-z0-9_$]*)$)");
    std::vector<ExpressaoColuna> expressoes;
    const auto acrescenta = [&](QString item) {
        item = item.simplified();
        if (item.isEmpty()) return;
        // "AS" inside parentheses (a CAST) is no alias: the item then ends
        // in ")", which the pattern does not take as a name.
        if (const auto m = apelido.match(item); m.hasMatch())
            return expressoes.push_back({m.captured(1), m.captured(2).toUpper()});
        const auto m = coluna.match(item);
        expressoes.push_back({item, m.hasMatch() ? m.captured(1).toUpper() : QString()});
    };
    int nivel = 0;
    QChar aspas;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const QChar c = lista[i];
        if (!aspas.isNull()) {
            if (c == aspas) aspas = QChar();
        } else if (c == '\'' || c == '"') {
            aspas = c;
        } else if (c == '(') {
            ++nivel;
        } else if (c == ')') {
            --nivel;
        } else if (c == ',' && nivel == 0) {
            acrescenta(lista.mid(inicio, i - inicio));
            inicio = i + 1;
        }
    }
    acrescenta(lista.mid(inicio));
    return expressoes;
}

// What one family reads of a line: the positions of its expressions in the
// read, and where its select and grouping lists find them in the line.
struct ItensDoMes::Familia {
    int numero;
    std::optional<PCASPError> erro;  // the engine has no columns for it
    std::vector<ExpressaoColuna> selecao;
    std::vector<int> usadas;      // positions among the read's expressions
    std::vector<int> posSelecao;  // positions in Linha::valores
    std::vector<int> posAgrupamento;
    QVector<SqlColumn> colunas;  // of the rows it hands out
};

// Keeps the lines of the (entry, code) pairs asked for, each with only its
// family's values.
class ItensDoMes::Leitor : public RowReceiver {
public:
    Leitor(ItensDoMes& itens, const QHash<int, QList<QString>>& codigos, const QHash<QString, int>& familias)
        : itens_(itens), codigos_(codigos), familias_(familias) {}

    void columns(const QVector<SqlColumn>& colunas) override { colunas_ = colunas; }

    void row(QVariantList&& valores) override {
        const int seq = valores[kSeq].toInt();
        const auto codigos = codigos_.constFind(seq);
        if (codigos == codigos_.constEnd()) return;
        const QString codigo = valores[kCodigo].toString();
        const auto mesmo = std::find(codigos->begin(), codigos->end(), codigo);
        if (mesmo == codigos->end()) return;
        const int f = familias_.value(codigo, -1);
        if (f < 0 || itens_.familias_[f].erro) return;
        Linha linha{seq, f, *mesmo, valores[kValor].value<Decimal>(), {}};
        const Familia& familia = itens_.familias_[f];
        linha.valores.reserve(familia.usadas.size());
        for (int i : familia.usadas) linha.valores.append(std::move(valores[kExpressoes + i]));
        itens_.linhas_.push_back(std::move(linha));
    }

    const QVector<SqlColumn>& colunas() const { return colunas_; }

private:
    ItensDoMes& itens_;
    const QHash<int, QList<QString>>& codigos_;
    const QHash<QString, int>& familias_;
    QVector<SqlColumn> colunas_;
};

ItensDoMes::ItensDoMes(Connection& conexao, IPCASP& pcasp, const QList<CodigoDoLancamento>& codigos,
                       const QString& faixa) {
    QHash<int, QList<QString>> porEntrada;
    QHash<QString, int> familiaDoCodigo;
    QStringList expressoes;  // of every family, each once
    const auto posicao = [&](const QString& expressao) {
        qsizetype i = expressoes.indexOf(expressao);
        if (i < 0) {
            i = expressoes.size();
            expressoes << expressao;
        }
        return static_cast<int>(i);
    };
    for (const CodigoDoLancamento& c : codigos) {
        const FamiliaContaCorrente* descricao = FamiliaDoCodigo(c.codigo);
        if (!descricao) continue;
        porEntrada[c.seq].append(c.codigo);
        if (familiaDoCodigo.contains(c.codigo)) continue;
        const auto mesma = std::find_if(familias_.begin(), familias_.end(),
                                        [&](const Familia& f) { return f.numero == descricao->numero; });
        if (mesma != familias_.end()) {
            familiaDoCodigo.insert(c.codigo, static_cast<int>(mesma - familias_.begin()));
            continue;
        }
        Familia f{descricao->numero, {}, {}, {}, {}, {}, {}};
        try {
            f.selecao = ExpressoesDaLista(fragmento(pcasp, *descricao, "S"));
            const std::vector<ExpressaoColuna> agrupamento = ExpressoesDaLista(fragmento(pcasp, *descricao, "G"));
            const auto usada = [&](const QString& expressao) {
                const int i = posicao(expressao);
                const auto it = std::find(f.usadas.begin(), f.usadas.end(), i);
                if (it != f.usadas.end()) return static_cast<int>(it - f.usadas.begin());
                f.usadas.push_back(i);
                return static_cast<int>(f.usadas.size() - 1);
            };
            for (const ExpressaoColuna& e : f.selecao) f.posSelecao.push_back(usada(e.expressao));
            for (const ExpressaoColuna& e : agrupamento) f.posAgrupamento.push_back(usada(e.expressao));
        } catch (const PCASPError& e) {
            f.erro = e;
        }
        familiaDoCodigo.insert(c.codigo, static_cast<int>(familias_.size()));
        familias_.push_back(std::move(f));
    }
    if (porEntrada.isEmpty()) return;
    const auto [primeira, ultima] = std::minmax_element(porEntrada.keyBegin(), porEntrada.keyEnd());

    // One read of the journal, over the span of the month's entry numbers:
    // lines of other entries in it are passed over here.
    const QString sql = "SELECT CONDIA_VRX.SEQ_KESTRO, " + QString::fromLatin1(kCodigoDaConta) +
                        ", COALESCE(CONDIA_VRX.CREDI, 0) - COALESCE(CONDIA_VRX.DEBIT, 0)" +
                        (expressoes.isEmpty() ? QString() : ", " + expressoes.join(", ")) +
                        " FROM CONDIA_VRX INNER JOIN CONPLA_VRX ON CONPLA_VRX.BALCO = CONDIA_VRX.BALCO"
                        " WHERE CONDIA_VRX.SEQ_KESTRO BETWEEN ? AND ?" +
                        faixa;
    Leitor leitor(*this, porEntrada, familiaDoCodigo);
    conexao.query(sql, {*primeira, *ultima}, leitor);
    std::stable_sort(linhas_.begin(), linhas_.end(), [](const Linha& a, const Linha& b) { return a.seq < b.seq; });

    const QVector<SqlColumn>& lidas = leitor.colunas();
    for (Familia& f : familias_) {
        if (f.erro) continue;
        SqlColumn natureza{"TIPONATULANCAMENTO", {}, {}, SqlColumn::Kind::FixedText, 1, 0, false};
        SqlColumn especific = lidas[kCodigo];
        especific.name = "ESPECIFIC";
        SqlColumn valor{"VALOR", {}, {}, SqlColumn::Kind::Numeric, 0, 2, true};
        f.colunas = {lidas[kSeq], natureza, especific, valor};
        for (size_t i = 0; i < f.selecao.size(); ++i) {
            SqlColumn c = lidas[kExpressoes + f.usadas[f.posSelecao[i]]];
            if (!f.selecao[i].nome.isEmpty()) c.name = f.selecao[i].nome;
            f.colunas.append(c);
        }
    }
}

ItensDoMes::~ItensDoMes() = default;

SqlResult ItensDoMes::itens(int seq, const QString& codigo) {
    // The lines of entries already written are no longer needed.
    for (; proxima_ < linhas_.size() && linhas_[proxima_].seq < seq; ++proxima_) linhas_[proxima_].valores = {};
    std::vector<const Linha*> daEntrada;
    for (size_t i = proxima_; i < linhas_.size() && linhas_[i].seq == seq; ++i)
        if (linhas_[i].codigo == codigo) daEntrada.push_back(&linhas_[i]);

    const FamiliaContaCorrente* descricao = FamiliaDoCodigo(codigo);
    const auto f = std::find_if(familias_.begin(), familias_.end(),
                                [&](const Familia& x) { return descricao && x.numero == descricao->numero; });
    if (f == familias_.end()) return {};
    if (f->erro) throw *f->erro;
    return SqlResult(f->colunas, agrupa(*f, seq, codigo, std::move(daEntrada)));
}

QVector<QVariantList> ItensDoMes::agrupa(const Familia& f, int seq, const QString& codigo,
                                         std::vector<const Linha*> daEntrada) const {
    // Grouped and ordered by the family's grouping list.
    const auto compara = [&](const Linha* a, const Linha* b) {
        for (int i : f.posAgrupamento)
            if (const int c = ComparaValores(a->valores[i], b->valores[i])) return c;
        return 0;
    };
    std::stable_sort(daEntrada.begin(), daEntrada.end(),
                     [&](const Linha* a, const Linha* b) { return compara(a, b) < 0; });
    QVector<QVariantList> linhas;
    for (size_t i = 0; i < daEntrada.size();) {
        const Linha& primeira = *daEntrada[i];
        Decimal soma = primeira.valor;
        size_t j = i + 1;
        for (; j < daEntrada.size() && compara(&primeira, daEntrada[j]) == 0; ++j) soma += daEntrada[j]->valor;
        soma = soma.rescaled(2);
        QVariantList linha{seq, soma.isNegative() ? QString("1") : QString("2"), codigo, QVariant::fromValue(soma)};
        for (int p : f.posSelecao) linha.append(primeira.valores[p]);
        linhas.append(std::move(linha));
        i = j;
    }
    return linhas;
}

std::vector<ItensDoMes::Totais> ItensDoMes::desbalanceados() const {
    std::vector<Totais> lista;
    for (size_t inicio = 0; inicio < linhas_.size();) {
        const int seq = linhas_[inicio].seq;
        size_t fim = inicio;
        Decimal saldo;
        for (; fim < linhas_.size() && linhas_[fim].seq == seq; ++fim) saldo += linhas_[fim].valor;
        // Groups net their lines: only an entry whose lines do not net to
        // zero has items that differ, and only such an entry is grouped.
        if (!saldo.rescaled(2).isZero()) {
            Totais totais{seq, {}, {}};
            QList<QString> codigos;
            for (size_t i = inicio; i < fim; ++i)
                if (!codigos.contains(linhas_[i].codigo)) codigos << linhas_[i].codigo;
            for (const QString& codigo : codigos) {
                std::vector<const Linha*> daEntrada;
                for (size_t i = inicio; i < fim; ++i)
                    if (linhas_[i].codigo == codigo) daEntrada.push_back(&linhas_[i]);
                const Familia& f = familias_[daEntrada.front()->familia];
                for (const QVariantList& grupo : agrupa(f, seq, codigo, std::move(daEntrada))) {
                    const Decimal valor = grupo[3].value<Decimal>();
                    if (valor.isNegative())
                        totais.debitos -= valor;
                    else
                        totais.creditos += valor;
                }
            }
            lista.push_back(totais);
        }
        inicio = fim;
    }
    return lista;
}

}  // namespace vrx

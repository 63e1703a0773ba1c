/*
 * Holds a month's journal lines in memory and does the grouping, ordering and netting there
 * instead of in one query per code. The constructor resolves the codes to families and gathers the
 * expressions to read; colunas() describes the output, and linha() stores the rows one by one.
 * conclui() must follow the last row: it drops what is not wanted, sorts by entry and ranks the
 * distinct values. After that itens() and desbalanceados() can group by comparing ranks; itens()
 * shares one forward cursor, so entries must be asked for in ascending order.
 */
#include "export/diario/ItensDoMes.h"

#include <QRegularExpression>
#include <algorithm>
#include <bit>
#include <numeric>
#include <unordered_map>

#include "export/diario/FamiliaContaCorrente.h"
#include "pcasp/IPCASP.h"
#include "pcasp/PCASPError.h"
#include "platform/TextCodec.h"

namespace vrx {

namespace {

// The family code of a line's account: "(0)" without an account detail.
const char* const kCodigoDaConta =
    "CASE WHEN COALESCE(TRIM(CONPLA_VRX.ESPECIFIC), '') = '' THEN '(0)'"
    " ELSE TRIM(SUBSTRING(CONPLA_VRX.ESPECIFIC FROM 1 FOR 4)) END";

// The error thrown here does not leave the constructor: it is kept in the family and raised when
// that family's items are asked for.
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

template <typename T>
int ordem(const T& a, const T& b) {
    // Needs nothing but operator<, so one function serves numbers, dates, byte arrays and Decimal.
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A character's place in the journal's character set, Windows-1252, whose
// bytes the database orders: its curly quotes, dashes and euro sign come
// before the accented letters.
int posicaoNoConjunto(QChar c) {
    const char16_t u = c.unicode();
    // In these two ranges the Windows-1252 byte equals the code point, which spares the encoding
    // for nearly all text.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    // The euro sign is U+20AC but byte 0x80, so it sorts as 128, before "é" at 233. The cast to
    // unsigned matters: a signed char would make such bytes negative and put them before the plain
    // letters.
    return static_cast<unsigned char>(encodeText(QString(c), TextEncoding::Windows1252).at(0));
}

// Texts compare as the database's collation does: by their bytes, trailing
// blanks aside ("A" equals "A ").
int comparaTextos(const QString& a, const QString& b) {
    // Runs to the longer length and reads the shorter text as if filled with blanks, so "AB"
    // against "A" compares "B" with a blank.
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QChar x = i < a.size() ? a[i] : QChar(' ');
        const QChar y = i < b.size() ? b[i] : QChar(' ');
        if (x != y) return ordem(posicaoNoConjunto(x), posicaoNoConjunto(y));
    }
    return 0;
}

}  // namespace

int ComparaValores(const QVariant& a, const QVariant& b) {
    // A null sorts before a value, and two nulls are equal, so lines with nulls fall into one
    // group.
    if (a.isNull() || b.isNull()) return ordem(!a.isNull(), !b.isNull());
    // The type of the first value decides, and the second is converted to it; both should come
    // from the same column of the read.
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
        // The type id of Decimal is registered at run time, so it cannot be a case label.
        if (a.userType() == qMetaTypeId<Decimal>()) return ordem(a.value<Decimal>(), b.value<Decimal>());
        return ordem(a.toString(), b.toString());
    }
}

// Splits a select or grouping list at its top-level commas and names each item. "A.X,
// COALESCE(B.Y, 0) AS Z" gives A.X named X and COALESCE(B.Y, 0) named Z; the comma inside the
// parentheses does not split.
std::vector<ExpressaoColuna> ExpressoesDaLista(const QString& lista) {
    static const QRegularExpression apelido(
        R"(^(.*\S)\s+AS\s+([A-Za-z_][A-Za-z0-9_$]*)$)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Names a plain column, with or without its table: the group captures the part after the dot.
    static const QRegularExpression coluna(R"(^(?:[A-Za-z_][A-Za-z0-9_$]*\.)?([A-Za-z_][A-Za-z0-9_$]*)$)");
    std::vector<ExpressaoColuna> expressoes;
    const auto acrescenta = [&](QString item) {
        // Collapsing blanks and line breaks makes the same expression, laid out differently in two
        // lists, compare equal; the constructor relies on that to read it once.
        item = item.simplified();
        if (item.isEmpty()) return;
        // "AS" inside parentheses (a CAST) is no alias: the item then ends
        // in ")", which the pattern does not take as a name.
        if (const auto m = apelido.match(item); m.hasMatch())
            return expressoes.push_back({m.captured(1), m.captured(2).toUpper()});
        const auto m = coluna.match(item);
        // An expression with neither alias nor plain column gets an empty name, and colunas() then
        // keeps the name the read gave it.
        expressoes.push_back({item, m.hasMatch() ? m.captured(1).toUpper() : QString()});
    };
    int nivel = 0;
    // Holds the quote that is open, or the null character outside quotes.
    QChar aspas;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const QChar c = lista[i];
        if (!aspas.isNull()) {
            // Closes only on the same kind of quote, so commas and parentheses in a literal are
            // skipped. A doubled quote closes and reopens at once, which leaves the state right.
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
    // The last item has no comma after it. After a trailing comma this part is empty and is left
    // out.
    acrescenta(lista.mid(inicio));
    return expressoes;
}

// What one family reads of a line: the positions of its expressions in the
// read, and where its select and grouping lists find them in the line.
struct ItensDoMes::Familia {
    int numero;
    // Kept instead of thrown, so that one family without columns does not stop the others.
    std::optional<PCASPError> erro;  // the engine has no columns for it
    std::vector<ExpressaoColuna> selecao;
    // A line stores its values in this order, one for each entry, starting at its inicio.
    std::vector<int> usadas;      // positions among the read's expressions
    // Index into usadas, not into the read: with usadas {4, 7, 2} and posSelecao {0, 2}, the
    // select list takes expressions 4 and 2.
    std::vector<int> posSelecao;  // positions among the line's values
    std::vector<int> posAgrupamento;
    // Filled by colunas(), which leaves it empty for a family with an error.
    QVector<SqlColumn> colunas;  // of the rows it hands out
};

// The distinct values one expression of the read takes, each kept once: a
// month's lines repeat a few funds, units and accounts over and over.
class ItensDoMes::Distintos {
public:
    std::uint32_t posicao(QVariant&& valor) {
        // The new value's index is the size before it is added. The map copies the key, so valor
        // is still intact and can be moved into the list on the next line.
        const auto [lugar, novo] = posicoes_.try_emplace(valor, static_cast<std::uint32_t>(valores_.size()));
        if (novo) valores_.push_back(std::move(valor));
        return lugar->second;
    }
    const QVariant& valor(std::uint32_t i) const { return valores_[i]; }

    // Once every value is in: each one's place in the database's order,
    // values that it takes for equal ("A" and "A ") sharing theirs.
    void ordena() {
        // Frees the map, which is needed while values arrive. posicao() must not be called
        // afterwards: it would not find the old values and would store them again.
        posicoes_ = {};
        std::vector<std::uint32_t> lista(valores_.size());
        std::iota(lista.begin(), lista.end(), 0u);
        // Sorts indices and leaves the values where they are, because the stored lines refer to
        // them by position.
        std::stable_sort(lista.begin(), lista.end(), [&](std::uint32_t a, std::uint32_t b) {
            return ComparaValores(valores_[a], valores_[b]) < 0;
        });
        // The first value in order keeps rank 0. For the values "B", "A", "A " the sorted indices
        // are 1, 2, 0 and the ranks by position are 1, 0, 0.
        ordem_.assign(valores_.size(), 0);
        for (size_t i = 1; i < lista.size(); ++i)
            ordem_[lista[i]] =
                ordem_[lista[i - 1]] + (ComparaValores(valores_[lista[i - 1]], valores_[lista[i]]) != 0 ? 1 : 0);
    }
    std::uint32_t ordem(std::uint32_t i) const { return ordem_[i]; }

private:
    // Values are the same when a written file could not tell them apart:
    // of one type, and equal to the last digit and blank.
    struct Hash {
        // Must agree with Igual: two values equal there have to hash alike here, or the map would
        // keep both.
        size_t operator()(const QVariant& v) const {
            switch (v.typeId()) {
            case QMetaType::UnknownType:
                return 0;
            case QMetaType::QString:
                return qHash(*static_cast<const QString*>(v.constData()));
            case QMetaType::Int:
            case QMetaType::LongLong:
                return qHash(v.toLongLong());
            case QMetaType::Double:
                // Hashes the bits, as Igual compares them, so 0.0 and -0.0 are kept as two values.
                return qHash(std::bit_cast<quint64>(v.toDouble()));
            case QMetaType::QDate:
                return qHash(v.toDate().toJulianDay());
            case QMetaType::QDateTime:
                return qHash(v.toDateTime());
            default:
                if (v.typeId() == qMetaTypeId<Decimal>()) {
                    const Decimal d = v.value<Decimal>();
                    // Units and scale both count, so 1.5 and 1.50 stay apart and each is written
                    // with its own digits.
                    return qHashMulti(0, d.units(), d.scale());
                }
                // Other types hash by their text. Different values with the same text merely share
                // a bucket, since Igual decides.
                return qHash(v.toString());
            }
        }
    };
    struct Igual {
        bool operator()(const QVariant& a, const QVariant& b) const {
            if (a.typeId() != b.typeId()) return false;
            if (a.typeId() == qMetaTypeId<Decimal>()) {
                const Decimal x = a.value<Decimal>(), y = b.value<Decimal>();
                return x.units() == y.units() && x.scale() == y.scale();
            }
            if (a.typeId() == QMetaType::Double)
                return std::bit_cast<quint64>(a.toDouble()) == std::bit_cast<quint64>(b.toDouble());
            // Two values without a type are the same; they hash to 0 above.
            return a.typeId() == QMetaType::UnknownType || a == b;
        }
    };

    std::vector<QVariant> valores_;
    std::unordered_map<QVariant, std::uint32_t, Hash, Igual> posicoes_;  // until ordena()
    // Indexed by a value's position, like valores_, and holds its rank.
    std::vector<std::uint32_t> ordem_;
};

QString CodigoDaConta() { return QString::fromLatin1(kCodigoDaConta); }

ItensDoMes::ItensDoMes(IPCASP& pcasp, const QStringList& codigos, ColunasDosItens posicoes) : posicoes_(posicoes) {
    // Gives an expression its place in the read and adds it the first time, so families that share
    // a column have it read once.
    const auto posicao = [&](const QString& expressao) {
        qsizetype i = expressoes_.indexOf(expressao);
        if (i < 0) {
            i = expressoes_.size();
            expressoes_ << expressao;
        }
        return static_cast<int>(i);
    };
    for (const QString& codigo : codigos) {
        const FamiliaContaCorrente* descricao = FamiliaDoCodigo(codigo);
        // Unknown and repeated codes are passed over; linha() later ignores the lines of an
        // unknown one.
        if (!descricao || codigoDoTexto_.contains(codigo)) continue;
        codigoDoTexto_.insert(codigo, static_cast<int>(codigos_.size()));
        const auto mesma = std::find_if(familias_.begin(), familias_.end(),
                                        [&](const Familia& f) { return f.numero == descricao->numero; });
        // When no family has this number yet, mesma is the end, and the index equals the position
        // the push_back below will fill. Codes "(0)" and "(21)" thus share one family.
        codigos_.push_back({codigo, static_cast<int>(mesma - familias_.begin())});
        if (mesma != familias_.end()) continue;
        Familia f{descricao->numero, {}, {}, {}, {}, {}, {}};
        try {
            f.selecao = ExpressoesDaLista(fragmento(pcasp, *descricao, "S"));
            // Both lists are fetched before an expression is registered, so a family that fails
            // here adds nothing to the read.
            const std::vector<ExpressaoColuna> agrupamento = ExpressoesDaLista(fragmento(pcasp, *descricao, "G"));
            // Returns the place within the family's own list, so a column found in both the select
            // and the grouping is stored once per line.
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
        familias_.push_back(std::move(f));
    }
    // One set of distinct values for each expression, under the same index. It is sized here
    // because no expression is added after the constructor.
    distintos_.resize(static_cast<size_t>(expressoes_.size()));
}

// Takes the columns of the read in the same positions that linha() will receive them.
void ItensDoMes::colunas(const QVector<SqlColumn>& lidas) {
    for (Familia& f : familias_) {
        if (f.erro) continue;
        SqlColumn natureza{"TIPONATULANCAMENTO", {}, {}, SqlColumn::Kind::FixedText, 1, 0, false};
        SqlColumn especific = lidas[posicoes_.codigo];
        especific.name = "ESPECIFIC";
        SqlColumn valor{"VALOR", {}, {}, SqlColumn::Kind::Numeric, 0, 2, true};
        // These four come first in the order agrupa() fills them: entry, nature, code, value.
        // desbalanceados() also counts on the value being at index 3.
        f.colunas = {lidas[posicoes_.seq], natureza, especific, valor};
        for (size_t i = 0; i < f.selecao.size(); ++i) {
            SqlColumn c = lidas[posicoes_.expressoes + f.usadas[f.posSelecao[i]]];
            if (!f.selecao[i].nome.isEmpty()) c.name = f.selecao[i].nome;
            f.colunas.append(c);
        }
    }
}

// Empties the row as it goes: the values used are moved out, so the caller must not read them
// afterwards.
void ItensDoMes::linha(QVariantList& valores) {
    const auto codigo = codigoDoTexto_.constFind(valores[posicoes_.codigo].toString());
    if (codigo == codigoDoTexto_.constEnd()) return;
    const Familia& familia = familias_[codigos_[*codigo].familia];
    // Lines of a family without columns are not stored, so desbalanceados() does not see them
    // either.
    if (familia.erro) return;
    // The start is the size of valores_ before this line's values are added, so the line has to be
    // recorded before the loop below.
    linhas_.push_back({valores[posicoes_.seq].toInt(), static_cast<std::uint32_t>(valores_.size()), *codigo,
                       valores[posicoes_.valor].value<Decimal>()});
    for (int i : familia.usadas)
        valores_.push_back(distintos_[i].posicao(std::move(valores[posicoes_.expressoes + i])));
}

// To be called once, after the last linha(). The list names the codes to be written for each
// entry.
void ItensDoMes::conclui(const QList<CodigoDoLancamento>& codigos) {
    QHash<int, QList<QString>> porEntrada;
    for (const CodigoDoLancamento& c : codigos) porEntrada[c.seq].append(c.codigo);
    // Lines of entries or codes not written are let go, and their values
    // with them.
    size_t mantidas = 0;
    std::uint32_t inicio = 0;
    for (const Linha& linha : linhas_) {
        const auto daEntrada = porEntrada.constFind(linha.seq);
        if (daEntrada == porEntrada.constEnd() || !daEntrada->contains(codigos_[linha.codigo].texto)) continue;
        // The length is not stored in the line; it follows from the line's family.
        const size_t quantos = familias_[codigos_[linha.codigo].familia].usadas.size();
        // Compacts in place. The target never lies beyond the source, because what was kept so far
        // is at most what was read, so values still to be read are not overwritten.
        std::copy_n(valores_.begin() + linha.inicio, quantos, valores_.begin() + inicio);
        linhas_[mantidas] = linha;
        // Set after the copy of the line, which still carries the old start. When nothing has been
        // dropped yet, both are the same element, which is why the values are moved first.
        linhas_[mantidas++].inicio = inicio;
        inicio += static_cast<std::uint32_t>(quantos);
    }
    linhas_.resize(mantidas);
    linhas_.shrink_to_fit();
    valores_.resize(inicio);
    valores_.shrink_to_fit();
    // Stable, so lines of one entry stay in the order they were read.
    std::stable_sort(linhas_.begin(), linhas_.end(), [](const Linha& a, const Linha& b) { return a.seq < b.seq; });
    // Values of dropped lines are still ranked; that leaves gaps in the ranks but does not change
    // the order of the others.
    for (Distintos& d : distintos_) d.ordena();
}

// Defined here because Familia and Distintos are complete types only in this file, and destroying
// the containers that hold them needs that.
ItensDoMes::~ItensDoMes() = default;

const QVariant& ItensDoMes::valor(const Familia& f, const Linha& linha, int i) const {
    // Two steps: the line gives a position, and the expression's distinct values give the value.
    // Here i is a place in usadas, not the number of the expression.
    return distintos_[f.usadas[i]].valor(valores_[linha.inicio + i]);
}

std::uint32_t ItensDoMes::ordemDe(const Familia& f, const Linha& linha, int i) const {
    // Meaningful after conclui() has ranked the values.
    return distintos_[f.usadas[i]].ordem(valores_[linha.inicio + i]);
}

SqlResult ItensDoMes::itens(int seq, const QString& codigo) {
    while (proxima_ < linhas_.size() && linhas_[proxima_].seq < seq) ++proxima_;
    // A code that was not registered gives -1, which no stored line carries.
    const int procurado = codigoDoTexto_.value(codigo, -1);
    std::vector<const Linha*> daEntrada;
    // Reads ahead with its own index and leaves the cursor at the start of the entry, so several
    // codes of one entry can be asked for in turn.
    for (size_t i = proxima_; i < linhas_.size() && linhas_[i].seq == seq; ++i)
        if (linhas_[i].codigo == procurado) daEntrada.push_back(&linhas_[i]);

    const FamiliaContaCorrente* descricao = FamiliaDoCodigo(codigo);
    const auto f = std::find_if(familias_.begin(), familias_.end(),
                                [&](const Familia& x) { return descricao && x.numero == descricao->numero; });
    // A code that belongs to no known family gives an empty result, without columns.
    if (f == familias_.end()) return {};
    // Raised even when the entry has no line of this code, since such lines were never stored.
    if (f->erro) throw *f->erro;
    return SqlResult(f->colunas, agrupa(*f, seq, codigo, std::move(daEntrada)));
}

QVector<QVariantList> ItensDoMes::agrupa(const Familia& f, int seq, const QString& codigo,
                                         std::vector<const Linha*> daEntrada) const {
    // Grouped and ordered by the family's grouping list.
    const auto compara = [&](const Linha* a, const Linha* b) {
        // Compares ranks, not values: "A" and "A " share a rank and so fall into one group.
        for (int i : f.posAgrupamento)
            if (const int c = ordem(ordemDe(f, *a, i), ordemDe(f, *b, i))) return c;
        return 0;
    };
    // Sorting brings equal lines together for the single pass below. Being stable, it puts the
    // line read first at the head of its group.
    std::stable_sort(daEntrada.begin(), daEntrada.end(),
                     [&](const Linha* a, const Linha* b) { return compara(a, b) < 0; });
    QVector<QVariantList> linhas;
    for (size_t i = 0; i < daEntrada.size();) {
        const Linha& primeira = *daEntrada[i];
        Decimal soma = primeira.valor;
        size_t j = i + 1;
        for (; j < daEntrada.size() && compara(&primeira, daEntrada[j]) == 0; ++j) soma += daEntrada[j]->valor;
        // Rounded before the sign is taken, so the nature matches the two-place value that is
        // written. 30.00 and -100.00 give -70.00 and "1"; a sum of zero gives "2".
        soma = soma.rescaled(2);
        QVariantList linha{seq, soma.isNegative() ? QString("1") : QString("2"), codigo, QVariant::fromValue(soma)};
        // The group shows its first line's values, so where "A" and "A " were joined, the one read
        // first is shown.
        for (int p : f.posSelecao) linha.append(valor(f, primeira, p));
        linhas.append(std::move(linha));
        // Moves to the first line that differs; the inner loop starts at i + 1, so the pass
        // advances each time.
        i = j;
    }
    return linhas;
}

// Relies on conclui() having sorted the lines, since an entry is taken as a run of equal numbers.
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
            std::vector<int> codigos;
            // Gathers the entry's codes in order of first appearance, so that each is grouped
            // separately, as itens() does.
            for (size_t i = inicio; i < fim; ++i)
                if (std::find(codigos.begin(), codigos.end(), linhas_[i].codigo) == codigos.end())
                    codigos.push_back(linhas_[i].codigo);
            for (const int codigo : codigos) {
                std::vector<const Linha*> daEntrada;
                for (size_t i = inicio; i < fim; ++i)
                    if (linhas_[i].codigo == codigo) daEntrada.push_back(&linhas_[i]);
                const Codigo& c = codigos_[codigo];
                for (const QVariantList& grupo : agrupa(familias_[c.familia], seq, c.texto, std::move(daEntrada))) {
                    const Decimal valor = grupo[3].value<Decimal>();
                    // Negative groups are subtracted to make the debits positive. Groups of -70.00
                    // and 50.00 give 70.00 of debit and 50.00 of credit, whose difference is the
                    // entry's net of -20.00.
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

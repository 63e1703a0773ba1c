/*
 * Compares the type of each bank account in the journal's opening lines with the type the register
 * gives the same account. The register is read first into a hash keyed by entity, bank, agency and
 * number in the court's format; the journal's lines are then looked up in it one by one. Both
 * sides must build their key with chaveTribunal, or equal accounts would not meet.
 */
#include "export/verificacoes/DiferencasTipoConta.h"

#include <QHash>
#include <QStringList>

#include "common/funcoes_vrx.h"
#include "platform/Connection.h"

namespace vrx {

namespace {

const char* const kSqlRegistro = "SELECT DISTINCT EMPRESA, BANCO, AGENCIA, CONTA, CLASSQZ FROM DESCON";
// A null type is read as "1" before the comparison. The order of this query is the order of the
// result.
const char* const kSqlAbertura =
    "SELECT DISTINCT UG, BANCO, AGENCIA, DVAGENCIA, CONTA_XML || DVCONTA_XML AS CONTA, CONTA_XML,"
    " COALESCE(CONTA_TIPO, '1') AS CONTA_TIPO FROM CONDIA_VRX WHERE IE = 1 AND BANCO IS NOT NULL"
    " ORDER BY UG, BANCO, AGENCIA";

// Entity, bank, agency and number as the court's files write them.
QString chaveTribunal(int empresa, const QString& banco, const QString& agencia, const QString& conta) {
    return QStringList{QString::number(empresa), FormataCampoXml(banco, 3), FormataCampoXml(agencia, 6),
                       FormataCampoXml(conta, 12)}
        .join('|');
}

// The register's accounts by their court key, the first of each.
QHash<QString, DiferencaTipoConta> contasRegistro(Connection& conexao) {
    QHash<QString, DiferencaTipoConta> contas;
    const SqlResult r = conexao.query(kSqlRegistro);
    for (int i = 0; i < r.rowCount(); ++i) {
        DiferencaTipoConta c;
        c.empresa = r.value(i, "EMPRESA").toInt();
        c.banco = r.value(i, "BANCO").toString().trimmed();
        c.agencia = FormataAgencia(r.value(i, "AGENCIA").toString());
        c.conta = FormataNumeroConta(r.value(i, "CONTA").toString());
        c.tipo = r.value(i, "CLASSQZ").toString();
        const QString chave = chaveTribunal(c.empresa, c.banco, c.agencia, c.conta);
        // The register's query sets no order, so when two accounts share a key the server decides
        // which comes first; the type of the other is not compared.
        if (!contas.contains(chave)) contas.insert(chave, c);
    }
    return contas;
}

}  // namespace

std::vector<DiferencaTipoConta> DiferencasTipoConta(Connection& conexao) {
    const QHash<QString, DiferencaTipoConta> registro = contasRegistro(conexao);
    const SqlResult abertura = conexao.query(kSqlAbertura);
    std::vector<DiferencaTipoConta> diferencas;
    for (int i = 0; i < abertura.rowCount(); ++i) {
        const int ug = abertura.value(i, "UG").toInt();
        const auto achada = registro.constFind(chaveTribunal(ug, abertura.value(i, "BANCO").toString(),
                                                             abertura.value(i, "AGENCIA").toString(),
                                                             abertura.value(i, "CONTA").toString()));
        const QString tipoDiario = abertura.value(i, "CONTA_TIPO").toString();
        // An account the register lacks is passed over, since there is no type to compare. Blanks
        // around a type do not count: "1 " and "1" agree.
        if (achada == registro.constEnd() || achada->tipo.trimmed() == tipoDiario.trimmed()) continue;
        // Starts from the register's account and adds the line's values unformatted, so that they
        // still match the stored row.
        DiferencaTipoConta d = *achada;
        d.bancoDiario = abertura.value(i, "BANCO");
        d.agenciaDiario = abertura.value(i, "AGENCIA");
        d.contaXml = abertura.value(i, "CONTA_XML");
        d.contaDiario = abertura.value(i, "CONTA");
        d.tipoDiario = tipoDiario;
        diferencas.push_back(std::move(d));
    }
    return diferencas;
}

}  // namespace vrx

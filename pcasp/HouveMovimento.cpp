#include "pcasp/HouveMovimento.h"

#include <QDate>
#include <QRegularExpression>

#include "pcasp/Exercicio.h"
#include "pcasp/IPCASPDataAccess.h"
#include "pcasp/PCASPError.h"

namespace vrx {

namespace {

// The entity condition closes each query, on the table that carries the
// entity; "?" the entity code.
struct Consulta {
    const char* sql;
    const char* empresa;
};

// The opening: "?" twice the first day of the year.
constexpr Consulta kAbertura = {
    "select first 1 a.empresa from tabempresa a where coalesce(a.abertura_diario, 'S') = 'S'  and "
    "(cast(a.data_ext as date) >= ? or a.data_ext is null) and (cast(a.data_inicio as date) <= ? or a.data_inicio is "
    "null)",
    "a.empresa"};

// The month's movements, asked in turn until one is found. "?" the first
// day of the year (bank movements only, which leave out that day), then
// the month.
constexpr Consulta kMovimentoBancario = {
    "select first 1 a.reg from ordcai a inner join descon_detalhe b on b.conta = a.conta and b.contad = a.contad "
    "inner join descon c on c.conta = a.conta where a.dtlan > ? and extract(month from a.dtlan) = ?",
    "c.empresa"};
constexpr Consulta kMovimentosDoMes[] = {
    {"select first 1 a.pkemp from despes a inner join desdis b on b.ficha = a.ficha where b.extra = 'N' and "
     "extract(month from a.datae) = ?",
     "b.empresa"},
    {"select first 1 a.nlanc from desald a inner join desdis b on b.ficha = a.ficha where b.extra = 'N' and "
     "extract(month from a.dtlan) = ?",
     "b.empresa"},
    {"select first 1 a.nlanc from recalp a inner join recdis b on b.ficha = a.ficha where b.extra = 'N' and "
     "extract(month from a.dtlan) = ?",
     "b.empresa"},
};

class Movimentos {
public:
    Movimentos(IPCASPDataAccess& bases, const QString& empresa) : bases_(bases), empresa_(empresa) {}

    bool existe(const Consulta& consulta, QVariantList parametros) {
        QString sql = QString::fromLatin1(consulta.sql);
        if (!empresa_.isEmpty()) {
            sql += QString(" and %1 = ?").arg(consulta.empresa);
            parametros << empresa_;
        }
        return !bases_.ConsultaBaseContabil(sql, parametros).isEmpty();
    }

private:
    IPCASPDataAccess& bases_;
    const QString empresa_;
};

QString empresaVerificada(const QString& FiltroEmpresa) {
    static const QRegularExpression codigo("^[0-9]*$");
    const QString empresa = FiltroEmpresa.trimmed();
    if (!codigo.match(empresa).hasMatch())
        throw PCASPError(QString("O código de entidade \"%1\" não é um número.").arg(FiltroEmpresa));
    return empresa;
}

}  // namespace

bool HouveMovimento(IPCASPDataAccess& Bases, const QString& Exercicio, qint16 Mes, const QString& FiltroEmpresa) {
    if (Mes < 0 || Mes > 14) throw PCASPError(QString("O mês %1 não existe no exercício.").arg(Mes));
    // The year-end closing months carry no movement of their own.
    if (Mes > 12) return false;
    Movimentos movimentos(Bases, empresaVerificada(FiltroEmpresa));
    const QDate inicioDoAno(ExercicioComoInteiro(Exercicio), 1, 1);
    if (Mes == 0) return movimentos.existe(kAbertura, {inicioDoAno, inicioDoAno});
    const int mes = Mes;
    if (movimentos.existe(kMovimentoBancario, {inicioDoAno, mes})) return true;
    for (const Consulta& consulta : kMovimentosDoMes)
        if (movimentos.existe(consulta, {mes})) return true;
    return false;
}

}  // namespace vrx

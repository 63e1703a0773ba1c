#include "export/cadastros/TransacaoStaging.h"

#include "platform/DatabaseError.h"

namespace vrx {

namespace {

// How long a staging waits for another run's staging of the same table.
constexpr int kEsperaSegundos = 10;

const char* const kOcupado =
    "Outra geração de arquivos está gravando %1 do mês %2 da entidade %3 e não terminou em %4 segundos.\r"
    "Aguarde o término dela e gere os arquivos novamente.";

TableReservation reservaDe(const QString& tabela) { return {.tables = {tabela}, .seconds = kEsperaSegundos}; }

}  // namespace

TransacaoStaging::TransacaoStaging(Connection& conexao, const QString& tabela, const QString& dados,
                                   const QString& referencia, int empresa) try
    : transacao_(conexao, reservaDe(tabela)) {
} catch (const DatabaseError& erro) {
    if (!erro.isLockConflict()) throw;
    throw StagingOcupado(QString(kOcupado).arg(dados, QString(referencia).replace('.', '/'), QString::number(empresa),
                                               QString::number(kEsperaSegundos)));
}

}  // namespace vrx

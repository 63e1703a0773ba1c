#include "export/cadastros/TransacaoStaging.h"

#include "platform/DatabaseError.h"

namespace vrx {

namespace {

// How long a staging waits for another run's staging of the same table.
constexpr int kEsperaSegundos = 10;

// What holds the table may be another run or another program.
const char* const kOcupado =
    "A geração de %2 da entidade %3 aguarda há %4 segundos para gravar %1: a tabela está em uso por outra conexão "
    "(outra geração de arquivos ou outro programa).\rAguarde o término desse uso e gere os arquivos novamente.";

TableReservation reservaDe(const QString& tabela) { return {.tables = {tabela}, .seconds = kEsperaSegundos}; }

}  // namespace

TransacaoStaging::TransacaoStaging(Connection& conexao, const QString& tabela, const QString& dados,
                                   const QString& referencia, int empresa) try
    : transacao_(conexao, TransactionScope::Mode::Own, reservaDe(tabela)) {
} catch (const DatabaseError& erro) {
    if (!erro.isLockConflict()) throw;
    throw StagingOcupado(QString(kOcupado).arg(dados, QString(referencia).replace('.', '/'), QString::number(empresa),
                                               QString::number(kEsperaSegundos)));
}

}  // namespace vrx

/*
 * Gathers the database's refusals during a save through a temporary error handler on the dataset,
 * and words them as one message for the user.
 */
#include "common/RecusasGravacao.h"

#include "platform/ClientDataSet.h"
#include "platform/DatabaseError.h"

namespace vrx {

namespace {

constexpr int kRecusasMostradas = 10;
const char* const kRecusadas = "Nenhuma alteração foi salva: o banco de dados recusou %1 registro(s).";

// The handler is the caller's only for the save.
class TratadorDeRecusas {
public:
    TratadorDeRecusas(ClientDataSet& cds, const QString& chave, QStringList& recusas) : cds_(cds) {
        // The lambda holds references to the caller's key and list, so it must not outlive
        // RecusasAoGravar; the destructor removes it even when grava throws.
        cds.setOnUpdateError([&chave, &recusas](ClientDataSet& ds, const DatabaseError& erro, UpdateKind) {
            recusas << (chave.isEmpty() ? erro.message() : ds.fieldByName(chave).asString() + ": " + erro.message());
        });
    }
    ~TratadorDeRecusas() { cds_.setOnUpdateError({}); }
    TratadorDeRecusas(const TratadorDeRecusas&) = delete;
    TratadorDeRecusas& operator=(const TratadorDeRecusas&) = delete;

private:
    ClientDataSet& cds_;
};

}  // namespace

QStringList RecusasAoGravar(ClientDataSet& cds, const QString& chave, const std::function<void()>& grava) {
    QStringList recusas;
    TratadorDeRecusas tratador(cds, chave, recusas);
    grava();
    return recusas;
}

// Twelve refusals give the heading with 12, the first ten reasons and "..."; exactly ten give no
// "...". The heading counts them all, not just those listed.
QString RelatoDasRecusas(const QStringList& recusas) {
    QStringList linhas{QString(kRecusadas).arg(recusas.size())};
    linhas << recusas.mid(0, kRecusasMostradas);
    if (recusas.size() > kRecusasMostradas) linhas << "...";
    return linhas.join('\r');
}

}  // namespace vrx

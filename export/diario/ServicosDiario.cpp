#include "export/diario/ServicosDiario.h"

#include "export/TabelaTribunal.h"
#include "export/udmGeral.h"
#include "platform/ClientDataSet.h"
#include "platform/Connection.h"

namespace vrx {

namespace {

const char* const kArquivoFontes = "VRXQZ_FONTE_RECURSO_2014.XML";

// One funding source per bank account, read once for the whole journal
// instead of once per item that lacks its own.
const char* const kSqlFontesDasContas =
    "SELECT CONTA_XML, MIN(FONGRUPO) FROM CONDIA_VRX"
    " WHERE CONTA_XML IS NOT NULL AND FONGRUPO IS NOT NULL AND TRIM(FONGRUPO) <> '' AND FONGRUPO <> '0'"
    " GROUP BY CONTA_XML";

}  // namespace

ServicosDiario::ServicosDiario(TudmGeral& udm, Connection& conexao, ClientDataSet& fontes, QString anoExercicio,
                               QString classificacaoCaixa)
    : udm_(udm),
      conexao_(conexao),
      fontes_(fontes),
      anoExercicio_(std::move(anoExercicio)),
      classificacaoCaixa_(std::move(classificacaoCaixa)) {}

void ServicosDiario::registraErro(int seq, const QString& tipo, const QString& id, const QString& erro,
                                  const QString& solucao) {
    udm_.ESCREVE_ERRO(seq, tipo, id, erro, solucao);
    statusItens_ = "0";
}

void ServicosDiario::salvaLog(const QString& sequencia, const QString& natureza, const QString& balco,
                              const QString& codigo, const Decimal& valor) {
    udm_.SALVA_LOG(sequencia, natureza, balco, codigo, QString(), valor);
}

QString ServicosDiario::validaCpfCnpj(const QString& documento) { return udm_.VALIDA_CPF_CNPJ(documento); }

std::optional<bool> ServicosDiario::fonteExiste(const QString& codigo) {
    return ProcuraNaTabelaDoTribunal(fontes_, kArquivoFontes, "CODIGO", {codigo});
}

QString ServicosDiario::fonteDaContaBancaria(const QString& contaXml) {
    if (!fontesDasContas_) {
        fontesDasContas_.emplace();
        const SqlResult r = conexao_.query(kSqlFontesDasContas);
        for (int i = 0; i < r.rowCount(); ++i) fontesDasContas_->insert(r.value(i, 0).toString(), r.value(i, 1).toString());
    }
    return fontesDasContas_->value(contaXml);
}

}  // namespace vrx

#include "preparation/AcertoContaBancariaTipo.h"

#include <QDir>
#include <algorithm>
#include <vector>

#include "common/Configuracao.h"
#include "common/funcoes_vrx.h"
#include "platform/Connection.h"

namespace vrx {

namespace {

const char* const kSqlRegistro = "SELECT DISTINCT EMPRESA, BANCO, AGENCIA, CONTA, CLASSQZ FROM DESCON";
const char* const kSqlAbertura =
    "SELECT DISTINCT UG, BANCO, AGENCIA, DVAGENCIA, CONTA_XML || DVCONTA_XML AS CONTA, CONTA_XML,"
    " COALESCE(CONTA_TIPO, '1') AS CONTA_TIPO FROM CONDIA_VRX WHERE IE = 1 AND BANCO IS NOT NULL"
    " ORDER BY UG, BANCO, AGENCIA";
// Only the lines the analysis compared: the same entity and account, and
// a missing type read as "1" the way the analysis reads it.
const char* const kSqlCorrige =
    "UPDATE CONDIA_VRX SET CONTA_TIPO = :TIPO WHERE IE = 1 AND UG = :EMPRESA AND BANCO = :BANCO"
    " AND AGENCIA = :AGENCIA AND CONTA_XML = :CONTA_XML AND CONTA_XML || DVCONTA_XML = :CONTA"
    " AND COALESCE(CONTA_TIPO, '1') = :TIPODIARIO";

const char* const kArquivo = "TEMP_DIFF.XML";

// A register account as the court's files write it.
struct ContaRegistro {
    int empresa;
    QString banco, agencia, conta, tipo;
};

std::vector<ContaRegistro> contasRegistro(Connection& conexao) {
    std::vector<ContaRegistro> contas;
    const SqlResult r = conexao.query(kSqlRegistro);
    for (int i = 0; i < r.rowCount(); ++i)
        contas.push_back({r.value(i, "EMPRESA").toInt(), r.value(i, "BANCO").toString().trimmed(),
                          FormataAgencia(r.value(i, "AGENCIA").toString()),
                          FormataNumeroConta(r.value(i, "CONTA").toString()), r.value(i, "CLASSQZ").toString()});
    return contas;
}

}  // namespace

AcertoContaBancariaTipo::AcertoContaBancariaTipo(Connection& conexao) : conexao_(conexao) {
    cdsContasDiff.addField("EMPRESA", FieldType::Integer);
    cdsContasDiff.addField("BANCO", FieldType::String, 3);
    cdsContasDiff.addField("AGENCIA", FieldType::String, 10);
    cdsContasDiff.addField("CONTA", FieldType::String, 17);
    cdsContasDiff.addField("CONTA_XML", FieldType::String, 15);
    cdsContasDiff.addField("TIPO", FieldType::String, 2);
    cdsContasDiff.addField("TIPODIARIO", FieldType::String, 2);
}

QString AcertoContaBancariaTipo::ArquivoDiferencas() { return QDir(PastaTemporariaUsuario()).filePath(kArquivo); }

void AcertoContaBancariaTipo::Fecha() {
    cdsContasDiff.setFileName(ArquivoDiferencas());
    cdsContasDiff.close();
}

int AcertoContaBancariaTipo::Analisar() {
    const std::vector<ContaRegistro> registro = contasRegistro(conexao_);
    const SqlResult abertura = conexao_.query(kSqlAbertura);
    Fecha();
    cdsContasDiff.createDataSet();
    for (int i = 0; i < abertura.rowCount(); ++i) {
        const int ug = abertura.value(i, "UG").toInt();
        const QString banco = abertura.value(i, "BANCO").toString().trimmed();
        const QString agencia = abertura.value(i, "AGENCIA").toString().trimmed();
        const QString conta = abertura.value(i, "CONTA").toString().trimmed();
        const auto achada = std::find_if(registro.begin(), registro.end(), [&](const ContaRegistro& c) {
            return c.empresa == ug && c.banco == banco && c.agencia == agencia && c.conta == conta;
        });
        const QString tipoDiario = abertura.value(i, "CONTA_TIPO").toString();
        if (achada == registro.end() || achada->tipo.trimmed() == tipoDiario.trimmed()) continue;
        cdsContasDiff.append();
        cdsContasDiff.fieldByName("EMPRESA").setValue(ug);
        cdsContasDiff.fieldByName("BANCO").setValue(achada->banco);
        cdsContasDiff.fieldByName("AGENCIA").setValue(achada->agencia);
        cdsContasDiff.fieldByName("CONTA").setValue(achada->conta);
        cdsContasDiff.fieldByName("CONTA_XML").setValue(abertura.value(i, "CONTA_XML"));
        cdsContasDiff.fieldByName("TIPO").setValue(achada->tipo);
        cdsContasDiff.fieldByName("TIPODIARIO").setValue(tipoDiario);
        cdsContasDiff.post();
    }
    cdsContasDiff.first();
    return cdsContasDiff.recordCount();
}

void AcertoContaBancariaTipo::Corrigir() {
    TransactionScope transacao(conexao_);
    for (int linha = 0; linha < cdsContasDiff.recordCount(); ++linha) {
        QVariantMap parametros;
        for (const char* campo : {"EMPRESA", "BANCO", "AGENCIA", "CONTA", "CONTA_XML", "TIPO", "TIPODIARIO"})
            parametros.insert(campo, cdsContasDiff.valueAt(linha, cdsContasDiff.fieldByName(campo).index()));
        conexao_.execute(kSqlCorrige, parametros);
    }
    transacao.commit();
}

}  // namespace vrx

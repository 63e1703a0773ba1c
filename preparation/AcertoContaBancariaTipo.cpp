/*
 * Lists the opening lines whose account type differs from the register's and rewrites the type in
 * the journal. Analisar copies what DiferencasTipoConta finds into cdsContasDiff, and Corrigir
 * turns each row of that list into one update. The list is the only link between the two, so
 * Corrigir changes nothing until Analisar has filled it.
 */
#include "preparation/AcertoContaBancariaTipo.h"

#include <QDir>

#include "common/Configuracao.h"
#include "export/verificacoes/DiferencasTipoConta.h"
#include "platform/Connection.h"

namespace vrx {

namespace {

// Only the lines the analysis compared: the same entity and account as the
// journal keeps them, and a missing type read as "1" the way the analysis
// reads it.
const char* const kSqlCorrige =
    "UPDATE CONDIA_VRX SET CONTA_TIPO = :TIPO WHERE IE = 1 AND UG = :EMPRESA AND BANCO = :BANCO_DIARIO"
    " AND AGENCIA IS NOT DISTINCT FROM :AGENCIA_DIARIO AND CONTA_XML IS NOT DISTINCT FROM :CONTA_XML"
    " AND CONTA_XML || DVCONTA_XML IS NOT DISTINCT FROM :CONTA_DIARIO AND COALESCE(CONTA_TIPO, '1') = :TIPODIARIO";

const char* const kArquivo = "TEMP_DIFF.XML";

}  // namespace

AcertoContaBancariaTipo::AcertoContaBancariaTipo(Connection& conexao) : conexao_(conexao) {
    cdsContasDiff.addField("EMPRESA", FieldType::Integer);
    cdsContasDiff.addField("BANCO", FieldType::String, 3);
    cdsContasDiff.addField("AGENCIA", FieldType::String, 10);
    cdsContasDiff.addField("CONTA", FieldType::String, 17);
    cdsContasDiff.addField("CONTA_XML", FieldType::String, 15);
    cdsContasDiff.addField("TIPO", FieldType::String, 2);
    cdsContasDiff.addField("TIPODIARIO", FieldType::String, 2);
    cdsContasDiff.addField("BANCO_DIARIO", FieldType::String, 10);
    cdsContasDiff.addField("AGENCIA_DIARIO", FieldType::String, 10);
    cdsContasDiff.addField("CONTA_DIARIO", FieldType::String, 20);
}

QString AcertoContaBancariaTipo::ArquivoDiferencas() { return QDir(PastaTemporariaUsuario()).filePath(kArquivo); }

// The file name has to be set before closing, because closing is what saves the rows.
void AcertoContaBancariaTipo::Fecha() {
    cdsContasDiff.setFileName(ArquivoDiferencas());
    cdsContasDiff.close();
}

// The comparison runs before Fecha, so an exception in it leaves the current list open and
// unchanged. Fecha then saves the previous rows before the new ones take their place.
int AcertoContaBancariaTipo::Analisar() {
    const std::vector<DiferencaTipoConta> diferencas = DiferencasTipoConta(conexao_);
    Fecha();
    cdsContasDiff.createDataSet();
    for (const DiferencaTipoConta& d : diferencas) {
        cdsContasDiff.append();
        cdsContasDiff.fieldByName("EMPRESA").setValue(d.empresa);
        cdsContasDiff.fieldByName("BANCO").setValue(d.banco);
        cdsContasDiff.fieldByName("AGENCIA").setValue(d.agencia);
        cdsContasDiff.fieldByName("CONTA").setValue(d.conta);
        cdsContasDiff.fieldByName("CONTA_XML").setValue(d.contaXml);
        cdsContasDiff.fieldByName("TIPO").setValue(d.tipo);
        cdsContasDiff.fieldByName("TIPODIARIO").setValue(d.tipoDiario);
        cdsContasDiff.fieldByName("BANCO_DIARIO").setValue(d.bancoDiario);
        cdsContasDiff.fieldByName("AGENCIA_DIARIO").setValue(d.agenciaDiario);
        cdsContasDiff.fieldByName("CONTA_DIARIO").setValue(d.contaDiario);
        cdsContasDiff.post();
    }
    cdsContasDiff.first();
    return cdsContasDiff.recordCount();
}

// Lines are found by the journal's own values, not by the register's BANCO, AGENCIA and CONTA,
// which may be written differently. IS NOT DISTINCT FROM lets a NULL agency match a NULL one,
// which "=" would not. With TIPODIARIO "1" and TIPO "2", lines typed "1" and lines without a type
// both become "2"; running the same row again then finds none of them.
void AcertoContaBancariaTipo::Corrigir() {
    TransactionScope transacao(conexao_);
    for (int linha = 0; linha < cdsContasDiff.recordCount(); ++linha) {
        QVariantMap parametros;
        for (const char* campo :
             {"EMPRESA", "BANCO_DIARIO", "AGENCIA_DIARIO", "CONTA_XML", "CONTA_DIARIO", "TIPO", "TIPODIARIO"})
            parametros.insert(campo, cdsContasDiff.valueAt(linha, cdsContasDiff.fieldByName(campo).index()));
        conexao_.execute(kSqlCorrige, parametros);
    }
    transacao.commit();
}

}  // namespace vrx

/*
 * Compares the unit (CODLO) on the journal's opening lines of payables with the one the execution
 * holds for the same commitment. Analisar loads the execution's commitments into a hash and then
 * walks the opening lines once: a commitment with another unit goes to cdsContasDiff, one absent
 * from the hash goes to cdsRelRP with a verdict on its lines. CorrigirUnidades and
 * ApagarSemExecucao work from those lists as they stand and compare nothing again, so Analisar has
 * to run before them. Neither of them takes the rows it has handled out of its list.
 */
#include "preparation/AcertoCODLO_RP.h"

#include <QDir>
#include <QStringList>

#include "common/Configuracao.h"
#include "platform/Connection.h"

namespace vrx {

namespace {

// Ties of year and number come in a fixed order, so that the same one is
// first found every time.
const char* const kSqlRestos =
    "SELECT DISTINCT D.EMPRESA, E.CODLO_ANT AS CODLO, E.ANO_RESTO AS ANO, E.NEMPG AS EMPENHO"
    " FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.BALCO STARTING WITH '3211'"
    " ORDER BY 3, 4, 1, 2";
// DISTINCT covers the unit too, so a commitment opened under two units gives two rows, and
// Analisar judges each by itself.
const char* const kSqlAbertura =
    "SELECT DISTINCT UG, CODLO, ANO_DOC, NDOC FROM CONDIA_VRX WHERE IE = 1 AND CODLO IS NOT NULL"
    " AND (BALCO STARTING WITH '53' OR BALCO STARTING WITH '63') ORDER BY ANO_DOC, NDOC";
// The payable lines of one commitment of one entity, opening and
// reopening alike.
const char* const kLinhasRestos =
    " FROM CONDIA_VRX WHERE IE IN (1, 16) AND BALCO STARTING WITH '63' AND NDOC = :EMPENHO AND ANO_DOC = :ANO"
    " AND UG = :EMPRESA";
// Lines that balance to zero can go; the others, and a commitment with no
// payable line to balance, ask for a look.
const char* const kSqlExcluir =
    "SELECT CASE WHEN CAST(SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) AS NUMERIC(14,2)) = 0"
    " THEN CAST('SIM' AS VARCHAR(10)) ELSE CAST('ANALISAR' AS VARCHAR(10)) END";
// Goes in front of kLinhasRestos, as kSqlExcluir does, so the lines deleted are chosen by the same
// condition as the lines that were summed for the verdict.
const char* const kSqlSequencias = "SELECT DISTINCT SEQUENCIA";
// Only the entity analysed: another entity may hold a commitment of the
// same number and year.
const char* const kSqlCorrige =
    "UPDATE CONDIA_VRX SET CODLO = :CODLO WHERE IE = 1 AND UG = :EMPRESA AND ANO_DOC = :ANO AND NDOC = :EMPENHO"
    " AND CODLO = :CODLO_DIARIO";
const char* const kSqlApaga = "DELETE FROM CONDIA_VRX WHERE SEQUENCIA = ?";

const char* const kArquivo = "contas_temp.xml";
const char* const kSim = "SIM";

QString texto(const QVariant& v) { return v.toString().trimmed(); }

// Both sides of the comparison must build their key here: trimming makes the number 57 and the
// text "57 " equal. The separator keeps the parts apart; without it entity 1 with year 2016 and
// number 57 would run together with any other split of 1201657.
QString chaveEmpenho(const QVariant& empresa, const QVariant& ano, const QVariant& empenho) {
    return QStringList{texto(empresa), texto(ano), texto(empenho)}.join('\x1f');
}

void defineCampos(ClientDataSet& ds, const char* ano, int tamanhoAno, const char* ultimo, int tamanhoUltimo) {
    ds.addField("EMPRESA", FieldType::Integer);
    ds.addField("CODLO", FieldType::String, 8);
    ds.addField(ano, FieldType::String, tamanhoAno);
    ds.addField("EMPENHO", FieldType::String, 15);
    ds.addField(ultimo, FieldType::String, tamanhoUltimo);
}

// The names serve both as columns and as SQL parameters. Both lists have these four columns
// through defineCampos, so one function serves them.
QVariantMap chave(ClientDataSet& ds, int linha) {
    QVariantMap valores;
    for (const char* campo : {"EMPRESA", "ANO", "EMPENHO", "CODLO"})
        valores.insert(campo, ds.valueAt(linha, ds.fieldByName(campo).index()));
    return valores;
}

}  // namespace

AcertoCODLO_RP::AcertoCODLO_RP(Connection& conexao) : conexao_(conexao) {
    cdsRestos_.setConnection(&conexao);
    cdsRestos_.setCommandText(kSqlRestos);
    defineCampos(cdsContasDiff, "ANO", 4, "CODLO_DIARIO", 8);
    defineCampos(cdsRelRP, "ANO", 10, "EXCLUIR", 10);
    cdsContasDiff.setIndexFieldNames("EMPENHO;ANO");
    cdsRelRP.setIndexFieldNames("EMPRESA;EMPENHO;ANO");
}

QString AcertoCODLO_RP::ArquivoRestos() { return QDir(PastaTemporariaUsuario()).filePath(kArquivo); }

QHash<QString, QVariant> AcertoCODLO_RP::leRestos() {
    cdsRestos_.close();
    cdsRestos_.open();
    // Written before the loop, so the file also holds the repeated commitments that the hash
    // leaves out.
    cdsRestos_.saveToFile(ArquivoRestos());
    // The first commitment read decides, when a number and year stand
    // twice with different units.
    QHash<QString, QVariant> unidades;
    for (int linha = 0; linha < cdsRestos_.recordCount(); ++linha) {
        const auto valor = [&](const char* campo) {
            return cdsRestos_.valueAt(linha, cdsRestos_.fieldByName(campo).index());
        };
        const QString k = chaveEmpenho(valor("EMPRESA"), valor("ANO"), valor("EMPENHO"));
        if (!unidades.contains(k)) unidades.insert(k, valor("CODLO"));
    }
    cdsRestos_.close();
    return unidades;
}

// The execution is read before the lists are touched, so an exception there leaves the earlier
// lists in place.
void AcertoCODLO_RP::Analisar() {
    const QHash<QString, QVariant> unidades = leRestos();
    cdsContasDiff.createDataSet();
    cdsRelRP.createDataSet();
    const SqlResult abertura = conexao_.query(kSqlAbertura);
    for (int i = 0; i < abertura.rowCount(); ++i) {
        const QVariant ug = abertura.value(i, "UG");
        const QVariant codlo = abertura.value(i, "CODLO");
        const QVariant ano = abertura.value(i, "ANO_DOC");
        const QVariant empenho = abertura.value(i, "NDOC");
        const auto achado = unidades.constFind(chaveEmpenho(ug, ano, empenho));
        // With unit 0101 in the hash, an opening line with 0102 is listed as CODLO 0101 and
        // CODLO_DIARIO 0102, while one with 0101 is listed nowhere.
        if (achado == unidades.constEnd())
            semExecucao(ug, codlo, ano, empenho);
        else if (texto(*achado) != texto(codlo))
            diferencaDeUnidade(ug, ano, empenho, *achado, codlo);
    }
    cdsContasDiff.first();
    cdsRelRP.first();
}

// The execution's unit comes before the journal's. Both are QVariant, so swapping them would still
// compile and would turn the correction round.
void AcertoCODLO_RP::diferencaDeUnidade(const QVariant& ug, const QVariant& ano, const QVariant& empenho,
                                        const QVariant& codlo, const QVariant& codloDiario) {
    cdsContasDiff.append();
    cdsContasDiff.fieldByName("EMPRESA").setValue(ug);
    cdsContasDiff.fieldByName("ANO").setValue(ano);
    cdsContasDiff.fieldByName("EMPENHO").setValue(empenho);
    cdsContasDiff.fieldByName("CODLO").setValue(codlo);
    cdsContasDiff.fieldByName("CODLO_DIARIO").setValue(codloDiario);
    cdsContasDiff.post();
}

void AcertoCODLO_RP::semExecucao(const QVariant& ug, const QVariant& codlo, const QVariant& ano,
                                 const QVariant& empenho) {
    if (cdsRelRP.locate("EMPRESA;CODLO;ANO;EMPENHO", {ug, codlo, ano, empenho})) return;
    const SqlResult excluir = conexao_.query(QString(kSqlExcluir) + kLinhasRestos,
                                             QVariantMap{{"EMPENHO", empenho}, {"ANO", ano}, {"EMPRESA", ug}});
    cdsRelRP.append();
    cdsRelRP.fieldByName("EMPRESA").setValue(ug);
    cdsRelRP.fieldByName("CODLO").setValue(codlo);
    cdsRelRP.fieldByName("ANO").setValue(ano);
    cdsRelRP.fieldByName("EMPENHO").setValue(empenho);
    // The sum has no GROUP BY, so there is one row even when no line matches; the sum is then NULL
    // and the verdict falls to ELSE, "ANALISAR". Credits of 100.00 against debits of 100.00 give
    // "SIM", against 99.99 they give "ANALISAR".
    cdsRelRP.fieldByName("EXCLUIR").setValue(excluir.value(0, 0));
    cdsRelRP.post();
}

// The old unit is part of the condition, so lines of the same commitment under a third unit stay
// as they are. The last progress call comes before the commit, so (total, total) does not yet mean
// that the changes are stored.
void AcertoCODLO_RP::CorrigirUnidades(const AvancoCorrecao& avanco) {
    const int total = cdsContasDiff.recordCount();
    if (avanco) avanco(0, total);
    TransactionScope transacao(conexao_);
    for (int linha = 0; linha < total; ++linha) {
        QVariantMap parametros = chave(cdsContasDiff, linha);
        parametros.insert("CODLO_DIARIO",
                          cdsContasDiff.valueAt(linha, cdsContasDiff.fieldByName("CODLO_DIARIO").index()));
        conexao_.execute(kSqlCorrige, parametros);
        if (avanco) avanco(linha + 1, total);
    }
    transacao.commit();
}

// All the SEQUENCIA values are gathered before the first deletion, so that the total is known when
// progress starts. The answer is the number of distinct values gathered.
int AcertoCODLO_RP::ApagarSemExecucao(const AvancoCorrecao& avanco) {
    TransactionScope transacao(conexao_);
    QVariantList sequencias;
    for (int linha = 0; linha < cdsRelRP.recordCount(); ++linha) {
        if (texto(cdsRelRP.valueAt(linha, cdsRelRP.fieldByName("EXCLUIR").index())) != kSim) continue;
        const SqlResult r = conexao_.query(QString(kSqlSequencias) + kLinhasRestos, chave(cdsRelRP, linha));
        // The condition ignores CODLO, so a commitment listed under two units brings the same
        // values twice; keeping one of each stops them from being counted and deleted again.
        for (int i = 0; i < r.rowCount(); ++i)
            if (!sequencias.contains(r.value(i, 0))) sequencias << r.value(i, 0);
    }
    const int total = int(sequencias.size());
    if (avanco) avanco(0, total);
    for (int i = 0; i < total; ++i) {
        conexao_.execute(kSqlApaga, {sequencias[i]});
        if (avanco) avanco(i + 1, total);
    }
    transacao.commit();
    return total;
}

}  // namespace vrx

/*
 * Reports the bank reconciliation in two stages. GRAVA_ConciliacaoBancaria reads the lines from
 * CONCILIA, turns each into a row of KESTRO_CONCILIA and replaces the entity's rows for that
 * month. ConciliacaoBancaria describes the record, whose query reads only those staged rows; its
 * antes step fills them, so it has to run before the query. The ID of a staged row gives both the
 * reading order and the sequence number written to the file, which is why the order of insertion
 * matters.
 */
#include "export/cadastros/ConciliacaoBancaria.h"

#include "common/funcoes_vrx.h"
#include "export/ServicosExportacao.h"
#include "export/cadastros/Registros.h"
#include "export/cadastros/TransacaoStaging.h"
#include "platform/Connection.h"
#include "platform/DatabaseError.h"

namespace vrx {

namespace {

const QString kTipoErro = "CONCILIAÇÃO BANCARIA";
const QString kSolucao = "INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO";

// The lines of every account reported up to the reference date, groups
// 0 to 4 in the court's coding; a cash account is written as the one cash
// record. The account, date and group of the line order them.
Consulta consultaLinhas(const ContextoExecucao& c, const QDate& data) {
    // The three parameters are the same date, in the order of the question marks: the default for
    // DTLAN, the argument of CONCILIA and the limit on DT_INSERIR_QORNA.
    Consulta q;
    q.mais(
        "SELECT DISTINCT"
        " IIF(B.BALCO LIKE '3111%', '000', B.BANCO) AS BANCO,"
        " IIF(B.BALCO LIKE '3111%', '000000', B.AGENCIA) AS AGENCIA,"
        " IIF(B.BALCO LIKE '3111%', '000000000000', A.CONTA) AS CONTA,"
        " IIF(B.BALCO LIKE '3111%', '0', COALESCE(B.CLASSQZ, 'X')) AS CLASSQZ,"
        " DECODE(A.GRUPO, 0, '1', 1, '2', 2, '5', 3, '3', 4, '4') AS GRUPO,"
        " A.NOME, COALESCE(A.DTLAN, CAST(? AS DATE)) AS DTLAN, A.CHEQN,"
        " COALESCE(A.CREDI, 0) + COALESCE(A.DEBIT, 0) AS VALOR, CAST(A.SALDO AS NUMERIC(14,2)) AS SALDO,"
        " A.CONTA AS CONTA_ORIGEM, A.DTLAN AS DATA_ORIGEM, A.GRUPO AS GRUPO_ORIGEM"
        " FROM CONCILIA(?) A JOIN DESCON B ON B.CONTA = A.CONTA"
        " WHERE A.GRUPO <= 4 AND B.DT_INSERIR_QORNA <= ?",
        {data, data, data});
    // The year-closing months send only the balances.
    if (c.encerramento()) q.mais(" AND (A.GRUPO = 0) ");
    // Conditions go in before the ORDER BY, while the WHERE clause is still open.
    q.mais(c.FILTRO_EMPRESA("B.EMPRESA"));
    // Sorts by the raw columns, because the recoded ones lose the order: all cash accounts share
    // one CONTA, and group 2 becomes '5' while 3 stays '3'. Being selected, the raw columns also
    // count for DISTINCT, so equal lines of two cash accounts are both kept. Descending groups put
    // group 0, the balance, after the others of its date.
    return q.mais(" ORDER BY CONTA_ORIGEM, DATA_ORIGEM, GRUPO_ORIGEM DESC");
}

// ID and SALDO are the constant 0; the twelve question marks take the values of linhaDeStaging,
// which have to keep this column order.
const char* const kSqlInsere =
    "INSERT INTO KESTRO_CONCILIA (EMPRESA, REF, BANCO, AGENCIA, CONTA, TIPOCONTA, ID, TIPOCONCILIA, DESCRICAO,"
    " DATAFATO, CHEQUE, DOC, VALOR, SALDO) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, 0)";

// The staging row of one reconciliation line.
QVariantList linhaDeStaging(const Linha& l, const ContextoExecucao& c, const QString& referencia, int empresa,
                            const QDate& data) {
    const QString banco = FormataCampoXml(l.texto("BANCO"), 3);
    // From 2015 the type is CLASSQZ as the query gives it, '0' for cash and 'X' where none was
    // informed, which the record's check looks for. Up to 2014 a line of bank 000 takes the
    // entity's cash classification instead.
    const QString tipoConta = c.ano() > 2014 || banco != "000" ? l.texto("CLASSQZ") : c.ClassificacaoCaixa;
    const QString grupo = l.texto("GRUPO");
    // A balance line is dated at the reference date, whatever its own date.
    const QDate dataFato = grupo == "1" || !DataValida(l.data("DTLAN")) ? data : l.data("DTLAN");
    return {empresa,
            referencia,
            banco,
            FormataCampoXml(FormataAgencia(l.texto("AGENCIA")), 6),
            FormataCampoXml(FormataNumeroConta(l.texto("CONTA")), 12),
            tipoConta,
            grupo,
            LimpaTexto(l.texto("NOME")),
            dataFato,
            FormataCampoXml(SoNumeros(l.texto("CHEQN")), 6),
            FormataCampoXml("0", 11),
            QVariant::fromValue(ArredondaDecimais(2, l.decimal("VALOR")))};
}

// Keeps the generator ahead of the numbers already used: with GEN_ID
// arithmetic, which needs no rights on the generator's definition.
void alinhaGerador(Connection& conexao) {
    // A step of 0 reads the generator without moving it.
    const qint64 atual =
        conexao.query("SELECT GEN_ID(GEN_KESTRO_CONCILIA_ID, 0) FROM RDB$DATABASE").value(0, 0).toLongLong();
    const qint64 maior = conexao.query("SELECT COALESCE(MAX(ID), 0) FROM KESTRO_CONCILIA").value(0, 0).toLongLong();
    // With the generator at 120 and the highest ID at 150 it moves by 30, so the next step of 1
    // gives 151. A generator already ahead is left alone, as a negative step would bring back used
    // numbers.
    if (atual < maior)
        conexao.query(QString("SELECT GEN_ID(GEN_KESTRO_CONCILIA_ID, %1) FROM RDB$DATABASE").arg(maior - atual));
}

}  // namespace

void GRAVA_ConciliacaoBancaria(EscritaArquivo& arquivo, const QString& REFERENCIA, int EMPRESA) {
    const ContextoExecucao& c = arquivo.contexto;
    Progresso& progresso = arquivo.progresso();
    Connection& conexao = arquivo.conexao;
    // "03.2017" gives month 3 from its first two characters and year 2017 from the four after the
    // point.
    const int mes = REFERENCIA.left(2).toInt();
    const int ano = REFERENCIA.mid(3, 4).toInt();
    const QDate data(ano, mes, UltimoDiaMes(mes, ano));
    progresso._lblStatusCaption = "7. GRAVANDO ... CONCILIACAOBANCARIA";
    const Consulta consulta = consultaLinhas(c, data);
    // Read before the try block and before the old rows are deleted, so an error here goes to the
    // caller and leaves the staging untouched.
    const SqlResult linhas = conexao.query(consulta.sql, consulta.parametros);
    // Without lines the progress stays as it was, but the delete below still runs and the month
    // ends with no staged rows.
    if (!linhas.isEmpty()) {
        progresso.ARQUIVOEXPORTAR = true;
        progresso._GParteTotalParts = linhas.rowCount();
        progresso._GPartePartsComplete = 0;
    }
    try {
        // Needs no place in the transaction: a generator's value is not undone by a rollback.
        alinhaGerador(conexao);
        TransacaoStaging transacao(conexao, "KESTRO_CONCILIA", "a Conciliação Bancária", c.dtFim.toString("MM.yyyy"),
                                   EMPRESA);
        // Without this a second run of the same month would double its rows.
        conexao.execute("DELETE FROM KESTRO_CONCILIA WHERE REF = ? AND EMPRESA = ?", {REFERENCIA, EMPRESA});
        PreparedStatement insere(conexao, kSqlInsere);
        for (int i = 0; i < linhas.rowCount(); ++i) {
            insere.execute(linhaDeStaging(Linha(linhas, i), c, REFERENCIA, EMPRESA, data));
            arquivo.atendeEventos();
        }
        transacao.commit();
    } catch (const DatabaseError& erro) {
        if (erro.lostConnection()) throw;  // no data problem: the run cannot go on
        arquivo.servicos.ESCREVE_ERRO(7, kTipoErro, REFERENCIA,
                                      "FALHA AO GRAVAR A CONCILIAÇÃO BANCARIA: " + erro.message().left(200),
                                      "VERIFIQUE A CONCILIAÇÃO BANCARIA DO MES NO MODULO CONTAS E GERE NOVAMENTE");
    }
}

namespace cadastros {

Registro ConciliacaoBancaria() {
    return {
        .numero = 7,
        .legenda = "7. CONCILIACAOBANCARIA",
        .linhaStatus = "ConciliacaoBancaria",
        .elemento = "ConciliacaoBancaria",
        .tipoErro = kTipoErro,
        .consulta =
            [](const ContextoExecucao& c) {
                return Consulta{"SELECT * FROM KESTRO_CONCILIA WHERE REF = ? AND EMPRESA = ? ORDER BY ID",
                                {c.dtFim.toString("MM.yyyy"), c.edEmpresa}};
            },
        .chave = "CONTA",
        .verificacoes = {{.falha = [](const Linha& l) { return l.texto("TIPOCONTA") == "X"; },
                          .erro = "CLASSIF. QZ NÃO INFORMADA",
                          .solucao = kSolucao}},
        .filhos =
            {
                filho::texto("codigoBanco", "BANCO"),
                filho::texto("codigoAgencia", "AGENCIA"),
                filho::texto("numeroContBancaria", "CONTA"),
                Filho<LinhaRegistro>{.elemento = "tipoContBancaria",
                                     .valor =
                                         [](const LinhaRegistro& l) {
                                             const QString tipo = l.texto("TIPOCONTA");
                                             // From 2015 bank 000 is written as type "0", and
                                             // other banks with their staged type.
                                             if (l.contexto().ano() > 2014)
                                                 return l.campo("BANCO", 3) != "000" ? tipo : "0";
                                             // The trimmed copy serves only the test; a type other
                                             // than blank or "0" is written as staged.
                                             const QString t = tipo.trimmed();
                                             return t.isEmpty() || t == "0" ? l.contexto().ClassificacaoCaixa : tipo;
                                         }},
                filho::campo("numeroSequencial", "ID", 8),
                filho::texto("tipoConcBancaria", "TIPOCONCILIA"),
                filho::texto("descricaoSobrValoConciliado", "DESCRICAO"),
                filho::data("dataFatoConciliado", "DATAFATO"),
                filho::texto("numeroChequedocumento", "CHEQUE"),
                filho::texto("numeroDocDebiAutomatico", "DOC"),
                Filho<LinhaRegistro>{.elemento = "valorConciliado",
                                     .valor =
                                         [](const Linha& l) {
                                             return CompletaEspacos(
                                                 16, FormataValorXml(FormataDecimais(2, l.decimal("VALOR")), 16));
                                         }},
            },
        // January's lines are numbered before any later month's.
        .antes =
            [](EscritaRegistro& e) {
                const ContextoExecucao& c = e.arquivo.contexto;
                const QString janeiro = "01." + c.AnoExercicio;
                const QVariant maior = e.arquivo.conexao
                                           .query("SELECT MAX(ID) FROM KESTRO_CONCILIA WHERE REF = ? AND EMPRESA = ?",
                                                  {janeiro, c.edEmpresa})
                                           .value(0, 0);
                // MAX over no rows still returns one row, holding null, so null means that January
                // has nothing staged for this entity. Rows already there are kept with their
                // numbers.
                if (maior.isNull() || maior.toLongLong() == 0)
                    GRAVA_ConciliacaoBancaria(e.arquivo, janeiro, c.edEmpresa);
                // The run's own month is rebuilt each time, even when it has rows. Its reference
                // comes from a calendar date, so it cannot carry month 13 or 14.
                GRAVA_ConciliacaoBancaria(e.arquivo, c.dtFim.toString("MM.yyyy"), c.edEmpresa);
            },
        .leStaging = true,
    };
}

}  // namespace cadastros

}  // namespace vrx

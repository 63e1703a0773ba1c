#include "export/cadastros/Fornecedores.h"

#include <QSet>

#include "common/funcoes_vrx.h"
#include "export/DespesaFolha.h"
#include "export/EvCheckDocumento.h"
#include "export/cadastros/Registros.h"
#include "export/cadastros/TransacaoStaging.h"
#include "platform/Connection.h"
#include "platform/DatabaseError.h"

namespace vrx {

namespace {

const QString kSolucao = "INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES";
const QString kSolucaoFolha = "*INFORME NO MODULO CONTAS MENU PARAMETROS 5-SISTEMA >> 2-INFORMAÇÕES DA ENTIDADE";
const QString kIdFolha = "FOLHA (INTERNO)";
const QString kDocumentoInvalido = "CPF/CNPJ DO FORNECEDOR INVALIDO";
const QString kNomeInvalido = "NOME DO FORNECEDOR INVALIDO";
// The payroll's document as a creditor of January.
const QString kDocumentoFolha = "00.000.000/0000-00";

// Entities that pay through themselves must be creditors too: councils and
// executives, and the other entities that do not share their tax id.
const char* const kSqlEntidadesSemCadastro =
    "SELECT U.CGC, U.NOME FROM ("
    "SELECT E.CGC, E.NOME FROM TABEMPRESA E WHERE E.TIPO IN ('1', '2')"
    " UNION SELECT E.CGC, E.NOME FROM TABEMPRESA E WHERE E.CGC NOT IN"
    " (SELECT X.CGC FROM TABEMPRESA X WHERE X.TIPO IN ('1', '2') AND X.CGC IS NOT NULL)) U"
    " WHERE NOT EXISTS (SELECT 1 FROM DESFOR F WHERE F.INSMF = U.CGC)";

const char* const kSqlDuplicados =
    "SELECT INSMF, COUNT(*) FROM DESFOR WHERE INSMF IS NOT NULL GROUP BY INSMF HAVING COUNT(*) > 1 ORDER BY 2";

const char* const kColunasCredor =
    "SELECT A.INSMF, A.NOME, A.CODIF, A.ENDER, A.NUMERO, A.BAIRRO, A.CEP, A.TELEF,"
    " COALESCE(A.CEPCI, (SELECT FIRST 1 CID FROM CADCLI)) AS CEPCI,"
    " COALESCE(A.UF, (SELECT FIRST 1 EST FROM CADCLI)) AS UF";

// The creditors of the year's commitments up to the period's end (a
// payroll commitment brings its creditor only when that is a company of
// type 01 or 02), those the journal names in the period and, in January,
// the payroll itself as a creditor of the chosen entity.
Consulta consultaCredores(const ContextoExecucao& c) {
    Consulta q;
    q.mais(kColunasCredor)
        .mais(
            " FROM DESFOR A JOIN DESPES E ON E.CODIF = A.CODIF JOIN DESDIS D ON D.FICHA = E.FICHA"
            " WHERE E.DATAE <= ? AND (D.EXTRA = 'N' OR D.BALCO LIKE '3211%') AND E.VADEM <> 0"
            " AND (NOT " +
                CondicaoDespesaFolha("E") + " OR A.CODTIP IN ('01', '02'))",
            {c.dtFim})
        .mais(c.FILTRO_EMPRESA("D.EMPRESA"));
    // The journal names a creditor on many lines: each is taken once before
    // the join, so that the union sorts creditors, not journal lines.
    q.mais(" UNION ")
        .mais(kColunasCredor)
        .mais(" FROM DESFOR A JOIN (SELECT DISTINCT E.FORN_IDENT FROM CONDIA_VRX E WHERE E.DATAE BETWEEN ? AND ?",
              {c.dtIni, c.dtFim})
        .mais(c.FILTRO_EMPRESA("E.UG") + c.FILTRO_FAIXA("E.SEQUENCIA"))
        .mais(") E ON E.FORN_IDENT = A.AUDESP_NUMERO WHERE COALESCE(A.INSMF, '') <> ''");
    if (c.janeiro())
        q.mais(
            " UNION SELECT CAST('" + kDocumentoFolha +
                "' AS VARCHAR(20)), CAST('FOLHA DE PAGAMENTO' AS VARCHAR(80)), 0,"
                " COALESCE(T.ENDERECO, 'SEM ENDERECO'), CAST('000' AS VARCHAR(10)), COALESCE(T.BAIRRO, 'SEM BAIRRO'),"
                " COALESCE(T.CEP, '00000000'), COALESCE(T.FONE, '0000-0000'), (SELECT FIRST 1 CID FROM CADCLI),"
                " (SELECT FIRST 1 EST FROM CADCLI) FROM TABEMPRESA T WHERE T.EMPRESA = ?",
            {c.edEmpresa});
    return q;
}

// The staging table's columns with their widths: longer values are cut.
const struct {
    const char* coluna;
    int largura;
} kStaging[] = {
    {"CPFCNPJ", 20}, {"REF", 10},  {"NOME", 80}, {"ENDERECO", 120}, {"NUMERO", 10}, {"BAIRRO", 80},
    {"CEP", 20},     {"FONE", 20}, {"TIPO", 10}, {"UF", 2},         {"CIDADE", 80},
};

QString sqlInsere() {
    QStringList colunas, marcas;
    for (const auto& s : kStaging) {
        colunas << s.coluna;
        marcas << "?";
    }
    return "INSERT INTO KESTRO_FORNECEDOR (" + colunas.join(", ") + ") VALUES (" + marcas.join(", ") + ")";
}

QString ouPadrao(const QString& valor, const QString& padrao) { return valor.trimmed().isEmpty() ? padrao : valor; }

// One creditor as the court gets it: the document and its type ("1" CPF,
// "2" CNPJ or another document, "3" none), in the order of kStaging.
struct Credor {
    QString documento, tipo;
    QStringList valores;
};

Credor credorDaLinha(const Linha& l, const QString& referencia) {
    const QString insmf = l.texto("INSMF");
    Credor c;
    // Classified by the digits, so that punctuation changes nothing.
    c.tipo = SoNumeros(insmf).size() == 11 ? "1" : "2";
    if (LimpaTexto(insmf).isEmpty()) {
        c.tipo = "3";
        c.documento = FormataCampoXml(LimpaTexto(l.texto("CODIF")), 14);
    } else {
        c.documento = FormataCampoXml(insmf, c.tipo == "1" ? 11 : 14);
    }
    c.valores = {c.documento,
                 referencia,
                 LimpaTexto(l.texto("NOME")),
                 ouPadrao(LimpaTexto(l.texto("ENDER")), "NAO INFORMADO"),
                 ouPadrao(SoNumeros(l.texto("NUMERO")), "0"),
                 ouPadrao(LimpaTexto(l.texto("BAIRRO")), "NAO INFORMADO"),
                 ouPadrao(SoNumeros(l.texto("CEP")), "00000000"),
                 ouPadrao(LimpaTexto(l.texto("TELEF")), "NAO INFORMADO"),
                 c.tipo,
                 LimpaTexto(l.texto("UF")),
                 LimpaTexto(l.texto("CEPCI"))};
    return c;
}

// The checks of one creditor row.
void verificaCredor(EscritaRegistro& e, const Linha& l, const Credor& credor) {
    const QString codigo = l.texto("CODIF");
    const bool folha = codigo == "0";
    const QString insmf = l.texto("INSMF").trimmed();
    const int digitos = SoNumeros(insmf).size();
    // An empty document has no digits: it is reported before the name.
    if (!insmf.isEmpty() && l.vazio("NOME"))
        e.erro(codigo, kNomeInvalido, kSolucao);
    else if (digitos < 11)
        e.erro(codigo, kDocumentoInvalido, kSolucao);
    const QString idLocal = folha ? kIdFolha : codigo;
    const QString solucaoLocal = folha ? kSolucaoFolha : kSolucao;
    if (l.vazio("CEPCI")) e.erro(idLocal, "CIDADE DO FORNECEDOR INVALIDO", solucaoLocal);
    if (l.vazio("UF")) e.erro(idLocal, "UF DO FORNECEDOR INVALIDO", solucaoLocal);
    if (!folha) {
        const bool invalido = credor.tipo == "1" ? !TEvCheckCPF().IsValid(insmf)
                              : digitos == 14    ? !TEvCheckCNPJ().IsValid(insmf)
                                                 : false;
        if (invalido) e.erro(codigo, kDocumentoInvalido, kSolucao);
    }
    const QString nome = l.texto("NOME").trimmed();
    if (!nome.isEmpty() && nome.size() < 10)
        e.erro(codigo, "NOME DO FORNECEDOR INVALIDO, DEVE TER NO MINIMO 10 CARACTERES", kSolucao);
}

// The documents staged under any reference: a creditor goes in once a year.
QSet<QString> documentosGravados(Connection& conexao) {
    const SqlResult r = conexao.query("SELECT CPFCNPJ FROM KESTRO_FORNECEDOR");
    QSet<QString> documentos;
    for (int i = 0; i < r.rowCount(); ++i) documentos.insert(r.value(i, 0).toString());
    return documentos;
}

// Saves a creditor no reference holds yet; a refusal is logged under its
// document so that it is never lost in silence, and the others still go in
// (a failed statement leaves the transaction as it was).
void gravaCredor(EscritaRegistro& e, PreparedStatement& insere, const Credor& credor, QSet<QString>& gravados) {
    const QString documento = credor.documento.left(kStaging[0].largura);
    if (gravados.contains(documento)) return;
    QVariantList valores;
    for (int i = 0; i < credor.valores.size(); ++i) valores << credor.valores[i].left(kStaging[i].largura);
    try {
        insere.execute(valores);
        gravados.insert(documento);
    } catch (const DatabaseError& erro) {
        if (erro.lostConnection()) throw;  // no data problem: the run cannot go on
        e.erro(documento, "FALHA AO GRAVAR O FORNECEDOR: " + erro.message().left(200),
               "VERIFIQUE O CADASTRO DO FORNECEDOR NO MODULO CONTAS E GERE NOVAMENTE");
    }
}

void verificaEntidadesEDuplicados(EscritaRegistro& e) {
    Connection& conexao = e.arquivo.conexao;
    const SqlResult entidades = conexao.query(kSqlEntidadesSemCadastro);
    for (int i = 0; i < entidades.rowCount(); ++i) {
        const Linha l(entidades, i);
        e.erro(l.texto("CGC"), "FORNECEDOR NÃO CADASTRADO [" + l.texto("NOME") + "]",
               "FAÇA O CADASTRO NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES");
    }
    const SqlResult duplicados = conexao.query(kSqlDuplicados);
    for (int i = 0; i < duplicados.rowCount(); ++i)
        e.erro(duplicados.value(i, 0).toString(), "FORNECEDOR EM DUPLICIDADE",
               "INFORME NESSE MESMO MÓDULO EM UTILITÁRIOS > ACERTA CADASTRO DUPLICADOS");
}

// A month that stages January in place of January's own export leaves
// those creditors under a reference no file will carry: the log of every
// later month says how many wait there until January is exported. Only
// January's own staging brings the payroll as a creditor.
void registraJaneiroNaoExportado(EscritaRegistro& e, const QString& janeiro) {
    const SqlResult r = e.arquivo.conexao.query(
        "SELECT COUNT(*), COUNT(CASE WHEN CPFCNPJ = ? THEN 1 END) FROM KESTRO_FORNECEDOR WHERE REF = ?",
        {FormataCampoXml(kDocumentoFolha, 14), janeiro});
    const int credores = r.value(0, 0).toInt();
    if (credores == 0 || r.value(0, 1).toInt() > 0) return;
    e.erro(janeiro,
           QString("%1 FORNECEDOR(ES) GRAVADO(S) NA REFERÊNCIA %2 (JANEIRO NÃO EXPORTADO) NÃO SERÃO ENVIADOS AO "
                   "TRIBUNAL")
               .arg(credores)
               .arg(janeiro),
           "GERE O MÊS DE JANEIRO E ENVIE O SEU ARQUIVO AO TRIBUNAL");
}

}  // namespace

SqlResult CredoresDoPeriodo(Connection& conexao, const ContextoExecucao& c) {
    const Consulta consulta = consultaCredores(c);
    return conexao.query(consulta.sql, consulta.parametros);
}

void GRAVA_Fornecedores(EscritaRegistro& fornecedores, const QString& REFERENCIA, const SqlResult& credores) {
    EscritaArquivo& arquivo = fornecedores.arquivo;
    Progresso& progresso = arquivo.progresso();
    Connection& conexao = arquivo.conexao;
    progresso._lblStatusCaption = "10. GRAVANDO ... FORNECEDORES";
    conexao.execute("DELETE FROM KESTRO_FORNECEDOR WHERE REF = ?", {REFERENCIA});
    verificaEntidadesEDuplicados(fornecedores);
    if (!credores.isEmpty()) {
        progresso.ARQUIVOEXPORTAR = true;
        progresso._GParteTotalParts = credores.rowCount();
        progresso._GPartePartsComplete = 0;
        QSet<QString> gravados = documentosGravados(conexao);
        PreparedStatement insere(conexao, sqlInsere());
        for (int i = 0; i < credores.rowCount(); ++i) {
            const Linha l(credores, i);
            const Credor credor = credorDaLinha(l, REFERENCIA);
            verificaCredor(fornecedores, l, credor);
            gravaCredor(fornecedores, insere, credor, gravados);
            ++progresso._GPartePartsComplete;
            arquivo.atendeEventos();
        }
    }
}

namespace cadastros {

Registro Fornecedores() {
    return {
        .numero = 10,
        .legenda = "10. FORNECEDORES",
        .linhaStatus = "Fornecedor",
        .elemento = "Fornecedor",
        .tipoErro = "FORNECEDORES",
        .consulta =
            [](const ContextoExecucao& c) {
                return Consulta{"SELECT * FROM KESTRO_FORNECEDOR WHERE REF = ? ORDER BY CPFCNPJ",
                                {c.dtFim.toString("MM.yyyy")}};
            },
        .filhos =
            {
                filho::texto("cpfCnpjCredor", "CPFCNPJ"),
                filho::texto("nomeDenoOuRazaJuridica", "NOME"),
                filho::texto("endereco", "ENDERECO"),
                filho::texto("numero", "NUMERO"),
                filho::texto("bairro", "BAIRRO"),
                filho::texto("numeroCep", "CEP"),
                filho::texto("telefone", "FONE"),
                filho::texto("tipoCredor", "TIPO"),
                filho::texto("siglaUf", "UF"),
                filho::texto("municipio", "CIDADE"),
            },
        // A new year reports every creditor again; a month whose January is
        // missing stages January first, with the months up to this one.
        .antes =
            [](EscritaRegistro& e) {
                const ContextoExecucao& c = e.arquivo.contexto;
                Connection& conexao = e.arquivo.conexao;
                const QString janeiro = "01." + c.AnoExercicio;
                const QString referencia = c.dtFim.toString("MM.yyyy");
                const SqlResult credores = CredoresDoPeriodo(conexao, c);
                // One transaction for the whole staging: a commit per creditor
                // cost a disk flush each, which a large city's thousands of
                // creditors felt.
                TransacaoStaging transacao(conexao, "KESTRO_FORNECEDOR", "os Fornecedores", referencia, c.edEmpresa);
                if (c.janeiro()) conexao.execute("DELETE FROM KESTRO_FORNECEDOR");
                if (referencia != janeiro &&
                    conexao.query("SELECT FIRST 1 1 FROM KESTRO_FORNECEDOR WHERE REF = ?", {janeiro}).isEmpty())
                    GRAVA_Fornecedores(e, janeiro, credores);
                if (referencia != janeiro) registraJaneiroNaoExportado(e, janeiro);
                GRAVA_Fornecedores(e, referencia, credores);
                transacao.commit();
            },
        .leStaging = true,
    };
}

}  // namespace cadastros

}  // namespace vrx

/*
 * Describes the bank account and decree records as data: a query, checks on its rows and the child
 * elements to write. The accounts also have an antes step, verificaContasCaixa, which logs cash
 * accounts with a wrong classification and may end the run by throwing Abort. The account query
 * leaves the cash accounts out and adds one fixed row in their place, so the bank checks are
 * wrapped by deBanco, which recognises that row and lets it pass.
 */
#include "common/funcoes_vrx.h"
#include "export/ServicosExportacao.h"
#include "export/cadastros/Registros.h"
#include "platform/Abort.h"
#include "platform/Connection.h"
#include "platform/MessageService.h"

// Bank accounts and decrees.
namespace vrx::cadastros {

namespace {

const QString kTipoContas = "CADASTRO DE CONTA BANCARIA";
const QString kSolucaoContas = "INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO";
// The SQL texts repeat this class, as the pattern 111110100% and as the class of the fixed cash
// row, so they have to change together.
const QString kContaCaixa = "111110100";
const QString kSolucaoDecretos = "INFORME NO MODULO CONTAS MENU DESPESA, 5-MONUTENCAO DE DOTACAO, 1-SUPLEMENTACAO";

// Cash accounts that carry a classification other than 0.
const char* const kSqlCaixasClassificados =
    "SELECT CONTA, RECUR, EMPRESA, CLASSQZ FROM DESCON"
    " WHERE DESCON.BALCO_VRX LIKE '111110100%' AND DESCON.CLASSQZ <> '0'";

const QString kPerguntaCaixa =
    "Erro na Classificação da Conta Caixa, Será Necessário Corrigir e Relançar o Diário.\r\n\r\n"
    "Deseja Interromper a Geração dos Arquivos?";

// Cash accounts must be of the standard type; up to 2014 the entity's
// cash classification must be "1". The user may stop the run here.
void verificaContasCaixa(EscritaRegistro& e) {
    const ContextoExecucao& c = e.arquivo.contexto;
    const bool ate2014 = c.ano() <= 2014;
    // The SQL ends inside its WHERE clause, so the entity filter can be appended directly. A null
    // CLASSQZ is not returned, since its comparison with '0' is unknown.
    const SqlResult caixas = e.arquivo.conexao.query(kSqlCaixasClassificados + c.FILTRO_EMPRESA("DESCON.EMPRESA"));
    bool problema = false;
    // Up to 2014, with the entity's classification at "1", the accounts found are accepted and not
    // logged. In every other case each of them is logged.
    if (!ate2014 || c.ClassificacaoCaixa != "1") {
        for (int i = 0; i < caixas.rowCount(); ++i) {
            const Linha l(caixas, i);
            e.erro(l.texto("CONTA"), "CLASSIF. QZ INVÁLIDA PARA CONTA CAIXA, ENTIDADE [" + l.texto("EMPRESA") + "]",
                   "NO CONTAS, CONTAS CORRENTES, MANUTENCAO, MUDE PARA O TIPO \"CONTA PADRÃO\", ATENÇÃO: SERÁ "
                   "NECESSÁRIO REFAZER OS LANÇAMENTOS DO DIÁRIO/RAZÃO.");
            problema = true;
        }
    }
    // Up to 2014 the entity's classification alone decides, so the question appears even if no
    // account was found. From 2015 it takes at least one logged account.
    if (ate2014 ? c.ClassificacaoCaixa != "1" : problema) {
        const Message pergunta{"Atenção", kPerguntaCaixa, MessageIcon::Error, MessageButtons::YesNo, MessageAnswer::No};
        // Yes means stop, as the question asks whether to interrupt; after another answer the run
        // goes on with the errors logged.
        if (messages().show(pergunta) == MessageAnswer::Yes) throw Abort();
    }
}

// The accounts, in January all, later those reported from this month on;
// one cash record stands for every cash account.
Consulta consultaContas(const ContextoExecucao& c) {
    Consulta q{
        "SELECT CONTA, BANCO, AGENCIA, RECUR, BALCO_VRX, EMPRESA, CONTAC, CLASSQZ FROM DESCON"
        " WHERE DESCON.BALCO_VRX NOT LIKE '111110100%'",
        {}};
    if (!c.janeiro()) q.mais(" AND (DESCON.DT_INSERIR_QORNA BETWEEN ? AND ?)", {c.dtIni, c.dtFim});
    // Has to precede the UNION to apply to the account half; the cash half receives the entity as
    // its parameter.
    q.mais(c.FILTRO_EMPRESA("DESCON.EMPRESA"));
    // UNION matches columns by position, so the casts follow the order of the first SELECT, from
    // CONTA to CLASSQZ. RDB$DATABASE holds a single row, which yields the single cash record.
    q.mais(
        " UNION SELECT CAST('000000000000' AS VARCHAR(12)), CAST('000' AS VARCHAR(3)),"
        " CAST('000000' AS VARCHAR(10)), CAST('CONTA CAIXA' AS VARCHAR(60)), CAST('111110100' AS VARCHAR(21)),"
        " CAST(? AS INTEGER), CAST('000000000000' AS VARCHAR(15)), CAST('0' AS VARCHAR(2)) FROM RDB$DATABASE",
        {c.edEmpresa});
    // This WHERE belongs to the cash half: after January the cash record goes out only if a cash
    // account has its DT_INSERIR_QORNA in the period.
    if (!c.janeiro())
        q.mais(
            " WHERE EXISTS (SELECT 1 FROM DESCON X WHERE X.BALCO_VRX LIKE '111110100%'"
            " AND X.DT_INSERIR_QORNA BETWEEN ? AND ?)",
            {c.dtIni, c.dtFim});
    return q;
}

// Equality is enough here, although the SQL compares by prefix, because the fixed row carries
// exactly this class.
bool contaBancaria(const Linha& l) { return SoNumeros(l.texto("BALCO_VRX")) != kContaCaixa; }

// A check of bank accounts only; cash records pass.
Verificacao deBanco(std::function<bool(const Linha&)> falha, const QString& erro) {
    // falha is captured by copy, as the returned check outlives this call. It runs only for rows
    // that contaBancaria accepts, so it need not consider the cash record.
    return {.falha = [falha](const Linha& l) { return contaBancaria(l) && falha(l); },
            .erro = erro,
            .solucao = kSolucaoContas};
}

QString banco(const Linha& l) { return FormataCampoXml(l.texto("BANCO"), 3); }

}  // namespace

Registro CadastroContas() {
    return {
        .numero = 5,
        .legenda = "5. CADASTRO DE CONTA BANCÁRIA",
        .linhaStatus = "CadastroContaBancaria",
        .elemento = "CadastroContaBancaria",
        .tipoErro = kTipoContas,
        .consulta = consultaContas,
        .chave = "CONTA",
        .verificacoes =
            {
                deBanco(
                    [](const Linha& l) {
                        const QString b = SoNumeros(l.texto("BANCO"));
                        // Fails only when there are digits and they amount to zero: "000" fails
                        // and "001" passes, while a field without digits is not reported by this
                        // check.
                        return !b.isEmpty() && b.toLongLong() == 0;
                    },
                    "NUMERO DO BANCO INVALIDO"),
                deBanco([](const Linha& l) { return l.vazio("AGENCIA"); }, "NUMERO DA AGENCIA INVALIDO"),
                deBanco([](const Linha& l) { return l.vazio("RECUR"); }, "TITULO DA CONTA INVALIDO"),
                deBanco([](const Linha& l) { return l.texto("RECUR").trimmed().size() < 5; },
                        "TITULO DA CONTA INVALIDO"),
                deBanco([](const Linha& l) { return l.vazio("CLASSQZ"); }, "CLASSIF. QZ NÃO INFORMADA"),
                {.falha = [](const Linha& l) { return l.texto("CONTA").trimmed().size() < 2; },
                 .erro = "CONTA INVÁLIDA, DEVE TER MAIS DE 1 DIGITO",
                 .solucao = kSolucaoContas},
            },
        .filhos =
            {
                filho::campo("codigoBanco", "BANCO", 3),
                Filho<LinhaRegistro>{
                    .elemento = "codigoAgencia",
                    .valor = [](const Linha& l) { return FormataCampoXml(FormataAgencia(l.texto("AGENCIA")), 6); }},
                Filho<LinhaRegistro>{
                    .elemento = "numeroContBancaria",
                    .valor = [](const Linha& l) { return FormataCampoXml(FormataNumeroConta(l.texto("CONTA")), 12); }},
                Filho<LinhaRegistro>{.elemento = "tipoContBancaria",
                                     .valor =
                                         [](const LinhaRegistro& l) {
                                             // From 2015 each row is written with its own CLASSQZ,
                                             // which is '0' in the cash record. Up to 2014 a row
                                             // of bank 000 takes the entity's cash classification,
                                             // as the reconciliation lines do.
                                             if (l.contexto().ano() > 2014 || banco(l) != "000")
                                                 return l.texto("CLASSQZ");
                                             return l.contexto().ClassificacaoCaixa;
                                         }},
                Filho<LinhaRegistro>{.elemento = "descricaoContBancaria",
                                     .valor = [](const Linha& l) { return LimpaTexto(l.texto("RECUR")); }},
            },
        .antes = verificaContasCaixa,
    };
}

Registro Decretos() {
    return {
        .numero = 6,
        .legenda = "6. DECRETOS",
        .linhaStatus = "Decreto",
        .elemento = "Decreto",
        .tipoErro = "DECRETOS",
        // A decree without its law was opened under the budget law.
        .consulta =
            [](const ContextoExecucao& c) {
                // Decrees are chosen by DTLAN alone, both ends of the period included, so one
                // published in a later month still goes out in the month of its DTLAN. If PARAMORC
                // has no law either, LEI stays null and is left to the check on that field.
                return Consulta{
                    "SELECT D.DECRETO, COALESCE(CAST(D.LEI AS VARCHAR(10)), (SELECT FIRST 1 P.LEI FROM PARAMORC P))"
                    " AS LEI, D.DTLAN, D.DATAPUB FROM CADDECRETO D WHERE D.DTLAN BETWEEN ? AND ?",
                    {c.dtIni, c.dtFim}};
            },
        .chave = "DECRETO",
        .verificacoes =
            {
                VerificaVazio("LEI", "NUMERO DA LEI INVALIDO", kSolucaoDecretos),
                VerificaVazio("DTLAN", "DATA DO DECRETO INVALIDA", kSolucaoDecretos),
                VerificaVazio("DATAPUB", "DATA DA PUBLICAÇÃO DO DECRETO INVALIDA", kSolucaoDecretos),
            },
        .filhos =
            {
                filho::numeroAno("numeroDecreto", "DECRETO"),
                filho::numeroAno("numeroLeiQueAutorizou", "LEI"),
                filho::data("dataDecreto", "DTLAN"),
                filho::data("dataPublDecreto", "DATAPUB"),
                filho::fixo("tipoPublicacao", "1"),
            },
    };
}

}  // namespace vrx::cadastros

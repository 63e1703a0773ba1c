#include "common/frmAppException.h"

#include <memory>

#include "common/Configuracao.h"
#include "common/InstallationSettings.h"
#include "common/funcoes_vrx.h"
#include "platform/Abort.h"
#include "platform/Application.h"
#include "platform/Connection.h"
#include "platform/DataErrors.h"
#include "platform/DatabaseError.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

const char* const kErroEstrutura = "ERRO DE ESTRUTURA";
const char* const kComo = "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!";

std::function<void()>& reconnectHandler() {
    static std::function<void()> handler;
    return handler;
}

void mostra(const QString& texto, const QString& titulo = "Atenção", MessageIcon icone = MessageIcon::Information) {
    messages().show({titulo, texto, icone});
}

// A change that waited for a row another user holds until the engine gave
// up: the user saves again later, nothing else went wrong.
const char* const kRegistroEmUso =
    "Não foi possível gravar: este registro está sendo alterado, em uso por outro usuário, tente novamente.";

bool explicaRegistroEmUso(const DatabaseError& E) {
    if (!E.isLockConflict()) return false;
    mostra(kRegistroEmUso, "Atenção", MessageIcon::Warning);
    return true;
}

// ---- Engine error codes ----------------------------------------------

enum class Sufixo { Nenhum, Mensagem, ContatoSuporte };

struct MensagemCodigo {
    qint64 codigo;
    const char* texto;
    Sufixo sufixo = Sufixo::Nenhum;
};

const MensagemCodigo kCodigos[] = {
    {335544321, "Expressão numérica inválida ou string truncada. Contate Suporte"},
    {335544324, "Endereço inválido para o Banco de dados. Conexão não está Ativa", Sufixo::Mensagem},
    {335544346, "Tabelas de Sistema Corrompidas"},
    {335544363, "Operação inválida. Transação inválida ou Nula. Reinicie o Computador "},
    {335544375,
     "O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi instalado\r"
     "(*) O Interbase Server foi desinstalado do Servidor\r"
     "(*) O Serviço do Interbase Server não está sendo ativado na inicalização do Windows\r"
     "digite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo"},
    {335544402, "Internal ERROR. ", Sufixo::Mensagem},
    {335544415, "Internal ERROR. ", Sufixo::Mensagem},
    {335544404, "Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate ",
     Sufixo::ContatoSuporte},
    {335544451,
     "A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por outro "
     "Usuário"},
    {335544466,
     "Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram excluídos"},
    {335544472, "Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador", Sufixo::Mensagem},
    {335544517, "Exceção encontrata no banco de dados. ", Sufixo::Mensagem},
    {335544531, "Voce não pode entrar com um Registro NULO."},
    {335544665, "Chave Primária já existente. Regitro não pode ser duplicado"},
    {335544676, "Falta de Memória no Servidor Interbase"},
    {335544706, "O Nome do Servidor não foi Encontrado ", Sufixo::Mensagem},
    {335544721, "O servidor de rede selecionado no SetupServer não foi encontrado ", Sufixo::Mensagem},
    {335544722, "Erro na Conexão de Rede Local ", Sufixo::Mensagem},
    {335544726, "Erro Lendo dados da Conexão. Contate o Adminstrador da Rede"},
    {335544741,
     "Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na \r"
     "localidade selecionada ou tente mais tarde."},
    {335544751, "O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido"},
    {335544753, "Usuário Já Existente no Interbase"},
    {335544754, "Erro Adicionando Usuário"},
    {335544755, "Erro Modificando dados do Usuário"},
    {335544756, "Erro deletando Usuário do Servidor Interbase"},
};

const MensagemCodigo* mensagemDoCodigo(qint64 codigo) {
    for (const MensagemCodigo& m : kCodigos)
        if (m.codigo == codigo) return &m;
    return nullptr;
}

// ---- Connection failures -------------------------------------------------

bool falhaDeConexao(const QString& u) { return u.contains("UNABLE TO COMPLETE"); }

void reconecta(const QString& m) {
    mostra("FALHA DE CONEXÃO. TENTE NOVAMENTE!!" + m);
    if (!reconnectHandler()) return;
    try {
        reconnectHandler()();
    } catch (const std::exception&) {
        // The connection stays closed and its next use connects again,
        // reporting then what it finds; a second box now would only repeat
        // the one just shown.
    }
}

// ---- Data-access errors ----------------------------------------------------

// Cutting helpers for the dataset layer's texts. Positions count from 1 and
// 0 means "not found", so each offset below reads against the text's layout
// ("Field '" is 7 characters long, and so on).
qsizetype posicao(const QString& trecho, const QString& texto, qsizetype aPartirDe = 1) {
    return texto.indexOf(trecho, std::max<qsizetype>(aPartirDe, 1) - 1) + 1;
}
QString copia(const QString& texto, qsizetype inicio, qsizetype quantos = -1) {
    inicio = std::max<qsizetype>(inicio, 1);
    return texto.mid(inicio - 1, quantos < 0 ? -1 : quantos);
}
// The text from `inicio` up to the next single quote, or to the end.
QString ateApostrofo(const QString& texto, qsizetype inicio) {
    const QString resto = copia(texto, inicio);
    const qsizetype fim = resto.indexOf('\'');
    return fim < 0 ? resto : resto.left(fim);
}

// "qrX: Field 'NOME' ...": the field name in its quotes.
QString campoCitado(const QString& m) { return ateApostrofo(m, posicao("Field", m) + 7); }

QString campoNaoEncontrado(const QString& m) {
    const QString tabela = copia(m, 1, std::max<qsizetype>(posicao("Field", m) - 3, 0));
    return "O Campo \"" + campoCitado(m) + "\" não foi encontrado na tabela " + tabela +
           "!! \rAtualize a estrutura dos arquivos!!!\r" + kComo +
           "\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"CODLIB\" pelo "
           "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.";
}

QString tipoDeCampoModificado(const QString& m) {
    return "O Tipo do Campo \"" + campoCitado(m) +
           "\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\r"
           "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
           "\"Correção da Estrutura\"!!!\r\r"
           "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\" pela internet no site.";
}

QString campoSemValor(const QString& m) {
    return "O Campo " + copia(m, 7, std::max<qsizetype>(posicao("must have a value", m) - 8, 0)) +
           " deve ser preenchido!!";
}

QString campoObrigatorio(const QString& m) {
    const qsizetype q = posicao("Field:", m);
    return "O Campo " + copia(m, q + 7, q + 27) + " deve ser preenchido!!";
}

QString arquivoInexistente(const QString& m) { return "O Arquivo não existe. -> " + copia(m, posicao("File:", m) + 6); }

QString violacaoDeChave(const QString& m) { return "Violação de chave primária! Código já existe! Verifique! \r" + m; }

// "<value> is not a valid value for field '<field>'. The allowed range is
// <minimum> to <maximum>".
QString valorForaDaFaixa(const QString& m) {
    const qsizetype a = posicao("is not a valid value for field", m);
    const qsizetype b = posicao("The allowed range is", m);
    const qsizetype c = posicao("to", m, b + 20);
    const QString valor = copia(m, 1, a - 1).trimmed();
    QString campo = copia(m, a + 32, std::max<qsizetype>(b - 4 - (a + 32) + 1, 0)).trimmed();
    const QString minimo = copia(m, b + 20, std::max<qsizetype>(c - 1 - (b + 20) + 1, 0)).trimmed();
    const QString maximo = copia(m, c + 2).trimmed();
    if (campo == "PercConsumo") campo = "Percentual de Consumo";
    if (campo == "PercPerda") campo = "Percentual da Perda";
    return "O Valor Informado de: <" + valor + "%> é Inválido!!  O Valor do Campo  <" + campo +
           ">  deve estar entre  <" + minimo + ">  e  <" + maximo + "%>";
}

enum class Teste { Contem, Igual };

struct RegraDados {
    Teste teste;
    const char* emM;            // what M contains, or equals
    const char* emU = nullptr;  // what U contains as well
    const char* texto = nullptr;
    QString (*monta)(const QString& m) = nullptr;  // in place of a fixed text
    const char* titulo = "Atenção";
    MessageIcon icone = MessageIcon::Information;
};

// In the order they are tested; the first that matches is shown.
const RegraDados kRegrasDados[] = {
    {.teste = Teste::Contem, .emM = "Field", .emU = "NOT FOUND", .monta = campoNaoEncontrado, .titulo = kErroEstrutura},
    {.teste = Teste::Contem,
     .emM = "Field",
     .emU = "IS NOT OF THE EXPECTED TYPE",
     .monta = tipoDeCampoModificado,
     .titulo = kErroEstrutura},
    {.teste = Teste::Igual,
     .emM = "Key violation",
     .texto = "Não foi possível inserir este Registro. Violação de Chave!!",
     .icone = MessageIcon::Warning},
    {.teste = Teste::Igual,
     .emM = "Master has detail records. Cannot delete or modify.",
     .texto = "Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\r"
              "Verifique e tente novamente..."},
    {.teste = Teste::Contem, .emM = "a valid date", .texto = "Data inválida, favor redigitá-la."},
    {.teste = Teste::Contem, .emM = "must have a value", .monta = campoSemValor},
    {.teste = Teste::Contem,
     .emM = "Record locked by another user",
     .texto =
         "Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou tente mais tarde."},
    {.teste = Teste::Igual, .emM = "Record/Key deleted", .texto = "Este registro foi excluído por outro usuário!!"},
    {.teste = Teste::Contem, .emM = "Field value required", .monta = campoObrigatorio},
    {.teste = Teste::Igual,
     .emM = "Cannot perform this operation on a closed dataset",
     .texto = "Um Arquivo utilizado por esta janela não está Aberto!!"},
    {.teste = Teste::Contem,
     .emM = "There is no default printer currently selected",
     .texto = "ATENÇÃO! Não existe impressora instala ou definida como padrão."},
    {.teste = Teste::Contem, .emM = "Table does not exist", .monta = arquivoInexistente},
    {.teste = Teste::Contem,
     .emM = "Dataset not in edit or insert mode",
     .texto = "O Arquivo não está em modo edição ou inserção!!"},
    {.teste = Teste::Contem,
     .emM = "Cannot focus a disable",
     .texto = "Não é possível focar uma janela invisível ou inexistente!!"},
    {.teste = Teste::Contem, .emM = "empty dataset", .texto = "Operação inválida em uma tabela vazia!!"},
    {.teste = Teste::Contem, .emM = "Circular datalinks are not", .texto = "Ocorreu um Circular Datalink!!"},
    {.teste = Teste::Contem, .emM = "is not a valid floating point", .texto = "Número inválido favor redigitá-lo!"},
    {.teste = Teste::Contem, .emM = "Key violation", .monta = violacaoDeChave},
    {.teste = Teste::Contem,
     .emM = "Invalid input value.",
     .texto = "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior"},
    {.teste = Teste::Contem, .emM = "is not a valid value for field", .monta = valorForaDaFaixa},
};

bool casa(const RegraDados& regra, const QString& m, const QString& u) {
    const bool emM = regra.teste == Teste::Igual ? m == regra.emM : m.contains(regra.emM);
    return emM && (!regra.emU || u.contains(regra.emU));
}

void erroDeDados(const QString& m) {
    const QString u = MaiusculasAscii(m);
    for (const RegraDados& regra : kRegrasDados) {
        if (!casa(regra, m, u)) continue;
        mostra(regra.monta ? regra.monta(m) : QString(regra.texto), regra.titulo, regra.icone);
        return;
    }
    if (falhaDeConexao(u))
        reconecta(m);
    else if (!m.isEmpty())
        mostra(m);
}

// ---- Every other error ------------------------------------------------------

// The name the engine puts after `frase`: on the line that follows it (its
// usual layout) or on the same line.
QString nomeAposFrase(const QString& m, const QString& u, const QString& frase) {
    qsizetype i = u.indexOf(frase) + frase.size();
    while (i < m.size() && (m[i] == ' ' || m[i] == '\r')) ++i;
    if (i < m.size() && m[i] == '\n') ++i;
    const qsizetype fim = m.indexOf('\n', i);
    return m.mid(i, fim < 0 ? -1 : fim - i).trimmed();
}

// ---- Engine texts in English ---------------------------------------------------

// Engine texts a user would otherwise read only in English: what the case
// means goes first, in Portuguese, and the engine's text after it.
struct Explicacao {
    const char* frase;  // in U
    const char* texto;
};

const Explicacao kExplicacoes[] = {
    {"NO PERMISSION FOR",
     "O usuário de acesso ao banco de dados não tem permissão para esta operação. Peça ao administrador do banco "
     "de dados que conceda a permissão."},
    {"ATTEMPT TO STORE DUPLICATE VALUE", "Já existe um registro com este valor, que não pode se repetir."},
    {"LOCK CONFLICT ON NO WAIT TRANSACTION",
     "O registro está sendo alterado por outro usuário. Tente novamente em alguns instantes."},
    {"VALIDATION ERROR FOR COLUMN",
     "Um valor não foi aceito pela regra do campo (campo obrigatório vazio ou valor fora do permitido)."},
    {"CONVERSION ERROR FROM STRING",
     "Um valor não pôde ser convertido para o tipo do campo (data ou número inválido)."},
    {"ATTEMPTED UPDATE ON READ-ONLY DATABASE",
     "A base de dados está aberta somente para leitura: nada pode ser gravado nela."},
    {"ALREADY OPENED WITH ENGINE INSTANCE",
     "A base de dados está em uso por outro programa, que a abriu de forma exclusiva. Feche esse programa e tente "
     "novamente."},
    {"I/O ERROR DURING",
     "Não foi possível ler ou gravar o arquivo da base de dados (arquivo sem permissão, removido ou disco cheio)."},
};

QString explicado(const QString& m) {
    const QString u = MaiusculasAscii(m);
    for (const Explicacao& e : kExplicacoes)
        if (u.contains(e.frase)) return QString(e.texto) + "\r\rTexto original: " + m;
    return m;
}

void outroErro(const QString& m) {
    const QString u = MaiusculasAscii(m);
    if (u.contains("TABLE UNKNOWN")) {
        mostra("A Tabela \"" + nomeAposFrase(m, u, "TABLE UNKNOWN") +
                   "\" não foi encontrada no banco de dados !! \rAtualize a estrutura dos arquivos!!!\r" + kComo +
                   "\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"CODLIB\" "
                   "pelo atualizador automático ou pela internet no site. ",
               kErroEstrutura);
    } else if (u.contains("COLUMN UNKNOWN")) {
        mostra("O Campo \"" + nomeAposFrase(m, u, "COLUMN UNKNOWN") +
                   "\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\r" + kComo +
                   "\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"CODLIB\" "
                   "através do módulo \"atualizador automático via internet\" ou pelo site.",
               kErroEstrutura);
    } else if (falhaDeConexao(u)) {
        reconecta(m);
    } else {
        mostra("O seguinte erro ocorreu...\rErro:" + explicado(m));
    }
}

// ---- Database error texts -----------------------------------------------------

// Opens a throw-away connection to the database `caminho` (as CaminhoLocal
// gives it) with the installation's login, waiting with `espera` as the
// connection it stands for would, lets `uso` work on it and closes it.
// Errors reach the caller.
void comConexaoTemporaria(const QString& caminho, const std::function<void(Connection&)>& uso,
                          const std::function<void()>& espera = {}) {
    ConnectionParams params = InstallationSettings::load().login();
    params.database = caminho;
    Connection conexao;
    conexao.setParams(params);
    conexao.setWaitHandler(espera);
    conexao.open();
    uso(conexao);
    conexao.close();
}

QString caminhoBaseDoExercicio() {
    return CaminhoLocal("B", "ZENT" + settingsFile().readString("ZENT", "Ano") + ".FDB");
}

QString valorConfig(Connection& c, const char* parametro) {
    const SqlResult r =
        c.query("SELECT VALOR FROM CONFIG_ZENT WHERE MODULO = ? AND PARAMETRO = ?", {"CONTAS", parametro});
    return r.isEmpty() ? QString() : r.value(0, 0).toString().trimmed();
}

// A unique-detail violation of payment deductions is explained only when
// the accounting system controls deductions by revenue detail.
bool explicaDetalhamento(const QString& m) {
    bool mostrou = false;
    try {
        comConexaoTemporaria(caminhoBaseDoExercicio(), [&](Connection& c) {
            if (valorConfig(c, "RECEITA_DETALHE") != "N" && valorConfig(c, "CTA_PAG_DESCO") != "N") return;
            mostra(
                "Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\r"
                "Conforme parametrizado, o sistema está controlando o saldo financeiro do desconto pelo "
                "Detalhamento da Ficha de Receita. \r\r"
                "Verifique se existe Detalhamento da Conta Corrente igual o Detalhamento da Ficha de Receita. \r\r"
                "OBS: Esta verificação ocorre independente do Detalhamento da Conta Corrente possuir data de "
                "encerramento. \r\rDescrição do problema: \r" +
                    m,
                "Atenção", MessageIcon::Warning);
            mostrou = true;
        });
    } catch (const std::exception&) {
        // Without the parameters there is nothing to explain; the closing
        // message still reports the error.
    }
    return mostrou;
}

// A database locked for maintenance names who locked it; false when the
// lock could not be read, so that the closing message reports the error.
bool explicaBloqueio(const QString& m) {
    try {
        comConexaoTemporaria(caminhoBaseDoExercicio(), [&](Connection& c) {
            const SqlResult r = c.query("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI");
            auto campo = [&](const char* nome) { return r.isEmpty() ? QString() : r.value(0, nome).toString(); };
            if (campo("BLOQBANCO") == "S")
                mostra(
                    "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\r"
                    "A Operação será cancelada.\r\rUsuário responsável pelo bloqueio: " +
                        campo("BLOQNOME") + "\rMensagem do usuário: " + campo("BLOQMSG") + "\r\rErro:" + m,
                    "Erro", MessageIcon::Error);
            else
                mostra(m, "Erro", MessageIcon::Error);
        });
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Engine codes of a login the database refused: unknown or wrong, or a
// user name longer than the engine takes; and of a database file another
// engine holds for itself.
constexpr qint64 kLoginRecusado = 335544472;
constexpr qint64 kLoginLongo = 335544882;
constexpr qint64 kAbertaPorOutroMotor = 335545107;
// The engine's I/O error on the database file itself: missing or unreadable.
constexpr qint64 kErroArquivo = 335544344;
// A file that is no database the engine reads (damaged, or of another
// format), and a database its administrator shut down.
const qint64 kBaseDanificada[] = {335544323, 335544335, 335544394, 335544404};
const qint64 kBaseDesligada[] = {335544528, 335544506};

// A malformed login is refused with the engine's general code; its text
// names the login's parameter, or the quote a user name left open.
const char* const kLoginMalFormado[] = {"ISC_DPB_USER_NAME", "ISC_DPB_PASSWORD", "TERMINATING QUOTE"};

FalhaConexao falhaDaConexao(const DatabaseError& e) {
    if (e.hasCode(kAbertaPorOutroMotor)) return FalhaConexao::EmUso;
    if (e.hasCode(kLoginRecusado) || e.hasCode(kLoginLongo)) return FalhaConexao::LoginRecusado;
    const QString u = MaiusculasAscii(e.message());
    for (const char* frase : kLoginMalFormado)
        if (u.contains(frase)) return FalhaConexao::LoginRecusado;
    if (e.hasCode(kErroArquivo)) return FalhaConexao::NaoEncontrada;
    for (const qint64 codigo : kBaseDesligada)
        if (e.hasCode(codigo)) return FalhaConexao::Desligada;
    for (const qint64 codigo : kBaseDanificada)
        if (e.hasCode(codigo)) return FalhaConexao::Danificada;
    return FalhaConexao::Inacessivel;
}

enum class Anexo { Nada, Trecho, TextoMaiusculo };

struct RegraBanco {
    const char* frase;
    const char* outraFrase = nullptr;  // U holds either phrase; nullptr: only the first
    const char* texto;
    Anexo anexo;  // a Trecho starts at the first phrase
};

// The constraint cases, shown in this order, each when its phrase is in U.
const RegraBanco kRegrasBanco[] = {
    {.frase = "VALOR_MENOR_ANULADO",
     .texto = "Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir uma "
              "anulação! \rA Operação será cancelada.\r\r Checagem:",
     .anexo = Anexo::Trecho},
    {.frase = "FK_",
     .texto = "Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou excluir...\r"
              "A Operação será cancelada.\r\r Erro de chave estrangeira:",
     .anexo = Anexo::Trecho},
    {.frase = "UNIQUE INDEX",
     .outraFrase = "PK_",
     .texto = "Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r",
     .anexo = Anexo::TextoMaiusculo},
    {.frase = "MUST HAVE A VALUE",
     .texto = "Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor",
     .anexo = Anexo::Nada},
    {.frase = "COLUMN UNKNOWN",
     .texto = "Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do CODLIB...\r\r"
              "Pode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não Encontrado:",
     .anexo = Anexo::TextoMaiusculo},
};

QString textoDaRegra(const RegraBanco& regra, const QString& m, const QString& u) {
    switch (regra.anexo) {
    case Anexo::Trecho:
        return regra.texto + TrechoAteAspas(m, u.indexOf(regra.frase));
    case Anexo::TextoMaiusculo:
        return regra.texto + u;
    case Anexo::Nada:
        break;
    }
    return regra.texto;
}

}  // namespace

void TfrmAppException::AppException(const std::exception& E) {
    if (const auto* banco = dynamic_cast<const DatabaseError*>(&E)) {
        // A lost connection must reconnect whatever code the engine gave it.
        const QString m = banco->message();
        if (falhaDeConexao(MaiusculasAscii(m)) || !TrataErroIB(*banco)) outroErro(m);
    } else if (const auto* dados = dynamic_cast<const DataSetError*>(&E)) {
        erroDeDados(dados->message());
    } else if (const auto* conversao = dynamic_cast<const ConvertError*>(&E)) {
        mostra(
            "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! "
            "O seguinte Erro Ocorreu:" +
            conversao->message());
    } else {
        outroErro(QString::fromUtf8(E.what()));
    }
}

void AtivaTratamentoExcecao() {
    static std::unique_ptr<TfrmAppException> frmAppException;
    if (!frmAppException) frmAppException = std::make_unique<TfrmAppException>();
    setExceptionHandler([form = frmAppException.get()](const std::exception& e) { form->AppException(e); });
}

void setReconnectHandler(std::function<void()> handler) { reconnectHandler() = std::move(handler); }

bool TrataErroIB(const DatabaseError& E) {
    for (const qint64 codigo : E.codes()) {
        const MensagemCodigo* m = mensagemDoCodigo(codigo);
        if (!m) continue;
        QString texto = m->texto;
        if (m->sufixo == Sufixo::Mensagem) texto += E.message();
        if (m->sufixo == Sufixo::ContatoSuporte) texto += InstallationSettings::load().contatoSuporte();
        mostra(texto);
        return true;
    }
    return false;
}

bool TrataErroBanco(const DatabaseError& E) { return explicaRegistroEmUso(E) || TrataErroBanco(E.message()); }

bool TrataErroBanco(const QString& Mensagem) {
    const QString& m = Mensagem;
    const QString u = MaiusculasAscii(m);
    bool mostrou = false;
    if (u.contains("UNQ1_DESCON_DETALHE") && u.contains("_RECEIT_DESCON_DETALHE") && u.contains("_DESCSUB") &&
        u.contains("_SUBORD"))
        mostrou = explicaDetalhamento(m);
    if (u.contains("DEADLOCK")) {
        mostra(
            "Ocorreram Problemas e o sistema será finalizado!\r\r"
            "Tente novamente! Se persistir o problema entre em contato com seu representante ou suporte técnico, "
            "informando o problema abaixo.\r\rDescrição do problema: \r" +
                m,
            "Atenção", MessageIcon::Warning);
        messages().requestExit();
        mostrou = true;
    }
    for (const RegraBanco& regra : kRegrasBanco) {
        if (!u.contains(regra.frase) && !(regra.outraFrase && u.contains(regra.outraFrase))) continue;
        mostra(textoDaRegra(regra, m, u), "Erro", MessageIcon::Error);
        mostrou = true;
    }
    if (u.contains("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!") || u.contains("FALHA CATASTRóFICA")) {
        // A lock that cannot be read clears what was shown before, so the
        // closing message always reports the error text itself.
        mostrou = explicaBloqueio(m);
    }
    if (!mostrou) mostra("Ocorreram Problemas...\r" + explicado(m), "Erro", MessageIcon::Error);
    return true;
}

QString TrechoAteAspas(const QString& Texto, qsizetype Posicao) {
    const qsizetype aspas = Texto.indexOf('"', Posicao);
    return "\n" + Texto.mid(Posicao, aspas < 0 ? -1 : aspas - Posicao + 1);
}

TesteConexao TestaConexaoMotivo(const QString& NomeArquivo, const QString& Codigo,
                                const std::function<void()>& espera) {
    // The server's view of the folder: "D" becomes "B", "TD" becomes "TB".
    QString codigo = Codigo;
    const qsizetype d = codigo.indexOf('D');
    if (d >= 0) codigo[d] = 'B';
    try {
        comConexaoTemporaria(
            CaminhoLocal(codigo, NomeArquivo), [](Connection&) {}, espera);
        return {};
    } catch (const ConnectionLost&) {
        throw;  // the server was given up on: nothing is known of the database
    } catch (const Abort&) {
        throw;
    } catch (const DatabaseError& e) {
        return {falhaDaConexao(e), e.message()};
    } catch (const std::exception& e) {
        return {FalhaConexao::NaoEncontrada, QString::fromUtf8(e.what())};
    } catch (...) {
        return {FalhaConexao::NaoEncontrada, {}};
    }
}

bool TestaConexao(const QString& NomeArquivo, const QString& Codigo) {
    return TestaConexaoMotivo(NomeArquivo, Codigo).falha == FalhaConexao::Nenhuma;
}

}  // namespace vrx

#include "export/ExecucaoExportacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>

#include "common/Configuracao.h"
#include "common/FrmPesquisaEmpresa.h"
#include "common/Funcoes.h"
#include "common/InstallationSettings.h"
#include "common/LaunchArguments.h"
#include "common/dm.h"
#include "common/funcoes_vrx.h"
#include "export/ArquivosDoMes.h"
#include "export/ParametrosGeracao.h"
#include "export/cadastros/CadastrosAuxiliares.h"
#include "export/cadastros/TransacaoStaging.h"
#include "export/diario/LancamentosContabeis.h"
#include "export/dmXML.h"
#include "export/empenhos/EmpenhoseRP.h"
#include "export/empenhos/RegrasEmpenho.h"
#include "export/escrita/ArquivoXml.h"
#include "export/udmGeral.h"
#include "export/verificacoes/VerificacoesExportacao.h"
#include "pcasp/PCASPError.h"
#include "platform/Abort.h"
#include "platform/BesideScreen.h"
#include "platform/DataErrors.h"
#include "platform/DatabaseError.h"
#include "platform/MessageService.h"
#include "platform/report/Report.h"

namespace vrx {

namespace {

// Leaves the run at a check whose message the user has already seen.
struct Parada {};

// Leaves the writing of the files at one the disk did not take.
struct FalhaGravacao {
    QString mensagem;
};

const QString kInterrompido = "Lançamento interrompido!!!";
const QString kCancelado = "Operação Cancelada pelo Usuário!";
const QString kArquivosMantidos = "Os Arquivos da Pasta do Mês Não Foram Substituídos.";
// The connection was lost and could not be made again; the message of the
// failed connect came first.
const QString kConexaoPerdida =
    "Geração dos Arquivos Interrompida: a Conexão com a Base de Dados foi Perdida!\r" + kArquivosMantidos;
// A run cancelled that lost its connection on the way: the engine's part
// tells why.
QString canceladaSemConexao(const DatabaseError& perda) {
    return kCancelado + "\r\r" + perda.message() + "\r" + kArquivosMantidos;
}
const QString kVouEfetuar = "&Vou efetuar!";
const QString kJaEfetuei = "&Já efetuei!";
const QString kRateio =
    "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos cheques "
    "p/ empenhos\"";
const QString kInterromper = "Deseja interromper a exportação dos Arquivos ?";
const QString kGerarMesmoAssim = "Deseja Gerar os Arquivos mesmo Assim?";
// How a run with errors ended, as the log was saved or not.
const QString kComErroVerLog = "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!";
const QString kComErroSemLog = "Arquivos Gerados Com Erro! O Log de Erros Não Pôde ser Salvo.";
const QString kInterrompidaVerLog =
    "Exportação Interrompida! Os Erros Encontrados Estão no Log, Clique em Imprimir Erros para Conferir!";
const QString kInterrompidaSemLog = "Exportação Interrompida! O Log dos Erros Encontrados Não Pôde ser Salvo.";

// The registries that must hold rows, with the message of each.
struct Cadastro {
    const char* tabela;
    const char* mensagem;
};
const Cadastro kCadastros[] = {
    {"VRXQZ_AGENTEPOLITICO",
     "Não foi Encontrado Nenhum Agente Político Cadastro, Cadastre-os antes de Continuar!\rAcesse o Menu \"Cadastros "
     "Auxiliares\" > \"Cadastro de Agentes Políticos\""},
    {"VRXQZ_ORDENADOR",
     "Não foi Encontrado Nenhum Ordenador de Despesa Cadastro, Cadastre-os antes de Continuar!\rAcesse o Menu "
     "\"Cadastros Auxiliares\" > \"Cadastro de Ordenadores de Despesas\""},
    {"VRXQZ_GESTOR",
     "Não foi Encontrado Nenhum Gestor Cadastro, Cadastre-os antes de Continuar!\rAcesse o Menu \"Cadastros "
     "Auxiliares\" > \"Cadastro de Gestores\""},
};

// The court's parameter tables the record writers need, in load order.
struct TabelaTribunal {
    const char* arquivo;
    ClientDataSet TdmXML::*dados;
    const char* indice;
};
const TabelaTribunal kTabelas[] = {
    {"VRXQZ_SUBELEMDESP_2014.XML", &TdmXML::cdsSUB, "ELEMENTO;SUB"},
    {"VRXQZ_FONTE_RECURSO_2014.XML", &TdmXML::cdsFONGRUPO, "CODIGO"},
    {"VRXQZ_CODIGO_APLICACAO_2014.XML", &TdmXML::cdsVINGRUPO, "CODIGO"},
};

// January: the registries the court receives are dated 1 January.
const char* const kTabelasInsercao[] = {"DESDIS", "DESCON", "TABPROJATIV", "TABPROGRAMA", "TABUNIDADE"};
const char* const kDataInsercao = "ATUALIZANDO ... %1 (AGUARDA SE OUTRO USUÁRIO A ESTIVER ALTERANDO)";

void para(const QString& texto, const QString& titulo = "Atenção") {
    messages().information(texto, titulo);
    throw Parada();
}

void paraComAviso(const QString& texto) {
    messages().warning(texto, kInterrompido);
    throw Parada();
}

bool pergunta(const QString& texto, MessageIcon icone = MessageIcon::Question) {
    return messages().show({"Atenção", texto, icone, MessageButtons::YesNo, MessageAnswer::No}) == MessageAnswer::Yes;
}

// The split dialog: "Vou efetuar!" (Yes) stops, "Já efetuei!" (No) points
// at the record to look at and stops; closing it lets the run go on.
void dialogoRateio(const QString& texto, const QString& verificar) {
    Message m{"DIARIO VRX", texto, MessageIcon::Information, MessageButtons::YesNo, MessageAnswer::Yes};
    m.yesText = kVouEfetuar;
    m.noText = kJaEfetuei;
    const MessageAnswer resposta = messages().show(m);
    if (resposta == MessageAnswer::Yes) throw Parada();
    if (resposta == MessageAnswer::No) {
        messages().warning(verificar);
        throw Parada();
    }
}

// The run's statements let the screen's events arrive while they wait on
// the engine, served as the run's work beside the screen is, and a click
// on "Cancelar" stops the one running.
class EsperaAtendida {
public:
    EsperaAtendida(Connection& conexao, ServicosExportacao& servicos) : conexao_(conexao) {
        conexao_.setWaitHandler(servicos.aoLado().serve());
    }
    ~EsperaAtendida() { conexao_.setWaitHandler({}); }
    EsperaAtendida(const EsperaAtendida&) = delete;
    EsperaAtendida& operator=(const EsperaAtendida&) = delete;

private:
    Connection& conexao_;
};

QVariant primeiroValor(Connection& c, const QString& sql, const QVariantList& parametros = {}) {
    const SqlResult r = c.query(sql, parametros);
    return r.isEmpty() ? QVariant() : r.value(0, 0);
}

}  // namespace

ExecucaoExportacao::ExecucaoExportacao(TudmGeral& udm, Tdm& dm, TdmXML& xml)
    : visualiza([](Report& r) { r.preview(); }),
      desenvolvedor(InstallationSettings::load().desenvolvedor()),
      udm_(udm),
      dm_(dm),
      xml_(xml),
      servicos_(udm) {}

QString ExecucaoExportacao::arquivoRastreio() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath("QZ/LancamentoContabil.xml");
}

FimExecucao ExecucaoExportacao::executa(const EntradasExecucao& e) {
    if (emAndamento_) return FimExecucao::Recusada;
    if (!desenvolvedor && e.AnoExercicio.toInt() > 2017) {
        messages().information("Gerador de Arquivos Kestro " + e.AnoExercicio + ", não está Disponível!");
        return FimExecucao::Recusada;
    }
    emAndamento_ = true;
    const auto liberaDiario = qScopeGuard([this] { diario_.reset(); });
    // A click on "Cancelar" before the run is not this run's.
    servicos_.progresso = {};
    FimExecucao fim = FimExecucao::Nenhum;
    // "Cancelar" clicked between two statements as the server stopped
    // answering: the rollbacks on the way out lose the attachment, and the
    // run must say so rather than only that it was cancelled.
    bool perdida = false;
    const QMetaObject::Connection avisoPerda =
        QObject::connect(&dm_.Conexao, &Connection::disconnected, [&perdida] { perdida = true; });
    const auto semAviso = qScopeGuard([&avisoPerda] { QObject::disconnect(avisoPerda); });
    try {
        const EsperaAtendida espera(dm_.Conexao, servicos_);
        // Its flush may wait for a disk another program keeps busy.
        servicos_.aoLado().run([&] { ParametrosGeracao{e.edCaminho, e.edUnidade, e.edContador, e.edGestor}.grava(); });
        servicos_.inicia(desenvolvedor);
        iniciaContexto(e);
        VerificacoesExportacao v(dm_.Conexao, contexto_, dm_.qrCliente, visualiza);
        verificaEntradas(e);
        verificaCadastros(v);
        montaFiltro(e);
        preparaJaneiro();
        // From the month's journal to its last file the run reads one state
        // of the database: what another attachment commits meanwhile (while
        // a question waits for the user) reaches neither the checks nor any
        // of the three files.
        const TransactionScope estadoUnico(dm_.Conexao, TransactionScope::Mode::Snapshot);
        verificaDados(v);
        preparaGeracao();
        fim = gera(v);
    } catch (const Parada&) {
        fim = FimExecucao::Nenhum;
    } catch (const ConexaoRecusada&) {
        messages().error(kConexaoPerdida, "Gerando Arquivo");
        fim = FimExecucao::Cancelada;
    } catch (const ConnectionLost& erro) {
        messages().error(canceladaSemConexao(erro), "Gerando Arquivo");
        fim = FimExecucao::Cancelada;
    } catch (const Abort&) {
        messages().error(perdida ? canceladaSemConexao(ConnectionLost()) : kCancelado, "Gerando Arquivo");
        fim = FimExecucao::Cancelada;
    } catch (...) {
        const auto termina = qScopeGuard([this] { emAndamento_ = false; });
        servicos_.progresso = {};
        if (servicos_.ErroExportacao) servicos_.SalvaLogErros();
        throw;
    }
    // The log's save lets the screen's events in: the run is still on.
    const QString logNaoGravado = salvaLog();
    emAndamento_ = false;
    return blocoFinal(fim, logNaoGravado);
}

// A new context for this run, with the installation's texts of the file
// headers: without the court's namespace base no file can be read by the
// court, and without the maker's name their first comment is empty, so the
// run stops before writing anything. The court compares the namespaces as
// text: a base ending in "/" would write "//" before each path.
void ExecucaoExportacao::iniciaContexto(const EntradasExecucao& e) {
    const InstallationSettings instalacao = InstallationSettings::load();
    contexto_ = {};
    contexto_.AnoExercicio = e.AnoExercicio;
    contexto_.cboMesKESTRO = e.cboMesKESTRO;
    contexto_.EmpresaFabricante = instalacao.empresaFabricante();
    QString base = instalacao.namespaceBase().trimmed();
    while (base.endsWith('/')) base.chop(1);
    contexto_.NamespaceBase = base;
    if (contexto_.NamespaceBase.isEmpty())
        para("A Base dos Namespaces do Tribunal (NAMESPACE_BASE) Não Está Informada no Arquivo " +
             InstallationSettings::FileName +
             ", Seção [INSTALACAO]!\rSem Ela o Tribunal Não Lê os Arquivos: Informe-a Antes de Gerar os Arquivos.");
    if (contexto_.EmpresaFabricante.trimmed().isEmpty())
        para("O Nome do Fabricante (EMPRESA_FABRICANTE) Não Está Informado no Arquivo " +
             InstallationSettings::FileName +
             ", Seção [INSTALACAO]!\rSem Ele o Cabeçalho dos Arquivos Fica Vazio: Informe-o Antes de Gerar os "
             "Arquivos.");
}

// Steps up to the registries: the month, the entity, the folder, the
// versions, the two CPFs and the budget units.
void ExecucaoExportacao::verificaEntradas(const EntradasExecucao& e) {
    ContextoExecucao& c = contexto_;
    const int mes = c.mes();
    if (e.cboMesKESTRO.isEmpty() || e.cboMesKESTRO.startsWith("==") || mes < 1 || mes > 14)
        para("Escolha o Mês de Referência !");
    bool codigoValido = false;
    c.edEmpresa = e.edEmpresa.trimmed().toInt(&codigoValido);
    if (!codigoValido) c.edEmpresa = -1;  // matches no entity
    if (c.encerramento() && primeiroValor(dm_.Conexao, "SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = ?", {c.edEmpresa})
                                    .toString()
                                    .trimmed() == "2")
        para(
            "Movimentação do Mês 13 e ou 14 Não é Necessária para Entidades do Tipo Câmara ! Conforme Nota Técnica nº "
            "07/2015.");
    if (e.AnoExercicio.size() != 4) para("O Exercício (" + e.AnoExercicio + ") não é Válido!");
    if (e.edEmpresa.isEmpty()) para("Entidade Contábil, Não Pode Ficar Vázio!");
    QString pasta = e.edCaminho.trimmed();
    while (pasta.size() > 1 && (pasta.endsWith('\\') || pasta.endsWith('/'))) pasta.chop(1);
    if (pasta.isEmpty() || !DiretorioExiste(pasta))
        para("Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!");
    const int ano = e.AnoExercicio.toInt();
    c.dtIni = c.encerramento() ? QDate(ano, 12, 31) : QDate(ano, mes, 1);
    c.dtFim = c.encerramento() ? QDate(ano, 12, 31) : c.dtIni.addDays(c.dtIni.daysInMonth() - 1);
    c.CaminhoTXT = QDir::cleanPath(localPath(pasta) + "/" + QString::number(mes)) + "/";
    const SqlResult versoes = dm_.Conexao.query(
        "SELECT FIRST 1 VRS_EXE, VRS_EVENTO FROM PCASP_LOG WHERE REF = ? ORDER BY SEQ DESC", {c.dtIni.month()});
    if (!versoes.isEmpty()) {
        c.VersaoDiarioRazao = versoes.value(0, "VRS_EXE").toString();
        c.VersaoEventos = versoes.value(0, "VRS_EVENTO").toString();
    }
    c.EnviadoPor = launchArguments().nomeUsuario;
    if (primeiroValor(dm_.Conexao, "SELECT MAX(NROSCRIPT) FROM VERSAO").toInt() < 7211)
        para("O CODLIB está desatualizado, faça a Atualização Antes de Continuar!\rVersão mínima é a 7211!");
    c.edContador = e.edContador;
    c.edGestor = e.edGestor;
}

void ExecucaoExportacao::verificaCadastros(VerificacoesExportacao& v) {
    ContextoExecucao& c = contexto_;
    if (c.janeiro() && unidadesDuplicadas(v) &&
        pergunta("Foi Encontrado Problemas com as Unidades Orçamentárias!, Deseja Interromper a Exportação?"))
        throw Parada();
    if (ApenasDigitos(c.edContador).isEmpty())
        para("Informe o CPF do Contador Responsável pela Geração dos Arquivos!!");
    if (ApenasDigitos(c.edGestor).isEmpty()) para("Informe o CPF do Gestor Responsável pela Geração dos Arquivos!!");
    v.UnidadesAnteriores();
    if (unidadesDuplicadas(v)) throw Parada();
    for (const Cadastro& cadastro : kCadastros)
        if (primeiroValor(dm_.Conexao, QString("SELECT COUNT(*) FROM ") + cadastro.tabela).toInt() == 0)
            paraComAviso(cadastro.mensagem);
    const QString pasta = pastaTabelas.isEmpty() ? CaminhoLocal("TD") : pastaTabelas;
    for (const TabelaTribunal& tabela : kTabelas) {
        const QString arquivo = fileInFolder(pasta, tabela.arquivo);
        if (!QFile::exists(arquivo))
            paraComAviso(
                "Para essa versão do Kestro é necessário um arquivo de parâmetros que não foi encontrado!\r"
                "Atualize o sistema baixando o módulo: \"ZENT - Auxiliares (Codlib)\"");
        ClientDataSet& dados = xml_.*tabela.dados;
        dados.close();
        dados.clearFields();
        dados.loadFromFile(arquivo);
        dados.setIndexFieldNames(tabela.indice);
        dados.first();
    }
    if (v.CategoriasSemRelacao() &&
        pergunta(
            "Para essa versão do Kestro é extramente recomendável \rque seja feito o ralacionamento das categorias "
            "econômicas,\rpara isso acesse nesse módulo o menu \"Relacionamento das Tabelas\" \rsub item "
            "\"Relacionamento das Categorias Econômicas\"\r\rDeseja interromper a Geração dos Arquivos?"))
        throw Parada();
}

// The budget-unit check under the wait window, which is gone before any
// question that follows.
bool ExecucaoExportacao::unidadesDuplicadas(VerificacoesExportacao& v) {
    const std::unique_ptr<QObject> espera = aguarde ? aguarde() : nullptr;
    return v.UNIDADE_ORCAMENTARIA_DUPLICADA();
}

// The chosen entity with entity 0, or every entity of the court unit code.
void ExecucaoExportacao::montaFiltro(const EntradasExecucao& e) {
    ContextoExecucao& c = contexto_;
    c.consolidado = e.consolidado;
    c.edUnidade = e.edUnidade;
    c.lblNome = e.lblNome;
    if (!e.consolidado) {
        c.empresasFiltro = {0, c.edEmpresa};
        return;
    }
    bool ok = false;
    const int unidade = e.edUnidade.trimmed().toInt(&ok);
    const SqlResult r =
        ok ? dm_.Conexao.query("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = ?", {unidade}) : SqlResult();
    for (int i = 0; i < r.rowCount(); ++i) c.empresasFiltro << r.value(i, 0).toInt();
    if (c.empresasFiltro.isEmpty())
        para("Nenhuma Entidade Contábil Possui a Unidade Gestora \"" + e.edUnidade.trimmed() +
             "\"!\rCorrija o Relacionamento das Entidades (UG./UO.) ou Desmarque \"Exportar Dados Consolidados\".");
}

// The checks that run on the entity filter. The month's journal is read
// first, once for the run: these checks and the files read the month
// within the spans of its lines. Both it and the opening budget scan the
// whole journal: the budget is read meanwhile on a connection of its own,
// from what was committed as it starts, just after the run's state of the
// database was taken (a council's run does not look at it).
void ExecucaoExportacao::verificaDados(VerificacoesExportacao& v) {
    ContextoExecucao& c = contexto_;
    v.AntecipaOrcamento();
    diario_ = std::make_unique<DiarioDoMes>(LeDiarioDoMes(dm_.Conexao, c, udm_.PCASP_OBJ.get(), &servicos_.aoLado()));
    c.faixasDiario = diario_->faixas;
    const QStringList unidades = v.UnidadesComOrdenadores();
    if (!unidades.isEmpty()) {
        QString lista;
        for (const QString& u : unidades) lista += "[" + u + "] ";
        messages().warning("Existem mais de um Ordenador de Despesa para a(s) Unidade(s) listadas abaixo:\r\n\r\n" +
                           lista +
                           "\r\n\r\nCorrija nesse módulo em \"Cadastro\" >\"Ordenadores por Unidade Orçamentária\""
                           "\r\n\r\nOperação será cancelada!");
        throw Parada();
    }
    if (c.janeiro() && v.ContasDuplicadas() && pergunta(kInterromper, MessageIcon::Information)) throw Parada();
    if (v.ClassificacaoContas() && pergunta(kInterromper, MessageIcon::Information)) throw Parada();
    if (v.PagamentosSemEmpenho())
        paraComAviso("Foram encontrados alguns pagamentos sem especificação do empenho!\r" + kRateio);
    if (const auto ordem = v.OrdemSemRateio())
        dialogoRateio("Foram encontrados alguns pagamentos sem especificação do empenho!\r" + kRateio + "!",
                      "Se o Rateio já foi efetuado. Então verifique um possível problema com a ORDEM DE PAGAMENTO N." +
                          ordem->first + " ENTIDADE:" + ordem->second + "!");
    if (const auto empenho = v.RateioDivergente())
        dialogoRateio(
            "Foram encontrados alguns Empenhos com problemas no rateio de pagamento!\r" + kRateio + "!",
            "Se o Rateio já foi efetuado. Então verifique um possível problema com o empenho N." + *empenho + "!");
    const QString tipo = TipoEntidade(dm_.Conexao, QString::number(c.edEmpresa));
    if (tipo.isEmpty()) {
        AvisaTipoEntidadeNaoDefinido();
        throw Parada();
    }
    if (tipo != "2" && v.OrcamentoNaoFechado() && !pergunta(kGerarMesmoAssim)) throw Parada();
    // The closing lines are dated 31 December, inside the spans of every
    // period that ends on it; one such line is enough.
    if (c.dtIni.month() == 12 &&
        dm_.Conexao
            .query("SELECT FIRST 1 1 FROM CONDIA_VRX WHERE IE IN (33, 34) AND DATAE = ?" + c.FILTRO_FAIXA("SEQUENCIA"),
                   {QDate(c.ano(), 12, 31)})
            .isEmpty())
        para("Efetue a Finalização do Diário antes de efetuar o envio do mês de dezembro!");
    if (v.LancamentosSemSequencia()) {
        messages().warning(
            "Existem Lançamentos de Rotina sem Identificação para o KESTRO, para Corrigir...\r\nEfetue "
            "Novamente os Lançamentos de Rotina no Módulo Diário/Razão para o Perído!\r\n\r\nSe o "
            "Problema Persistir Entre em Contato com o Suporte");
        throw Parada();
    }
    if (v.FichasDivergentes() && !pergunta(kGerarMesmoAssim)) throw Parada();
}

// January's registries all go to the court: committed before the run's
// state of the database is taken, so that its files see them.
void ExecucaoExportacao::preparaJaneiro() {
    const ContextoExecucao& c = contexto_;
    if (!c.janeiro()) return;
    TransactionScope transacao(dm_.Conexao);
    for (const char* tabela : kTabelasInsercao) {
        // A row another user holds keeps the update waiting: the caption
        // tells for which table, and "Cancelar" ends the wait.
        servicos_.progresso._lblStatusCaption = QString(kDataInsercao).arg(tabela);
        dm_.Conexao.execute(QString("UPDATE %1 SET DT_INSERIR = ?").arg(tabela), {QDate(c.ano(), 1, 1)});
    }
    transacao.commit();
}

void ExecucaoExportacao::preparaGeracao() {
    ContextoExecucao& c = contexto_;
    const QVariant formato = primeiroValor(dm_.Conexao, "SELECT FIRST 1 FORMATO_EMP FROM CADCLI");
    c.TipoNEMPG = formato.isNull() ? "P" : formato.toString();
    c.ClassificacaoCaixa =
        c.ano() >= 2015
            ? "0"
            : primeiroValor(dm_.Conexao, "SELECT FIRST 1 CLASSQZ FROM DESCON WHERE EMPRESA = ? AND BALCO LIKE '3111%'",
                            {c.edEmpresa})
                  .toString()
                  .trimmed();
    // The status list shows this run's files from here on.
    servicos_.listaStatus.limpa();
    pastaDoMes_ = c.CaminhoTXT;
    totalPartes_ = 0;
    for (const DescricaoArquivo* arquivo :
         {&ArquivoCadastrosAuxiliares(), &ArquivoLancamentosContabeis(), &ArquivoEmpenhoseRP()})
        totalPartes_ += arquivo->partes(c);
    if (!QDir().mkpath(c.CaminhoTXT))
        para("Não foi Possível Criar a Pasta " + QDir::toNativeSeparators(c.CaminhoTXT) + " !");
}

FimExecucao ExecucaoExportacao::gera(VerificacoesExportacao& v) {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    if (servicos_.progresso._Parar) para("Operação Cancelada!!");
    if (v.RelacaoReceita(servicos_, pastaTabelas.isEmpty() ? CaminhoLocal("TD") : pastaTabelas) &&
        messages().show({"Atenção",
                         "Foram Encontrados Erros no Relacionamento da Receita!\r\nDeseja Interromper a Exportação?",
                         MessageIcon::Error, MessageButtons::YesNo, MessageAnswer::No}) == MessageAnswer::Yes)
        return FimExecucao::Interrompida;
    if (contexto_.janeiro()) {
        if (!v.VerificaContas())
            para(
                "Foi Encontrado Diferenças entre os Tipos de Contas Bancárias na Execução com o Diário!\r\n\r\nAcesse "
                "nesse módulo em \"Utilitários KESTRO\"\r\n\"Acertar Tipos de Contas Bancárias na Abertura do "
                "Diário\"\r\n\r\npara ver mais detalhes!");
        if (!v.VerificaRP())
            para(
                "Foi Encontrado Diferença entre Unidades Orçamentárias de RP na Execução com o Diário!\r\n\r\nAcesse "
                "nesse módulo em \"Utilitários KESTRO\"\r\n\"Acertar Unidades Orçamentárias dos Restos na Abertura do "
                "Diário\"\r\n\r\npara ver mais detalhes!");
    }
    if (!udm_.PCASP_OBJ)
        para(
            "O Plano de Contas (PCASP) não Pôde ser Carregado ao Abrir o Módulo!\rNenhum Arquivo Será Gerado: "
            "Verifique a Base VRX_PCASP.FDB e Abra o Módulo Novamente.");
    ArquivosDoMes arquivos(contexto_.CaminhoTXT);
    arquivos.devolveAfastados();
    // However the run ends here (a failure, "Cancelar"), the rows of the
    // files finished but not in the folder show it.
    const auto marcaNaoColocados = qScopeGuard([&] {
        for (const QString& nome : arquivos.naoColocados()) servicos_.listaStatus.naoGravado(nome);
    });
    try {
        geraArquivos(arquivos);
    } catch (const FalhaGravacao& falha) {
        return naoGravados(falha.mensagem + "\r" + ArquivosDoMes::kNenhumSubstituido);
    }
    // Taking their names and removing the older copies may wait for a disk
    // another program keeps busy. A cancel meanwhile comes too late: the
    // files are in their place.
    QString falha;
    try {
        servicos_.aoLado().run([&] { falha = arquivos.coloca(); });
    } catch (const Abort&) {}
    if (!falha.isEmpty()) return naoGravados(falha);
    return servicos_.ErroExportacao ? FimExecucao::ComErros : FimExecucao::Sucesso;
}

void ExecucaoExportacao::geraArquivos(ArquivosDoMes& arquivos) {
    const ContextoExecucao& c = contexto_;
    grava(arquivos, [&] { return GeraCadastrosAuxiliares(c, servicos_, dm_.Conexao); });
    try {
        grava(arquivos,
              [&] { return GeraLancamentosContabeis(c, servicos_, dm_.Conexao, *diario_, xml_.cdsFONGRUPO); });
    } catch (const PCASPError& erro) {
        // Only the journal reads the chart's fragments: the other files
        // are still owed to the court. An earlier run's journal must not
        // stay in the month folder as if this run had written it.
        const QString diario = ArquivoLancamentosContabeis().nome + ".xml";
        arquivos.semArquivo(diario);
        servicos_.listaStatus.naoGravado(diario);
        messages().error(erro.message(), "Gerando Arquivo");
    }
    diario_.reset();  // the commitments need none of it: its memory serves their reads
    grava(arquivos, [&] {
        return GeraEmpenhoseRP(c, servicos_, dm_.Conexao, {xml_.cdsSUB, xml_.cdsFONGRUPO, xml_.cdsVINGRUPO});
    });
    if (desenvolvedor) {
        QDir().mkpath(QFileInfo(arquivoRastreio()).path());
        servicos_.cdsTEMP.saveToFile(arquivoRastreio());
    }
}

// One file of the month: the builder's finished file joins the month's
// set. A file the disk did not take (or that failed on its way) stops the
// writing; whatever stops it, its rows, the one being written among them,
// show that it was not written.
void ExecucaoExportacao::grava(ArquivosDoMes& arquivos, const std::function<std::unique_ptr<SaveFile>()>& escreve) {
    const int primeira = servicos_.listaStatus.rowCount();
    try {
        arquivos.guarda(escreve());
        servicos_.eventos();  // the file's end and its flush to the disk took a while
    } catch (const XmlBuilderError& erro) {
        servicos_.listaStatus.naoGravadas(primeira);
        throw FalhaGravacao{erro.message()};
    } catch (const StagingOcupado& erro) {
        servicos_.listaStatus.naoGravadas(primeira);
        throw FalhaGravacao{erro.message()};
    } catch (...) {
        servicos_.listaStatus.naoGravadas(primeira);
        throw;
    }
}

FimExecucao ExecucaoExportacao::naoGravados(const QString& falha) {
    messages().error(falha, "Gerando Arquivo");
    return FimExecucao::NaoGravados;
}

// The error log of a run that found errors; the failure when it could not
// be saved.
QString ExecucaoExportacao::salvaLog() {
    try {
        if (servicos_.ErroExportacao) servicos_.SalvaLogErros();
    } catch (const DataSetError& erro) {
        return erro.message();
    }
    return {};
}

FimExecucao ExecucaoExportacao::blocoFinal(FimExecucao fim, const QString& logNaoGravado) {
    Progresso& progresso = servicos_.progresso;
    progresso._GParteTotalParts = progresso._GPartePartsComplete = progresso._GTodosPartsComplete = 0;
    progresso._lblStatusCaption.clear();
    // A log that could not be saved is told, and so is how the run ended:
    // the error report reads the saved log, which does not hold this run's.
    const bool logSalvo = logNaoGravado.isEmpty();
    if (!logSalvo) messages().error(logNaoGravado, "Gerando Arquivo");
    switch (fim) {
    case FimExecucao::Cancelada:
    case FimExecucao::NaoGravados:
        return fim;  // the cancel or the write failure was the last word
    case FimExecucao::Interrompida:
        messages().warning(logSalvo ? kInterrompidaVerLog : kInterrompidaSemLog);
        return fim;
    default:
        break;
    }
    if (servicos_.ErroExportacao) {
        messages().warning(logSalvo ? kComErroVerLog : kComErroSemLog);
        return FimExecucao::ComErros;
    }
    if (progresso.ARQUIVOEXPORTAR) {
        messages().information("Arquivos Gerados Com Sucesso!");
        return FimExecucao::Sucesso;
    }
    messages().warning("Nenhum Arquivo para Ser Exportado!");
    return FimExecucao::Nenhum;
}

}  // namespace vrx

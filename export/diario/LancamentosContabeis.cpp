#include "export/diario/LancamentosContabeis.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>
#include <memory>

#include "common/funcoes_vrx.h"
#include "export/IVoxXmlSaxBuilder.h"
#include "export/ServicosExportacao.h"
#include "export/diario/DiarioDoMes.h"
#include "export/diario/FamiliaContaCorrente.h"
#include "export/diario/ServicosDiario.h"
#include "export/escrita/ArquivoXml.h"
#include "export/escrita/Registro.h"
#include "pcasp/PCASPError.h"
#include "platform/Abort.h"
#include "platform/Connection.h"

namespace vrx {

namespace {

const QString kArquivo = "LancamentosContabeis";

const QString kSemHistorico = "HISTÓRICO NÃO INFORMADO";
const QString kComplemento = " COMPLEMENTO DE HISTORICO COMPLEMENTO DE HISTORICO";
const int kHistoricoMaximo = 150;
const int kHistoricoMinimo = 40;

// Error records of the journal itself (the families log their own).
const int kSeqLancamento = 8;
const QString kTipoLancamento = "LANÇAMENTO CONTÁBIL";
// Types of their own, so that an entry's own problems and its items' are
// each logged under its number.
const QString kTipoForaDoMes = "LANÇAMENTO COM LINHAS FORA DO MÊS";
const QString kTipoDesbalanceado = "LANÇAMENTO DESBALANCEADO";
const int kSeqItens = 9;
const QString kTipoItens = "LANÇAMENTO CONTÁBIL ITEM";
const QString kSolucaoDiario = "CORRIJA NO MODULO \"DIÁRIO RAZÃO\" E GERE NOVAMENTE O DIÁRIO!";
const QString kSemColunasDoPlano =
    "VERIFIQUE NA BASE VRX_PCASP.FDB O PLANO DE CONTAS DO ESTADO NO EXERCÍCIO; SE ESTIVER CORRETO, CONTATE O SUPORTE!";

// Entries whose lines differ in date, kind, reversal flag or unit: once for
// each combination past the first, which is the one written. True when
// something was logged.
bool registraDivergentes(const DiarioDoMes& mes, ServicosExportacao& servicos) {
    for (int seq : mes.divergentes)
        servicos.ESCREVE_ERRO(
            kSeqLancamento, kTipoLancamento, QString::number(seq),
            "LINHAS DO LANÇAMENTO COM DATA, TIPO, ESTORNO OU UNIDADE DIFERENTES, Nº KESTRO = " + QString::number(seq),
            kSolucaoDiario);
    return !mes.divergentes.isEmpty();
}

// Why a line is left out: its error type (each cause of an entry is
// logged) and what the message says, followed by the values at fault.
struct Causa {
    QString tipo;
    QString texto;
};
enum CodigoCausa {
    SemConta,
    ForaDoPlano,
    SemEntidade,
    EntidadeDesconhecida,
    SemTipo,
    TipoDesconhecido,
    EncerramentoAntes
};
const Causa kCausas[] = {
    {"LINHA SEM CONTA", "CONTA (BALCO) NÃO INFORMADA"},
    {"LINHA COM CONTA FORA DO PLANO DO TRIBUNAL", "CONTA AUSENTE DO PLANO DE CONTAS DO TRIBUNAL (CONPLA_VRX): "},
    {"LINHA SEM ENTIDADE", "ENTIDADE (UG) NÃO INFORMADA"},
    {"LINHA COM ENTIDADE NÃO CADASTRADA", "ENTIDADE (UG) NÃO CADASTRADA: "},
    {"LINHA SEM TIPO DE LANÇAMENTO", "TIPO DO LANÇAMENTO (IE) NÃO INFORMADO"},
    {"LINHA COM TIPO DE LANÇAMENTO DESCONHECIDO", "TIPO DO LANÇAMENTO (IE) DESCONHECIDO: "},
    {"LINHA DE ENCERRAMENTO ANTES DE 31/12", "TIPO DE ENCERRAMENTO (IE) ANTES DE 31/12: "},
};

// Logs each entry with lines left out, once per cause, naming whether the
// whole entry is missing from the file. True when something was logged.
bool registraLinhasDeixadas(const DiarioDoMes& mes, ServicosExportacao& servicos) {
    QSet<int> noArquivo;  // an entry netting to zero is not written
    for (const Lancamento& l : mes.lancamentos)
        if (mes.naoZerados.contains(l.seq)) noArquivo.insert(l.seq);
    // Per entry and cause, the values at fault, each once, in the lines'
    // order.
    QMap<std::pair<int, CodigoCausa>, QStringList> deixadas;
    const auto anota = [&](int seq, CodigoCausa causa, const QString& valor = {}) {
        QStringList& valores = deixadas[std::pair(seq, causa)];
        if (!valor.isEmpty() && !valores.contains(valor)) valores << valor;
    };
    for (const LinhaDeixada& l : mes.deixadas) {
        if (l.balco.isNull()) anota(l.seq, SemConta);
        if (l.foraDoPlano) anota(l.seq, ForaDoPlano, l.balco.toString().trimmed());
        if (l.ug.isNull())
            anota(l.seq, SemEntidade);
        else if (l.entidadeDesconhecida)
            anota(l.seq, EntidadeDesconhecida, l.ug.toString());
        if (l.ie.isNull()) anota(l.seq, SemTipo);
        if (l.tipoDesconhecido) anota(l.seq, TipoDesconhecido, l.ie.toString());
        if (l.encerramentoAntes) anota(l.seq, EncerramentoAntes, l.ie.toString());
    }
    for (auto it = deixadas.cbegin(); it != deixadas.cend(); ++it) {
        const auto [seq, codigo] = it.key();
        const Causa& causa = kCausas[codigo];
        const QString numero = QString::number(seq);
        servicos.ESCREVE_ERRO(
            kSeqLancamento, causa.tipo, numero,
            (noArquivo.contains(seq) ? "LINHAS DO LANÇAMENTO NÃO ENVIADAS: " : "LANÇAMENTO NÃO ENVIADO: ") +
                causa.texto + it.value().join(", ") + ", Nº KESTRO = " + numero,
            kSolucaoDiario);
    }
    return !deixadas.isEmpty();
}

// Logs what the court would miss or refuse in the month's entries: lines
// left out for their date, and entries whose items, as the file carries
// them, do not balance (written as they are). True when something was
// logged.
bool registraProblemas(const DiarioDoMes& mes, ServicosExportacao& servicos) {
    // Such a line reaches the file only inside the item of an in-month line
    // of its entry that shares its family, so what the court gets of it
    // depends on its neighbours; the user is told to date it.
    for (int seq : mes.foraDoMes)
        servicos.ESCREVE_ERRO(
            kSeqLancamento, kTipoForaDoMes, QString::number(seq),
            "LANÇAMENTO DO MÊS COM LINHAS FORA DO MÊS OU SEM DATA, Nº KESTRO = " + QString::number(seq),
            kSolucaoDiario);
    bool algum = !mes.foraDoMes.isEmpty();
    if (!mes.itens) return algum;
    for (const ItensDoMes::Totais& t : mes.itens->desbalanceados()) {
        if (!mes.naoZerados.contains(t.seq)) continue;  // not in the file
        const QString seq = QString::number(t.seq);
        servicos.ESCREVE_ERRO(kSeqLancamento, kTipoDesbalanceado, seq,
                              "LANÇAMENTO COM DÉBITOS (" + t.debitos.rescaled(2).toString() +
                                  ") DIFERENTES DOS CRÉDITOS (" + t.creditos.rescaled(2).toString() +
                                  "), Nº KESTRO = " + seq + "; O TRIBUNAL RECUSA O LANÇAMENTO",
                              kSolucaoDiario);
        algum = true;
    }
    return algum;
}

QString historico(const DiarioDoMes& mes, int seq) {
    const QString discri = mes.historicos.value(seq);
    QString texto =
        discri.trimmed().isEmpty() ? kSemHistorico : LimpaTexto(RemoveQuebraLinha(discri.left(kHistoricoMaximo)));
    if (texto.size() < kHistoricoMinimo) texto += kComplemento;
    return texto;
}

void escreveCampo(IVoxXmlSaxBuilder& xml, const QString& elemento, const QString& valor) {
    xml.beginTag(elemento).tagValue(valor).endTag();
}

// The items of the month, written entry by entry from the month's lines
// read once (null when the chart engine is not loaded).
class Itens {
public:
    Itens(ItensDoMes* doMes, ServicosDiario& servicos, Progresso& progresso)
        : doMes_(doMes), servicos_(servicos), progresso_(progresso) {}

    void escreve(int seq, const QString& codigo, IVoxXmlSaxBuilder& xml) {
        const QString sequencia = QString::number(seq);
        const FamiliaContaCorrente* familia = FamiliaDoCodigo(codigo);
        if (!familia) {
            // Logged for each entry whose items it leaves out.
            servicos_.registraErro(
                kSeqItens, kTipoItens, codigo,
                "CONTA CORRENTE " + codigo + " SEM EXPORTAÇÃO PARA O KESTRO, Nº KESTRO = " + sequencia,
                "OS ITENS DESSA CONTA CORRENTE NÃO FORAM GRAVADOS NO ARQUIVO, CONTATE O SUPORTE!");
            return;
        }
        progresso_._lblStatusCaption = familia->legenda;
        if (!doMes_)
            throw PCASPError(
                "O plano de contas do exercício não foi carregado.\rO arquivo "
                "LancamentosContabeis.xml não foi gerado.");
        const SqlResult itens = doMes_->itens(seq, codigo);
        EscreveItens(*familia, itens, 0, itens.rowCount(), sequencia, codigo, servicos_, xml);
    }

private:
    ItensDoMes* doMes_;
    ServicosDiario& servicos_;
    Progresso& progresso_;
};

void escreveLancamentos(EscritaArquivo& escrita, const DiarioDoMes& mes, Itens& itens) {
    IVoxXmlSaxBuilder& xml = escrita.xml;
    Progresso& progresso = escrita.progresso();
    progresso._GParteTotalParts = mes.lancamentos.size();
    progresso._GPartePartsComplete = 0;
    int codigo = 0;
    for (const Lancamento& l : mes.lancamentos) {
        progresso.ARQUIVOEXPORTAR = true;
        while (codigo < mes.codigos.size() && mes.codigos[codigo].seq < l.seq) ++codigo;
        if (mes.naoZerados.contains(l.seq)) {
            xml.beginTag("lan:LancamentoContabil");
            escreveCampo(xml, "lan:numeroRegiOuLancamento", FormataCampoXml(QString::number(l.seq), 8));
            escreveCampo(xml, "lan:dataRegiOuLancamento", FormataDataXml(l.data));
            escreveCampo(xml, "lan:tipoLancContabil", SoNumeros(l.tipoLanc));
            escreveCampo(xml, "lan:tipoMoviContabil", SoNumeros(l.tipo));
            escreveCampo(xml, "lan:historicoRegiContabil", historico(mes, l.seq));
            escreveCampo(xml, "lan:codigoUnidOrcamentaria", FormataCampoXml(l.codloVrx, 6));
            for (; codigo < mes.codigos.size() && mes.codigos[codigo].seq == l.seq; ++codigo)
                itens.escreve(l.seq, mes.codigos[codigo].codigo, xml);
            xml.endTag();
        }
        ++progresso._GPartePartsComplete;
        escrita.atendeEventos();
    }
}

}  // namespace

const DescricaoArquivo& ArquivoLancamentosContabeis() {
    static const DescricaoArquivo arquivo{kArquivo,
                                          "LANCAMENTO CONTABIL",
                                          {{"lan", "/kestro2017/xml/LancamentosContabeis"},
                                           {"cc", "/kestro2017/xml/contasCorrentes"},
                                           {"gen", "/kestro2017/xml/genericos"},
                                           {"tab", "/kestro2017/xml/tabelasInternas"},
                                           {"aux", "/kestro2017/xml/cadastrosAuxiliares"}},
                                          [](const ContextoExecucao&) { return 1; },
                                          EstiloXml::Diario};
    return arquivo;
}

std::unique_ptr<SaveFile> GeraLancamentosContabeis(const ContextoExecucao& c, ServicosExportacao& servicos,
                                                   Connection& conexao, const DiarioDoMes& mes, ClientDataSet& fontes) {
    Progresso& progresso = servicos.andamento();

    // The entries' row is closed as soon as the entries are read, with
    // their count; the items' row follows and closes with the file.
    servicos.ESCREVE_ESTATUS_XML("LancamentoContabil", kArquivo, ListaStatus::SendoPreenchido, 0);
    progresso._lblStatusCaption = "LANCAMENTO CONTABIL";
    const bool divergentes = registraDivergentes(mes, servicos);
    const bool deixadas = registraLinhasDeixadas(mes, servicos);
    const bool problemas = registraProblemas(mes, servicos) || divergentes || deixadas;
    servicos.ESCREVE_ESTATUS_XML("LancamentoContabil", kArquivo,
                                 problemas ? ListaStatus::DadosIncorretos : ListaStatus::Sucesso,
                                 mes.lancamentos.size());
    progresso._lblStatusCaption = "LANCAMENTO CONTABIL ITEM";
    servicos.ESCREVE_ESTATUS_XML("LancamentoContabilItem", kArquivo, ListaStatus::SendoPreenchido, 0);
    progresso._GPartePartsComplete = 0;

    ServicosDiario diario(servicos, conexao, fontes, c);
    Itens itens(mes.itens.get(), diario, progresso);
    std::unique_ptr<SaveFile> arquivo;
    try {
        arquivo = GravaArquivo(ArquivoLancamentosContabeis(), c, servicos, conexao,
                               [&](EscritaArquivo& escrita) { escreveLancamentos(escrita, mes, itens); });
    } catch (const PCASPError& erro) {
        // Without the chart's columns no item can be written: the file is
        // not saved, and the log and the status list say why (the row
        // counts the entries: a count of none would read "nothing found").
        servicos.ESCREVE_ESTATUS_XML("LancamentoContabilItem", kArquivo, ListaStatus::DadosIncorretos,
                                     mes.lancamentos.size());
        servicos.ESCREVE_ERRO(kSeqItens, kTipoItens, kArquivo + ".xml", QString(erro.message()).replace('\r', ' '),
                              kSemColunasDoPlano);
        throw;
    }

    ++progresso._GTodosPartsComplete;
    ListaStatus::Estado status = mes.lancamentos.isEmpty() ? ListaStatus::NadaEncontrado : ListaStatus::Sucesso;
    if (diario.itensComProblemas()) status = ListaStatus::DadosIncorretos;
    servicos.ESCREVE_ESTATUS_XML("LancamentoContabilItem", kArquivo, status, progresso._GPartePartsComplete);
    if (progresso._Parar) throw Abort();
    return arquivo;
}

}  // namespace vrx

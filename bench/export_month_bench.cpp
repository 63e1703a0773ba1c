// The month's export at the scale of a large city: builds the demo
// databases at the chosen scale, writes March's three files through the
// run that the generation screen drives, closes the run's attachments and
// then measures in the same process the floor of that work: every line of
// the month's entries, whatever its number, fetched once with every column
// the account-detail families and the journal read, and the query of each
// record type the month writes, with the client library alone on an
// attachment opened beforehand (prepared once, every row fetched into the
// statement's buffer, nothing converted), writing nothing. Beside it, the
// floor with the files' bytes written to disk, and for reference the same
// reads with the month's lines taken in one scan, those dated in the month
// only. With --year the journal holds the other eleven months too and a
// few of the month's lines take late numbers. Three turns, the month and
// the year each on databases built for it, the month first in one turn and
// the year first in the next; the turn of the median ratio counts, and the
// floors' spread across the turns tells how noisy the machine was.
// With --cancel, after each measured export the same export runs again ten
// times with a click on "Cancelar" at evenly spread moments of it: the
// bench prints the slowest answer, to the run's message and to its end.
//   cmake -S . -B build-bench -G Ninja -DVRX_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
//   ninja -C build-bench vrx_export_month_bench
//   build-bench/bench/vrx_export_month_bench [--scale N] [--year] [--cancel] [--out DIR]
#include <firebird/Interface.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "common/Configuracao.h"
#include "common/dm.h"
#include "export/ExecucaoExportacao.h"
#include "export/cadastros/Registros.h"
#include "export/diario/FamiliaContaCorrente.h"
#include "export/diario/ItensDoMes.h"
#include "export/dmXML.h"
#include "export/empenhos/Registros.h"
#include "export/empenhos/RegrasEmpenho.h"
#include "export/escrita/EscritorRegistros.h"
#include "export/udmGeral.h"
#include "platform/Connection.h"
#include "platform/MemoryPolicy.h"
#include "tests/support/ModulosDoPrograma.h"
#include "tests/support/ScriptedMessageService.h"
#include "tools/vrx_demo_data/DemoBuilder.h"

using namespace vrx;
namespace fb = Firebird;

namespace {

// The large city: the demo month and 100 blocks, 20,000 entries with about
// 95,000 items, 5,000 commitments, 3,000 suppliers and 500 bank accounts.
constexpr int kCidadeGrande = 101;
constexpr int kRodadas = 3;  // turns of the export and its floor
constexpr int kMes = 3;      // March, the month exported
// Floors of one run further apart than this say the machine's other work
// decided the figures more than the export did.
constexpr double kDispersaoRuidosa = 1.3;
const char* const kArquivos[] = {"CadastrosAuxiliares.xml", "LancamentosContabeis.xml", "EmpenhoseRP.xml"};

// With --cancel, the clicks on "Cancelar" after each measured export,
// spread evenly over its time.
constexpr int kCliques = 10;

const char* const kUso =
    "Uso: vrx_export_month_bench [--scale N] [--year] [--cancel] [--out PASTA]\n"
    "  --scale N    tamanho do mês: 1 é o mês da demonstração; sem ele, a cidade grande (%d)\n"
    "  --year       mede também com os outros onze meses no diário, como o de dezembro\n"
    "  --cancel     depois de cada exportação, mede a resposta ao \"Cancelar\" clicado em dez momentos dela\n"
    "  --out PASTA  guarda os três arquivos em PASTA/3/ (com o ano, em PASTA/ano/3/) para conferência\n";

struct Opcoes {
    int escala = kCidadeGrande;
    bool ano = false;
    bool cancela = false;
    QString saida;
};

Opcoes leOpcoes(const QStringList& args) {
    Opcoes o;
    for (int i = 1; i < args.size(); ++i) {
        bool ok = true;
        if (args[i] == "--scale" && i + 1 < args.size())
            o.escala = args[++i].toInt(&ok);
        else if (args[i] == "--year")
            o.ano = true;
        else if (args[i] == "--cancel")
            o.cancela = true;
        else if (args[i] == "--out" && i + 1 < args.size())
            o.saida = args[++i];
        else
            ok = false;
        if (!ok || o.escala < 1) throw std::invalid_argument("");
    }
    return o;
}

// The process's resident memory in kB: "VmRSS:" now, "VmHWM:" its peak
// since the last reset.
long memoria(const QByteArray& campo) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith(campo)) return linha.mid(campo.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Starts the peak over, so that it measures what follows only.
void zeraPicoMemoria() {
    QFile refs("/proc/self/clear_refs");
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

// One statement of the floor: its text and bound values.
struct ConsultaPiso {
    QString sql;
    QVariantList parametros;
};

// Every line of the month's entries in one read, whatever the lines'
// numbers, each with every column the account-detail families' select
// lists name and those of its account and entity that the journal reads.
ConsultaPiso linhasDoMes(const ContextoExecucao& c, IPCASP& pcasp) {
    QStringList colunas{"CONDIA_VRX.SEQ_KESTRO", "CONDIA_VRX.DATAE",     "CONDIA_VRX.BALCO",    "CONDIA_VRX.UG",
                        "CONDIA_VRX.IE",         "CONDIA_VRX.ESTORNO",   "CONDIA_VRX.CODLO",    "CONDIA_VRX.DEBIT",
                        "CONDIA_VRX.CREDI",      "CONDIA_VRX.DISCRI",    "CONPLA_VRX.BALCO",    "CONPLA_VRX.ESPECIFIC",
                        "TABEMPRESA.EMPRESA",    "TABEMPRESA.CODLO_VRX", "TABEMPRESA.CODAUDESP"};
    for (int familia = 1; familia <= 21; ++familia) {
        QVariant s;
        pcasp.GetColunasContaCorrente(familia, "S", s);
        for (const ExpressaoColuna& e : ExpressoesDaLista(s.toString()))
            if (!colunas.contains(e.expressao)) colunas << e.expressao;
    }
    return {"SELECT " + colunas.join(", ") +
                " FROM CONDIA_VRX INNER JOIN (SELECT DISTINCT SEQ_KESTRO FROM CONDIA_VRX"
                " WHERE DATAE BETWEEN ? AND ? AND SEQ_KESTRO IS NOT NULL) DO_MES"
                " ON DO_MES.SEQ_KESTRO = CONDIA_VRX.SEQ_KESTRO"
                " LEFT JOIN CONPLA_VRX ON CONPLA_VRX.BALCO = CONDIA_VRX.BALCO"
                " LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_VRX.UG",
            {c.dtIni, c.dtFim}};
}

// The reference beside the floor: the same columns of the lines dated in
// the month only, found in one scan. It leaves out the lines of the
// month's entries dated in other months, which the journal must carry.
ConsultaPiso linhasDatadasNoMes(const ContextoExecucao& c, IPCASP& pcasp) {
    ConsultaPiso q = linhasDoMes(c, pcasp);
    q.sql = q.sql.left(q.sql.indexOf(" FROM CONDIA_VRX")) +
            " FROM CONDIA_VRX LEFT JOIN CONPLA_VRX ON CONPLA_VRX.BALCO = CONDIA_VRX.BALCO"
            " LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_VRX.UG"
            " WHERE CONDIA_VRX.DATAE BETWEEN ? AND ?";
    return q;
}

// The queries of the record types the month writes.
QList<ConsultaPiso> consultasDosRegistros(const ContextoExecucao& c, TdmXML& xml) {
    QList<ConsultaPiso> consultas;
    const TabelasEmpenho tabelas{xml.cdsSUB, xml.cdsFONGRUPO, xml.cdsVINGRUPO};
    const QList<Registro> registros{cadastros::Orcamento(),
                                    cadastros::UnidadeOrcamentaria(),
                                    cadastros::Programas(),
                                    cadastros::Acao(),
                                    cadastros::CadastroContas(),
                                    cadastros::Decretos(),
                                    cadastros::ConciliacaoBancaria(),
                                    cadastros::Fornecedores(),
                                    cadastros::AgentePolitico(),
                                    cadastros::Ordenador(),
                                    cadastros::Gestor(),
                                    empenhos::Empenhos(tabelas),
                                    empenhos::Retencao(),
                                    empenhos::RestosInscritos(tabelas),
                                    empenhos::RetencaoRestos()};
    for (const Registro& r : registros) {
        if (!EscreveNoMes(r, c)) continue;
        const Consulta q = r.consulta(c);
        consultas.append({q.sql, q.parametros});
    }
    return consultas;
}

// The floor's reads: the month's lines and the record types' queries; the
// reference's: the lines dated in the month and the same queries.
struct ConsultasDoPiso {
    QList<ConsultaPiso> piso, referencia;
};

ConsultasDoPiso consultasDoPiso(const ContextoExecucao& c, IPCASP& pcasp, TdmXML& xml) {
    const QList<ConsultaPiso> registros = consultasDosRegistros(c, xml);
    return {.piso = QList<ConsultaPiso>{linhasDoMes(c, pcasp)} + registros,
            .referencia = QList<ConsultaPiso>{linhasDatadasNoMes(c, pcasp)} + registros};
}

// The client library's own fetch, on an attachment of its own.
class LeituraBruta {
public:
    explicit LeituraBruta(const ConnectionParams& p)
        : master_(fb::fb_get_master_interface()), st_(master_->getStatus()), provider_(master_->getDispatcher()) {
        fb::IXpbBuilder* dpb = master_->getUtilInterface()->getXpbBuilder(&st_, fb::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st_, isc_dpb_user_name, p.user.toUtf8().constData());
        dpb->insertString(&st_, isc_dpb_lc_ctype, p.charset.toUtf8().constData());
        const QByteArray caminho = p.database.toUtf8();
        att_ = provider_->attachDatabase(&st_, caminho.constData(), dpb->getBufferLength(&st_), dpb->getBuffer(&st_));
        dpb->dispose();
    }
    ~LeituraBruta() {
        att_->detach(&st_);
        provider_->release();
        st_.dispose();
    }
    LeituraBruta(const LeituraBruta&) = delete;
    LeituraBruta& operator=(const LeituraBruta&) = delete;

    // Rows fetched by every query, in one transaction.
    qint64 le(const QList<ConsultaPiso>& consultas) {
        // The isolation the program's connection reads with.
        const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                     isc_tpb_wait};
        fb::ITransaction* tra = att_->startTransaction(&st_, sizeof tpb, tpb);
        qint64 linhas = 0;
        for (const ConsultaPiso& c : consultas) linhas += le(tra, c);
        tra->commit(&st_);
        return linhas;
    }

private:
    qint64 le(fb::ITransaction* tra, const ConsultaPiso& c) {
        const QByteArray sql = c.sql.toUtf8();
        fb::IStatement* stmt =
            att_->prepare(&st_, tra, 0, sql.constData(), 3, fb::IStatement::PREPARE_PREFETCH_METADATA);
        fb::IMessageMetadata* entrada = stmt->getInputMetadata(&st_);
        std::vector<unsigned char> parametros(entrada->getMessageLength(&st_));
        for (unsigned i = 0; i < entrada->getCount(&st_); ++i) vincula(entrada, i, c.parametros.value(i), parametros);
        fb::IMessageMetadata* saida = stmt->getOutputMetadata(&st_);
        std::vector<unsigned char> buffer(saida->getMessageLength(&st_));
        fb::IResultSet* cursor = stmt->openCursor(&st_, tra, entrada, parametros.data(), saida, 0);
        qint64 linhas = 0;
        while (cursor->fetchNext(&st_, buffer.data()) == fb::IStatus::RESULT_OK) ++linhas;
        cursor->close(&st_);
        saida->release();
        entrada->release();
        stmt->free(&st_);
        return linhas;
    }

    // The kinds of value the export's queries bind: dates, integers and texts.
    void vincula(fb::IMessageMetadata* m, unsigned i, const QVariant& v, std::vector<unsigned char>& buffer) {
        unsigned char* campo = buffer.data() + m->getOffset(&st_, i);
        *reinterpret_cast<short*>(buffer.data() + m->getNullOffset(&st_, i)) = v.isNull() ? -1 : 0;
        if (v.isNull()) return;
        switch (m->getType(&st_, i) & ~1u) {
        case SQL_TYPE_DATE: {
            const QDate d = v.toDate();
            *reinterpret_cast<ISC_DATE*>(campo) = master_->getUtilInterface()->encodeDate(
                static_cast<unsigned>(d.year()), static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
            return;
        }
        case SQL_TIMESTAMP: {
            const QDate d = v.toDate();
            auto* t = reinterpret_cast<ISC_TIMESTAMP*>(campo);
            t->timestamp_date = master_->getUtilInterface()->encodeDate(
                static_cast<unsigned>(d.year()), static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
            t->timestamp_time = 0;
            return;
        }
        case SQL_LONG:
            *reinterpret_cast<ISC_LONG*>(campo) = v.toInt();
            return;
        case SQL_SHORT:
            *reinterpret_cast<short*>(campo) = static_cast<short>(v.toInt());
            return;
        case SQL_INT64:
            *reinterpret_cast<ISC_INT64*>(campo) = v.toLongLong();
            return;
        case SQL_VARYING: {
            const QByteArray texto = v.toString().toLatin1().left(static_cast<int>(m->getLength(&st_, i)));
            *reinterpret_cast<unsigned short*>(campo) = static_cast<unsigned short>(texto.size());
            std::memcpy(campo + 2, texto.constData(), static_cast<size_t>(texto.size()));
            return;
        }
        case SQL_TEXT: {
            const unsigned tamanho = m->getLength(&st_, i);
            const QByteArray texto = v.toString().toLatin1().leftJustified(static_cast<int>(tamanho), ' ', true);
            std::memcpy(campo, texto.constData(), tamanho);
            return;
        }
        default:
            throw std::runtime_error("Tipo de parâmetro não previsto no piso: " + std::to_string(m->getType(&st_, i)));
        }
    }

    fb::IMaster* master_;
    fb::ThrowStatusWrapper st_;
    fb::IProvider* provider_;
    fb::IAttachment* att_ = nullptr;
};

// Writes `bytes` bytes to a file as the export writes its files.
void gravaBytes(const QString& caminho, qint64 bytes) {
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("Não foi possível gravar " + caminho.toStdString());
    f.write(QByteArray(static_cast<qsizetype>(bytes), 'x'));
    f.commit();
}

// The screen's side of a run: a timer that the event loop serves whenever
// the run lets events in. The longest wait between two of its turns is the
// longest the screen went without repainting or seeing "Cancelar"; the
// status caption at its end names the step that held it.
class PausasDaTela {
public:
    explicit PausasDaTela(const Progresso& andamento) : andamento_(andamento) {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { turno(); });
        timer_.start();
        desde_.start();
    }
    // The wait from the last turn to the run's end counts too.
    void termina() {
        turno();
        timer_.stop();
    }
    double maiorMs() const { return static_cast<double>(maiorNs_) / 1e6; }
    const QString& onde() const { return onde_; }
    int turnos() const { return turnos_; }

private:
    void turno() {
        const qint64 ns = desde_.nsecsElapsed();
        desde_.start();
        ++turnos_;
        if (ns <= maiorNs_) return;
        maiorNs_ = ns;
        onde_ = andamento_._lblStatusCaption;
    }

    const Progresso& andamento_;
    QTimer timer_;
    QElapsedTimer desde_;
    qint64 maiorNs_ = 0;
    QString onde_;
    int turnos_ = 0;
};

// A click on "Cancelar" due at a moment of the run, taken as the screen's
// button takes it: the flag is set when the event loop serves the click.
// Its answer runs from the moment it was due to the run's next message and
// to the run's end.
class CliqueCancelar {
public:
    CliqueCancelar(Progresso& andamento, test::ScriptedMessageService& ui, int emMs) : devidoNs_(emMs * 1000000LL) {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this, &andamento, &ui] {
            andamento._Parar = true;
            onde_ = andamento._lblStatusCaption;
            clicado_ = true;
            ui.whileShown = [this] { mensagemNs_ = desde_.nsecsElapsed() - devidoNs_; };
        });
        desde_.start();
        timer_.start(emMs);
    }
    // The answer, once the run has ended; none when it ended before the click.
    std::optional<std::pair<double, double>> respostaMs() {
        timer_.stop();
        if (!clicado_) return std::nullopt;
        const qint64 fimNs = desde_.nsecsElapsed() - devidoNs_;
        return std::make_pair(static_cast<double>(mensagemNs_ < 0 ? fimNs : mensagemNs_) / 1e6,
                              static_cast<double>(fimNs) / 1e6);
    }
    const QString& onde() const { return onde_; }

private:
    QTimer timer_;
    QElapsedTimer desde_;
    const qint64 devidoNs_;
    qint64 mensagemNs_ = -1;
    bool clicado_ = false;
    QString onde_;
};

// The slowest answers to "Cancelar" of the clicks of one export.
struct RespostasCancelar {
    int cliques = 0;
    double mensagemMs = 0, fimMs = 0;  // the longest to the run's message and to its end
    QString onde;                      // where the click of the longest answer found the run
    double pausaMs = 0;                // the screen's longest wait in those runs
    void junta(const RespostasCancelar& outras) {
        cliques += outras.cliques;
        pausaMs = std::max(pausaMs, outras.pausaMs);
        if (outras.fimMs > fimMs) {
            fimMs = outras.fimMs;
            onde = outras.onde;
        }
        mensagemMs = std::max(mensagemMs, outras.mensagemMs);
    }
};

struct Exportacao {
    double segundos = 0;
    double maiorPausaMs = 0;  // the screen's longest wait for its events
    QString ondePausa;
    long picoKb = 0, inicioKb = 0;  // the peak during the export, and where it started from
    long propriaKb() const { return picoKb - inicioKb; }
    FimExecucao fim = FimExecucao::Nenhum;
    ContextoExecucao contexto;  // what the run handed its builders
};

// March through the run, answered as the everyday demo is: the accounts
// without classification and the budget not closed by source are known.
Exportacao exporta(TudmGeral& udm, Tdm& dm, TdmXML& xml, const QString& pasta, RespostasCancelar* cancelar = nullptr,
                   int cliqueEmMs = 0) {
    test::ScriptedMessageService ui;
    for (MessageAnswer resposta : {MessageAnswer::Ok, MessageAnswer::No, MessageAnswer::Yes}) ui.queue(resposta);
    ExecucaoExportacao execucao(udm, dm, xml);
    execucao.visualiza = [](Report&) {};
    EntradasExecucao e;
    e.cboMesKESTRO = "03 - Março";
    e.AnoExercicio = "2017";
    e.edEmpresa = "1";
    e.lblNome = "PREFEITURA MUNICIPAL DE VILA SERENA DO QUIZ";
    e.edUnidade = "5001";
    e.edCaminho = pasta;
    e.edContador = "906.789.123-19";
    e.edGestor = "901.234.567-70";
    e.consolidado = true;
    // What the demo builder freed goes back to the system first: the
    // resident set at the start is then what is alive, and the growth
    // beyond it is the export's own.
    releaseFreedMemory();
    zeraPicoMemoria();
    Exportacao r;
    r.inicioKb = memoria("VmRSS:");
    QElapsedTimer relogio;
    relogio.start();
    PausasDaTela pausas(execucao.servicos().progresso);
    std::optional<CliqueCancelar> clique;
    if (cancelar) clique.emplace(execucao.servicos().progresso, ui, cliqueEmMs);
    r.fim = execucao.executa(e);
    pausas.termina();
    r.segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
    r.maiorPausaMs = pausas.maiorMs();
    r.ondePausa = pausas.onde();
    if (const auto resposta = clique ? clique->respostaMs() : std::nullopt)
        cancelar->junta({1, resposta->first, resposta->second, clique->onde(), r.maiorPausaMs});
    r.picoKb = memoria("VmHWM:");
    r.contexto = execucao.contexto();
    return r;
}

struct Piso {
    double segundos = 0;     // the reads alone: the floor
    double comGravacao = 0;  // and the files' bytes written
    qint64 linhas = 0;
    double referencia = 0;  // the reads with the month's lines in one scan
    qint64 linhasReferencia = 0;
};

double segundosDesde(const QElapsedTimer& relogio) { return static_cast<double>(relogio.nsecsElapsed()) / 1e9; }

// The floor: every query read raw on an attachment opened before the
// clock starts; then, for the figure beside it, as many bytes as the files
// hold written to disk. Then the reference's reads, on an attachment of
// their own, so that they find the engine's cache as the floor did.
Piso medePiso(const QString& banco, const ConsultasDoPiso& consultas, qint64 bytes, const QString& arquivo) {
    ConnectionParams login;
    login.database = banco;
    login.user = "KRVZENT8";
    Piso p;
    QElapsedTimer relogio;
    {
        LeituraBruta leitura(login);
        relogio.start();
        p.linhas = leitura.le(consultas.piso);
        p.segundos = segundosDesde(relogio);
        gravaBytes(arquivo, bytes);
        p.comGravacao = segundosDesde(relogio);
    }
    LeituraBruta referencia(login);
    relogio.start();
    p.linhasReferencia = referencia.le(consultas.referencia);
    p.referencia = segundosDesde(relogio);
    return p;
}

int conta(const QByteArray& texto, const QByteArray& marca) {
    int n = 0;
    for (qsizetype i = texto.indexOf(marca); i >= 0; i = texto.indexOf(marca, i + 1)) ++n;
    return n;
}

// The other eleven months of the year, as a December database holds them:
// copies of the exported month's lines (those of other months in the demo
// stay as they are) with their dates moved by whole
// months and their line and entry numbers set apart (a month's copy adds
// the month times 100,000,000 to the line number and times 1,000,000 to
// the entry number: room for the month at any scale up to 4,000). Then,
// as corrections typed late do, one line in every 500 of the month takes
// a number after all the year's (1,300,000,000 added), its entry and date
// unchanged.
void preencheAno(const QString& banco, int mes) {
    Connection conexao;
    ConnectionParams login;
    login.database = banco;
    login.user = "KRVZENT8";
    conexao.setParams(login);
    conexao.open();
    const SqlResult campos = conexao.query(
        "SELECT TRIM(R.RDB$FIELD_NAME), F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS R"
        " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE"
        " WHERE R.RDB$RELATION_NAME = 'CONDIA_VRX' ORDER BY R.RDB$FIELD_POSITION");
    const int kData = 12, kDataHora = 35;
    QStringList nomes, valores;
    for (int i = 0; i < campos.rowCount(); ++i) {
        const QString nome = campos.value(i, 0).toString();
        const int tipo = campos.value(i, 1).toInt();
        nomes << nome;
        if (nome == "SEQUENCIA")
            valores << "SEQUENCIA + CAST(:MES AS INTEGER) * 100000000";
        else if (nome == "SEQ_KESTRO")
            valores << "SEQ_KESTRO + CAST(:MES AS INTEGER) * 1000000";
        else if (nome == "MES")
            valores << "LPAD(CAST(:MES AS VARCHAR(2)), 2, '0')";
        else if (tipo == kData || tipo == kDataHora)
            valores << "DATEADD(CAST(:MESES AS INTEGER) MONTH TO " + nome + ")";
        else
            valores << nome;
    }
    const QString copia = "INSERT INTO CONDIA_VRX (" + nomes.join(", ") + ") SELECT " + valores.join(", ") +
                          " FROM CONDIA_VRX WHERE SEQUENCIA < 100000000 AND EXTRACT(MONTH FROM DATAE) = :ORIGEM";
    for (int outro = 1; outro <= 12; ++outro)
        if (outro != mes) conexao.execute(copia, QVariantMap{{"MES", outro}, {"MESES", outro - mes}, {"ORIGEM", mes}});
    conexao.execute(
        "UPDATE CONDIA_VRX SET SEQUENCIA = SEQUENCIA + 1300000000"
        " WHERE SEQUENCIA < 100000000 AND EXTRACT(MONTH FROM DATAE) = ? AND MOD(SEQUENCIA, 500) = 0",
        {mes});
    conexao.close();
}

// One export and its floor, on the demo databases as they stand.
struct Medida {
    Exportacao exportacao;
    Piso piso;
    qint64 bytes = 0, maior = 0;
    double segundosDemo = 0;  // building the databases it ran on
    RespostasCancelar cancelar;
    double razao() const { return exportacao.segundos / piso.segundos; }
    double razaoComGravacao() const { return exportacao.segundos / piso.comGravacao; }
    double razaoReferencia() const { return exportacao.segundos / piso.referencia; }
};

Medida mede(const DemoBuilder& demo, const QString& pasta, const QString& temporaria, bool cancela) {
    test::ModulosDoPrograma modulos;
    modulos.cria();
    if (!modulos.udm.PCASP_OBJ) throw std::runtime_error("O plano de contas não foi carregado.");
    Medida m;
    m.exportacao = exporta(modulos.udm, modulos.dm, modulos.xml, pasta);
    for (const char* nome : kArquivos) {
        const QFileInfo arquivo(pasta + "/3/" + nome);
        m.bytes += arquivo.size();
        m.maior = std::max(m.maior, arquivo.size());
    }
    const ConsultasDoPiso consultas = consultasDoPiso(m.exportacao.contexto, *modulos.udm.PCASP_OBJ, modulos.xml);
    // An attachment the run left open slows the floor's reads beside it.
    modulos.dm.Conexao.close();
    modulos.dm.ConexaoPCASP.close();
    m.piso = medePiso(demo.accountingDatabase(), consultas, m.bytes, temporaria + "/piso.xml");
    // The clicks run the export again on the same databases: a cancelled run
    // leaves them and the month's files as they were.
    const int duracaoMs = static_cast<int>(m.exportacao.segundos * 1000);
    for (int i = 0; cancela && i < kCliques; ++i)
        exporta(modulos.udm, modulos.dm, modulos.xml, pasta, &m.cancelar, duracaoMs * (2 * i + 1) / (2 * kCliques));
    return m;
}

// The export and its floor on demo databases built for them; with the
// year, once the journal holds the other months.
Medida medeEmBancosNovos(const Opcoes& o, bool ano, const QString& pasta) {
    QTemporaryDir temporaria;
    const QString exe = temporaria.filePath("exe");
    QElapsedTimer relogio;
    relogio.start();
    const DemoBuilder demo({temporaria.filePath("demo"), exe, false, o.escala});
    demo.build();
    if (ano) preencheAno(demo.accountingDatabase(), kMes);
    const double segundosDemo = static_cast<double>(relogio.elapsed()) / 1000;
    QDir().mkpath(pasta);
    setExecutableFolder(exe);
    Medida m = mede(demo, pasta, temporaria.path(), o.cancela);
    setExecutableFolder({});
    m.segundosDemo = segundosDemo;
    return m;
}

// One turn: the month and, with the year, the year, each on fresh
// databases; the year goes first in every other turn, so that neither
// always meets the machine as the other left it.
struct Rodada {
    Medida mes;
    std::optional<Medida> ano;
    bool anoPrimeiro = false;
};

Rodada rodada(const Opcoes& o, const QString& pasta, bool anoPrimeiro) {
    Rodada r;
    r.anoPrimeiro = o.ano && anoPrimeiro;
    if (r.anoPrimeiro) r.ano = medeEmBancosNovos(o, true, pasta + "/ano");
    r.mes = medeEmBancosNovos(o, false, pasta);
    if (o.ano && !r.anoPrimeiro) r.ano = medeEmBancosNovos(o, true, pasta + "/ano");
    return r;
}

void imprimeMedida(const char* nome, const Medida& m, const char* razao) {
    std::printf("%s:\n", nome);
    std::printf("  exportação: %.2f s (fim %d), %.0f linhas/s\n", m.exportacao.segundos,
                static_cast<int>(m.exportacao.fim), static_cast<double>(m.piso.linhas) / m.exportacao.segundos);
    std::printf("  piso: %.2f s, %lld linhas, %.0f linhas/s; com a gravação dos arquivos %.2f s (razão %.2f)\n",
                m.piso.segundos, static_cast<long long>(m.piso.linhas),
                static_cast<double>(m.piso.linhas) / m.piso.segundos, m.piso.comGravacao, m.razaoComGravacao());
    std::printf("  referência, as linhas datadas no mês numa varredura: %.2f s, %lld linhas (razão %.2f)\n",
                m.piso.referencia, static_cast<long long>(m.piso.linhasReferencia), m.razaoReferencia());
    std::printf("  maior pausa da tela: %.0f ms (em \"%s\")\n", m.exportacao.maiorPausaMs,
                qUtf8Printable(m.exportacao.ondePausa));
    std::printf("%s: %.2f\n", razao, m.razao());
}

void imprimeRodada(const char* nome, const Medida& m) {
    std::printf(
        "%s: bancos em %.1f s, exportação %.2f s (fim %d), piso %.2f s, razão %.2f, referência %.2f s,"
        " maior pausa %.0f ms",
        nome, m.segundosDemo, m.exportacao.segundos, static_cast<int>(m.exportacao.fim), m.piso.segundos, m.razao(),
        m.piso.referencia, m.exportacao.maiorPausaMs);
}

void imprimeCancelar(const char* nome, const RespostasCancelar& r) {
    if (r.cliques == 0) return;
    std::printf(
        "\"Cancelar\" %s: %d cliques, a maior resposta %.0f ms até a mensagem, %.0f ms até o fim da geração"
        " (clicado em \"%s\"); a maior pausa da tela nessas gerações %.0f ms\n",
        nome, r.cliques, r.mensagemMs, r.fimMs, qUtf8Printable(r.onde.isEmpty() ? "antes dos arquivos" : r.onde),
        r.pausaMs);
}

// How far apart the turns' floors are: the turns differ only in what else
// the machine was doing.
void imprimeDispersao(const char* nome, const std::vector<double>& pisos) {
    const auto [menor, maior] = std::minmax_element(pisos.begin(), pisos.end());
    const double dispersao = *maior / *menor;
    std::printf("pisos %s: %.2f a %.2f s, %.2fx%s\n", nome, *menor, *maior, dispersao,
                dispersao > kDispersaoRuidosa ? ", ruidoso" : "");
}

int executa(const Opcoes& o) {
    QTemporaryDir temporaria;
    const QString pasta = o.saida.isEmpty() ? temporaria.filePath("saida") : QDir(o.saida).absolutePath();
    QDir().mkpath(pasta);
    // The machine's speed drifts with other work: each turn measures the
    // export and then its floor, on fresh databases so that every turn does
    // the same work, and the turn of the median ratio counts.
    std::vector<Rodada> rodadas;
    std::vector<double> pisosMes, pisosAno;
    Exportacao picoMes, picoAno;  // the turns of the highest peak
    RespostasCancelar cancelarMes, cancelarAno;
    for (int i = 0; i < kRodadas; ++i) {
        rodadas.push_back(rodada(o, pasta, i % 2 == 1));
        const Rodada& r = rodadas.back();
        std::printf("rodada %d (escala %d%s):\n  ", i + 1, o.escala, r.anoPrimeiro ? ", o ano primeiro" : "");
        imprimeRodada("o mês", r.mes);
        if (r.ano) {
            std::printf("\n  ");
            imprimeRodada("o ano", *r.ano);
            std::printf(", %.2fx o mês", r.ano->exportacao.segundos / r.mes.exportacao.segundos);
        }
        std::printf("\n");
        std::fflush(stdout);
        pisosMes.push_back(r.mes.piso.segundos);
        if (r.ano) pisosAno.push_back(r.ano->piso.segundos);
        cancelarMes.junta(r.mes.cancelar);
        if (r.ano) cancelarAno.junta(r.ano->cancelar);
        if (r.mes.exportacao.propriaKb() > picoMes.propriaKb()) picoMes = r.mes.exportacao;
        if (r.ano && r.ano->exportacao.propriaKb() > picoAno.propriaKb()) picoAno = r.ano->exportacao;
    }
    imprimeDispersao("do mês", pisosMes);
    if (o.ano) imprimeDispersao("do ano", pisosAno);
    const auto mediana = [&](auto razao) {
        std::vector<const Rodada*> ordem;
        for (const Rodada& r : rodadas) ordem.push_back(&r);
        std::sort(ordem.begin(), ordem.end(), [&](const Rodada* a, const Rodada* b) { return razao(*a) < razao(*b); });
        return ordem[ordem.size() / 2];
    };
    const Rodada& doMes = *mediana([](const Rodada& r) { return r.mes.razao(); });
    QByteArray diario;
    {
        QFile f(pasta + "/3/LancamentosContabeis.xml");
        if (f.open(QIODevice::ReadOnly)) diario = f.readAll();
    }
    const auto pico = [&](const Exportacao& e) {
        std::printf(
            "  pico de memória durante a exportação (o maior das rodadas): %.1f MB, %.1f MB no início;"
            " a exportação %.1f MB (%.1fx o maior arquivo)\n",
            static_cast<double>(e.picoKb) / 1024, static_cast<double>(e.inicioKb) / 1024,
            static_cast<double>(e.propriaKb()) / 1024,
            static_cast<double>(e.propriaKb()) * 1024 / static_cast<double>(std::max<qint64>(doMes.mes.maior, 1)));
    };
    std::printf("lançamentos: %d, itens: %d, arquivos: %.1f MB (maior %.1f MB)\n",
                conta(diario, "<lan:LancamentoContabil>"), conta(diario, "<lan:LancamentoContabilItem>"),
                static_cast<double>(doMes.mes.bytes) / 1e6, static_cast<double>(doMes.mes.maior) / 1e6);
    imprimeMedida("o diário do mês, a rodada da razão mediana", doMes.mes, "ratio");
    pico(picoMes);
    if (o.ano) {
        const Rodada& doAno = *mediana([](const Rodada& r) { return r.ano->razao(); });
        imprimeMedida("o diário do ano, a rodada da razão mediana", *doAno.ano, "year ratio");
        pico(picoAno);
        const Rodada& crescimento =
            *mediana([](const Rodada& r) { return r.ano->exportacao.segundos / r.mes.exportacao.segundos; });
        std::printf("exportação com o ano / com o mês (mediana): %.2f\n",
                    crescimento.ano->exportacao.segundos / crescimento.mes.exportacao.segundos);
    }
    imprimeCancelar("no mês", cancelarMes);
    imprimeCancelar("no ano", cancelarAno);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    keepFreedMemory();  // as the program does
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Opcoes opcoes;
    try {
        opcoes = leOpcoes(app.arguments());
    } catch (const std::invalid_argument&) {
        const bool ajuda = app.arguments().contains("--help");
        std::fprintf(ajuda ? stdout : stderr, kUso, kCidadeGrande);
        return ajuda ? 0 : 2;
    }
    try {
        return executa(opcoes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

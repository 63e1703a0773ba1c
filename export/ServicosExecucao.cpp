/*
 * Holds the state of one export run and carries out what the file builders ask of it. inicia must
 * come first: it resets progress, status rows, error log and trace together. During the run the
 * builders report through ESCREVE_ESTATUS_XML and ESCREVE_ERRO, while eventos keeps the screen
 * alive and atende turns a cancel into an Abort. The log is a dataset paired with chavesDoLog_, a
 * set of keys that has to be emptied and refilled along with its rows.
 */
#include "export/ServicosExecucao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>

#include "common/Configuracao.h"
#include "export/udmGeral.h"
#include "platform/Abort.h"
#include "platform/Application.h"

namespace vrx {

namespace {

const QString kArquivoLogErros = "LOG_ERROS.XML";

struct CampoLog {
    const char* nome;
    FieldType tipo;
    int tamanho;
    int escala = 0;
};

const CampoLog kCamposLog[] = {
    {"SEQ", FieldType::Integer, 0},   {"STATUS", FieldType::FixedChar, 1}, {"TIPO", FieldType::FixedChar, 60},
    {"ID", FieldType::FixedChar, 60}, {"ERRO", FieldType::FixedChar, 256}, {"SOLUCAO", FieldType::Memo, 0},
};
const int kTamanhoResumo = 250;

const CampoLog kCamposRastro[] = {
    {"sequencia", FieldType::String, 10},
    {"balco", FieldType::String, 17},
    {"tiponaturezalancamento", FieldType::String, 1},
    {"valor", FieldType::Numeric, 18, 2},
    {"tipo", FieldType::String, 6},
    {"obs", FieldType::String, 80},
};

// Whether a file can be created in `pasta` (a permission test alone would
// not do: it answers yes to the administrator whatever the folder).
bool pastaGravavel(const QString& pasta) {
    // The probe file has a unique name and is deleted when sonda goes out of scope, so nothing
    // remains in the folder.
    QTemporaryFile sonda(QDir(pasta).filePath("vrxqz_XXXXXX.tmp"));
    return sonda.open();
}

}  // namespace

ServicosExecucao::ServicosExecucao(TudmGeral& udm) : udm_(udm) {
    // Derives the summary from the first 250 characters of SOLUCAO, so nobody has to fill it when
    // logging.
    cdsXML_Erros.setOnCalcFields([](ClientDataSet& ds) {
        ds.fieldByName("RESUMO_SOULUCAO").setValue(ds.fieldByName("SOLUCAO").asString().left(kTamanhoResumo));
    });
}

void ServicosExecucao::inicia(bool desenvolvedor) {
    progresso = {};
    ErroExportacao = false;
    listaStatus.limpa();
    desenvolvedor_ = desenvolvedor;
    // Closed in either mode, so an earlier run's trace does not linger when this run is not in
    // developer mode.
    cdsTEMP.close();
    if (desenvolvedor_) defineRastro();
    ReiniciaLogErros();
}

void ServicosExecucao::defineRastro() {
    // The definitions of an earlier run are removed first, as the loop would otherwise add the
    // same fields again.
    cdsTEMP.clearFields();
    for (const CampoLog& campo : kCamposRastro) cdsTEMP.addField(campo.nome, campo.tipo, campo.tamanho, campo.escala);
    cdsTEMP.createDataSet();
}

// The order of the tests decides the outcome. DadosIncorretos with 0 records keeps its problem
// state only because it is tested before the general REGISTROS <= 0 case; Sucesso with 0 becomes
// NadaEncontrado. Sucesso with 12 records and ARQUIVO "X" stores 12 and "X.xml".
void ServicosExecucao::ESCREVE_ESTATUS_XML(const QString& ELEMENTO, const QString& ARQUIVO,
                                           ListaStatus::Estado CONDICAO, int REGISTROS) {
    if (CONDICAO == ListaStatus::SendoPreenchido) {
        listaStatus.inicia(ELEMENTO);
        eventos();
    } else if (CONDICAO == ListaStatus::DadosIncorretos && REGISTROS <= 0) {
        // Nothing written, but the log has this record type's problems.
        listaStatus.marca(ListaStatus::DadosIncorretos);
    } else if (CONDICAO == ListaStatus::NadaEncontrado || REGISTROS <= 0) {
        listaStatus.marca(ListaStatus::NadaEncontrado);
    } else {
        listaStatus.conclui(REGISTROS, ARQUIVO + ".xml", CONDICAO);
    }
}

void ServicosExecucao::eventos() {
    // The timer is invalid until its first start, so the first call always goes through. It
    // restarts after the events are handled, so time spent on them does not count towards the
    // interval.
    if (desdeEventos_.isValid() && desdeEventos_.elapsed() < kServeInterval.count()) return;
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    desdeEventos_.start();
}

void ServicosExecucao::atende() {
    eventos();
    // Checked after the events, so a click they have just delivered stops the run in this same
    // call. eventos alone does not throw.
    if (progresso._Parar) throw Abort();
}

void ServicosExecucao::ESCREVE_ERRO(int SEQ, const QString& TIPO, const QString& ID, const QString& Erro,
                                    const QString& Solucao) {
    if (!cdsXML_Erros.active()) defineLogErros();
    // Compared as the fields keep them.
    const std::tuple<int, QString, QString, QString> chave{SEQ, TIPO.left(60), ID.left(60), Erro.left(256)};
    if (chavesDoLog_.contains(chave)) return;
    cdsXML_Erros.append();
    cdsXML_Erros.fieldByName("SEQ").setValue(SEQ);
    cdsXML_Erros.fieldByName("STATUS").setValue("E");
    cdsXML_Erros.fieldByName("TIPO").setValue(TIPO);
    cdsXML_Erros.fieldByName("ID").setValue(ID);
    cdsXML_Erros.fieldByName("ERRO").setValue(Erro);
    cdsXML_Erros.fieldByName("SOLUCAO").setValue(Solucao);
    cdsXML_Erros.post();
    // Registered only after the post, so a row that failed to post does not block a later attempt.
    chavesDoLog_.insert(chave);
    ErroExportacao = true;
}

QString ServicosExecucao::VALIDA_CPF_CNPJ(const QString& DOCUMENTO) { return udm_.VALIDA_CPF_CNPJ(DOCUMENTO); }

QString ServicosExecucao::DEVOLVE_RECEITA(const QString& RECEITA) { return udm_.DEVOLVE_RECEITA(RECEITA); }

void ServicosExecucao::SALVA_LOG(const QString& SEQUENCIA, const QString& TIPONATUREZA, const QString& BALCO,
                                 const QString& TIPO, const QString& OBS, const Decimal& VALOR) {
    // Outside developer mode cdsTEMP is closed, and appending to it has to be avoided.
    if (!desenvolvedor_) return;
    cdsTEMP.append();
    cdsTEMP.fieldByName("sequencia").setValue(SEQUENCIA);
    cdsTEMP.fieldByName("balco").setValue(BALCO);
    cdsTEMP.fieldByName("tiponaturezalancamento").setValue(TIPONATUREZA);
    cdsTEMP.fieldByName("tipo").setValue(TIPO);
    cdsTEMP.fieldByName("obs").setValue(OBS);
    cdsTEMP.fieldByName("valor").setValue(QVariant::fromValue(VALOR));
    cdsTEMP.post();
}

QString ServicosExecucao::CaminhoLogErros() {
    // Probed again on each call: saving and loading meet at the same file as long as the
    // executable's folder stays writable, or stays unwritable, in between.
    const QString pastaExe = executableFolder();
    if (pastaGravavel(pastaExe)) return fileInFolder(pastaExe, kArquivoLogErros);
    const QString pastaUsuario = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(pastaUsuario);
    return QDir(pastaUsuario).filePath(kArquivoLogErros);
}

// Closes the log and leaves only its calculated summary defined, which
// stays beside the fields that a definition or a packet brings.
void ServicosExecucao::limpaLogErros() {
    // The keys go with the rows; left behind, they would keep the next run from logging the same
    // problems.
    chavesDoLog_.clear();
    cdsXML_Erros.close();
    cdsXML_Erros.clearFields();
    cdsXML_Erros.addCalculatedField("RESUMO_SOULUCAO", FieldType::String, kTamanhoResumo);
}

void ServicosExecucao::defineLogErros() {
    limpaLogErros();
    for (const CampoLog& campo : kCamposLog) cdsXML_Erros.addField(campo.nome, campo.tipo, campo.tamanho);
    cdsXML_Erros.createDataSet();
    cdsXML_Erros.setIndexFieldNames("SEQ;ID");
}

void ServicosExecucao::ReiniciaLogErros() {
    cdsXML_Erros.close();
    defineLogErros();
    gravaLogErros();
}

void ServicosExecucao::SalvaLogErros() {
    // With no log open, an empty one is defined so that there is something to save.
    if (!cdsXML_Erros.active()) defineLogErros();
    gravaLogErros();
}

// Its flush may wait for a disk another program keeps busy. The log is
// saved whole whatever the user clicks meanwhile: a cancel is the run's,
// which stops at its next step or has ended already.
void ServicosExecucao::gravaLogErros() {
    try {
        cdsXML_Erros.saveToFile(CaminhoLogErros(), &aoLado_);
    } catch (const Abort&) {}
}

void ServicosExecucao::CarregaLogErros() {
    const QString caminho = CaminhoLogErros();
    if (!QFileInfo::exists(caminho)) {
        defineLogErros();
        return;
    }
    // Drops the old rows, keys and definitions before the file brings its own fields; the
    // calculated summary, defined here, is kept beside them.
    limpaLogErros();
    cdsXML_Erros.loadFromFile(caminho);
    cdsXML_Erros.setIndexFieldNames("SEQ;ID");
    // Without this, an error already in the loaded file could be logged a second time.
    registraChavesDoLog();
}

// A row with an empty key field matches no error a run logs.
void ServicosExecucao::registraChavesDoLog() {
    // Field positions are looked up once, outside the loop, and the rows are read by number
    // without moving the dataset's cursor.
    const int seq = cdsXML_Erros.fieldByName("SEQ").index();
    const int tipo = cdsXML_Erros.fieldByName("TIPO").index();
    const int id = cdsXML_Erros.fieldByName("ID").index();
    const int erro = cdsXML_Erros.fieldByName("ERRO").index();
    for (int i = 0; i < cdsXML_Erros.recordCount(); ++i) {
        const QVariantList chave{cdsXML_Erros.valueAt(i, seq), cdsXML_Erros.valueAt(i, tipo),
                                 cdsXML_Erros.valueAt(i, id), cdsXML_Erros.valueAt(i, erro)};
        if (std::any_of(chave.cbegin(), chave.cend(), [](const QVariant& v) { return v.isNull(); })) continue;
        chavesDoLog_.emplace(chave[0].toInt(), chave[1].toString(), chave[2].toString(), chave[3].toString());
    }
}

}  // namespace vrx

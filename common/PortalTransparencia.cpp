/*
 * Publishes a report's PDF as a row of the portal table. SalvaWeb is the interactive way in: it
 * checks the permission, asks the user and hands a filled PublicacaoPortal to SalvaPdfPortal,
 * which can also be called directly with a report to print. The PDF is read whole into memory
 * before store looks for an existing row and chooses between update and insert. The helpers report
 * failure by throwing, and SalvaPdfPortal turns that into a message and false.
 */
#include "common/PortalTransparencia.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/EsperaGravacao.h"
#include "common/ImprimePdf.h"
#include "common/PermissaoUsuario.h"
#include "common/frmAppException.h"
#include "platform/Abort.h"
#include "platform/DatabaseError.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

const char* const kPergunta = "Deseja publicar ou republicar esse relatório no Portal da Transparência?";
const char* const kTituloPergunta = "PUBLICAR WEB ?";
const char* const kErroOcorreu = "O seguinte erro ocorreu:";
const char* const kGrupoAnexos = "PRESTACAO";

// A row published without an entity is found again by its NULL entity;
// the row of the period comes before one stored without a period.
QString findSql(bool comEntidade) {
    return QString(
               "SELECT CODIGO FROM TAB_TRANSP_WEB WHERE EXERCICIO = ? AND GRUPO = ? AND SUBGRUPO = ?"
               " AND CODIGOREL = ? AND %1 AND (PERIODO = ? OR PERIODO IS NULL)"
               " ORDER BY CASE WHEN PERIODO IS NULL THEN 1 ELSE 0 END")
        .arg(comEntidade ? "ENTIDADE = ?" : "ENTIDADE IS NULL");
}

// The parameters must follow the placeholders of findSql: an entity adds one before the period,
// while ENTIDADE IS NULL takes none. When no row has period "03", one stored without a period is
// found instead, and store then writes "03" into it.
QVariant existingRow(Connection& conexao, const PublicacaoPortal& p) {
    QVariantList params{p.exercicio, p.grupo, p.subgrupo, p.codigoRel};
    if (!p.entidade.isEmpty()) params << p.entidade;
    params << p.periodo;
    const SqlResult found = conexao.query(findSql(!p.entidade.isEmpty()), params);
    return found.isEmpty() ? QVariant() : found.value(0, "CODIGO");
}

using Columns = std::vector<std::pair<QString, QVariant>>;

Columns columnsOf(const PublicacaoPortal& p, const QByteArray& pdf) {
    Columns c{{"EXERCICIO", p.exercicio}, {"GRUPO", p.grupo},         {"SUBGRUPO", p.subgrupo},
              {"RELATORIO", p.relatorio}, {"CODIGOREL", p.codigoRel}, {"PDF", pdf}};
    // Empty values are left out rather than bound: an insert then gives them no value, and an
    // update keeps what the row already holds.
    const std::pair<const char*, QString> optional[] = {
        {"ITEM", p.item}, {"PERIODO", p.periodo}, {"ENTIDADE", p.entidade}};
    for (const auto& [column, value] : optional)
        if (!value.isEmpty()) c.emplace_back(column, value);
    return c;
}

void store(Connection& conexao, const PublicacaoPortal& p, const QByteArray& pdf) {
    const QVariant codigo = existingRow(conexao, p);
    const Columns columns = columnsOf(p, pdf);
    QStringList names;
    QVariantList values;
    for (const auto& [name, value] : columns) {
        names << name;
        values << value;
    }
    qint64 written = 0;
    if (codigo.isNull()) {
        // With the six fixed columns alone, the repeat gives VALUES (0, ?, ?, ?, ?, ?, ?).
        written = conexao.execute(QString("INSERT INTO TAB_TRANSP_WEB (CODIGO, %1) VALUES (0%2)")
                                      .arg(names.join(", "), QString(", ?").repeated(names.size())),
                                  values);
    } else {
        // The join puts " = ?, " between the names and the template closes the last one, so GRUPO
        // and PDF would give "GRUPO = ?, PDF = ?". The value for CODIGO must come after those of
        // the columns.
        written = conexao.execute(
            QString("UPDATE TAB_TRANSP_WEB SET %1 = ? WHERE CODIGO = ?").arg(names.join(" = ?, ")), values << codigo);
    }
    // A row deleted between the lookup and the update counts 0 here and so becomes a reported
    // failure.
    if (written != 1) throw std::runtime_error("O relatório não foi gravado na tabela TAB_TRANSP_WEB.");
}

QByteArray readPdf(const QString& arquivo) {
    QFile file(arquivo);
    if (!file.exists())
        throw std::runtime_error(
            QString("Arquivo PDF não encontrado: %1").arg(QDir::toNativeSeparators(arquivo)).toStdString());
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QString("Não foi possível ler o arquivo PDF %1: %2")
                                     .arg(QDir::toNativeSeparators(arquivo), file.errorString())
                                     .toStdString());
    return file.readAll();
}

QString messageOf(const std::exception& e) {
    if (const auto* db = dynamic_cast<const DatabaseError*>(&e)) return db->message();
    // The texts thrown here were encoded by toStdString, which writes UTF-8, so their accents
    // survive this decoding.
    return QString::fromUtf8(e.what());
}

}  // namespace

bool SalvaPdfPortal(Connection& conexao, const PublicacaoPortal& publicacao, const QString& arquivo, Report* report) {
    try {
        std::optional<QTemporaryDir> temporario;  // a printed PDF lives only until it is stored
        QString pdf = arquivo;
        if (pdf.isEmpty()) {
            if (!report) throw std::invalid_argument("Nenhum relatório para publicar.");
            // The directory object is declared outside this block because its file must still
            // exist when readPdf runs; leaving the try removes it, after a failure too.
            pdf = temporario.emplace().filePath(publicacao.codigoRel + ".PDF");
            ImprimePdf(*report, "PDF", pdf);
        }
        const QByteArray conteudo = readPdf(pdf);
        // It has a name so that it lasts until store has finished; an unnamed temporary would be
        // gone before the write began.
        const EsperaGravacao espera(conexao, QApplication::activeWindow());
        store(conexao, publicacao, conteudo);
        return true;
    } catch (const Abort&) {
        return false;  // the user gave up waiting for the row
    } catch (const std::exception& e) {
        // Lock and constraint errors get their explanation first.
        if (const auto* banco = dynamic_cast<const DatabaseError*>(&e)) TrataErroBanco(*banco);
        messages().show({"", kErroOcorreu + messageOf(e), MessageIcon::None});
        return false;
    }
}

bool SalvaWeb(const PortalContext& contexto, const QString& subgrupo, const QString& sigla, const QString& titulo,
              const QString& periodo, const QString& arquivo) {
    if (!PermiteSalvarPortal(contexto.conexao, contexto.codigoUsuario, contexto.chaveCifra)) return false;
    const Message pergunta{kTituloPergunta, kPergunta, MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No};
    if (messages().show(pergunta) != MessageAnswer::Yes) return false;
    // Filled by position: sigla becomes codigoRel, titulo becomes relatorio, and item stays empty.
    // No report is passed on, so an empty arquivo ends in the error message of SalvaPdfPortal.
    const PublicacaoPortal publicacao{
        contexto.exercicio, contexto.entidade, kGrupoAnexos, subgrupo, sigla, titulo, periodo, {}};
    return SalvaPdfPortal(contexto.conexao, publicacao, arquivo);
}

}  // namespace vrx

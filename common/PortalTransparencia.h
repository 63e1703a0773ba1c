#pragma once

#include <QString>

#include "platform/Connection.h"
#include "platform/report/Report.h"

namespace vrx {

// What identifies and describes a report in the portal table
// TAB_TRANSP_WEB. Empty entidade, periodo and item are stored as NULL.
struct PublicacaoPortal {
    QString exercicio;
    QString entidade;
    QString grupo;
    QString subgrupo;
    QString codigoRel;
    QString relatorio;
    QString periodo;
    QString item;
};

// Stores the PDF in TAB_TRANSP_WEB: the row of the same year, entity,
// group, subgroup and code whose period is the given one or NULL is
// updated, or a new one inserted. With an empty arquivo the report is
// first printed to a temporary PDF. A failure, a missing file included,
// is shown as "O seguinte erro ocorreu:" and its message, and answers
// false.
bool SalvaPdfPortal(Connection& conexao, const PublicacaoPortal& publicacao, const QString& arquivo,
                    Report* report = nullptr);

// What the publication step of the annex prints needs from its host: the
// connection, the report header's exercise year (MEXER) and entity
// (EMPRESA), the user code the host program passed and the cipher key.
struct PortalContext {
    Connection& conexao;
    QString exercicio;
    QString entidade;
    QString codigoUsuario;
    QString chaveCifra;
};

// The publication step after an annex print: when the entity publishes
// and the user may, asks whether to publish the PDF and, on Yes, stores
// it under the group "PRESTACAO". True only when it was stored.
bool SalvaWeb(const PortalContext& contexto, const QString& subgrupo, const QString& sigla, const QString& titulo,
              const QString& periodo, const QString& arquivo);

}  // namespace vrx

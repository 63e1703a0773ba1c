#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "platform/report/ClientDataSetSource.h"
#include "platform/report/Report.h"

namespace vrx {

class ClientDataSet;

// One column of a check report: its heading, the field it prints, its
// width in millimetres, for amounts the display mask and, for a column
// that only some groups have, the rows whose group shows it.
struct ColunaVerificacao {
    QString titulo;
    QString campo;
    qreal largura;
    QString mascara = {};
    RowPredicate mostraQuando = {};
};

// The rows of one dataset in a check report: an optional group per value
// of a field (headed by a caption and the value), the columns, and lines
// of text before and after the rows.
struct ParteVerificacao {
    QStringList notasAntes = {};
    QString campoGrupo = {};  // none: the rows are not grouped
    QString rotuloGrupo = {};
    std::vector<ColunaVerificacao> colunas;
    QStringList notasDepois = {};
};

// A check report as data: the shared header with its title, a subtitle,
// then each part on its own pages. Every check report of the export is
// one of these descriptions.
struct DescricaoVerificacao {
    QString titulo;
    QString subtitulo = {};
    std::vector<ParteVerificacao> partes;
};

// Lays a description out over its datasets (one per part, read as they
// stand, filters included) with the header values of the entity header.
class RelatorioVerificacao {
public:
    RelatorioVerificacao(const DescricaoVerificacao& descricao, const std::vector<ClientDataSet*>& dados,
                         ClientDataSet& qrCliente);

    Report& relatorio() { return relatorio_; }

private:
    std::deque<ClientDataSetSource> fontes_;
    Report relatorio_;
};

}  // namespace vrx

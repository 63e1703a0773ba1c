#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace vrx {

// A span of the journal's line numbers, its key, both ends included.
struct FaixaDiario {
    int primeira = 0;
    int ultima = -1;  // below the first: no line
};

// What an export run hands its builders and record writers: the month,
// the entity and the texts of the file headers. The run fills it before
// the first builder; writers only read it.
struct ContextoExecucao {
    QString AnoExercicio;  // four digits
    // The month text of the screen; its first two characters are the month
    // number, "01" to "14".
    QString cboMesKESTRO;
    QDate dtIni, dtFim;  // first and last day; months 13 and 14: 31 December
    int edEmpresa = 0;   // the chosen entity
    // The entity filter: the chosen entity with entity 0, or, consolidated,
    // the entities sharing the court unit code with rows of no entity.
    QList<int> empresasFiltro;
    bool consolidado = false;
    // The spans of line numbers that hold every journal line dated in the
    // period, taken from the month's journal read. The journal has no index
    // but its key, so a read bounded by them scans the month's pages, not
    // the whole year's. Unset: the whole journal.
    std::optional<QList<FaixaDiario>> faixasDiario;
    QString edUnidade;             // court unit code, as typed
    QString lblNome;               // entity name
    QString edContador, edGestor;  // CPFs as typed, mask characters included
    QString CaminhoTXT;            // month folder, ending with a separator
    QString TipoNEMPG;             // commitment numbering format
    // Header comments of the files.
    QString EnviadoPor, VersaoDiarioRazao, VersaoEventos;
    // Installation settings: the maker's name of the first comment and the
    // base of the court's namespaces.
    QString EmpresaFabricante, NamespaceBase;
    // The cash-account classification of years up to 2014 ("0" after).
    QString ClassificacaoCaixa;

    // The month number, 1 to 14 (0 when the text has none).
    int mes() const;
    // The two digits of the month, as the header writes them.
    QString mesTexto() const { return cboMesKESTRO.left(2); }
    int ano() const { return AnoExercicio.toInt(); }
    bool janeiro() const { return mes() == 1; }
    // Months 13 and 14, the year-closing movements.
    bool encerramento() const { return mes() > 12; }
    // " AND (coluna IN (0,3)) " or, consolidated, " AND (coluna IN (1,3)
    // OR coluna IS NULL) ". Built from the integer codes only.
    QString FILTRO_EMPRESA(const QString& coluna) const;
    // Whether a row's entity code (NULL for none) passes FILTRO_EMPRESA.
    bool EmpresaNoFiltro(const QVariant& codigo) const;
    // " AND (coluna BETWEEN 1 AND 900 OR coluna BETWEEN 950 AND 960) " with
    // the journal's spans, empty when they are unset. `coluna` is the
    // journal's line number.
    QString FILTRO_FAIXA(const QString& coluna) const;
};

// Progress of a run, shown by the generation screen, and its cancel flag.
struct Progresso {
    QString _lblStatusCaption;     // the record type being written
    int _GParteTotalParts = 0;     // rows of that record type
    int _GPartePartsComplete = 0;  // rows written so far
    int _GTodosPartsComplete = 0;  // record types finished in the run
    bool _Parar = false;           // "Cancelar" was pressed
    bool ARQUIVOEXPORTAR = false;  // some writer found rows
};

}  // namespace vrx

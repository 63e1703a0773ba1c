#pragma once

#include <QString>
#include <QVariantMap>

class QListWidget;
class QWidget;

namespace vrx {

class ClientDataSet;
class DataSetModel;

// --- browse and edit mode of a screen -------------------------------------
// Which controls a screen's mode enables, greys or clears, by the control's
// kind, its objectName() and its "Tag" (an int dynamic property, 0 when not
// set; 99 keeps an edit or date edit as it is in browse mode). A control
// that shows a dataset field carries the field's name in its "DataField"
// property: such edits and combos are never cleared. Funcoes.cpp lists
// which Qt widget stands for which kind. When the screen is an MDI child
// (or stays on top), browse mode also enables, and edit mode disables, the
// main window's menu items and tool buttons.
void Bloqueia(QWidget& Form);
void Desbloqueia(QWidget& Form);

// --- closing a screen with pending work -----------------------------------
// Asks whether to close and drop what is pending; "Não" is the default.
bool ConfirmaDescarte();
// The same, asked only when Dados holds what was not saved (a row being
// edited, changes not applied): true when nothing is pending or the user
// lets it go.
bool ConfirmaDescarte(const ClientDataSet& Dados);

// --- grid title click ------------------------------------------------------
// Sorts the grid's dataset by the clicked column: ascending, or the other
// way round when it is already sorted by that column; then goes to the
// first row. Nothing happens when the dataset is closed.
void OrdenaGrid(DataSetModel* DataSource, int Column);

// --- filters for a query's WHERE -------------------------------------------
// Condition text with ":NAME" markers and the values they bind, so that no
// typed or stored text becomes SQL: put `texto` into the command text and
// `parametros` into the dataset's params() (or the query's parameters).
// Marker names come from the field ("DESCON.TIPO" gives DESCON_TIPO_1, ...),
// so filters on different fields can share one query. Each marker stands
// in a cast to the value's length, so a text longer than the column
// matches nothing instead of failing.
struct CondicaoSql {
    QString texto;  // empty when there is nothing to filter
    QVariantMap parametros;
};

// "(  F = <value 1> or   F IS NULL)" over the first 15 checked items, in
// list order; an empty item asks for NULL.
CondicaoSql FiltroCheckList(const QListWidget& CheckListBox, const QString& Campo);
// The ';'-separated words of Texto, trimmed and upper-cased: the first must
// start Campo, every later one be contained in it, letter case ignored.
// An empty text matches every row.
CondicaoSql FiltroLike(const QString& Campo, const QString& Texto);

// --- small helpers ---------------------------------------------------------
// Every blank becomes "_" (the one-character wildcard of LIKE).
QString TrocaEspacos(const QString& Texto);
// The program's version as four numbers, "1.0.0.0".
QString VersaoExe();
// Valor rounded to Casas decimals, halves away from zero, in any locale.
double Arredonda(int Casas, double Valor);
// Only the characters "0" to "9".
QString ApenasDigitos(const QString& Texto);
// Folder texts as the settings write them (Windows forms included).
bool DiretorioExiste(const QString& Pasta);
// Creates the folder with every missing level; a failure shows later, when
// the folder is used.
void CriaDiretorio(const QString& Pasta);

}  // namespace vrx

/*
 * Keeps the rows of the status list and tells the attached views about each change. inicia appends
 * a row and makes it current; marca and conclui then change that row through atual_. Rows are only
 * appended until limpa empties the list, so atual_ stays a valid index in between.
 */
#include "export/ListaStatus.h"

#include <algorithm>

namespace vrx {

namespace {

// The position of each title is the column number that data() switches on.
const char* const kColunas[] = {"Nome do Elemento", "Registros", "Arquivo"};

}  // namespace

int ListaStatus::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(linhas_.size()); }

int ListaStatus::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(std::size(kColunas));
}

QVariant ListaStatus::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= linhas_.size()) return {};
    const Linha& linha = linhas_[index.row()];
    // Answered before the display role and without looking at the column, so each cell of a row
    // gives the same state.
    if (role == EstadoRole) return int(linha.estado);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case 0:
        return linha.elemento;
    case 1:
        return linha.registros;
    case 2:
        return linha.arquivo;
    }
    return {};
}

QVariant ListaStatus::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= int(std::size(kColunas)))
        return {};
    return QString(kColunas[section]);
}

void ListaStatus::inicia(const QString& elemento) {
    // The new row's index is the old size: with 3 rows, it is row 3. Qt needs the insertion
    // announced before the list grows.
    const int linha = int(linhas_.size());
    beginInsertRows({}, linha, linha);
    linhas_.append({elemento, {}, {}, SendoPreenchido});
    endInsertRows();
    atual_ = linha;
}

void ListaStatus::marca(Estado estado) {
    if (atual_ < 0) return;
    linhas_[atual_].estado = estado;
    mudou(atual_);
}

void ListaStatus::conclui(int registros, const QString& arquivo, Estado estado) {
    if (atual_ < 0) return;
    // Count and file are set before marca, whose one notification covers the whole row.
    linhas_[atual_].registros = QString::number(registros);
    linhas_[atual_].arquivo = arquivo;
    marca(estado);
}

void ListaStatus::naoGravado(const QString& arquivo) {
    // The loop goes on after a match because several rows may share one file. The name must match
    // as stored, extension included.
    for (int i = 0; i < linhas_.size(); ++i) {
        if (linhas_[i].arquivo != arquivo) continue;
        linhas_[i].estado = DadosIncorretos;
        linhas_[i].colocado = false;
        mudou(i);
    }
}

void ListaStatus::naoGravadas(int primeira) {
    // A negative start means all rows; a start past the end changes nothing.
    for (int i = std::max(primeira, 0); i < linhas_.size(); ++i) {
        linhas_[i].estado = DadosIncorretos;
        linhas_[i].colocado = false;
        mudou(i);
    }
}

void ListaStatus::limpa() {
    beginResetModel();
    linhas_.clear();
    // Must go back to -1 with the rows, or marca and conclui would index an empty list.
    atual_ = -1;
    endResetModel();
}

void ListaStatus::mudou(int linha) { emit dataChanged(index(linha, 0), index(linha, columnCount() - 1)); }

}  // namespace vrx

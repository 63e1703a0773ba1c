#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

namespace vrx {

// The status list of an export run: one row per record type, with the
// number of records written, the file they went to and a state that the
// generation screen shows as an image. The row being filled is the
// current one.
class ListaStatus : public QAbstractTableModel {
public:
    enum Estado { DadosIncorretos = 0, Sucesso = 1, SendoPreenchido = 2, NadaEncontrado = 3 };
    // The state of a row, asked of any of its columns.
    static constexpr int EstadoRole = Qt::UserRole;

    struct Linha {
        QString elemento;
        QString registros;
        QString arquivo;
        Estado estado = SendoPreenchido;
        // False once its file is known not to be in the month folder: the
        // name there, if any, is an earlier run's file.
        bool colocado = true;
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Adds a row being filled and makes it the current one.
    void inicia(const QString& elemento);
    // The current row's state; nothing when there is no current row.
    void marca(Estado estado);
    // The current row's count, file and state.
    void conclui(int registros, const QString& arquivo, Estado estado);
    // Every row that went to `arquivo` shows problems and is not placed:
    // the file was not written after all.
    void naoGravado(const QString& arquivo);
    // The rows from `primeira` on show problems and are not placed: the
    // file they went to could not be written.
    void naoGravadas(int primeira);
    void limpa();

    const QVector<Linha>& linhas() const { return linhas_; }
    // -1 when no row is current.
    int atual() const { return atual_; }

private:
    void mudou(int linha);

    QVector<Linha> linhas_;
    int atual_ = -1;
};

}  // namespace vrx

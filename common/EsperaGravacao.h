#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace vrx {

class Connection;
class Tfrmaguarde;

// A screen's save on `conexao`, for as long as this lives: while a
// statement waits on the engine (a row another user holds waits up to the
// lock time-out) the screen keeps painting, and after a moment a window
// says what the save waits for; its "Cancelar" gives the save up (the
// statement is stopped and Abort leaves it). The connection's handler of
// before comes back at the end.
class EsperaGravacao {
public:
    EsperaGravacao(Connection& conexao, QWidget* tela);
    ~EsperaGravacao();
    EsperaGravacao(const EsperaGravacao&) = delete;
    EsperaGravacao& operator=(const EsperaGravacao&) = delete;

    // What the window says.
    static const QString Legenda;

private:
    void atende();

    Connection& conexao_;
    QPointer<QWidget> tela_;
    std::function<void()> anterior_;
    QElapsedTimer relogio_;
    std::unique_ptr<Tfrmaguarde> janela_;
    bool desistiu_ = false;
};

}  // namespace vrx

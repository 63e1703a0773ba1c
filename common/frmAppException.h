#pragma once

#include <QString>
#include <exception>
#include <functional>

namespace vrx {

class DatabaseError;

// The global exception handler: every error that no code handled reaches
// AppException, which shows at most one Portuguese message chosen by the
// error's kind and text (a connection failure also reconnects).
class TfrmAppException {
public:
    void AppException(const std::exception& E);
};

// Creates the handler on the first call and (re)installs it as the
// application's exception handler.
void AtivaTratamentoExcecao();

// Whoever owns the shared accounting connection says how to close and
// reopen it after a connection failure; without a handler the failure is
// only reported.
void setReconnectHandler(std::function<void()> handler);

// Shows the message of the first engine code of E that has one; false
// (nothing shown) when none of its codes has a message of its own.
bool TrataErroIB(const DatabaseError& E);

// Explains a database error text from a post or an update: constraint
// violations, deadlocks (which end the application), a database locked for
// maintenance. Always answers true.
bool TrataErroBanco(const QString& Mensagem);
// The same for the error itself: a change that met a row another user
// holds, and gave up waiting for it, is told so and returns to the screen,
// whatever codes the engine reported it with.
bool TrataErroBanco(const DatabaseError& E);

// A line feed, then `Texto` from `Posicao` (0-based) up to and including
// the next double quote, or to its end.
QString TrechoAteAspas(const QString& Texto, qsizetype Posicao);

// True when a throw-away connection to the database NomeArquivo in the
// location Codigo opens ("D" is tested as "B", "TD" as "TB": the server's
// view of the same folder).
bool TestaConexao(const QString& NomeArquivo, const QString& Codigo);

// Why a database did not open, as the start-up tells the user: not found
// (or unreadable), the login refused, held by another engine, or the
// engine or its server out of reach (a server not running, a lock folder
// without access).
enum class FalhaConexao { Nenhuma, NaoEncontrada, LoginRecusado, EmUso, Danificada, Desligada, Inacessivel };
struct TesteConexao {
    FalhaConexao falha = FalhaConexao::Nenhuma;
    QString erro;  // the engine's own text
};
// TestaConexao, telling why the connection did not open. With `espera`, a
// run's wait handler, the test connects beside the screen as the run's
// connection does: what the handler throws, and the connection lost to a
// server that did not answer after it (ConnectionLost), leave the call,
// for they tell nothing of the database.
TesteConexao TestaConexaoMotivo(const QString& NomeArquivo, const QString& Codigo,
                                const std::function<void()>& espera = {});

}  // namespace vrx

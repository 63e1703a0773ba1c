#include "common/EsperaGravacao.h"

#include <QCoreApplication>

#include "common/frmaguarde.h"
#include "platform/Abort.h"
#include "platform/Connection.h"

namespace vrx {

namespace {

// A save that takes longer than this is waiting for someone: only then
// does the window appear, so that ordinary saves do not flash it.
constexpr qint64 kAntesDaJanelaMs = 700;

}  // namespace

const QString EsperaGravacao::Legenda = "Aguardando a liberação do registro, que está em uso por outro usuário...";

EsperaGravacao::EsperaGravacao(Connection& conexao, QWidget* tela)
    : conexao_(conexao), tela_(tela), anterior_(conexao.waitHandler()) {
    relogio_.start();
    conexao_.setWaitHandler([this] { atende(); });
}

EsperaGravacao::~EsperaGravacao() { conexao_.setWaitHandler(anterior_); }

void EsperaGravacao::atende() {
    if (!janela_ && !desistiu_ && relogio_.elapsed() >= kAntesDaJanelaMs)
        janela_ = std::make_unique<Tfrmaguarde>(Legenda, tela_);
    // Without the window the screen only paints: a click there now would
    // start a second save inside this one. The window keeps every other
    // window from input.
    QCoreApplication::processEvents(janela_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    if (!janela_ || !janela_->cancelado()) return;
    // Once: the rollback that follows must not be given up as well.
    janela_.reset();
    desistiu_ = true;
    throw Abort();
}

}  // namespace vrx

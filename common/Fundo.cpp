#include "common/Fundo.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <array>
#include <memory>
#include <stdexcept>

#include "platform/Application.h"

namespace vrx {

namespace {

const QColor kCorFundo(83, 83, 83);
constexpr double kOpacidade = 200.0 / 255.0;

using CriaFundo = std::unique_ptr<Fundo> (*)(QDialog&);

template <class T>
std::unique_ptr<Fundo> cria(QDialog& X) {
    return std::make_unique<T>(X);
}

const std::array<CriaFundo, kNiveisFundo> kNiveis = {
    cria<TFrmFundo>, cria<TFrmFundo2>, cria<TFrmFundo3>, cria<TFrmFundo4>, cria<TFrmFundo5>,
};

// One variable per level: set while the level is in use, emptied when its
// backdrop is destroyed.
std::array<QPointer<Fundo>, kNiveisFundo>& emUso() {
    static std::array<QPointer<Fundo>, kNiveisFundo> niveis;
    return niveis;
}

// Room in a title bar beside its text: the icon and the window's buttons.
constexpr int kMolduraTitulo = 160;

// Window managers cut a title wider than its window: the dialog is at
// least as wide as its title in bold, with the title bar's buttons. A
// minimum width set by hand takes the place of the one its layout sets,
// and Qt then opens a dialog of no set size at two thirds of the screen,
// cutting its contents: the minimum keeps the layout's too, as far as the
// screen goes.
void cabeTitulo(QDialog& Form) {
    QFont fonte = Form.font();
    fonte.setBold(true);
    const int titulo = QFontMetrics(fonte).horizontalAdvance(Form.windowTitle()) + kMolduraTitulo;
    int largura = qMax(titulo, Form.minimumSizeHint().width());
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        largura = qMin(largura, tela->availableGeometry().width());
    if (Form.minimumWidth() < largura) Form.setMinimumWidth(largura);
}

}  // namespace

Fundo::Fundo(QDialog& hospedado, int intervalo, Inicio inicio)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), X(&hospedado), inicio_(inicio) {
    QPalette p = palette();
    p.setColor(QPalette::Window, kCorFundo);
    setPalette(p);
    setAutoFillBackground(true);
    setWindowOpacity(kOpacidade);
    Timer1.setSingleShot(true);
    Timer1.setInterval(intervalo);
    connect(&Timer1, &QTimer::timeout, this, &Fundo::Timer1Timer);
    ocupaAreaDeTrabalho();
}

// From the screen's top-left corner to the work area's far edges, so that
// a task bar on top stays over the backdrop's upper strip.
void Fundo::ocupaAreaDeTrabalho() {
    const QScreen* tela = QGuiApplication::primaryScreen();
    if (!tela) return;
    QRect area = tela->availableGeometry();
    if (area.isEmpty()) area = tela->geometry();
    setGeometry(0, 0, area.x() + area.width(), area.y() + area.height());
}

void Fundo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (inicio_ == Inicio::AoMostrar) iniciaTimer();
}

bool Fundo::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && inicio_ == Inicio::AoAtivar) iniciaTimer();
    return QDialog::event(event);
}

// Once only: the backdrop is activated again when the dialog closes.
void Fundo::iniciaTimer() {
    if (timerIniciado_) return;
    timerIniciado_ = true;
    Timer1.start();
}

// Window managers keep a window above the one it is transient for,
// whichever window the dialog's parent is.
void Fundo::poeDialogoAcima() {
    X->winId();
    if (QWindow* janela = X->windowHandle()) janela->setTransientParent(windowHandle());
}

void Fundo::Timer1Timer() {
    int resultado = mrCancel;
    try {
        if (X) {
            poeDialogoAcima();
            resultado = X->exec();
        }
    } catch (const std::exception& erro) {
        resultado = mrCancel;
        reportException(erro);
    } catch (...) {
        resultado = mrCancel;
        reportException(std::runtime_error("Erro interno da aplicação."));
    }
    done(resultado);
}

int MostraModalComFundo(QDialog& Form) {
    for (int nivel = 0; nivel < kNiveisFundo; ++nivel) {
        if (emUso()[nivel]) continue;
        cabeTitulo(Form);
        const std::unique_ptr<Fundo> fundo = kNiveis[nivel](Form);
        emUso()[nivel] = fundo.get();
        const int resultado = fundo->exec();
        return resultado == mrNone ? mrCancel : resultado;
    }
    return mrNone;
}

Fundo* FundoDoNivel(int nivel) { return nivel >= 1 && nivel <= kNiveisFundo ? emUso()[nivel - 1].data() : nullptr; }

}  // namespace vrx

#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace vrx {

// Modal results as dialogs end with done(); Qt's 0 (a window closed by its
// close button or Esc) counts as mrCancel once it passes the backdrop.
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

// A dimmed, borderless window over the desktop's work area that, shortly
// after it appears, shows the hosted dialog modally above itself and ends
// with the dialog's result. The levels differ only in their timer and in
// whether it starts when the window is shown or when it is activated.
class Fundo : public QDialog {
    Q_OBJECT
protected:
    enum class Inicio { AoMostrar, AoAtivar };
    Fundo(QDialog& hospedado, int intervalo, Inicio inicio);

    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ocupaAreaDeTrabalho();
    void iniciaTimer();
    void poeDialogoAcima();
    void Timer1Timer();

    QTimer Timer1;
    QPointer<QDialog> X;  // not owned: the caller frees it after reading it
    Inicio inicio_;
    bool timerIniciado_ = false;
};

// One backdrop level: its timer and when the timer starts.
template <int Intervalo, bool IniciaAoAtivar>
class NivelFundo final : public Fundo {
public:
    explicit NivelFundo(QDialog& hospedado)
        : Fundo(hospedado, Intervalo, IniciaAoAtivar ? Inicio::AoAtivar : Inicio::AoMostrar) {}
};

using TFrmFundo = NivelFundo<100, false>;
using TFrmFundo2 = NivelFundo<100, false>;
using TFrmFundo3 = NivelFundo<100, false>;
using TFrmFundo4 = NivelFundo<50, true>;
using TFrmFundo5 = NivelFundo<50, true>;

constexpr int kNiveisFundo = 5;

// Shows Form modally over the first free backdrop level (1 to 5) and
// returns its modal result: mrCancel for a dialog closed without one, or
// when an error escapes its display (the error then goes to the global
// exception handler); 0 when every level is busy and nothing was shown.
// The caller keeps Form, reads it and frees it.
int MostraModalComFundo(QDialog& Form);

// The backdrop in use on level 1 to 5; nullptr when the level is free.
Fundo* FundoDoNivel(int nivel);

}  // namespace vrx

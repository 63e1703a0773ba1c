#include "common/Botao.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>

namespace vrx {

namespace {

// A button whose Alt shortcut takes the focus before it acts, as a click
// does: the field being edited is left, so its checks run and a grid's
// open editor commits its value. A check that keeps the focus in its
// field (or elsewhere) has refused, and the button does not act.
class BotaoDaTela : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    bool event(QEvent* evento) override {
        if (evento->type() == QEvent::Shortcut && !terminaEdicao()) return true;
        return QPushButton::event(evento);
    }

private:
    bool terminaEdicao() {
        QWidget* focado = QApplication::focusWidget();
        if (!focado || focado == this || focado->window() != window()) return true;
        setFocus(Qt::ShortcutFocusReason);
        // A lookup the check opened may have closed before its window was
        // active again: the focus it gave back is the window's own.
        return window()->focusWidget() == this && isEnabled() && isVisible();
    }
};

}  // namespace

QPushButton* botao(const QString& texto, const QString& nome, QWidget* pai,
                   std::optional<QStyle::StandardPixmap> imagem) {
    auto* b = new BotaoDaTela(texto, pai);
    b->setObjectName(nome);
    if (imagem) b->setIcon((pai ? pai->style() : QApplication::style())->standardIcon(*imagem));
    b->setAutoDefault(false);
    return b;
}

}  // namespace vrx

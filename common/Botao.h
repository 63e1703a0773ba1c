#pragma once

#include <QString>
#include <QStyle>
#include <optional>

class QPushButton;
class QWidget;

namespace vrx {

// A screen's push button, found by its name: Enter never presses it for the
// user (it is no default button), and an image comes from the style. Taken
// by its Alt shortcut, it first ends the editing of the focused field, as
// a click does, and does not act when that field's check keeps the focus.
QPushButton* botao(const QString& texto, const QString& nome, QWidget* pai = nullptr,
                   std::optional<QStyle::StandardPixmap> imagem = std::nullopt);

}  // namespace vrx

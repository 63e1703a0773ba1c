/*
 * Shows a Message as a modal QMessageBox and turns the button pressed back into a MessageAnswer.
 * The information, warning, error and confirm helpers only fill in a Message and pass it to the
 * virtual show(), so a replacement service receives their calls too. messages() chooses between
 * that replacement and a built-in Qt service at each call.
 */
#include "platform/MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>

namespace vrx {

namespace {

// Not owned: reset it with setMessageService(nullptr) before the service is destroyed, or
// messages() returns a dangling reference.
MessageService* current = nullptr;

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton qtButton(MessageAnswer answer) {
    switch (answer) {
    case MessageAnswer::Ok:
        return QMessageBox::Ok;
    case MessageAnswer::Cancel:
        return QMessageBox::Cancel;
    case MessageAnswer::Yes:
        return QMessageBox::Yes;
    case MessageAnswer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButtons qtButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// A short text leaves the box narrower than its title bar needs, and the
// title is cut: the box keeps room for the title (often bold there), the
// bar's icon and its buttons.
void reserveTitleWidth(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont bold = box.font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 140;
    // The box takes its size from its layout, so the width is forced there: a spacer of no height
    // in a new last row, across all columns. A title 200 pixels wide asks for 340.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

void MessageService::information(const QString& text, const QString& title) {
    show({title, text, MessageIcon::Information});
}

void MessageService::warning(const QString& text, const QString& title) { show({title, text, MessageIcon::Warning}); }

void MessageService::error(const QString& text, const QString& title) { show({title, text, MessageIcon::Error}); }

bool MessageService::confirm(const QString& text, const QString& title, bool defaultYes) {
    // Escape counts as No in a Qt Yes/No box, so dismissing the question gives false, even when
    // Yes is the default.
    return show({title, text, MessageIcon::Question, MessageButtons::YesNo,
                 defaultYes ? MessageAnswer::Yes : MessageAnswer::No}) == MessageAnswer::Yes;
}

MessageService& messages() {
    static QtMessageService qtService;
    return current ? *current : qtService;
}

void setMessageService(MessageService* service) { current = service; }

MessageAnswer QtMessageService::show(const Message& message) {
    QString text = message.text;
    // The pair goes first: replacing single carriage returns before it would turn one "\r\n" into
    // two line breaks.
    text.replace("\r\n", "\n").replace('\r', '\n');
    QMessageBox box(qtIcon(message.icon), message.title, text, qtButtons(message.buttons),
                    QApplication::activeWindow());
    box.setDefaultButton(qtButton(message.defaultAnswer));
    reserveTitleWidth(box);
    // Only the caption changes: the button keeps its standard identity, so exec() still returns
    // Yes or No. A button the box lacks is passed over.
    for (const auto& [botao, texto] : {std::pair{QMessageBox::Yes, message.yesText}, {QMessageBox::No, message.noText}})
        if (QAbstractButton* b = box.button(botao); b && !texto.isEmpty()) {
            b->setText(texto);
            b->setFixedWidth(80);
            b->setCursor(Qt::PointingHandCursor);
        }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        return MessageAnswer::Ok;
    }
}

void QtMessageService::requestExit() {
    exitRequested_ = true;
    // Queued, so that quit() runs from an event loop: called directly before exec() has started,
    // it would have no effect.
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace vrx

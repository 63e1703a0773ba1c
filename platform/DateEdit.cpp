/*
 * A line edit whose input mask guides the typing of a date, with a popup calendar as the other way
 * in. The text is the only store of the date: date() parses it on demand, and both setDate() and a
 * calendar click write it back. Since the mask's slashes stay in the text, emptiness and
 * completeness are judged by digits alone.
 */
#include "platform/DateEdit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QPainter>
#include <algorithm>

namespace vrx {

namespace {

const char* const kFormato = "dd/MM/yyyy";

// A small sheet of a calendar: a red top and rows of days.
QIcon iconeCalendario() {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setPen(QColor("#555555"));
    pintor.setBrush(Qt::white);
    pintor.drawRect(1, 2, 13, 12);
    pintor.fillRect(2, 3, 12, 3, QColor("#C0392B"));
    for (int linha = 0; linha < 3; ++linha)
        for (int coluna = 0; coluna < 4; ++coluna) pintor.fillRect(3 + coluna * 3, 7 + linha * 2, 2, 1, Qt::darkGray);
    return QIcon(p);
}

}  // namespace

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent) {
    // Every digit optional: an empty edit is acceptable input, so leaving
    // it empty is a choice and not a refused entry.
    setInputMask("00/00/0000;_");
    setMaximumWidth(fontMetrics().horizontalAdvance("00/00/00000") + 48);
    QAction* abre = addAction(iconeCalendario(), QLineEdit::TrailingPosition);
    abre->setObjectName("abreCalendario");
    connect(abre, &QAction::triggered, this, &DateEdit::showCalendar);
}

bool DateEdit::isEmpty() const {
    const QString texto = text();
    // With nothing typed, text() still returns the mask's slashes, so testing for an empty string
    // would not do.
    return std::none_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
}

QDate DateEdit::date() const {
    QString digitos;
    for (const QChar c : text())
        if (c.isDigit()) digitos += c;
    // The mask has eight digit places, so eight digits mean a full entry: "31/01/2017" becomes
    // "31012017". A partial entry, or an impossible day such as 31/02, gives an invalid date.
    return digitos.size() == 8 ? QDate::fromString(digitos, "ddMMyyyy") : QDate();
}

void DateEdit::setDate(const QDate& date) {
    setText(date.isValid() ? date.toString(kFormato) : QString());
    if (!date.isValid()) setCursorPosition(0);
}

// An empty date is typed from its first digit, wherever the click landed.
void DateEdit::focusInEvent(QFocusEvent* event) {
    // The base class goes first because it may place the cursor itself, which would undo the move
    // to the start.
    QLineEdit::focusInEvent(event);
    if (isEmpty()) setCursorPosition(0);
}

void DateEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (isEmpty()) setCursorPosition(0);
}

QCalendarWidget* DateEdit::calendar() const {
    auto* folha = findChild<QCalendarWidget*>();
    // A closed calendar is deleted later by the event loop and can still be found as a child, so
    // only a visible one counts.
    return folha && folha->isVisible() ? folha : nullptr;
}

void DateEdit::showCalendar() {
    if (!isEnabled() || isReadOnly() || calendar()) return;
    auto* folha = new QCalendarWidget(this);
    folha->setWindowFlags(Qt::Popup);
    folha->setAttribute(Qt::WA_DeleteOnClose);
    folha->setGridVisible(true);
    const QDate inicial = date().isValid() ? date() : reference_;
    if (inicial.isValid()) folha->setSelectedDate(inicial);
    connect(folha, &QCalendarWidget::clicked, this, [this, folha](const QDate& escolhida) {
        setDate(escolhida);
        folha->close();
        setFocus();
    });
    // A popup is a top-level window, so it is placed in screen coordinates although the edit is
    // its parent.
    folha->move(mapToGlobal(rect().bottomLeft()));
    folha->show();
}

}  // namespace vrx

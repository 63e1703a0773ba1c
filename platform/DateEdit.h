#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

namespace vrx {

// A date typed as dd/mm/yyyy (the slashes may be typed or skipped) or
// picked on a calendar from the button inside the edit. The edit may stay
// empty: no date. The calendar opens at the date shown or, with none, at
// the reference date.
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // Invalid when the edit is empty or holds no whole valid date.
    QDate date() const;
    // An invalid date empties the edit.
    void setDate(const QDate& date);
    // True when nothing was typed.
    bool isEmpty() const;
    // Where the calendar opens when the edit holds no date.
    void setReferenceDate(const QDate& date) { reference_ = date; }

    // Opens the calendar under the edit; a click on a day takes it.
    void showCalendar();
    // The calendar while it is open; nullptr otherwise.
    QCalendarWidget* calendar() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QDate reference_;
};

}  // namespace vrx

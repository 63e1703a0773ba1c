#pragma once

#include <QDialog>

#include "platform/report/ReportDocument.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace vrx {

// The screen preview of a laid-out report: page by page, zoomed, with a
// print button. Shows the document it is given; it never lays out again.
class ReportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreviewDialog(const ReportDocument& document, QWidget* parent = nullptr);

    int currentPage() const { return page_; }  // from 0
    int zoomPercent() const { return zoom_; }
    // The page as shown, in screen pixels.
    QSize shownPageSize() const;

public slots:
    void showPage(int page);
    void firstPage() { showPage(0); }
    void previousPage() { showPage(page_ - 1); }
    void nextPage() { showPage(page_ + 1); }
    void lastPage() { showPage(document_.pageCount() - 1); }
    void setZoomPercent(int percent);
    void print();

private:
    QPushButton* button(const QString& caption, void (ReportPreviewDialog::*slot)());
    void render();

    const ReportDocument& document_;
    int page_ = 0;
    int zoom_ = 100;
    QLabel* image_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
};

}  // namespace vrx

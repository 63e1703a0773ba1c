/*
 * Shows a laid-out document one page at a time, with paging, zoom and printing. The state is
 * page_, counted from 0, and zoom_, in percent; showPage and setZoomPercent change them and call
 * render, which paints the current page anew. Printing paints the document again for the printer
 * and does not use the picture on screen.
 */
#include "platform/report/ReportPreviewDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/report/ReportPainter.h"

namespace vrx {

namespace {

const int kZoomSteps[] = {50, 75, 100, 125, 150, 200};

}  // namespace

ReportPreviewDialog::ReportPreviewDialog(const ReportDocument& document, QWidget* parent)
    : QDialog(parent), document_(document) {
    setWindowTitle("Visualização do Relatório");
    auto* bar = new QHBoxLayout;
    bar->addWidget(button("Primeira", &ReportPreviewDialog::firstPage));
    bar->addWidget(button("Anterior", &ReportPreviewDialog::previousPage));
    pageBox_ = new QSpinBox;
    pageBox_->setRange(1, std::max(1, document_.pageCount()));
    // Connected after setRange, which raises the box's initial 0 to 1 and would otherwise call
    // showPage before image_ exists. The zoom box sets its index before connecting for the same
    // reason.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int n) { showPage(n - 1); });
    bar->addWidget(new QLabel("Página"));
    bar->addWidget(pageBox_);
    bar->addWidget(new QLabel(QString("de %1").arg(document_.pageCount())));
    bar->addWidget(button("Próxima", &ReportPreviewDialog::nextPage));
    bar->addWidget(button("Última", &ReportPreviewDialog::lastPage));
    zoomBox_ = new QComboBox;
    for (int z : kZoomSteps) zoomBox_->addItem(QString("%1%").arg(z), z);
    zoomBox_->setCurrentIndex(zoomBox_->findData(zoom_));
    connect(zoomBox_, &QComboBox::currentIndexChanged, this,
            [this](int i) { setZoomPercent(zoomBox_->itemData(i).toInt()); });
    bar->addWidget(zoomBox_);
    bar->addStretch();
    bar->addWidget(button("Imprimir", &ReportPreviewDialog::print));
    bar->addWidget(button("Fechar", &ReportPreviewDialog::accept));

    image_ = new QLabel;
    image_->setAlignment(Qt::AlignCenter);
    scroll_ = new QScrollArea;
    scroll_->setWidget(image_);
    scroll_->setWidgetResizable(true);
    scroll_->setBackgroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);
    render();
}

QPushButton* ReportPreviewDialog::button(const QString& caption, void (ReportPreviewDialog::*slot)()) {
    auto* b = new QPushButton(caption);
    // Buttons in a QDialog are auto-default, so Enter pressed in the page box would otherwise
    // click one of them.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
}

QSize ReportPreviewDialog::shownPageSize() const { return image_->pixmap().size(); }

void ReportPreviewDialog::showPage(int page) {
    // With 5 pages, -1 becomes 0 and 9 becomes 4; an empty document stays at 0.
    const int clamped = std::clamp(page, 0, std::max(0, document_.pageCount() - 1));
    if (clamped == page_ && !image_->pixmap().isNull()) return;
    page_ = clamped;
    render();
}

void ReportPreviewDialog::setZoomPercent(int percent) {
    zoom_ = std::clamp(percent, 10, 400);
    render();
}

void ReportPreviewDialog::print() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) ReportPainter::print(document_, printer);
}

void ReportPreviewDialog::render() {
    // Without the block, setValue would emit valueChanged and enter showPage again in the middle
    // of rendering.
    pageBox_->blockSignals(true);
    pageBox_->setValue(page_ + 1);
    pageBox_->blockSignals(false);
    if (document_.pageCount() == 0) return;
    // On a 96 dpi screen, 150% paints at 144 dpi, so A4 is 1191 pixels wide. Painting at the
    // target size keeps text sharp, where stretching a pixmap would blur it.
    const qreal dpi = logicalDpiX() * zoom_ / 100.0;
    image_->setPixmap(QPixmap::fromImage(ReportPainter::pageImage(document_, page_, dpi)));
}

}  // namespace vrx

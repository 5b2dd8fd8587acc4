/*
 * Puts a bar with page buttons, a page label and a zoom box above Qt's print preview. The preview
 * asks for its pages through paintRequested, which renders the control's current document on the
 * printer handed over, and previewChanged then updates the label and the buttons. The document is
 * read from the control at each paint, so after a change refresh has to be called to show it.
 */
#include "printui/previewwidget.h"

#include "print/control.h"
#include "print/document.h"
#include "print/render.h"

#include <QComboBox>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

namespace print {

PreviewWidget::PreviewWidget(Control& control, QWidget* parent)
    : QWidget(parent), control_(control), printer_(new QPrinter(QPrinter::ScreenResolution))
{
    printer_->setFullPage(true);
    printer_->setPageLayout(pageLayout(control_.document().page));
    view_ = new QPrintPreviewWidget(printer_.get(), this);
    zoom_ = new QComboBox(this);
    first_ = new QToolButton(this);
    prev_ = new QToolButton(this);
    next_ = new QToolButton(this);
    last_ = new QToolButton(this);
    first_->setText(QStringLiteral("|<"));
    prev_->setText(QStringLiteral("<"));
    next_->setText(QStringLiteral(">"));
    last_->setText(QStringLiteral(">|"));
    pageLabel_ = new QLabel(this);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(first_);
    bar->addWidget(prev_);
    bar->addWidget(pageLabel_);
    bar->addWidget(next_);
    bar->addWidget(last_);
    bar->addWidget(zoom_);
    bar->addStretch();
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addLayout(bar);
    box->addWidget(view_, 1);
    setZoomChoices(QStringLiteral("Whole &Page|Page &Width|&Two Pages|Thumb&nail"));

    connect(view_, &QPrintPreviewWidget::paintRequested, this, &PreviewWidget::paint);
    connect(view_, &QPrintPreviewWidget::previewChanged, this, &PreviewWidget::updateNavigation);
    connect(zoom_, &QComboBox::currentIndexChanged, this, &PreviewWidget::setZoomChoice);
    connect(first_, &QToolButton::clicked, this, [this] { setCurrentPage(1); });
    connect(prev_, &QToolButton::clicked, this, [this] { setCurrentPage(currentPage() - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { setCurrentPage(currentPage() + 1); });
    connect(last_, &QToolButton::clicked, this, [this] { setCurrentPage(pageCount()); });
}

// Defined here, where QPrinter is a complete type: the header only declares it, and the unique_ptr
// needs the full type to delete it.
PreviewWidget::~PreviewWidget() = default;

void PreviewWidget::setBackColor(qint64 colour)
{
    // The colour is kept for backColor() even if the preview has no inner QGraphicsView to paint
    // it on.
    backColor_ = colour;
    if (auto* v = view_->findChild<QGraphicsView*>())
        v->setBackgroundBrush(bgrColor(colour));
}

void PreviewWidget::setZoomChoices(const QString& choices)
{
    const int i = zoom_->currentIndex();
    // clear and addItem change the current index; unblocked, they would run setZoomChoice and
    // switch the view while the box is being refilled.
    QSignalBlocker block(zoom_);
    zoom_->clear();
    for (QString s : choices.split(QLatin1Char('|')))
        zoom_->addItem(s.remove(QLatin1Char('&')));
    zoom_->setCurrentIndex(i < 0 ? 0 : i);
}

void PreviewWidget::setZoomChoice(int index)
{
    switch (index) {
    case 1:
        view_->setViewMode(QPrintPreviewWidget::SinglePageView);
        view_->fitToWidth();
        break;
    case 2:
        view_->setViewMode(QPrintPreviewWidget::FacingPagesView);
        view_->fitInView();
        break;
    case 3: view_->setViewMode(QPrintPreviewWidget::AllPagesView); break;
    default:
        view_->setViewMode(QPrintPreviewWidget::SinglePageView);
        view_->fitInView();
        break;
    }
    // A choice made in code moves the box along, blocked so that it does not call back in here; -1
    // shows the whole page and leaves the box alone.
    if (zoom_->currentIndex() != index && index >= 0 && index < zoom_->count()) {
        QSignalBlocker block(zoom_);
        zoom_->setCurrentIndex(index);
    }
}

void PreviewWidget::refresh(int page)
{
    printer_->setPageLayout(pageLayout(control_.document().page));
    // Repainted before the page is chosen, because setCurrentPage clamps to the page count of the
    // preview.
    view_->updatePreview();
    setCurrentPage(page);
}

int PreviewWidget::currentPage() const
{
    return view_->currentPage();
}

int PreviewWidget::pageCount() const
{
    return view_->pageCount();
}

void PreviewWidget::setCurrentPage(int page)
{
    // The inner max keeps the range valid for a preview without pages, where clamp would get 0 as
    // its upper bound; page 9 of 5 becomes 5.
    view_->setCurrentPage(std::clamp(page, 1, std::max(1, pageCount())));
    updateNavigation();
}

void PreviewWidget::paint(QPrinter* printer)
{
    printer->setFullPage(true);
    renderPages(control_.document(), control_.layout(), *printer, printer->resolution());
}

void PreviewWidget::updateNavigation()
{
    const int n = pageCount(), p = currentPage();
    pageLabel_->setText(QStringLiteral("%1 / %2").arg(p).arg(n));
    first_->setEnabled(p > 1);
    prev_->setEnabled(p > 1);
    next_->setEnabled(p < n);
    last_->setEnabled(p < n);
}

}  // namespace print

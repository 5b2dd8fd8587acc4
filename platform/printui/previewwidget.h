// The preview of a print control's document: a zoomable, pageable page view with a zoom choice
// and page navigation.
#pragma once

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QToolButton;

namespace print {

class Control;

class PreviewWidget : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWidget(Control& control, QWidget* parent = nullptr);
    ~PreviewWidget() override;

    // The zoom choices "Whole Page|Page Width|Two Pages|Thumbnail" (accelerator "&" removed),
    // in this order.
    void setZoomChoices(const QString& choices);
    // Shows the control's current document, on page `page` (1-based).
    void refresh(int page = 1);
    int currentPage() const;
    int pageCount() const;
    void setCurrentPage(int page);
    // 0 whole page, 1 page width, 2 two pages, 3 thumbnails.
    void setZoomChoice(int index);
    // Colour of the area round the pages (0xBBGGRR, red in the lowest byte).
    void setBackColor(qint64 colour);
    qint64 backColor() const { return backColor_; }

private:
    void paint(QPrinter* printer);
    void updateNavigation();

    Control& control_;
    QPrintPreviewWidget* view_;
    QComboBox* zoom_;
    QToolButton* first_;
    QToolButton* prev_;
    QToolButton* next_;
    QToolButton* last_;
    QLabel* pageLabel_;
    std::unique_ptr<QPrinter> printer_;
    qint64 backColor_ = -1;  // -1: the style's own
};

}  // namespace print

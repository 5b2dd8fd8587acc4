// The update-news window that shows the news file of a new update once.
#pragma once

#include <QDialog>

class QCloseEvent;
class QPushButton;
class QResizeEvent;

namespace rtf {
class RichTextBox;
}

namespace ZIVIR1 {

class Updateinfo : public QDialog {
    Q_OBJECT
public:
    explicit Updateinfo(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    rtf::RichTextBox* Infotext = nullptr;
    QPushButton* OK = nullptr;
};

}  // namespace ZIVIR1

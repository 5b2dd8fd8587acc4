// The update-news window that shows the news file of a new update once.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QCloseEvent;
class QEvent;
class QKeyEvent;
class QLabel;
class QPushButton;
class QResizeEvent;
class QTabWidget;

namespace Programm {
struct Zustand;
}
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

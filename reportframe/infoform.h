// The info window of a satellite: product name, version and description.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace Modul {

class Infoform : public QDialog {
    Q_OBJECT
public:
    explicit Infoform(QWidget* parent = nullptr);

private:
    QLabel* Infopic = nullptr;
    QLabel* Label[3] = {nullptr, nullptr, nullptr};
    QPushButton* OK = nullptr;
};

}  // namespace Modul

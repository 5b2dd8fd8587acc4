// A status-bar panel of the ancestor and descendant list's window.
#pragma once

#include <QLabel>
#include <QString>

class QPaintEvent;

namespace Kinlist {

// A one-line panel that keeps its whole text (text(), the tool tip) and shows as much of it as
// fits, cut with "…" at the end.
class Kurzpanel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // What the panel shows of its text.
    QString angezeigt() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace Kinlist

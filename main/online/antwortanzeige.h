// The answer view of the online windows.
#pragma once

#include <QTextBrowser>

namespace ZIVIR1 {

// An HTML view that loads nothing: no scripts, no pictures, no remote pages.
class Antwortanzeige : public QTextBrowser {
public:
    explicit Antwortanzeige(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;
    // Shows the answer file (empty when missing).
    void Datei_zeigen(const QString& datei);
};

}  // namespace ZIVIR1

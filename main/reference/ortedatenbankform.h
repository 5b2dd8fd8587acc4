// The browser of the shipped places database.
#pragma once

#include "referenzbrowser.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace rtf {
class RichTextBox;
}

namespace ZIVIR1 {

class Ortedatenbankform : public Referenzbrowser {
    Q_OBJECT
public:
    Ortedatenbankform();
    void laden(qint64 n) override;
    void speichern() override;
    void kopieren() override;
    // Editing mode: chooses the place's picture.
    void Bild_waehlen();

protected:
    int keinEintragText() const override { return 6506; }
    int loeschfrage() const override { return 6504; }
    int neufrage() const override { return 6505; }
    QString aufrufer() const override { return QStringLiteral("Orteform"); }
    bool nach_loeschen_erste(bool vom_baum) const override { return vom_baum; }

private:
    // The pages of the description and of the picture; the place the list starts at.
    QWidget* beschreibungsseite();
    QWidget* bildseite();
    qint64 startort() const;
    rtf::RichTextBox* Orttext = nullptr;
    QLabel* Bild = nullptr;
    QLineEdit* bildText = nullptr;
    QToolButton* Bildanker = nullptr;
    QString m_bild;  // the shown picture's path
};

}  // namespace ZIVIR1

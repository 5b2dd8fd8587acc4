// The browser of the shipped notes database.
#pragma once

#include "referenzbrowser.h"

namespace rtf {
class RichTextBox;
}

namespace ZIVIR1 {

// Supplies the notes' own message numbers and the calling window's name to the common browser.
class Notizendatenbankform : public Referenzbrowser {
    Q_OBJECT
public:
    Notizendatenbankform();
    void laden(qint64 n) override;
    void speichern() override;
    void kopieren() override;

protected:
    int keinEintragText() const override { return 6705; }
    int loeschfrage() const override { return 6704; }
    int neufrage() const override { return 6710; }
    QString aufrufer() const override { return QStringLiteral("Notizenform"); }

private:
    // Created in the constructor before anfangen runs; laden and speichern use it without a null
    // check.
    rtf::RichTextBox* Referenztext = nullptr;
};

}  // namespace ZIVIR1

// The browser of the shipped names database.
#pragma once

#include "referenzbrowser.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace rtf {
class RichTextBox;
}

namespace ZIVIR1 {

class Namendatenbankform : public Referenzbrowser {
    Q_OBJECT
public:
    // handBack: opened by the name window, which gets the copied name back.
    explicit Namendatenbankform(bool handBack, qint64 satz = 0, int seite = 0);
    void laden(qint64 n) override;
    void speichern() override;
    void kopieren() override;

protected:
    bool praefixsuche() const override { return true; }
    int keinEintragText() const override { return 6323; }
    int loeschfrage() const override { return 6322; }
    int neufrage() const override { return 6332; }
    QString aufrufer() const override { return m_handBack ? QStringLiteral("Namenform") : QString(); }

private:
    // The parts: the page of the kinds of name and its name-day box; the page of the meaning and
    // the parent name's row; the entry shown first (satz on page seite).
    QWidget* artenblatt_bauen();
    QVBoxLayout* namenstag_bauen();
    QWidget* bedeutungsblatt_bauen();
    QHBoxLayout* obername_bauen();
    void beginnen(qint64 satz, int seite);

    QCheckBox* Vorkommen[9] = {};
    QLineEdit* Namenstag = nullptr;
    rtf::RichTextBox* Namentext[2] = {};
    QLabel* Obername = nullptr;
    bool m_handBack = false;
};

}  // namespace ZIVIR1

#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace rtf {
class RichTextBox;
}
namespace Ui {
class RTF_Leiste;
}

namespace ZIVIR1 {

// The editing controls of the tips window, shown in the editing mode: the format bar, the tip's
// number, topic and additional marker with its text, and the buttons that insert, move to the
// end, renumber and delete tips and load a tip's picture.
class Tip_editierbereich : public QWidget {
    Q_OBJECT
public:
    explicit Tip_editierbereich(QWidget* parent = nullptr);
    // The format bar works on the tip's text.
    void mit_text_verbinden(rtf::RichTextBox& text);

    QString nummer() const;
    void setNummer(const QString& n);
    QString thema() const;
    void setThema(const QString& t);
    void themen_leeren();
    void thema_hinzufuegen(const QString& t);
    // Only tips with an additional marker.
    bool nur_markierte() const;
    QString zusatz() const;
    void setZusatz(const QString& z);
    void leeren();

signals:
    // i 0 insert, 1 to the end, 2 renumber.
    void indel(int i);
    void loeschen();
    void bildWaehlen();
    void markierteGeschaltet();
    void zusatzBearbeitet();

private:
    Ui::RTF_Leiste* Toolbar = nullptr;
    QLineEdit* Nrbox = nullptr;
    QComboBox* DBCombo1 = nullptr;
    QCheckBox* Zusatzmark = nullptr;
    QLineEdit* Zusatzmarkinfo = nullptr;
};

}  // namespace ZIVIR1

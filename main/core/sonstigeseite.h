// The "other data" page of a record window: the place and note link fields (after a field of the
// window's own, when it has one), the record's addresses and keywords with their pickers, the memo
// with its formatting bar. The page fills the two lists from the shown record; the window shows
// and reads the fields, and adds rows below (raster()).
#pragma once

#include "satzfenster.h"

class QGridLayout;
class QLineEdit;
class QListWidget;

namespace rtf { class RichTextBox; }
namespace Ui { class RTF_Leiste; }

namespace ZIVIR1 {

class Sonstigeseite : public Satzseite {
public:
    // art: the record kind letter of the addresses and keywords; vorn with its label text goes
    // before the place field (nullptr: none).
    Sonstigeseite(Satzfenster& fenster, const QString& art, QWidget* vorn = nullptr, int vorn_beschriftung = 0);

    void fuellen(db::Database* kd, const db::Dynaset* satz) override;

    QGridLayout* raster() const { return m_raster; }
    // The next free row of raster().
    int naechste_zeile() const { return 6; }
    // Hands the page's controls to the window's members of the same meaning.
    void felder_geben(QLineEdit*& o, QLineEdit*& n, QListWidget*& a, QListWidget*& s, rtf::RichTextBox*& m, Ui::RTF_Leiste*& l) const
    {
        o = ort;
        n = notiz;
        a = adressen;
        s = stichwoerter;
        m = memo;
        l = leiste;
    }

    QLineEdit* ort = nullptr;
    QLineEdit* notiz = nullptr;
    QListWidget* adressen = nullptr;
    QListWidget* stichwoerter = nullptr;
    rtf::RichTextBox* memo = nullptr;
    Ui::RTF_Leiste* leiste = nullptr;

private:
    Satzfenster& m_fenster;
    QString m_art;
    QGridLayout* m_raster = nullptr;
};

}  // namespace ZIVIR1

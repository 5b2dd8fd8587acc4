// The browser of the shipped address database.
#pragma once

#include "referenzbrowser.h"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;

namespace rtf {
class RichTextBox;
}

namespace ZIVIR1 {

class Adressenbankform : public Referenzbrowser {
    Q_OBJECT
public:
    Adressenbankform();
    void laden(qint64 n) override;
    void speichern() override;
    void kopieren() override;
    void Filter_Reset() override;
    void neu() override;
    // Fill the kind and country boxes.
    void artladen();
    void landladen();
    // Editing mode and the shown address's fields differ from what its load or last save showed.
    bool geaendert() const;

protected:
    std::vector<Referenzdb::Zeile> suchen(const QString& muster) override;
    int keinEintragText() const override { return 4535; }
    int loeschfrage() const override { return 4501; }
    int neufrage() const override { return 4526; }
    QString neutitel() const override;

private:
    // The parts: the kind and country filters above the list; the address page with its list
    // name and its kind, special field and country boxes.
    QHBoxLayout* filter_bauen();
    QWidget* adressblatt_bauen();
    QLineEdit* listenname_bauen();
    QGridLayout* felder_bauen();
    // The shown address's fields.
    Referenzdb::Adressfelder werte() const;

    QComboBox* ArtGebietfiltern[2] = {};  // kind, country
    QLineEdit* Listenname = nullptr;
    rtf::RichTextBox* Memotext[2] = {};
    QComboBox* ArtGebiet[2] = {};  // kind, country
    QLineEdit* spezialgebiet = nullptr;
    Referenzdb::Adressfelder m_stand;  // the fields after the load or the last save
};

}  // namespace ZIVIR1

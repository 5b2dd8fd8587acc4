// The multi-link picker: the keywords or addresses of a record.
#pragma once

#include <QDialog>

#include <vector>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;

namespace ZIVIR1 {

class Ankerxxform : public QDialog {
    Q_OBJECT
public:
    // stichwort: keyword picker, else address picker; art: the owner's kind letter.
    Ankerxxform(bool stichwort, const QString& art, qint64 besitzer, const QString& titel, QWidget* parent = nullptr);
    void Filter_Reset();
    void suchen();
    void hinzufuegen();  // the selected record to the links (not when its title is listed)
    void entfernen();    // the selected link
    void neu();          // a new keyword or address, created and linked
    void ok();
    void reject() override;
    // The linked records as listed.
    std::vector<qint64> ziele() const;
    // The links listed differ from those stored when the dialog opened.
    bool geaendert() const;

private:
    // The parts of the window: the records beside the links, the stored links loaded.
    QHBoxLayout* listen_bauen();
    void links_laden();
    void liste_fuellen(qint64 auswahl);

    QLineEdit* Presse = nullptr;
    QListWidget* Datenliste = nullptr;
    QListWidget* verknuepfung = nullptr;
    QLabel* info = nullptr;
    bool m_stichwort;
    QString m_art;
    qint64 m_besitzer;
    std::vector<qint64> m_stand;  // the links as the dialog opened
};

}  // namespace ZIVIR1

// The single-link picker: the one place or note of a record.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QVBoxLayout;

namespace ZIVIR1 {

class Ankerform : public QDialog {
    Q_OBJECT
public:
    // ort: place picker, else note picker; fenster: the caller's window name; ziel: its text box.
    Ankerform(bool ort, const QString& fenster, qint64 satz, qint64 aktuell, const QString& info, QLineEdit* ziel,
              QWidget* parent = nullptr);
    void Filter_Reset();
    void suchen();
    void waehlen();      // the list's selected record becomes the choice
    void hinzufuegen();  // a new place or note, found or created by name
    void loeschen();     // no link, then OK
    void ok();
    void reject() override;
    // The chosen record (0 = none).
    qint64 wahl() const;
    // The choice differs from the link the dialog opened with.
    bool geaendert() const { return wahl() != m_stand; }

private:
    // The dialog's parts: the caller's information, the list, the buttons.
    static QLabel* infozeile_bauen(const QString& info);
    void liste_bauen(QVBoxLayout& l);
    void knoepfe_bauen(QVBoxLayout& l);
    void liste_fuellen();
    // The listed row of the record, nullptr when it is not listed.
    QListWidgetItem* zeile(qint64 satz) const;

    QLineEdit* Presse = nullptr;
    QListWidget* Datenliste = nullptr;
    QLabel* Anker = nullptr;  // the choice: text and Tag
    bool m_ort;
    QString m_fenster;
    qint64 m_satz;
    QLineEdit* m_ziel;
    qint64 m_stand = 0;  // the link the dialog opened with
    QString m_stand_text;
};

}  // namespace ZIVIR1

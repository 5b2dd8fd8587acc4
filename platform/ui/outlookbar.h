// The outlook bar: groups of items with caption, icon, key and balloon text.
#pragma once

#include <QIcon>
#include <QToolBox>

class QListWidget;

namespace Ui {

// Outlook bar: groups of items with caption, icon, key and balloon text.
class OutlookBar : public QToolBox {
    Q_OBJECT
public:
    explicit OutlookBar(QWidget* parent = nullptr);
    static constexpr int Breite = 136;
    QSize sizeHint() const override;
    void leeren();
    int gruppeHinzufuegen(const QString& titel);
    void eintragHinzufuegen(int gruppe, const QString& titel, const QIcon& icon, const QString& schluessel,
                            const QString& sprechblase = QString());
    int gruppenanzahl() const { return count(); }
    int eintraganzahl(int gruppe) const;
    QString schluessel(int gruppe, int eintrag) const;
    QString beschriftung(int gruppe, int eintrag) const;
    QString sprechblase(int gruppe, int eintrag) const;
    QIcon icon(int gruppe, int eintrag) const;
    // As a click of the user on that item.
    void klicken(int gruppe, int eintrag);
    // Selects the item of that key (every other item unselected); the key of the item selected.
    void markieren(const QString& schluessel);
    QString markiert() const;
signals:
    void eintragGeklickt(int gruppe, int eintrag, const QString& schluessel);
    // A double-click with the left button on an item.
    void eintragDoppelgeklickt(int gruppe, int eintrag, const QString& schluessel);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QListWidget* liste(int gruppe) const;
};

}  // namespace Ui

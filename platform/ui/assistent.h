// Wizard pages: pages numbered from 1, each with a header title and description, the five buttons
// help, back, next, finish and cancel with their captions and enabled/visible states, hidden pages
// that are skipped, and the events before a page change (old, new), after a page is shown, help,
// finish and cancel. Built on QWizard.
#pragma once

#include <QString>
#include <QWizard>

#include <vector>

class QWizardPage;

namespace Ui {

class Assistent : public QWizard {
    Q_OBJECT
public:
    enum Knopf { Hilfe, Zurueck, Weiter, Fertig, Abbrechen };

    explicit Assistent(QWidget* parent = nullptr);

    // Adds a page (number = count after adding) holding the widget.
    int seiteHinzufuegen(QWidget* inhalt);
    int seitenanzahl() const { return int(m_seiten.size()); }
    QWizardPage* seite(int nummer) const;
    void setKopf(int nummer, const QString& titel, const QString& beschreibung);
    QString kopftitel(int nummer) const;
    QString kopfbeschreibung(int nummer) const;
    // A hidden page is skipped by next and back.
    void setSeiteSichtbar(int nummer, bool an);
    bool seiteSichtbar(int nummer) const;

    // The page shown, from 1; 0 before the wizard has started.
    int aktuelleSeite() const;
    void setAktuelleSeite(int nummer);

    void setKnopftext(Knopf k, const QString& text);
    QString knopftext(Knopf k) const;
    void setKnopfAktiv(Knopf k, bool an);
    void setKnopfSichtbar(Knopf k, bool an);

    // The choice state: while it is false, the next button of a page that needs a choice is off.
    void setAuswahl(bool an);
    bool auswahl() const { return m_auswahl; }
    void setSeiteBrauchtAuswahl(int nummer, bool an);

    // As a click of the user (tests).
    void klicken(Knopf k);

    int nextId() const override;

signals:
    void vorSeitenwechsel(int alt, int neu);
    void seiteGezeigt(int neu);
    void hilfeGeklickt();
    void fertigGeklickt();
    void abbrechenGeklickt();

protected:
    void done(int result) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QAbstractButton* knopf(Knopf k) const;
    std::vector<QWizardPage*> m_seiten;
    std::vector<bool> m_sichtbar;
    int m_letzte = 0;
    std::vector<bool> m_braucht;
    bool m_auswahl = true;
    bool m_gesperrt = false;  // the choice state has switched the next button off
    void weiter_pruefen();
};

}  // namespace Ui

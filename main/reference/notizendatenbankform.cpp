/*
 * Browses the notes database and copies notes from it into the user's open database. The base
 * class Referenzbrowser holds the list, the database handle and the current entry; this class adds
 * the text box and fills it in laden. Changes are written back only in editing mode, which is
 * settled on construction.
 */
#include "notizendatenbankform.h"

#include "referenzbrowser.h"

#include "main/core/anzeige.h"

#include "base/datenbankmodul.h"
#include "base/sprachemodul.h"
#include "ui/richtextbox.h"
#include "ui/rtf_leiste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZIVIR1 {

using Sprachemodul::T;

Notizendatenbankform::Notizendatenbankform()
    : Referenzbrowser(QStringLiteral("Notizendatenbankform"), Referenzdb::Notizen(),
                      Referenzdb::Bank_oeffnen(Referenzdb::Notizdatenbank_pfad()),
                      Referenzdb::Editiermodus(Referenzdb::Notizen(), Editon_gedrueckt()), true, T(960))
{
    setWindowTitle(T(6713));
    Kopierknopf()->setToolTip(T(6708));
    Namensbox()->setToolTip(T(6707));
    Satzpanel()->setToolTip(T(6707));
    // Only the copy button copies.
    m_doppelklick = false;

    auto* s1 = new QWidget;
    auto* l1 = new QVBoxLayout(s1);
    auto* platz = new QVBoxLayout;
    Referenztext = rtf_anlegen(platz, QStringLiteral("Referenztext"), 6714);
    l1->addWidget(Beschriftung(6714, Referenztext));
    l1->addLayout(platz, 1);
    seite_hinzufuegen(s1, T(22002));

    // Comes last, since loading an entry writes into Referenztext, which has to exist by then.
    anfangen();
}

void Notizendatenbankform::laden(qint64 n)
{
    const std::optional<Saetze::Referenzbank::Bankeintrag> r = eintrag_lesen(n);
    // Keeps both the filling and the emptying of the box from counting as an edit.
    const QSignalBlocker b(Referenztext);
    if (!r) {
        zeigen(0, QString());
        Ui::RTF_laden(*Referenztext, QString());
        return;
    }
    Ui::RTF_laden(*Referenztext, r->memo.text());
    zeigen(n, r->name.text());
}

void Notizendatenbankform::speichern()
{
    if (!m_edit || satz() <= 0)
        return;
    try {
        Referenzdb::Notiz_speichern(*bank(), satz(), Referenztext->textRTF());
    } catch (const db::Error& e) {
        fehler(e);
    }
}

void Notizendatenbankform::kopieren()
{
    // Without a source, an open target or a chosen entry, k keeps its defaults and the message is
    // still given; an error returns before it.
    Referenzdb::Kopie k;
    auto& o = Datenbankmodul::offen();
    if (bank() && o.offen() && satz() > 0)
        try {
            k = Referenzdb::Notiz_kopieren(*bank(), *o.kd, satz());
        } catch (const db::Error& e) {
            fehler(e);
            return;
        }
    kopiermeldung(6711, k.kreis);
    if (k.erster > 0)
        setKopiermarke(k.erster);
}

}  // namespace ZIVIR1

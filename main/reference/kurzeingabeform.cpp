#include "kurzeingabeform.h"

#include "ereignisse.h"

#include "main/core/anzeige.h"
#include "main/core/datum.h"
#include "main/core/verknuepfung_auswahl.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "rtf/richtextbox.h"
#include "sys/vb.h"
#include "ui/ui.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZIVIR1 {

namespace DM = Datenbankmodul;

namespace {
using Sprachemodul::T;
db::Database* kd() { return DM::offen().kd.get(); }
const QString& titel() { return Programm::zustand().titel; }
QString ini(const QString& a, const QString& k, const QString& v) { return INI::ini_lesen(Programm::programmIni(), a, k, v); }
}  // namespace

Kurzeingabeauftrag& kurzeingabeauftrag()
{
    static Kurzeingabeauftrag a;
    return a;
}

Kurzeingabeform::Kurzeingabeform(Kurzeingabe_aufrufer aufrufer, qint64 person, const QString& titeltext, QWidget* parent)
    : QDialog(parent), m_aufrufer(aufrufer), m_person(person)
{
    setObjectName(QStringLiteral("Kurzeingabeform"));
    setWindowTitle(titeltext);
    if (DM::offen().ereignisDb) {
        try {
            m_arten = Ereignisarten_laden(*DM::offen().ereignisDb, Programm::zustand().sprache);
        } catch (const db::Error&) {
        }
    }
    auto* g = new QGridLayout;
    int r = 0;
    auto beschriften = [&](int text, QWidget* w) {
        auto* l = new QLabel(T(text));
        l->setBuddy(w);
        g->addWidget(l, r, 0, Qt::AlignTop);
    };
    Ereignis_art_liste = new QComboBox;
    Ereignis_art_liste->setObjectName(QStringLiteral("Ereignis_art_liste"));
    Ereignisartenliste_anzeigen(Ereignis_art_liste, Ereignisartenliste_fuellen(m_arten, 0));
    if (Ereignis_art_liste->count() > 0)
        Ereignis_art_liste->setCurrentIndex(0);
    beschriften(3720, Ereignis_art_liste);
    g->addWidget(Ereignis_art_liste, r++, 1);
    auto* daten = new QHBoxLayout;
    ca = new QLineEdit;
    ca->setObjectName(QStringLiteral("ca"));
    ca->setMaxLength(5);
    ca->setToolTip(T(5733));
    ca->setMaximumWidth(ca->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMM")));
    daten->addWidget(ca);
    for (int i = 0; i < 2; ++i) {
        datum_Ereignis[i] = new QLineEdit(QStringLiteral("__-__-____"));
        datum_Ereignis[i]->setObjectName(i == 0 ? QStringLiteral("datum_Ereignis(0)") : QStringLiteral("datum_Ereignis(1)"));
        datum_Ereignis[i]->setMaxLength(10);
        datum_Ereignis[i]->setToolTip(T(5734));
        datum_Ereignis[i]->setMinimumWidth(datum_Ereignis[i]->fontMetrics().horizontalAdvance(QStringLiteral("__-__-______")) + 12);
        Wochentag_Ereignis[i] = new QLabel;
        Wochentag_Ereignis[i]->setMinimumWidth(Wochentag_Ereignis[i]->fontMetrics().horizontalAdvance(QStringLiteral("Donnerstag")));
        daten->addWidget(datum_Ereignis[i]);
        daten->addWidget(Wochentag_Ereignis[i]);
        connect(datum_Ereignis[i], &QLineEdit::editingFinished, this, [this, i] { datum_pruefen(i); });
    }
    daten->addStretch();
    beschriften(3719, datum_Ereignis[0]);
    g->addLayout(daten, r++, 1);
    Ereignisgrund = new QLineEdit;
    Ereignisgrund->setObjectName(QStringLiteral("Ereignisgrund"));
    Ereignisgrund->setMaxLength(255);
    Ereignisgrund->setToolTip(T(5773));
    beschriften(3722, Ereignisgrund);
    g->addWidget(Ereignisgrund, r++, 1);
    Ort = new QLineEdit;
    Ort->setObjectName(QStringLiteral("Ort"));
    Ort->setProperty("Tag", qint64(0));
    Ort->setToolTip(T(1045));
    beschriften(1070, Ort);
    g->addWidget(Ort, r++, 1);
    Kurztext = new QLineEdit;
    Kurztext->setObjectName(QStringLiteral("Kurztext"));
    Kurztext->setMaxLength(255);
    Kurztext->setToolTip(T(5740));
    beschriften(1615, Kurztext);
    g->addWidget(Kurztext, r++, 1);
    autocaption = new QLabel;
    autocaption->setObjectName(QStringLiteral("autocaption"));
    autocaption->setWordWrap(true);
    autocaption->setFrameShape(QFrame::StyledPanel);
    g->addWidget(autocaption, r++, 0, 1, 2);
    memotext = new rtf::RichTextBox;
    memotext->setObjectName(QStringLiteral("memotext"));
    memotext->setToolTip(T(8021));
    beschriften(3705, memotext);
    g->addWidget(memotext, r++, 1);
    g->setColumnStretch(1, 1);
    g->setRowStretch(r - 1, 1);

    auto* l = new QVBoxLayout(this);
    l->addLayout(g, 1);
    auto* b = new QDialogButtonBox;
    QPushButton* s = b->addButton(T(3708), QDialogButtonBox::AcceptRole);
    s->setObjectName(QStringLiteral("Speichern"));
    s->setToolTip(T(3710));
    QPushButton* c = b->addButton(T(57), QDialogButtonBox::RejectRole);
    c->setObjectName(QStringLiteral("Cancel"));
    c->setToolTip(T(3711));
    l->addWidget(b);
    connect(s, &QPushButton::clicked, this, [this] { speichern(); });
    connect(c, &QPushButton::clicked, this, &QDialog::reject);
    connect(Kurztext, &QLineEdit::textEdited, this, [this] {
        m_getippt = true;
        Autotext_bilden();
    });
    connect(Ereignisgrund, &QLineEdit::textEdited, this, [this] { Autotext_bilden(); });
    connect(Ort, &QLineEdit::editingFinished, this, [this] {
        Ort_anlegen(*Ort);
        Autotext_bilden();
    });
    connect(Ereignis_art_liste, &QComboBox::activated, this, [this] {
        if (db::Database* d = kd())
            try {
                Kurzereignis_schreiben(*d, m_n, werte());
            } catch (const db::Error&) {
            }
        Autotext_bilden();
    });

    // The scratch event: pending typed links stay only when the settings keep them.
    db::Database* d = kd();
    if (!d)
        return;
    try {
        if (ini(QStringLiteral("Ansicht"), QStringLiteral("Quellenauto"), QStringLiteral("0")) != QLatin1String("1"))
            d->execute(QStringLiteral("DELETE FROM Quellen_DS WHERE Quelle = 0 AND Art_Quelle = 'E'"));
        m_n = Kurzereignis_anlegen(*d, person, qint64(vb::val(ini(QStringLiteral("Ansicht"), QStringLiteral("NeueMarkieren"),
                                                                  QStringLiteral("1")))));
        Kurzereignis_schreiben(*d, m_n, werte());
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, titel());
    }
    Autotext_bilden();
    resize(640, 480);
}

Kurzeingabe_werte Kurzeingabeform::werte() const
{
    Kurzeingabe_werte w;
    w.art = Ereignis_art_liste->currentIndex() < 0
                ? 0
                : Ereignis_art_liste->currentData(Ereignisart_Schluesselrolle).toString().remove(QChar(u'I')).toInt();
    w.von_box = datum_Ereignis[0]->text();
    w.bis_box = datum_Ereignis[1]->text();
    w.ca = ca->text();
    w.ort = Feld_tag(Ort);
    w.text_rtf = memotext->textRTF();
    w.text_leer = memotext->text().trimmed().isEmpty();
    w.kurztext = Kurztext->text();
    w.grund = Ereignisgrund->text();
    w.artname = Ereignis_art_liste->currentText();
    w.satz = autocaption->text();
    return w;
}

void Kurzeingabeform::Autotext_bilden()
{
    db::Database* d = kd();
    if (!d || m_n == 0)
        return;
    QString ort = vb::trim(Ort->text());
    int art = 0;
    try {
        // The kind is read from the row, which the kind box keeps current.
        d->execute(QStringLiteral("UPDATE Ereignis SET art = ?2 WHERE Counter = ?1"), {db::Value(m_n), db::Value(qint64(werte().art))});
        autocaption->setText(Ereignistext_bilden(*d, m_arten, m_n, m_person, Modus_Kurztext, ort, vb::trim(Ereignisgrund->text()),
                                                 vb::trim(Kurztext->text()), art));
    } catch (const db::Error&) {
    }
}

bool Kurzeingabeform::datum_pruefen(int i)
{
    const QString t = datum_Ereignis[i]->text();
    Wochentag_Ereignis[i]->clear();
    if (!Ereignis_datum_lesen(t)) {
        Ui::ask(T(1082), Ui::OK, Ui::Warnung, titel());
        datum_Ereignis[i]->setFocus();
        return false;
    }
    if (Ereignis_datum_vollstaendig(t))
        Wochentag_Ereignis[i]->setText(Wochentag_holen(t));
    return true;
}

void Kurzeingabeform::ablegen()
{
    if (db::Database* d = kd())
        try {
            Kurzereignis_verwerfen(*d, m_n);
        } catch (const db::Error&) {
        }
    m_n = 0;
}

bool Kurzeingabeform::speichern()
{
    db::Database* d = kd();
    if (!d || m_n == 0)
        return false;
    // A date the codec cannot read stops the save: nothing is stored over it.
    for (int i = 0; i < 2; ++i)
        if (!datum_pruefen(i))
            return false;
    const Kurzeingabe_werte w = werte();
    try {
        const qint64 von = Kurzeingabe_datum(w.von_box, false)->first;
        const qint64 bis = Kurzeingabe_datum(w.bis_box, true)->first;
        if (const auto x = Doppeltes_ereignis_suchen(*d, w.art, von, bis, m_n)) {
            if (Ui::ask(T(3712) + x->listentext, Ui::OKAbbrechen, Ui::Stopp, titel(), 2) != Ui::ErgOK) {
                const bool dabei = m_person != 0 &&
                                   d->scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = ?1 AND Quelle = ?2 AND "
                                                            "Ursprung = 'D'"),
                                             {db::Value(x->satz), db::Value(m_person)})
                                           .toInt() > 0;
                int antwort = Ui::ErgNein;
                if (!dabei) {
                    antwort = Ui::ask(T(3713), Ui::JaNeinAbbrechen, Ui::Fragezeichen, titel(), 3);
                    if (antwort == Ui::ErgAbbrechen)
                        return false;
                }
                // Yes: the person joins the existing event; the scratch event goes in every case.
                db::Transaction t(*d);
                if (antwort == Ui::ErgJa)
                    Ereignis_teilnehmer_sichern(*d, x->satz, m_person);
                Kurzereignis_verwerfen(*d, m_n);
                t.commit();
                m_n = 0;
                m_gespeichert = antwort == Ui::ErgJa ? x->satz : 0;
                QDialog::accept();
                return true;
            }
        }
        // Birth or death: the person's date, after a question when one is stored.
        bool datum_setzen = false;
        if (m_person != 0 && (w.art == 1 || w.art == 5)) {
            const db::Value alt = d->scalar(w.art == 1 ? QStringLiteral("SELECT geburtsdatum FROM Daten WHERE Counter = ?1")
                                                       : QStringLiteral("SELECT sterbedatum FROM Daten WHERE Counter = ?1"),
                                            {db::Value(m_person)});
            datum_setzen = true;
            if (!alt.isNull() && alt.toInt() != Datum_unbekannt) {
                const QString text = Datumtext(alt.toDouble(), u'-');
                datum_setzen = Ui::ask(QStringLiteral("Wollen Sie das alte Datum des Zazod überschreiben?") + QStringLiteral("\r\r") + text,
                                       Ui::OKAbbrechen, Ui::Stopp, titel(), 2) == Ui::ErgOK;
            }
        }
        db::Transaction t(*d);
        Kurzereignis_schreiben(*d, m_n, w);
        Quellen_uebernehmen(*d, m_n);
        if (datum_setzen) {
            const auto v = Ereignis_datum_lesen(w.von_box);
            Lebensdatum_setzen(*d, m_person, w.art, v->first, v->second);
        }
        t.commit();
    } catch (const db::Error& e) {
        // Nothing of the save was written; the dialog stays with the scratch event.
        Ui::ask(e.text, Ui::OK, Ui::Stopp, titel());
        return false;
    }
    Ehepartnerfragen_Dialog fragen(this);
    try {
        Ehepartner_verknuepfen(*d, m_n, fragen);
    } catch (const db::Error&) {
    }
    m_gespeichert = m_n;
    m_n = 0;
    QDialog::accept();
    return true;
}

void Kurzeingabeform::reject()
{
    if (m_getippt && Ui::ask(T(130), Ui::OKAbbrechen, Ui::Stopp, titel(), 2) != Ui::ErgOK)
        return;
    ablegen();
    QDialog::reject();
}

}  // namespace ZIVIR1

// The generic window that stands in for a window that is not built yet: over a record
// table it lists the rows and loads, saves, creates and deletes them through the record-window
// contract, with the place and note link fields of its table and, for persons and events, the
// relatives bar; other names show a plain window or dialog naming the window.
#include "container.h"
#include "datensatz_fenster.h"
#include "fenster_aufrufen.h"
#include "navigation.h"
#include "recordwindow.h"
#include "verknuepfung_auswahl.h"
#include "verwandtenleiste.h"

#include "base/datenbankmodul.h"
#include "base/datensatz.h"
#include "base/ini.h"
#include "base/programm.h"
#include "sys/vb.h"
#include "ui/steuerelemente.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace ZIVIR1 {

namespace {

struct Tabellenart {
    const char* fenster;
    const char* tabelle;
    const char* spalte;
    const char* addin;      // key in [ADD-IN]
    const char* referenz;   // reference-database window (letter K)
    const char* ort;        // column of the place link ("" = none)
    const char* notiz;      // column of the note link ("" = none)
};

const Tabellenart kTabellen[] = {
    {"Datenblattform", "Daten", "listname", "Datenblattsatz", "", "ort", "referenz"},
    {"Familienform", "Familie", "Name", "Familiensatz", "", "Ort", "Referenz"},
    {"EreignisseForm", "Ereignis", "Listentext", "Ereignissatz", "Geschichteform", "Ort", "Referenz"},
    {"Orteform", "Ort", "Name", "Ortsatz", "Ortedatenbankform", "", "Referenz"},
    {"Namenform", "Namen", "Namen", "Namensatz", "Namendatenbankform", "Ort", "Referenz"},
    {"Notizenform", "Referenz", "Name", "Referenzsatz", "Notizendatenbankform", "", ""},
    {"Adressenform", "Adressen", "Listenname", "Adressensatz", "Adressenbankform", "", ""},
    {"Stichwortform", "Stichwort", "Stichwort", "", "", "", ""},
    {"Dokumentenform", "Dokument", "Listentext", "Dokumentensatz", "", "Ort", "Referenz"},
    {"Bilderform", "Bilder", "Listentext", "Bildersatz", "", "Ort", "Referenz"},
};

// Which relatives bar a window carries.
enum class Leiste { Keine, Person, Ereignis };

Leiste leisteVon(const QString& name)
{
    if (name == QLatin1String("Datenblattform"))
        return Leiste::Person;
    if (name == QLatin1String("EreignisseForm"))
        return Leiste::Ereignis;
    return Leiste::Keine;
}

const Tabellenart* art(const QString& name)
{
    for (const Tabellenart& t : kTabellen)
        if (name == QLatin1String(t.fenster))
            return &t;
    return nullptr;
}

double heute() { return std::floor(db::toSerial(QDateTime(QDate::currentDate(), QTime(0, 0)))); }

class Platzhalter : public Datensatzfenster {
public:
    Platzhalter(const QString& name, const Tabellenart* t) : Datensatzfenster(name), m_t(t)
    {
        setWindowTitle(Fenstertitel(name));
        if (!m_t) {
            auto* l = new QVBoxLayout(this);
            l->addWidget(new QLabel(windowTitle()));
            return;
        }
        auto* aussen = new QHBoxLayout(this);
        auto* l = new QVBoxLayout;
        aussen->addLayout(l, 1);
        m_panel = new QLabel;
        m_panel->setObjectName(QStringLiteral("Satzpanel"));
        m_panel->setProperty("Tag", qint64(0));
        l->addWidget(m_panel);
        m_presse = new QLineEdit(QStringLiteral("*"));
        m_presse->setObjectName(QStringLiteral("Presse"));
        l->addWidget(m_presse);
        m_tab = new QTabWidget;
        m_tab->setObjectName(QStringLiteral("Tabulator"));
        m_liste = new QListWidget;
        m_liste->setObjectName(QStringLiteral("Datenliste"));
        m_tab->addTab(m_liste, Fenstertitel(name));
        auto* seite = new QWidget;
        auto* sl = new QVBoxLayout(seite);
        m_feld = new QLineEdit;
        m_feld->setObjectName(QStringLiteral("Feld"));
        sl->addWidget(m_feld);
        m_marker = new QCheckBox(QStringLiteral("8084"));
        m_marker->setObjectName(QStringLiteral("Satzmarker"));
        m_marker->setProperty("Tag", 8084);
        sl->addWidget(m_marker);
        if (*m_t->ort)
            m_ort = linkfeld(sl, "Ort", "Ortanker", [this] { Ortauswahl_oeffnen(*this); });
        if (*m_t->notiz)
            m_notiz = linkfeld(sl, "Notiz", "notizanker", [this] { Notizauswahl_oeffnen(*this); });
        sl->addStretch();
        m_tab->addTab(seite, QStringLiteral("Datensatz"));
        l->addWidget(m_tab);
        m_rahmen = new QWidget;
        m_rahmen->setObjectName(QStringLiteral("Updaterahmen"));
        auto* rl = new QVBoxLayout(m_rahmen);
        m_leiste = new QProgressBar;
        m_leiste->setObjectName(QStringLiteral("Updateleiste"));
        rl->addWidget(m_leiste);
        m_rahmen->hide();
        l->addWidget(m_rahmen);
        m_hatMarker = m_t && QLatin1String(m_t->tabelle) != QLatin1String("Namen");
        m_marker->setVisible(m_hatMarker);
        m_leisteArt = leisteVon(name);
        if (m_leisteArt != Leiste::Keine) {
            m_personen = new Ui::OutlookBar;
            m_personen->setObjectName(QStringLiteral("Personen"));
            m_personen->setProperty("Tag", qint64(0));
            aussen->addWidget(m_personen);
            // Queued: the load refills the bar, which removes the list that sent the click.
            connect(m_personen, &Ui::OutlookBar::eintragGeklickt, this,
                    [this](int, int, const QString& k) { Person_geklickt(k.toLongLong()); }, Qt::QueuedConnection);
        }

        connect(m_feld, &QLineEdit::textEdited, this, [] { Speichern_Status(-1, 0); });
        connect(m_liste, &QListWidget::itemClicked, this,
                [this](QListWidgetItem* it) { Datensatz_laden(it->data(Qt::UserRole).toLongLong()); });
        connect(m_tab, &QTabWidget::currentChanged, this, [this](int) {
            if (!m_laedt)
                Datensatz::Tab_pruefen(*this);
        });
        connect(m_presse, &QLineEdit::returnPressed, this, [this] { filtern(); });
        oeffnen();
    }

    unsigned faehigkeiten() const override
    {
        if (!m_t)
            return 0;
        unsigned f = F_Laden | F_Speichern | F_Anlegen | F_Loeschen | F_Filtern | F_FilterReset | F_Tabrefresh;
        if (m_hatMarker)
            f |= F_Satzmarker;
        if (*m_t->referenz)
            f |= F_Datenbank;
        return f;
    }

    QLabel* Satzpanel() const override { return m_panel; }
    QTabWidget* Tabulator() const override { return m_tab; }
    QCheckBox* Satzmarker() const override { return m_marker; }
    QWidget* Updaterahmen() const override { return m_rahmen; }
    QProgressBar* Updateleiste() const override { return m_leiste; }
    QLineEdit* Presse() const override { return m_presse; }
    db::Dynaset* Data_Source() const override { return m_ds.get(); }

    void Datenquelle_auffrischen() override { oeffnen(); }

    void Datensatz_laden(qint64 satz) override
    {
        if (!m_t)
            return;
        m_laedt = true;
        Datensatz::laden_beginnen(*this, satz);
        if (satz != 0 && m_ds)
            m_ds->findFirst(QStringLiteral("Counter = %1").arg(satz));
        const bool da = satz != 0 && m_ds && !m_ds->noMatch();
        if (da) {
            m_panel->setText(m_ds->field(QString::fromLatin1(m_t->spalte)).text());
            m_feld->setText(m_panel->text());
            if (m_hatMarker)
                m_marker->setChecked(m_ds->field(QStringLiteral("marker")).toInt() != 0);
            for (int i = 0; i < m_liste->count(); ++i)
                if (m_liste->item(i)->data(Qt::UserRole).toLongLong() == satz)
                    m_liste->setCurrentRow(i);
            if (*m_t->addin)
                INI::ini_schreiben(Programm::programmIni(), QStringLiteral("ADD-IN"), QString::fromLatin1(m_t->addin),
                                   QString::number(satz));
        } else {
            m_feld->clear();
        }
        db::Database* kd = Datenbankmodul::offen().kd.get();
        if (m_ort)
            Verknuepfungsfeld_zeigen(*m_ort, kd, QStringLiteral("Ort"), da ? m_ds->field(QString::fromLatin1(m_t->ort)).toInt() : 0);
        if (m_notiz)
            Verknuepfungsfeld_zeigen(*m_notiz, kd, QStringLiteral("Referenz"),
                                     da ? m_ds->field(QString::fromLatin1(m_t->notiz)).toInt() : 0);
        m_leiste->setValue(100);
        Speichern_Status(0, -1);
        Datensatz::laden_beenden(*this);
        // Filled once the window is enabled again: the fill keeps the bar's enabled state.
        if (m_leisteArt == Leiste::Person)
            Verwandtenleiste_fuellen(*m_personen, satzTag(), 0, 0, 0);
        else if (m_leisteArt == Leiste::Ereignis)
            Verwandtenleiste_fuellen(*m_personen, Feld_tag(m_personen), satzTag(), -1, 0);
        if (Container* c = Container::instanz()) {
            // The window itself enables delete while it shows a record.
            c->toolbar->setAktiv(QStringLiteral("loeschen"), satzTag() > 0);
            double erfasst = 0, geaendert = 0;
            if (satzTag() > 0 && m_ds && !m_ds->noMatch()) {
                erfasst = m_ds->field(QStringLiteral("erfasst")).toDouble();
                geaendert = m_ds->field(QStringLiteral("geaendert")).toDouble();
            }
            // Position and count both of the list the window shows, filtered or not.
            const int zeile = m_liste->currentItem() && m_liste->currentItem()->data(Qt::UserRole).toLongLong() == satzTag() &&
                                      satzTag() > 0
                                  ? m_liste->currentRow() + 1
                                  : 0;
            c->statusbaranzeige(1, zeile > 0 ? m_liste->count() : 0, zeile, erfasst, geaendert, QString());
        }
        m_laedt = false;
    }

    void Datensatz_speichern(bool ohneFrage) override
    {
        if (!m_t || !Datensatz::Speicherabfrage(*this, ohneFrage))
            return;
        auto& kd = Datenbankmodul::offen().kd;
        QString text = m_feld->text();
        if (text.isEmpty())
            text = QStringLiteral(" ");
        QString sql = QStringLiteral("UPDATE %1 SET %2 = ?1, geaendert = ?2")
                          .arg(QString::fromLatin1(m_t->tabelle), QString::fromLatin1(m_t->spalte));
        std::vector<db::Value> p{db::Value(text), db::Value(heute())};
        auto link = [&](QLineEdit* feld, const char* spalte) {
            if (!feld)
                return;
            p.push_back(db::Value(Feld_tag(feld)));
            sql += QStringLiteral(", %1 = ?%2").arg(QString::fromLatin1(spalte)).arg(p.size());
        };
        link(m_ort, m_t->ort);
        link(m_notiz, m_t->notiz);
        p.push_back(db::Value(satzTag()));
        sql += QStringLiteral(" WHERE Counter = ?%1").arg(p.size());
        kd->execute(sql, p);
        m_panel->setText(text);
        oeffnen();
        Datensatz::nach_speichern(*this);
    }

    void datensatz_anlegen(const QString&) override
    {
        if (!m_t)
            return;
        Datensatz_speichern(false);
        auto& kd = Datenbankmodul::offen().kd;
        const QString tabelle = QString::fromLatin1(m_t->tabelle);
        qint64 n = 0;
        QString geschlecht;
        if (tabelle == QLatin1String("Daten")) {
            n = Datensatz::neuer_Satz(this, QStringLiteral("Datenblatt"), geschlecht);
        } else if (tabelle == QLatin1String("Dokument")) {
            n = Datensatz::neuer_Satz(this, QStringLiteral("Dokument"), geschlecht);
        } else {
            n = Datensatz::naechster_Counter(*kd, tabelle);
            QString sql = QStringLiteral("INSERT INTO %1 (Counter, %2, erfasst, geaendert%3) VALUES (?1, ' ', ?2, ?2%4)")
                              .arg(tabelle, QString::fromLatin1(m_t->spalte));
            const bool marker = m_hatMarker;
            sql = sql.arg(marker ? QStringLiteral(", marker") : QString(), marker ? QStringLiteral(", ?3") : QString());
            std::vector<db::Value> p{db::Value(n), db::Value(heute())};
            if (marker)
                p.push_back(db::Value(INI::ini_lesen(Programm::programmIni(), QStringLiteral("Ansicht"),
                                                     QStringLiteral("NeueMarkieren"), QStringLiteral("1")).toLongLong()));
            kd->execute(sql, p);
        }
        if (n > 0)
            Datensatz::Satz_anzeigen(*this, n);
    }

    void datensatz_loeschen() override
    {
        if (!m_t || satzTag() == 0 || !Datensatz::Loeschabfrage())
            return;
        const qint64 n = satzTag();
        Datenbankmodul::offen().kd->execute(
            QStringLiteral("DELETE FROM %1 WHERE Counter = ?1").arg(QString::fromLatin1(m_t->tabelle)), {db::Value(n)});
        Speichern_Status(0, -1);
        Navigation_loeschen(name(), n, 0);
        Datensatz::nach_loeschen(*this);
    }

    void filtern() override
    {
        oeffnen();
        Datensatz_laden(satzTag());
    }

    void Filter_Reset() override
    {
        Filter_zuruecksetzen(*this);
        oeffnen();
    }

    void tabausrichtungrefresh() override {}

    void Satzmarker_MouseUp() override
    {
        if (!m_t || !m_hatMarker || satzTag() == 0)
            return;
        Datenbankmodul::offen().kd->execute(
            QStringLiteral("UPDATE %1 SET marker = ?1 WHERE Counter = ?2").arg(QString::fromLatin1(m_t->tabelle)),
            {db::Value(m_marker->isChecked() ? 1 : 0), db::Value(satzTag())});
    }

    void Datenbank_aufrufen() override
    {
        if (m_t && *m_t->referenz)
            Fenster_aufrufen(QString::fromLatin1(m_t->referenz), seite(), satzTag(), 0);
    }

protected:
    // Leaving a link field checks it; every key release in it completes the typed text.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* feld = qobject_cast<QLineEdit*>(o);
        if (!feld || (feld != m_ort && feld != m_notiz))
            return Datensatzfenster::eventFilter(o, e);
        const bool ort = feld == m_ort;
        if (e->type() == QEvent::KeyRelease) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (!k->isAutoRepeat())
                AllgemeineModule::Eingabe_vervollstaendigen(*feld, ort ? QStringLiteral("Ort") : QStringLiteral("Notiz"),
                                                            QStringLiteral("Name like '"), AllgemeineModule::Tastencode(*k));
        } else if (e->type() == QEvent::FocusOut) {
            // A context menu or another application is no leaving; nor is the window closing.
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason && isVisible()) {
                if (ort)
                    Ortfeld_pruefen(*this);
                else
                    Notizfeld_pruefen(*this);
            }
        }
        return Datensatzfenster::eventFilter(o, e);
    }

private:
    // A click on a person of the bar: the data sheet shows that person with the whole list, the
    // events window opens the person in the data sheet.
    void Person_geklickt(qint64 person)
    {
        if (m_leisteArt == Leiste::Person) {
            Filter_Reset();
            Datensatz_laden(person);
        } else {
            Fenster_aufrufen(QStringLiteral("Datenblattform"), 1, person, 0);
        }
    }

    // A link field with its anchor button on the detail page.
    template <typename F>
    QLineEdit* linkfeld(QVBoxLayout* seite, const char* feldname, const char* ankername, F klick)
    {
        auto* zeile = new QHBoxLayout;
        auto* feld = new QLineEdit;
        feld->setObjectName(QString::fromLatin1(feldname));
        feld->setProperty("Tag", qint64(0));
        feld->installEventFilter(this);
        zeile->addWidget(feld, 1);
        auto* anker = new QToolButton;
        anker->setObjectName(QString::fromLatin1(ankername));
        anker->setText(QStringLiteral("+"));
        anker->setProperty("Tag", qint64(0));
        connect(anker, &QToolButton::clicked, this, klick);
        zeile->addWidget(anker);
        seite->addLayout(zeile);
        return feld;
    }

    // The list over the table, limited by the search text of Presse.
    void oeffnen()
    {
        auto& kd = Datenbankmodul::offen().kd;
        m_ds.reset();
        m_liste->clear();
        if (!kd)
            return;
        const QString sp = QString::fromLatin1(m_t->spalte);
        QString muster = vb::trim(m_presse->text());
        if (muster.isEmpty())
            muster = QStringLiteral("*");
        try {
            m_ds = kd->openDynaset(QStringLiteral("SELECT * FROM %1 WHERE %2 LIKE ?1 ORDER BY %2, Counter")
                                       .arg(QString::fromLatin1(m_t->tabelle), sp),
                                   {db::Value(muster == QLatin1String("*") ? muster : db::userPattern(muster) + QLatin1Char('*'))});
            if (m_ds->recordCount() > 0)
                for (m_ds->moveFirst(); !m_ds->eof(); m_ds->moveNext()) {
                    auto* it = new QListWidgetItem(m_ds->field(sp).text(), m_liste);
                    it->setData(Qt::UserRole, m_ds->field(QStringLiteral("Counter")).toInt());
                }
            if (m_ds->recordCount() > 0)
                m_ds->moveFirst();
        } catch (const db::Error&) {
            m_ds.reset();
        }
    }

    const Tabellenart* m_t;
    QLabel* m_panel = nullptr;
    QLineEdit* m_presse = nullptr;
    QTabWidget* m_tab = nullptr;
    QListWidget* m_liste = nullptr;
    QLineEdit* m_feld = nullptr;
    QLineEdit* m_ort = nullptr;
    QLineEdit* m_notiz = nullptr;
    Ui::OutlookBar* m_personen = nullptr;
    Leiste m_leisteArt = Leiste::Keine;
    QCheckBox* m_marker = nullptr;
    QWidget* m_rahmen = nullptr;
    QProgressBar* m_leiste = nullptr;
    std::unique_ptr<db::Dynaset> m_ds;
    bool m_hatMarker = false;
    bool m_laedt = false;
};

}  // namespace

void Verknuepfungsfeld_zeigen(QLineEdit& feld, db::Database* d, const QString& tabelle, qint64 n)
{
    QString name;
    if (d && n != 0 && (tabelle == QLatin1String("Ort") || tabelle == QLatin1String("Referenz"))) {
        try {
            name = d->scalar(QStringLiteral("SELECT Name FROM %1 WHERE Counter = ?1").arg(tabelle), {db::Value(n)}).text();
        } catch (const db::Error&) {
        }
    }
    feld.setText(name);
    Feld_tag_setzen(&feld, n);
}

std::pair<QString, QString> Platzhalter_tabelle(const QString& name)
{
    if (const Tabellenart* t = art(name))
        return {QString::fromLatin1(t->tabelle), QString::fromLatin1(t->spalte)};
    return {};
}

Datensatzfenster* Platzhalter_erzeugen(const QString& name) { return new Platzhalter(name, art(name)); }

QDialog* Platzhalterdialog_erzeugen(const Fensteraufruf& aufruf)
{
    auto* d = new QDialog;
    d->setObjectName(aufruf.name);
    d->setWindowTitle(Fenstertitel(aufruf.name));
    auto* l = new QVBoxLayout(d);
    l->addWidget(new QLabel(d->windowTitle()));
    auto* b = new QDialogButtonBox(QDialogButtonBox::Close);
    QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
    l->addWidget(b);
    return d;
}

}  // namespace ZIVIR1

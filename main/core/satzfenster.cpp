#include "satzfenster.h"

#include "container.h"
#include "datensatz_fenster.h"
#include "fenster_aufrufen.h"
#include "navigation.h"

#include "base/datenbankmodul.h"
#include "base/datensatz.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/vb.h"
#include "ui/ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace ZIVIR1 {

// ---- Notifier ------------------------------------------------------------------------------------

Satzmelder& Satzmelder::instanz()
{
    static Satzmelder* m = new Satzmelder;
    return *m;
}

void Satzmelder::melden(const QString& tabelle, qint64 satz, Satzaenderung aenderung, const QObject* quelle)
{
    emit satzGeaendert(tabelle, satz, aenderung, quelle);
}

// ---- Template ------------------------------------------------------------------------------------

namespace {

double heute() { return std::floor(db::toSerial(QDateTime(QDate::currentDate(), QTime(0, 0)))); }

db::Database* familiendatenbank() { return Datenbankmodul::offen().kd.get(); }

}  // namespace

Satzfenster::Satzfenster(const QString& fenstername, Tabelle tabelle, QWidget* parent)
    : Datensatzfenster(fenstername, parent), m_tabelle(std::move(tabelle))
{
    auto* aussen = new QHBoxLayout(this);
    m_haupt = new QVBoxLayout;
    aussen->addLayout(m_haupt, 1);
    m_seitenleiste = aussen;

    auto* kopf = new QHBoxLayout;
    m_haupt->addLayout(kopf);
    m_panel = new QLabel;
    m_panel->setObjectName(QStringLiteral("Satzpanel"));
    m_panel->setProperty("Tag", qint64(0));
    kopf->addWidget(m_panel, 1);
    m_marker = new QCheckBox(Sprachemodul::Text_holen(8084));
    m_marker->setObjectName(QStringLiteral("Satzmarker"));
    m_marker->setProperty("Tag", 8084);
    kopf->addWidget(m_marker);
    m_marker->setVisible(m_tabelle.marker);

    m_presse = new QLineEdit(QStringLiteral("*"));
    m_presse->setObjectName(QStringLiteral("Presse"));
    m_haupt->addWidget(m_presse);

    m_tab = new QTabWidget;
    m_tab->setObjectName(QStringLiteral("Tabulator"));
    auto* listenseite = new QWidget;
    m_listenseite = new QVBoxLayout(listenseite);
    m_liste = new QListWidget;
    m_liste->setObjectName(QStringLiteral("Datenliste"));
    m_listenseite->addWidget(m_liste, 1);
    m_tab->addTab(listenseite, m_tabelle.listenseite);
    m_haupt->addWidget(m_tab, 1);

    m_rahmen = new QWidget;
    m_rahmen->setObjectName(QStringLiteral("Updaterahmen"));
    auto* rl = new QVBoxLayout(m_rahmen);
    m_leiste = new QProgressBar;
    m_leiste->setObjectName(QStringLiteral("Updateleiste"));
    rl->addWidget(m_leiste);
    m_rahmen->hide();
    m_haupt->addWidget(m_rahmen);

    connect(m_liste, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { Datensatz_laden(it->data(Qt::UserRole).toLongLong()); });
    connect(m_tab, &QTabWidget::currentChanged, this, [this](int) {
        if (!m_laedt)
            Datensatz::Tab_pruefen(*this);
    });
    connect(m_presse, &QLineEdit::returnPressed, this, [this] { filtern(); });
    connect(m_marker, &QCheckBox::clicked, this, [this] { Satzmarker_MouseUp(); });
    connect(&Satzmelder::instanz(), &Satzmelder::satzGeaendert, this, &Satzfenster::satz_geaendert);
    liste_oeffnen();
}

Satzfenster::~Satzfenster() = default;

unsigned Satzfenster::faehigkeiten() const
{
    unsigned f = F_Laden | F_Speichern | F_Anlegen | F_Loeschen | F_Filtern | F_FilterReset | F_Tabrefresh;
    if (m_tabelle.marker)
        f |= F_Satzmarker;
    return f;
}

void Satzfenster::seite_hinzufuegen(Satzseite* seite, const QString& titel)
{
    m_seiten.push_back(seite);
    m_tab->addTab(seite, titel);
}

QLayout* Satzfenster::seitenleiste() { return m_seitenleiste; }

const db::Dynaset* Satzfenster::aktueller_satz() const
{
    return satzTag() > 0 && m_ds && !m_ds->noMatch() ? m_ds.get() : nullptr;
}

bool Satzfenster::geaendert() const { return Speichern_Status(0, 0); }

void Satzfenster::Datensatz_laden(qint64 satz)
{
    m_laedt = true;
    Datensatz::laden_beginnen(*this, satz);
    if (satz != 0 && m_ds) {
        try {
            m_ds->findFirst(QStringLiteral("Counter = %1").arg(satz));
        } catch (const db::Error&) {
        }
    }
    const db::Dynaset* zeile = satz != 0 ? aktueller_satz() : nullptr;
    db::Database* kd = familiendatenbank();
    if (zeile) {
        m_panel->setText(zeile->field(m_tabelle.listenspalte).text());
        if (m_tabelle.marker)
            m_marker->setChecked(zeile->field(QStringLiteral("marker")).toInt() != 0);
        for (int i = 0; i < m_liste->count(); ++i)
            if (m_liste->item(i)->data(Qt::UserRole).toLongLong() == satz)
                m_liste->setCurrentRow(i);
        if (!m_tabelle.addin.isEmpty())
            INI::ini_schreiben(Programm::programmIni(), QStringLiteral("ADD-IN"), m_tabelle.addin, QString::number(satz));
    }
    felder_fuellen(kd, zeile);
    for (Satzseite* s : m_seiten)
        s->fuellen(kd, zeile);
    m_leiste->setValue(100);
    Speichern_Status(0, -1);
    Datensatz::laden_beenden(*this);
    nach_laden();
    statusleiste();
    m_laedt = false;
}

void Satzfenster::statusleiste()
{
    Container* c = Container::instanz();
    if (!c)
        return;
    // The window itself enables delete while it shows a record.
    c->toolbar->setAktiv(QStringLiteral("loeschen"), satzTag() > 0);
    double erfasst = 0, geaendert = 0;
    if (const db::Dynaset* z = aktueller_satz()) {
        erfasst = z->field(QStringLiteral("erfasst")).toDouble();
        geaendert = z->field(QStringLiteral("geaendert")).toDouble();
    }
    // Position and count both of the list the window shows, filtered or not.
    const QListWidgetItem* it = m_liste->currentItem();
    const qint64 position = it && satzTag() > 0 && it->data(Qt::UserRole).toLongLong() == satzTag() ? m_liste->currentRow() + 1 : 0;
    c->statusbaranzeige(1, position > 0 ? m_liste->count() : 0, position, erfasst, geaendert, QString());
}

void Satzfenster::Datensatz_speichern(bool ohneFrage)
{
    if (!Datensatz::Speicherabfrage(*this, ohneFrage))
        return;
    db::Database* kd = familiendatenbank();
    const qint64 satz = satzTag();
    if (!kd || satz == 0)
        return;
    if (!eingaben_pruefen()) {
        m_gespeichert = false;
        Speichern_Status(-1, 0);
        return;
    }
    Spaltenwerte werte;
    felder_lesen(werte);
    for (const Satzseite* s : m_seiten)
        s->lesen(werte);
    werte.emplace_back(QStringLiteral("geaendert"), db::Value(heute()));

    QString sql = QStringLiteral("UPDATE %1 SET ").arg(m_tabelle.name);
    std::vector<db::Value> p;
    for (const auto& [spalte, wert] : werte) {
        p.push_back(wert);
        sql += QStringLiteral("%1%2 = ?%3").arg(p.size() > 1 ? QStringLiteral(", ") : QString(), spalte).arg(p.size());
    }
    p.push_back(db::Value(satz));
    sql += QStringLiteral(" WHERE Counter = ?%1").arg(p.size());
    try {
        db::Transaction t(*kd);
        kd->execute(sql, p);
        for (Satzseite* s : m_seiten)
            s->schreiben(*kd, satz);
        weitere_schreiben(*kd, satz);
        t.commit();
    } catch (const db::Error& e) {
        // Nothing was written; the edits stay in the fields and the record stays changed.
        m_gespeichert = false;
        Speichern_Status(-1, 0);
        Ui::ask(Sprachemodul::Text_holen(20001) + QLatin1Char('\n') + e.text, Ui::OK, Ui::Stopp, Programm::zustand().titel);
        return;
    }
    m_gespeichert = true;
    for (const auto& [spalte, wert] : werte)
        if (spalte.compare(m_tabelle.listenspalte, Qt::CaseInsensitive) == 0)
            m_panel->setText(wert.text());
    liste_oeffnen();
    Datensatz::nach_speichern(*this);
    statusleiste();
    Satzmelder::instanz().melden(m_tabelle.name, satz, Satzaenderung::Gespeichert, this);
}

qint64 Satzfenster::neuen_satz_anlegen(db::Database& kd, const QString&)
{
    const qint64 n = Datensatz::naechster_Counter(kd, m_tabelle.name);
    QString sql = QStringLiteral("INSERT INTO %1 (Counter, %2, erfasst, geaendert%3) VALUES (?1, ' ', ?2, ?2%4)")
                      .arg(m_tabelle.name, m_tabelle.listenspalte);
    sql = sql.arg(m_tabelle.marker ? QStringLiteral(", marker") : QString(), m_tabelle.marker ? QStringLiteral(", ?3") : QString());
    std::vector<db::Value> p{db::Value(n), db::Value(heute())};
    if (m_tabelle.marker)
        p.push_back(db::Value(INI::ini_lesen(Programm::programmIni(), QStringLiteral("Ansicht"),
                                             QStringLiteral("NeueMarkieren"), QStringLiteral("1")).toLongLong()));
    kd.execute(sql, p);
    return n;
}

void Satzfenster::datensatz_anlegen(const QString& art)
{
    Datensatz_speichern(false);
    db::Database* kd = familiendatenbank();
    if (!kd)
        return;
    qint64 n = 0;
    try {
        n = neuen_satz_anlegen(*kd, art);
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, Programm::zustand().titel);
        return;
    }
    if (n <= 0)
        return;
    Satzmelder::instanz().melden(m_tabelle.name, n, Satzaenderung::Angelegt, this);
    Datensatz::Satz_anzeigen(*this, n);
}

void Satzfenster::datensatz_loeschen()
{
    if (satzTag() == 0 || !Datensatz::Loeschabfrage())
        return;
    const qint64 n = satzTag();
    db::Database* kd = familiendatenbank();
    if (!kd)
        return;
    try {
        db::Transaction t(*kd);
        weitere_loeschen(*kd, n);
        kd->execute(QStringLiteral("DELETE FROM %1 WHERE Counter = ?1").arg(m_tabelle.name), {db::Value(n)});
        t.commit();
    } catch (const db::Error& e) {
        // Nothing was deleted.
        Ui::ask(e.text, Ui::OK, Ui::Stopp, Programm::zustand().titel);
        return;
    }
    Speichern_Status(0, -1);
    Navigation_loeschen(name(), n, 0);
    Datensatz::nach_loeschen(*this);
    Satzmelder::instanz().melden(m_tabelle.name, n, Satzaenderung::Geloescht, this);
}

void Satzfenster::filtern()
{
    liste_oeffnen();
    Datensatz_laden(satzTag());
}

void Satzfenster::Filter_Reset()
{
    Filter_zuruecksetzen(*this);
    liste_oeffnen();
}

void Satzfenster::Satzmarker_MouseUp()
{
    if (!m_tabelle.marker || satzTag() == 0)
        return;
    familiendatenbank()->execute(QStringLiteral("UPDATE %1 SET marker = ?1 WHERE Counter = ?2").arg(m_tabelle.name),
                                 {db::Value(m_marker->isChecked() ? 1 : 0), db::Value(satzTag())});
    Satzmelder::instanz().melden(m_tabelle.name, satzTag(), Satzaenderung::Gespeichert, this);
}

void Satzfenster::Datenquelle_auffrischen() { liste_oeffnen(); }

void Satzfenster::liste_oeffnen()
{
    db::Database* kd = familiendatenbank();
    const qint64 gezeigt = satzTag();
    m_ds.reset();
    m_liste->clear();
    if (!kd)
        return;
    const QString& sp = m_tabelle.listenspalte;
    try {
        QString sql;
        std::vector<db::Value> werte;
        listenabfrage(sql, werte);
        m_ds = kd->openDynaset(sql, werte);
        // Items get their number before they join the list: a change of an item in a long list
        // searches the list for it.
        const QString counter = QStringLiteral("Counter");
        if (m_ds->recordCount() > 0)
            for (m_ds->moveFirst(); !m_ds->eof(); m_ds->moveNext()) {
                const qint64 n = m_ds->field(counter).toInt();
                auto* it = new QListWidgetItem(m_ds->field(sp).text());
                it->setData(Qt::UserRole, n);
                m_liste->addItem(it);
                if (n == gezeigt)
                    m_liste->setCurrentItem(it);
            }
        if (m_ds->recordCount() > 0) {
            m_ds->moveFirst();
            if (gezeigt > 0)
                m_ds->findFirst(QStringLiteral("Counter = %1").arg(gezeigt));
        }
    } catch (const db::Error&) {
        m_ds.reset();
    }
}

void Satzfenster::listenabfrage(QString& sql, std::vector<db::Value>& werte) const
{
    QString muster = vb::trim(m_presse->text());
    if (muster.isEmpty())
        muster = QStringLiteral("*");
    sql = QStringLiteral("SELECT * FROM %1 WHERE %2 LIKE ?1 ORDER BY %2, Counter").arg(m_tabelle.name, m_tabelle.listenspalte);
    werte = {db::Value(muster == QLatin1String("*") ? muster : db::userPattern(muster) + QLatin1Char('*'))};
}

void Satzfenster::satz_geaendert(const QString& tabelle, qint64 satz, Satzaenderung a, const QObject* quelle)
{
    if (quelle == this || m_laedt || tabelle.compare(m_tabelle.name, Qt::CaseInsensitive) != 0)
        return;
    if (a == Satzaenderung::Geloescht && satz == satzTag()) {
        // The record shown here is gone: the list without it, the first remaining record.
        Speichern_Status(0, -1);
        liste_oeffnen();
        Datensatz_laden(m_liste->count() > 0 ? m_liste->item(0)->data(Qt::UserRole).toLongLong() : 0);
        return;
    }
    liste_oeffnen();
    // Another window saved the record shown here: show what was stored, unless it is being edited.
    if (a == Satzaenderung::Gespeichert && satz == satzTag() && !geaendert())
        Datensatz_laden(satz);
    else
        statusleiste();
}

}  // namespace ZIVIR1

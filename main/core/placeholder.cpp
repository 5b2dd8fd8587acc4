// The generic window that stands in for a window that is not built yet: over a record table it is
// the record-window template with one detail page (the list text, the place and note link fields
// of its table); other names show a plain window or dialog naming the window.
#include "container.h"
#include "datensatzablauf.h"
#include "fenster_aufrufen.h"
#include "navigation.h"
#include "datensatzfenster.h"
#include "satzfenster.h"
#include "verknuepfung_auswahl.h"
#include "verknuepfungsfeld.h"

#include "base/datenbankmodul.h"
#include "base/datensatz.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/personen.h"
#include "base/saetze/bild_satz.h"
#include "base/saetze/satz.h"
#include "base/saetze/notizen.h"
#include "base/saetze/orte.h"
#include "sys/textzahl.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ZIVIR1 {

namespace {

// A stand-in window's record kind; its detail page shows the title with the place and note links.
struct Tabellenart {
    const char* fenster;
    Saetze::Satzart art;
    const char* addin;     // key in [ADD-IN]
    const char* referenz;  // reference-database window (letter K)
};

const Tabellenart kTabellen[] = {
    {"Bilderform", Saetze::Satzart::Bild, "Bildersatz", ""},
};

const Tabellenart* art(const QString& name)
{
    for (const Tabellenart& t : kTabellen)
        if (name == QLatin1String(t.fenster))
            return &t;
    return nullptr;
}

// A window name without a table: a plain window naming it.
class Leerfenster : public Datensatzfenster {
public:
    explicit Leerfenster(const QString& name) : Datensatzfenster(name)
    {
        setWindowTitle(Fenstertitel(name));
        auto* l = new QVBoxLayout(this);
        l->addWidget(new QLabel(windowTitle()));
    }
};

class Platzhalter;

// The detail page: the list text and the place and note link fields of the table.
class Platzhalterseite : public Satzseite {
public:
    explicit Platzhalterseite(Datensatzfenster& fenster) : m_fenster(fenster)
    {
        auto* sl = new QVBoxLayout(this);
        m_feld = new QLineEdit;
        m_feld->setObjectName(QStringLiteral("Feld"));
        sl->addWidget(m_feld);
        m_ort = linkfeld(sl, Verknuepfungsfeldart::Ort);
        m_notiz = linkfeld(sl, Verknuepfungsfeldart::Notiz);
        sl->addStretch();
    }

    void fuellen(db::Database* kd, const db::Dynaset* satz) override
    {
        m_bild = satz ? Saetze::Bilder::aus_zeile(*satz) : Saetze::Bild{};
        m_feld->setText(m_bild.listentext);
        Verknuepfungsfeld_zeigen(*m_ort, kd, QStringLiteral("Ort"), m_bild.ort);
        Verknuepfungsfeld_zeigen(*m_notiz, kd, QStringLiteral("Referenz"), m_bild.referenz);
    }

    void lesen(Spaltenwerte& werte) const override
    {
        Saetze::Bild b = m_bild;
        b.listentext = m_feld->text().isEmpty() ? QStringLiteral(" ") : m_feld->text();
        b.ort = Feld_tag(m_ort);
        b.referenz = Feld_tag(m_notiz);
        // Only what the page changed: the row's other columns are not the page's.
        const Spaltenwerte vorher = Saetze::Bilder::eingaben(m_bild), nachher = Saetze::Bilder::eingaben(b);
        for (std::size_t i = 0; i < nachher.size(); ++i)
            if (!(nachher[i].second == vorher[i].second))
                werte.push_back(nachher[i]);
    }

private:
    // A link field with its anchor button, on a line of its own.
    QLineEdit* linkfeld(QVBoxLayout* seite, Verknuepfungsfeldart art)
    {
        auto* zeile = new QHBoxLayout;
        seite->addLayout(zeile);
        return Verknuepfungsfeld_anlegen(zeile, m_fenster, art);
    }

    Datensatzfenster& m_fenster;
    QLineEdit* m_feld = nullptr;
    QLineEdit* m_ort = nullptr;
    QLineEdit* m_notiz = nullptr;
    Saetze::Bild m_bild;  // the record shown, whose other columns are written back as they are
};

// A table's stand-in: the template with the detail page.
class Platzhalter : public Satzfenster {
public:
    Platzhalter(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, const QString& name, const Tabellenart& t)
        : Satzfenster(zustand, offen, name,
                      Tabelle{Saetze::tabelle(t.art), Saetze::listenspalte(t.art), QString::fromLatin1(t.addin),
                              t.art != Saetze::Satzart::Name, Fenstertitel(name)}),
          m_t(t)
    {
        setWindowTitle(Fenstertitel(name));
        seite_hinzufuegen(new Platzhalterseite(*this), QStringLiteral("Datensatz"));
    }

    unsigned faehigkeiten() const override
    {
        unsigned f = Satzfenster::faehigkeiten();
        if (*m_t.referenz)
            f |= F_Datenbank;
        return f;
    }

    void Datenbank_aufrufen() override
    {
        if (*m_t.referenz)
            Fenster_aufrufen(QString::fromLatin1(m_t.referenz), seite(), satzTag(), 0);
    }

protected:
    qint64 neuen_satz_anlegen(db::Database& kd, const QString& art) override
    {
        QString geschlecht;
        if (tabelle().name == QLatin1String("Dokument"))
            return Datensatz::neuer_Satz(this, zustand(), offen(), QStringLiteral("Dokument"), geschlecht);
        return Satzfenster::neuen_satz_anlegen(kd, art);
    }

private:
    const Tabellenart& m_t;
};

}  // namespace

void Verknuepfungsfeld_zeigen(QLineEdit& feld, db::Database* d, const QString& tabelle, qint64 n)
{
    QString name;
    if (d && n != 0 && (tabelle == QLatin1String("Ort") || tabelle == QLatin1String("Referenz"))) {
        try {
            name =
                (tabelle == QLatin1String("Ort") ? Saetze::Orte::name(*d, n) : Saetze::Notizen::name(*d, n)).value_or(QString());
        } catch (const db::Error&) {
        }
    }
    feld.setText(name);
    Feld_tag_setzen(&feld, n);
}

std::pair<QString, QString> Platzhalter_tabelle(const QString& name)
{
    if (const Tabellenart* t = art(name))
        return {Saetze::tabelle(t->art), Saetze::listenspalte(t->art)};
    return {};
}

Datensatzfenster* Platzhalter_erzeugen(const QString& name)
{
    if (const Tabellenart* t = art(name))
        return new Platzhalter(Programm::zustand(), Datenbankmodul::offen(), name, *t);
    return new Leerfenster(name);
}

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

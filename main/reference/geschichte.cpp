#include "geschichte.h"

#include "ereignisse.h"
#include "kurzeingabe.h"

#include "base/programm.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/satz.h"
#include "base/saetze/notizen.h"
#include "base/saetze/orte.h"
#include "base/dateienmodul.h"
#include "base/datensatz.h"
#include "base/soundexmodul.h"
#include "base/zivir1_text.h"
#include "sys/paths.h"
#include "sys/textzahl.h"

#include <QDateTime>
#include <QFileInfo>

namespace ZIVIR1 {

namespace {

db::Value jetzt()
{
    return db::Value(db::toSerial(QDateTime::currentDateTime()));
}

// A text column as the window shows it: trimmed, Null as empty.
QString text(const db::Dynaset& ds, const char* spalte)
{
    return Spalte_lesen(ds, QString::fromLatin1(spalte)).text();
}

// A free text as a save stores it: followed by one blank, cut to 255.
QString freitext(const QString& t)
{
    return textzahl::left(t + u' ', 255);
}

}  // namespace

db::Value Spalte_lesen(const db::Dynaset& ds, const QString& spalte)
{
    for (int versuch = 0; versuch < 2; ++versuch) {
        try {
            return ds.field(spalte);
        } catch (const db::Error&) {
        }
    }
    return {};
}

std::pair<QString, QString> Geschichte_datumsboxen(const Geschichtsereignis& e)
{
    const auto box = [](qint64 serial, const QString& maske) {
        if (serial == Datum_Untergrenze || serial == Datum_unbekannt)
            return Programm::Leerdatum;
        return Ereignis_datumsbox(double(serial), maske);
    };
    QString von = box(e.von, e.von_xx);
    QString bis = box(e.bis, e.bis_xx);
    if (bis == von)
        bis = Programm::Leerdatum;
    return {von, bis};
}

QString Geschichte_jtage(qint64 von, const QString& maske)
{
    if (maske.contains(u'X') || von == Datum_Untergrenze || von == Datum_unbekannt)
        return QStringLiteral(" ");
    return Datum_aus_Serial(double(von)).toString(QStringLiteral("MM-dd"));
}

QString Geschichte_listentext(const QString& ca, qint64 von, const QString& maske, const QString& artname,
                              const QString& kurztext)
{
    const QString t = (textzahl::trim(ca).isEmpty() ? QStringLiteral(" ") : QStringLiteral("~")) +
                      Sortierdatum(double(von), maske) + QStringLiteral("| ") + artname.leftJustified(12, u' ', true) +
                      QStringLiteral(" | ") + textzahl::trim(kurztext);
    return textzahl::left(t, 254);
}

std::optional<qint64> Geschichte_filterdatum(const QString& box)
{
    // An unknown day or month counts as the first; without a year there is no bound.
    QString t = box.trimmed();
    if (t.size() != 10 || t.mid(6).contains(u'_'))
        return std::nullopt;
    if (t.left(2) == QLatin1String("__"))
        t.replace(0, 2, QStringLiteral("01"));
    if (t.mid(3, 2) == QLatin1String("__"))
        t.replace(3, 2, QStringLiteral("01"));
    const auto d = Datumsbox_lesen(t);
    if (!d || d->second != Maske_voll)
        return std::nullopt;
    return d->first;
}

Abfrage Geschichtsfilter_abfrage(const Geschichtsfilter& f)
{
    Abfrage a;
    QString muster = f.suchtext;
    Suchmuster_bilden(muster);
    a.sql = Saetze::Ereignisse::geschichtsabfrage(db::userPattern(muster), Geschichte_filterdatum(f.von_box),
                                                  Geschichte_filterdatum(f.bis_box), f.art, a.werte);
    return a;
}

std::optional<Geschichtsereignis> Geschichte_lesen(db::Database& g, qint64 n)
{
    const auto ds = Saetze::Satz::zeile(g, Saetze::tabelle(Saetze::Satzart::Ereignis), n);
    if (!ds)
        return std::nullopt;
    Geschichtsereignis e;
    e.counter = n;
    e.art = int(Spalte_lesen(*ds, QStringLiteral("Art")).toInt());
    e.level = int(Spalte_lesen(*ds, QStringLiteral("Level")).toInt());
    const db::Value von = Spalte_lesen(*ds, QStringLiteral("datum_von"));
    const db::Value bis = Spalte_lesen(*ds, QStringLiteral("datum_bis"));
    e.von = von.isNull() ? Datum_Untergrenze : textzahl::ganz64(von.toDouble());
    e.bis = bis.isNull() ? Datum_unbekannt : textzahl::ganz64(bis.toDouble());
    e.von_xx = text(*ds, "datum_von_xx");
    e.bis_xx = text(*ds, "datum_bis_xx");
    if (e.von_xx.trimmed().isEmpty())
        e.von_xx = von.isNull() ? Maske_unbekannt : Maske_voll;
    if (e.bis_xx.trimmed().isEmpty())
        e.bis_xx = bis.isNull() ? Maske_unbekannt : Maske_voll;
    e.chronik = textzahl::trim(text(*ds, "Chronik"));
    e.text = text(*ds, "Text");
    e.ca = textzahl::trim(text(*ds, "ca"));
    e.kurztext = text(*ds, "Kurztext");
    e.listentext = text(*ds, "Listentext");
    e.ort = textzahl::trim(text(*ds, "Ort"));
    e.referenz = textzahl::trim(text(*ds, "Referenz"));
    e.bildtext = textzahl::trim(text(*ds, "Bildtext"));
    const QString bild = text(*ds, "Bildname");
    e.bildname = bild.isEmpty() ? QStringLiteral(" ") : bild;
    return e;
}

bool Geschichte_schreiben(db::Database& g, const Geschichtsereignis& e, const QString& artname)
{
    const QString ca = Qualifier(e.ca);
    const QString kurz = freitext(e.kurztext.trimmed());
    const int n = g.execute(
        QStringLiteral("UPDATE Ereignis SET Art = ?2, Level = ?3, datum_von = ?4, datum_von_xx = ?5, datum_bis = ?6, "
                       "datum_bis_xx = ?7, jtage_von = ?8, Chronik = CASE WHEN ?9 = '' THEN Chronik ELSE ?9 END, Text = ?10, "
                       "ca = ?11, Referenz = ?12, Ort = ?13, Kurztext = ?14, Bildname = ?15, Bildtext = ?16, geaendert = ?17, "
                       "Listentext = ?18 WHERE Counter = ?1"),
        {db::Value(e.counter), db::Value(qint64(e.art)), db::Value(qint64(e.level)), db::Value(e.von), db::Value(e.von_xx),
         db::Value(e.bis), db::Value(e.bis_xx), db::Value(Geschichte_jtage(e.von, e.von_xx)), db::Value(e.chronik),
         db::Value(e.text), db::Value(ca), db::Value(freitext(e.referenz)), db::Value(freitext(e.ort)), db::Value(kurz),
         db::Value(e.bildname.isEmpty() ? QStringLiteral(" ") : e.bildname), db::Value(freitext(e.bildtext.trimmed())), jetzt(),
         db::Value(Geschichte_listentext(ca, e.von, e.von_xx, artname, kurz))});
    return n > 0;
}

void Geschichte_bildname_setzen(db::Database& g, qint64 n, const QString& pfad)
{
    g.execute(QStringLiteral("UPDATE Ereignis SET Bildname = ?2 WHERE Counter = ?1"),
              {db::Value(n), db::Value(pfad.trimmed().isEmpty() ? QStringLiteral(" ") : pfad)});
}

void Geschichte_loeschen(db::Database& g, qint64 n)
{
    db::Transaction t(g);
    g.execute(QStringLiteral("DELETE FROM Ereignis WHERE Counter = ?1"), {db::Value(n)});
    g.execute(QStringLiteral("DELETE FROM Ereignis_DS WHERE Ziel = ?1"), {db::Value(n)});
    t.commit();
}

std::optional<Kopie_vorhanden> Geschichte_kopie_suchen(db::Database& kd, const Geschichtskopie& k)
{
    const auto x = Doppeltes_ereignis_suchen(kd, k.ereignis.art, k.ereignis.von, k.ereignis.bis, 0);
    if (!x)
        return std::nullopt;
    return Kopie_vorhanden{x->satz, x->listentext};
}

qint64 Geschichte_kopieren(db::Database& kd, const Geschichtskopie& k)
{
    const Geschichtsereignis& e = k.ereignis;
    const db::Value heute = jetzt();
    const QString ca = Qualifier(e.ca);
    const QString kurz = textzahl::trim(e.kurztext);
    db::Transaction t(kd);

    qint64 ort = 0;
    if (const QString name = textzahl::trim(e.ort); !name.isEmpty()) {
        ort = Saetze::Orte::mit_namen(kd, name);
        if (ort == 0)
            ort = Saetze::Orte::anlegen(kd, name, k.marker, heute.toDouble());
    }

    qint64 bild = 0;
    if (const QString pfad = k.bildpfad.trimmed(); !pfad.isEmpty()) {
        bild = Datensatz::naechster_Counter(kd, QStringLiteral("Bilder"));
        const QString datei = QFileInfo(sys::toSlashes(pfad)).isFile() ? sys::fileNamePart(pfad) : QStringLiteral(" ");
        Saetze::Satz::anlegen(kd, Saetze::Satzart::Bild, bild,
                              {{QStringLiteral("bildpfad"), db::Value(Dateienmodul::Verzeichnis_von_Pfad(pfad))},
                               {QStringLiteral("bildfile"), db::Value(datei)},
                               {QStringLiteral("MCIpfad"), db::Value(QStringLiteral(" "))},
                               {QStringLiteral("MCIfile"), db::Value(QStringLiteral(" "))},
                               {QStringLiteral("MCItext"), db::Value(QStringLiteral(" "))},
                               {QStringLiteral("Listentext"), db::Value(kurz + u' ')},
                               {QStringLiteral("bildtext"), db::Value(textzahl::trim(e.bildtext) + u' ')},
                               {QStringLiteral("Datum"), db::Value(Datum_unbekannt)},
                               {QStringLiteral("datum_xx"), db::Value(Maske_unbekannt)},
                               {QStringLiteral("ca"), db::Value(QStringLiteral("     "))},
                               {QStringLiteral("erfasst"), heute},
                               {QStringLiteral("geaendert"), heute},
                               {QStringLiteral("marker"), db::Value(k.marker)},
                               {QStringLiteral("Referenz"), db::Value(0)}});
    }

    qint64 notiz = 0;
    if (const QString name = textzahl::trim(e.referenz); !name.isEmpty()) {
        notiz = Saetze::Notizen::mit_namen(kd, name);
        if (notiz == 0)
            notiz = Saetze::Notizen::anlegen(kd, name, k.marker, heute.toDouble());
    }

    // The family list text keeps the family layout (date, then the qualifier mark), so the copy
    // sorts among the family's events.
    const QString von_box = Geschichte_datumsboxen(e).first;
    const qint64 n = Datensatz::naechster_Counter(kd, QStringLiteral("Ereignis"));
    Saetze::Satz::anlegen(
        kd, Saetze::Satzart::Ereignis, n,
        {{QStringLiteral("Art"), db::Value(qint64(e.art))},
         {QStringLiteral("Level"), db::Value(qint64(k.level))},
         {QStringLiteral("datum_von"), db::Value(e.von)},
         {QStringLiteral("datum_von_xx"), db::Value(e.von_xx)},
         {QStringLiteral("datum_bis"), db::Value(e.bis)},
         {QStringLiteral("datum_bis_xx"), db::Value(e.bis_xx)},
         {QStringLiteral("Chronik"), db::Value(k.text_in_chronik ? QStringLiteral("TN") : QStringLiteral("KN"))},
         {QStringLiteral("Text"), db::Value(k.text_plain.trimmed() + u' ')},
         {QStringLiteral("ca"), db::Value(ca)},
         {QStringLiteral("erfasst"), heute},
         {QStringLiteral("geaendert"), heute},
         {QStringLiteral("Kurztext"), db::Value(kurz + u' ')},
         {QStringLiteral("Grund"), db::Value(QStringLiteral(" "))},
         {QStringLiteral("Ort"), db::Value(ort)},
         {QStringLiteral("Bild"), db::Value(bild)},
         {QStringLiteral("Referenz"), db::Value(notiz)},
         {QStringLiteral("bild_chronik"), db::Value(0)},
         {QStringLiteral("Listentext"), db::Value(Ereignis_listentext(von_box, ca, k.artname, kurz))},
         {QStringLiteral("marker"), db::Value(k.marker)}});
    t.commit();
    return n;
}

}  // namespace ZIVIR1

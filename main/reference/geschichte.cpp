/*
 * Moves history events between their database rows, the texts the window shows and a copy in the
 * family database. Reading fills gaps in a row with bound serials and masks, so the date functions
 * work on plain values. Writing derives the anniversary key and the list line from the same
 * fields, so both follow each save. The filter turns box texts into a query with bound values. The
 * copy finds or creates place, picture and note first and inserts the event last, in one
 * transaction. No state is kept between calls.
 */
#include "geschichte.h"

#include "ereignisse.h"
#include "kurzeingabe.h"

#include "base/programm.h"
#include "base/saetze/ereignis_satz.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/geschichte.h"
#include "base/saetze/referenzbank.h"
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

// A free text as a save stores it: followed by one blank, cut to 255.
QString freitext(const QString& t)
{
    // The blank is added before the cut, so an empty text is stored as one blank and a text of 255
    // characters or more ends without it.
    return textzahl::left(t + u' ', 255);
}

}  // namespace

std::pair<QString, QString> Geschichte_datumsboxen(const Geschichtsereignis& e)
{
    const auto box = [](qint64 serial, const QString& maske) {
        // Either bound means an open date here, whichever side it stands on.
        if (serial == Datum_Untergrenze || serial == Datum_unbekannt)
            return Programm::Leerdatum;
        return Ereignis_datumsbox(double(serial), maske);
    };
    QString von = box(e.von, e.von_xx);
    QString bis = box(e.bis, e.bis_xx);
    // An event of one day shows its date in the first box only; two open dates simply stay two
    // empty boxes.
    if (bis == von)
        bis = Programm::Leerdatum;
    return {von, bis};
}

QString Geschichte_jtage(qint64 von, const QString& maske)
{
    // A single X in the mask is enough to drop the key, so a date without its day gets no
    // anniversary.
    if (maske.contains(u'X') || von == Datum_Untergrenze || von == Datum_unbekannt)
        return QStringLiteral(" ");
    return Datum_aus_Serial(double(von)).toString(QStringLiteral("MM-dd"));
}

QString Geschichte_listentext(const QString& ca, qint64 von, const QString& maske, const QString& artname,
                              const QString& kurztext)
{
    // The kind's name is padded or cut to exactly twelve characters, so the short text begins in
    // the same column of each line, after 1 + 10 + 2 + 12 + 3 = 28 characters.
    const QString t = (textzahl::trim(ca).isEmpty() ? QStringLiteral(" ") : QStringLiteral("~")) +
                      Sortierdatum(double(von), maske) + QStringLiteral("| ") + artname.leftJustified(12, u' ', true) +
                      QStringLiteral(" | ") + textzahl::trim(kurztext);
    return textzahl::left(t, 254);
}

std::optional<qint64> Geschichte_filterdatum(const QString& box)
{
    // An unknown day or month counts as the first; without a year there is no bound.
    QString t = box.trimmed();
    // The year starts at index 6 of dd-mm-yyyy; one missing digit in it already means no bound.
    if (t.size() != 10 || t.mid(6).contains(u'_'))
        return std::nullopt;
    // "__-__-1914" becomes "01-__-1914" here and "01-01-1914" with the next replacement.
    if (t.left(2) == QLatin1String("__"))
        t.replace(0, 2, QStringLiteral("01"));
    if (t.mid(3, 2) == QLatin1String("__"))
        t.replace(3, 2, QStringLiteral("01"));
    const auto d = Datumsbox_lesen(t);
    // A half-filled part such as "1_" is not replaced above, so the date must still read with the
    // full mask to become a bound.
    if (!d || d->second != Maske_voll)
        return std::nullopt;
    return d->first;
}

Abfrage Geschichtsfilter_abfrage(const Geschichtsfilter& f)
{
    Abfrage a;
    QString muster = f.suchtext;
    // Suchmuster_bilden changes its argument, hence the copy of the filter's text.
    Suchmuster_bilden(muster);
    a.sql = Saetze::Ereignisse::geschichtsabfrage(db::userPattern(muster), Geschichte_filterdatum(f.von_box),
                                                  Geschichte_filterdatum(f.bis_box), f.art, a.werte);
    return a;
}

std::optional<Geschichtsereignis> Geschichte_lesen(db::Database& g, qint64 n)
{
    const std::optional<Saetze::Geschichte::Geschichtszeile> z = Saetze::Geschichte::lesen(g, n);
    if (!z)
        return std::nullopt;
    Geschichtsereignis e;
    e.counter = n;
    e.art = int(z->art.toInt());
    e.level = int(z->level.toInt());
    // A null start and a null end get different bounds, the same ones as the defaults of
    // Geschichtsereignis, and Geschichte_datumsboxen shows both as open.
    e.von = z->datum_von.isNull() ? Datum_Untergrenze : textzahl::ganz64(z->datum_von.toDouble());
    e.bis = z->datum_bis.isNull() ? Datum_unbekannt : textzahl::ganz64(z->datum_bis.toDouble());
    e.von_xx = z->datum_von_xx.text();
    e.bis_xx = z->datum_bis_xx.text();
    // Only a blank mask is replaced: a stored serial then counts as fully known, a null as
    // unknown. A mask that is there is kept.
    if (e.von_xx.trimmed().isEmpty())
        e.von_xx = z->datum_von.isNull() ? Maske_unbekannt : Maske_voll;
    if (e.bis_xx.trimmed().isEmpty())
        e.bis_xx = z->datum_bis.isNull() ? Maske_unbekannt : Maske_voll;
    e.chronik = textzahl::trim(z->chronik.text());
    e.text = z->text.text();
    e.ca = textzahl::trim(z->ca.text());
    e.kurztext = z->kurztext.text();
    e.listentext = z->listentext.text();
    e.ort = textzahl::trim(z->ort.text());
    e.referenz = textzahl::trim(z->referenz.text());
    e.bildtext = textzahl::trim(z->bildtext.text());
    const QString bild = z->bildname.text();
    e.bildname = bild.isEmpty() ? QStringLiteral(" ") : bild;
    return e;
}

bool Geschichte_schreiben(db::Database& g, const Geschichtsereignis& e, const QString& artname)
{
    // The column and the list line both take this one result, so the mark in the line agrees with
    // the stored qualifier.
    const QString ca = Qualifier(e.ca);
    const QString kurz = freitext(e.kurztext.trimmed());
    Saetze::Geschichte::Geschichtszeile z;
    z.nummer = e.counter;
    z.art = db::Value(qint64(e.art));
    z.level = db::Value(qint64(e.level));
    z.datum_von = db::Value(e.von);
    z.datum_von_xx = db::Value(e.von_xx);
    z.datum_bis = db::Value(e.bis);
    z.datum_bis_xx = db::Value(e.bis_xx);
    z.jtage_von = db::Value(Geschichte_jtage(e.von, e.von_xx));
    z.chronik = db::Value(e.chronik);
    z.text = db::Value(e.text);
    z.ca = db::Value(ca);
    z.referenz = db::Value(freitext(e.referenz));
    z.ort = db::Value(freitext(e.ort));
    z.kurztext = db::Value(kurz);
    z.bildname = db::Value(e.bildname.isEmpty() ? QStringLiteral(" ") : e.bildname);
    z.bildtext = db::Value(freitext(e.bildtext.trimmed()));
    z.geaendert = jetzt();
    z.listentext = db::Value(Geschichte_listentext(ca, e.von, e.von_xx, artname, kurz));
    return Saetze::Geschichte::schreiben(g, z);
}

void Geschichte_bildname_setzen(db::Database& g, qint64 n, const QString& pfad)
{
    Saetze::Geschichte::bildname_setzen(g, n, pfad.trimmed().isEmpty() ? QStringLiteral(" ") : pfad);
}

void Geschichte_loeschen(db::Database& g, qint64 n)
{
    Saetze::Geschichte::loeschen(g, n);
}

std::optional<Kopie_vorhanden> Geschichte_kopie_suchen(db::Database& kd, const Geschichtskopie& k)
{
    // Masks and texts are not passed on, so events that differ only in these count as the same.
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
    // A throw before the commit leaves this scope without it, so no place, picture or note stays
    // behind without its event.
    db::Transaction t(kd);

    qint64 ort = 0;
    if (const QString name = textzahl::trim(e.ort); !name.isEmpty()) {
        // A result of 0 means that no place has this name; an event without a place text skips the
        // search and keeps ort at 0.
        ort = Saetze::Orte::mit_namen(kd, name);
        if (ort == 0)
            ort = Saetze::Orte::anlegen(kd, name, k.marker, heute.toDouble());
    }

    qint64 bild = 0;
    if (const QString pfad = k.bildpfad.trimmed(); !pfad.isEmpty()) {
        // A path whose file is not there still gets its picture record, with the folder of the
        // path and a blank as file name.
        const QString datei = QFileInfo(sys::toSlashes(pfad)).isFile() ? sys::fileNamePart(pfad) : QStringLiteral(" ");
        bild = Saetze::Referenzbank::bild_anlegen(kd, Dateienmodul::Verzeichnis_von_Pfad(pfad), datei, kurz + u' ',
                                                  textzahl::trim(e.bildtext) + u' ', k.marker, heute.toDouble());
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
    Saetze::Ereignis neu;
    neu.art = e.art;
    // The level comes from the order, not from the event, because the caller may have put the
    // kind's level there.
    neu.level = db::Value(qint64(k.level));
    neu.datum_von = db::Value(e.von);
    neu.datum_von_xx = e.von_xx;
    neu.datum_bis = db::Value(e.bis);
    neu.datum_bis_xx = e.bis_xx;
    neu.chronik = k.text_in_chronik ? QStringLiteral("TN") : QStringLiteral("KN");
    neu.text = k.text_plain.trimmed() + u' ';
    neu.ca = ca;
    neu.erfasst = neu.geaendert = heute.toDouble();
    neu.kurztext = kurz + u' ';
    neu.grund = QStringLiteral(" ");
    neu.ort = ort;
    neu.bild = bild;
    neu.referenz = notiz;
    neu.listentext = Ereignis_listentext(von_box, ca, k.artname, kurz);
    neu.marker = k.marker;
    const qint64 n = Saetze::Ereignisse::einfuegen(kd, neu);
    t.commit();
    return n;
}

}  // namespace ZIVIR1

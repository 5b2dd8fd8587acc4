#include "ereignisse.h"

#include "reports/lists/bausteine.h"
#include "reports/lists/standard.h"

#include "reportframe/allgemein.h"
#include "reportframe/druckelemente.h"
#include "reportframe/kontext.h"
#include "reportframe/modul.h"
#include "reportframe/suche.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/sprachemodul.h"
#include "imaging/imaging.h"
#include "main/core/datum.h"
#include "print/control.h"
#include "print/export.h"
#include "rtf/rtf.h"
#include "sys/vb.h"

#include <QFileInfo>

namespace Ereignisse {

using Sprachemodul::T;
using namespace Listen;

namespace {

Abschnitt el(const char* name, int n, const char* groesse, bool fett, bool unterstrichen, bool kursiv, bool schalter)
{
    auto w = [](bool b) { return b ? "#True#" : "#False#"; };
    return element(name, n, schrift("Arial", groesse, w(fett), w(unterstrichen), "#False#", w(kursiv)), schalter);
}

Abschnitt nurSchalter(const char* name, Schluessel s)
{
    Abschnitt a;
    a.name = QString::fromLatin1(name);
    a.weitere.push_back(std::move(s));
    return a;
}

// A cell of the sentence row (kind icon) or a name row (sex icon): the picture when printing, in
// an HTML export the JPG beside the export file, linked to the record's page when it exists.
void symbol(print::Control& pv, int r, const QImage& bild, const QString& name, const QString& seite)
{
    if (bild.isNull())
        return;
    if (pv.exportFormat() == 0) {
        pv.setTableCell(print::Picture, r, 1, QVariant::fromValue(bild));
        const int h = int(bild.height() * print::TwipsPerPixel);
        if (h > pv.tableCell(print::RowHeight, r, 0).toInt())
            pv.setTableCell(print::RowHeight, r, 0, h);
        return;
    }
    if (pv.exportFormat() != 1)
        return;
    const QString datei = name + QStringLiteral(".JPG");
    const QString ziel = QFileInfo(pv.exportFile()).absolutePath() + u'/' + datei;
    if (!QFileInfo::exists(ziel))
        imaging::save(bild, ziel, 70);
    pv.setTableCell(print::Picture, r, 1, QVariant::fromValue(bild));
    pv.setTableCell(print::FontSize, r, 1, 1);
    pv.setTableCell(print::Align, r, 1, 7);
    const QString tag = bildtag(datei);
    if (!seite.isEmpty() && QFileInfo::exists(seite))
        pv.setCellHtml(r, 1, QStringLiteral("<a href=") +
                                 print::htmlFileAttribute(QStringLiteral("./") + QFileInfo(seite).fileName()) + u'>' + tag +
                                 QStringLiteral("</a>"));
    else
        pv.setCellHtml(r, 1, tag);
}

// A row whose text stands in cells 2-3 in element e.
int rechts(print::Control& pv, const QString& text, int e)
{
    const int r = Modul::neue_zeile(pv);
    pv.setTableCell(print::ColSpan, r, 2, 2);
    Modul::zelle_formatieren(pv, r, 2, e);
    pv.setTableCell(print::Text, r, 2, text);
    return r;
}

}  // namespace

Listen::Bericht bericht()
{
    Bericht b;
    b.titel = 525;
    b.hilfe = 515;
    b.tabelle = QStringLiteral("Ereignis");
    b.feld = QStringLiteral("Listentext");
    b.vorauswahl = QStringLiteral("Ereignissatz");
    b.inidatei = QStringLiteral("Ereignisse.ini");
    b.leerText = 513;
    b.leerTitel = 514;
    b.drucklisteTip = 510;
    b.buchstabe = QStringLiteral("E");
    b.positionSpeichern = true;
    b.datumbeschriftung = 21508;

    auto& a = b.einstellungen.abschnitte;
    anhaengen(a, kopf_und_fuss());
    Abschnitt datum = el("Datum", 2, "12", true, false, false, true);
    datum.weitere.push_back({QStringLiteral("Bildprint"), Schluessel::Bildprint, 0});
    a.push_back(datum);
    a.push_back(el("Kurztext", 3, "12", false, false, false, false));
    a.push_back(el("Ereignisort", 4, "8", false, false, false, false));
    a.push_back(nurSchalter("EreignisBild", {QStringLiteral("Bildprint"), Schluessel::Bildprint, 1, QStringLiteral("1"), false}));
    Abschnitt text;
    text.name = QStringLiteral("Ereignistext");
    text.weitere = {{QStringLiteral("Textfaktor"), Schluessel::Textfaktor, 0},
                    {QStringLiteral("Bildprint"), Schluessel::Bildprint, 1}};
    a.push_back(text);
    a.push_back(el("VerbundenePersonen", 5, "20", true, true, false, true));
    a.push_back(el("Statusperson", 6, "12", true, false, true, false));
    a.push_back(el("Personreferenz", 7, "8", false, false, false, true));
    a.push_back(el("Titelquellen", 8, "15", true, true, false, true));
    a.push_back(el("Quellentexte", 9, "10", false, false, false, false));
    a.push_back(el("Quellenreferenz", 10, "8", false, false, false, true));
    a.push_back(el("Person", 11, "12", false, false, false, false));

    auto& s = b.seite.elemente;
    anhaengen(s, kopf_und_fuss_eintraege(501));
    s.push_back(eintrag(2, 502, 502));
    s.push_back(bildschalter(0));
    s.push_back(eintrag(3, 503, 503));
    s.push_back(eintrag(4, 223, 223));
    s.push_back(textbereich(504));
    s.push_back(bildschalter(1));
    s.push_back(eintrag(5, 503, 503, true));
    s.push_back(eintrag(6, 506, 506));
    s.push_back(eintrag(11, 505, 505));
    s.push_back(eintrag(7, 521, 521, true));
    anhaengen(s, quellen_eintraege());
    b.drucken = ereignisdrucken;
    return b;
}

Listen::Abfrage abfrage(const Filter& f)
{
    Abfrage a;
    a.sql = QStringLiteral("SELECT * FROM Ereignis WHERE ");
    musterbedingung(a, QStringLiteral("Listentext"), f.muster);
    if (f.ereignisdatum) {
        if (const auto v = Modul::datumszahl(Modul::datum_vervollstaendigen(f.von)))
            a.sql += QStringLiteral(" AND datum_von >= %1 AND datum_von < %2")
                         .arg(a.bind(db::Value(*v)), a.bind(db::Value(ZIVIR1::Datum_unbekannt)));
        // An event without an end date ends on its from-date.
        if (const auto b = Modul::datumszahl(Modul::datum_vervollstaendigen(f.bis)))
            a.sql += QStringLiteral(" AND (CASE WHEN datum_bis IS NULL OR datum_bis >= %1 THEN datum_von ELSE datum_bis "
                                    "END) <= %2")
                         .arg(a.bind(db::Value(ZIVIR1::Datum_unbekannt)), a.bind(db::Value(*b)));
    }
    if (f.aenderungsdatum)
        aenderungsbereich(a, f.von, f.bis);
    if (f.art >= 0)
        a.sql += QStringLiteral(" AND Art = ") + a.bind(db::Value(f.art));
    if (f.markiert)
        a.sql += QStringLiteral(" AND marker = 1");
    ordnen(a, QStringLiteral("Listentext"));
    return a;
}

QString datumszeile(double von, const QString& vonMaske, double bis, const QString& bisMaske, const QString& ca,
                    const QString& artname, bool luecken)
{
    const QString a = maskiertes_datum(von, vonMaske), e = maskiertes_datum(bis, bisMaske);
    QString q = vb::trim(ca);
    if (!q.isEmpty())
        q += u' ';
    QString t;
    if (!a.isEmpty() && !e.isEmpty() && a != e)
        t = q + a + QStringLiteral(" bis ") + e;
    else
        t = q + a + (e == a ? QString() : e);
    t += QStringLiteral("  ") + artname;
    t = t.trimmed();
    if (!luecken)
        Modul::datum_luecken_entfernen(t);
    return t;
}

void ereignisdrucken(qint64 nummer)
{
    auto r = drucksatz("Ereignis", nummer);
    if (!r)
        return;
    print::Control& pv = *Modul::PrintView();
    db::Database& kd = *Datenbankmodul::offen().kd;
    auto feld = [&](const char* n) { return r->field(QString::fromLatin1(n)); };
    const Modul::Druckelemente& d = Modul::druckelemente();
    Modul::Allgemein& allg = Modul::allgemein();
    const int format = pv.exportFormat();
    const QString basis = Modul::exportbasis();
    const bool luecken = !unterstrichdatum();

    Kopf k;
    k.referenz = Modul::referenzname(feld("Referenz").toInt());
    k.drucktitel = k.referenz + QStringLiteral("||- %d -");
    k.exporttitel = k.referenz;
    k.erfasst = feld("erfasst").toDouble();
    k.geaendert = feld("geaendert").toDouble();
    tabelle_beginnen(pv, k);
    schritt(520, 10);

    // Dates and kind.
    const int art = int(feld("Art").toInt());
    const ZIVIR1::Ereignisart* kind = allg.Ereignisarten.finden(art);
    rechts(pv,
           datumszeile(feld("datum_von").toDouble(), feld("datum_von_xx").text(), feld("datum_bis").toDouble(),
                       feld("datum_bis_xx").text(), feld("ca").text(), kind ? vb::trim(kind->art) : QString(), luecken),
           2);

    // The sentence, of the main participant (role "d").
    qint64 haupt = 0;
    {
        auto p = kd.openDynaset(QStringLiteral("SELECT Quelle, Ursprung FROM Ereignis_DS WHERE Ziel = ?1 ORDER BY rowid"),
                                {db::Value(nummer)});
        if (p->recordCount() > 0)
            for (p->moveFirst(); !p->eof(); p->moveNext())
                if (p->field(QStringLiteral("Ursprung")).text() == QStringLiteral("d")) {
                    haupt = p->field(QStringLiteral("Quelle")).toInt();
                    break;
                }
    }
    QString ort;
    const int satz = rechts(pv, Modul::ereignissatz_mit_ort(nummer, haupt, QStringLiteral("Kurztext"), ort), 3);
    if (kind && d.Bildprint[0] == 1) {
        const QString schluessel = QStringLiteral("I") + QString::number(art);
        const Modul::Ereignisbild icon = allg.Ereignis_images.value(schluessel);
        if (format == 4) {
            Modul::zelle_formatieren(pv, satz, 1, 3);
            pv.setTableCell(print::Align, satz, 1, 7);
            pv.setTableCell(print::Text, satz, 1, vb::trim(icon.tag.left(10)));
        } else {
            symbol(pv, satz, icon.bild, QString::number(art) + u'I', print::htmlPageName(basis, QStringLiteral("E"), nummer));
        }
    }

    // Place.
    schritt(92, 20);
    const qint64 ortnr = feld("Ort").toInt();
    if (ortnr > 0) {
        const db::Value n = kd.scalar(QStringLiteral("SELECT Name FROM Ort WHERE Counter = ?1"), {db::Value(ortnr)});
        if (!n.isNull())
            rechts(pv, T(93) + vb::trim(n.text()), 4);
    }
    Modul::trennzeile_drucken(1, 3);

    // Text and picture.
    {
        const QString rtf = feld("Text").text();
        const bool text = !vb::trim(rtf::toPlain(rtf)).trimmed().isEmpty();
        const int z = Modul::neue_zeile(pv);
        QString t = rtf;
        pv.setTableCell(print::Text, z, 2, format == 1 ? rtf::toPlain(rtf).trimmed() : Modul::rtf_skalieren(t, d.Textfaktor[0]));
        const qint64 bild = feld("Bild").toInt();
        bool bildGesetzt = false;
        if (d.Bildprint[1] == 1 && bild != 0) {
            Modul::bild_laden(bild);
            int hoehe = pv.tableCell(print::RowHeight, z, 0).toInt();
            Modul::bild_skalieren_extern((pv.pageWidth() - pv.marginLeft() - pv.marginRight()) / 3, hoehe);
            bildGesetzt = true;
            bildzelle(pv, z, 3, allg.Bild_original, bild);
        } else {
            pv.setTableCell(print::ColSpan, z, 2, 2);
        }
        if (text || bildGesetzt)
            Modul::trennzeile_drucken(1, 3);
    }

    // Participants by role, the role letters descending.
    schritt(503, 60);
    if (d.an(5)) {
        auto p = kd.openDynaset(QStringLiteral("SELECT l.Quelle, l.Ursprung, p.Counter AS Person, p.vnamen, p.nnamen, "
                                               "p.listname, p.Geschlecht, p.Referenz AS Ablage, p.Ahnennummer, p.kekuel "
                                               "FROM Ereignis_DS l LEFT JOIN Daten p ON p.Counter = l.Quelle "
                                               "WHERE l.Ziel = ?1 ORDER BY l.Ursprung COLLATE BINARY DESC, l.rowid"),
                                {db::Value(nummer)});
        if (p->recordCount() > 0) {
            rechts(pv, T(503), 5);
            QString vorige;
            for (p->moveFirst(); !p->eof(); p->moveNext()) {
                auto f = [&](const char* n) { return p->field(QString::fromLatin1(n)); };
                const QString rolle = f("Ursprung").text();
                const QString kopf = rolle == QStringLiteral("D") || rolle == QStringLiteral("d") || rolle.isEmpty()
                                         ? T(1784)
                                         : T(Modul::Rollentexte + rolle.at(0).unicode());
                if (kopf != vorige) {
                    rechts(pv, kopf, 6);
                    vorige = kopf;
                }
                if (f("Person").isNull())
                    continue;
                const qint64 person = f("Person").toInt();
                QString name = f("vnamen").text() + u' ' + f("nnamen").text() + vb::trim(f("listname").text().mid(49));
                if (!luecken)
                    Modul::datum_luecken_entfernen(name);
                const int z = rechts(pv, name, 11);
                const QString sex = vb::trim(f("Geschlecht").text()) == QStringLiteral("W") ? QStringLiteral("Frau")
                                                                                            : QStringLiteral("Mann");
                if (format != 4)
                    symbol(pv, z, allg.Quellenimage.value(sex), sex, print::htmlPageName(basis, QStringLiteral("D"), person));
                if (d.an(7)) {
                    QStringList teile;
                    const QString ref = Modul::referenzname(f("Ablage").toInt());
                    if (!ref.isEmpty())
                        teile << T(522) + ref;
                    const QString ahnen = vb::trim(f("Ahnennummer").text());
                    if (!ahnen.isEmpty())
                        teile << T(523) + ahnen;
                    if (f("kekuel").toDouble() != 0)
                        teile << T(524) + u' ' + f("kekuel").text();
                    rechts(pv, teile.join(QStringLiteral(", ")), 7);
                }
            }
            Modul::trennzeile_drucken(1, 3);
        }
    }

    // Keywords.
    schritt(221, 70);
    {
        std::vector<qint64> liste;
        auto s = kd.openDynaset(QStringLiteral("SELECT Ziel FROM Stichwort_DS WHERE Quelle = ?1 AND Ursprung = 'E' ORDER BY rowid"),
                                {db::Value(nummer)});
        if (s->recordCount() > 0)
            for (s->moveFirst(); !s->eof(); s->moveNext())
                liste.push_back(s->field(QStringLiteral("Ziel")).toInt());
        QString titel = T(221);
        for (qint64 z : liste)
            Modul::verweiszeile_drucken(z, QStringLiteral("S"), titel, 8, Modul::stichworttext(z), 9, QString(), 10);
        if (!liste.empty())
            Modul::trennzeile_drucken(1, 3);
    }
    schritt(225, 80);
    Modul::quellen_drucken(Modul::Richtung::Eigene, nummer, QStringLiteral("E"), 8, 9, 10);
    schritt(224, 90);
    Modul::quellen_drucken(Modul::Richtung::Verweise, nummer, QStringLiteral("E"), 8, 9, 10);
    schritt(0, 100);
    pv.endTable();
}

}  // namespace Ereignisse

/*
 * Holds the chronicle's logic apart from its window. The numbers left by the main program are read
 * into a call, the call is turned into a context with form, start record, texts and picture, and
 * form and start then decide which persons and events are marked in the database. Beside this path
 * it supplies the defaults of the print elements, builds the filter for the event lists, and
 * writes and reads template files, whose field order the writer and the reader have to share.
 */
#include "chronik.h"

#include "reportframe/modul.h"
#include "reportframe/suche.h"
#include "reportframe/vorlagenfelder.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/saetze/bilder.h"
#include "base/saetze/diagramme.h"
#include "base/saetze/familien.h"
#include "base/saetze/personen.h"
#include "base/sprachemodul.h"
#include "base/wahrheit.h"
#include "sys/gehalten.h"
#include "sys/textzahl.h"

#include <QFile>
#include <QSet>

namespace Chronik {

using Sprachemodul::T;

Modul::Berichtsangabe angabe()
{
    using Modul::Schluessel;
    const QString w = Wahrheit::flagtext(true), f = Wahrheit::flagtext(false);
    // All elements share the typeface and the colours; only size, bold, underline and italic
    // differ. The values are kept as text, with the flags in the wording that Wahrheit gives.
    auto schrift = [&](const char* groesse, bool fett, bool unter, bool kursiv) {
        Modul::Druckelement e;
        e.Fontname = QStringLiteral("Arial");
        e.Fontsize = QString::fromLatin1(groesse);
        e.Fontbold = fett ? w : f;
        e.Fontunderline = unter ? w : f;
        e.Fontstrikethru = f;
        e.Fontitalic = kursiv ? w : f;
        e.Fontcolor = QStringLiteral("0");
        e.Backcolor = QStringLiteral("16777215");
        e.Print = 1;
        return e;
    };
    auto element = [](int n, const char* abschnitt, const char* schalter, const Modul::Druckelement& v) {
        Modul::Elementangabe g;
        g.nummer = n;
        g.abschnitt = QString::fromLatin1(abschnitt);
        g.schalter = QString::fromLatin1(schalter);
        g.vorgabe = v;
        return g;
    };
    Modul::Berichtsangabe b;
    b.elemente.push_back(element(Header, "Header", "Print", schrift("8", false, false, false)));
    b.elemente.push_back(element(Footer, "Footer", "Print", schrift("8", false, false, false)));
    b.elemente.push_back(element(Titel, "Titel", "", schrift("15", true, true, false)));
    b.elemente.push_back(element(Ereignisdatum, "Ereignisdatum", "Print", schrift("10", true, false, false)));
    // The event element is built apart from the others because it carries further keys in its
    // section beside the font, among them the switches for icons and pictures.
    Modul::Elementangabe e = element(Ereignis, "Ereignis", "Fontgleich", schrift("10", false, false, true));
    e.weitere = {{QStringLiteral("Iconprint"), Schluessel::Bildprint, Iconprint},
                 {QStringLiteral("Bildprint"), Schluessel::Bildprint, Bildprint},
                 {QStringLiteral("Gleichezeile"), Schluessel::Print, Gleichezeile},
                 {QStringLiteral("Textfaktor"), Schluessel::Textfaktor, 0}};
    b.elemente.push_back(e);
    b.ausrichtungAktuell = true;
    return b;
}

Aufruf aufruf_lesen(const QString& ini)
{
    const QString a = QStringLiteral("ADD-IN");
    auto zahl = [&](const char* k) {
        // A missing key reads as "0", and record number 0 means that there is no such record.
        return textzahl::ganz64(textzahl::val(INI::ini_lesen(ini, a, QString::fromLatin1(k), QStringLiteral("0"))));
    };
    Aufruf r;
    // The blank default matches none of the four known forms, so kontext_bestimmen then picks the
    // form from the record numbers.
    r.untertyp = INI::ini_lesen(ini, a, QStringLiteral("Untertyp"), QStringLiteral(" "));
    r.familie = zahl("Familiensatz");
    r.freibaum = zahl("Freibaumsatz");
    r.ahnentafel = zahl("Ahnentafelsatz");
    r.datenblatt = zahl("Datenblattsatz");
    return r;
}

QString bilddatei(db::Database& kd, qint64 bild)
{
    // No picture number, no entry and an empty file name all give an empty path, which the window
    // shows as no picture.
    if (bild == 0)
        return QString();
    std::optional<QString> d = Saetze::Bilder::datei(kd, bild);
    if (!d || d->isEmpty())
        return QString();
    QString pfad = *d;
    return Modul::bildpfad_suchen(pfad);
}

namespace {

void familie_zeigen(db::Database& kd, qint64 familie, Kontext& k)
{
    // If the family is not found, the context keeps its empty texts; the start number has already
    // been set by the caller.
    const auto f = Saetze::Familien::chronikkopf(kd, familie);
    if (!f)
        return;
    k.titel = T(826) + textzahl::trim(f->name);
    // Introduction and picture come with a chart of the family's own.
    if (Saetze::Diagramme::baum_von(kd, familie, QStringLiteral("F")) == 0)
        return;
    k.einleitung = f->text;
    k.bild = bilddatei(kd, f->bild);
}

void freibaum_zeigen(db::Database& kd, qint64 baum, Kontext& k)
{
    const auto b = Saetze::Diagramme::baumkopf(kd, baum);
    if (!b)
        return;
    // The letter is compared in upper case. F and S share one title and D has its own; with
    // another letter the title stays empty, but introduction and picture are still taken.
    const QString art = b->quelle_art.toUpper();
    if (art == QStringLiteral("F") || art == QStringLiteral("S"))
        k.titel = T(827) + textzahl::trim(b->name);
    else if (art == QStringLiteral("D"))
        k.titel = T(828) + textzahl::trim(b->name);
    k.einleitung = b->text;
    k.bild = bilddatei(kd, b->bild);
}

}  // namespace

Kontext kontext_bestimmen(Datenbankmodul::Offen& offen, const Aufruf& a)
{
    db::Database& kd = *offen.kd;
    Kontext k;
    k.untertyp = a.untertyp;
    // An unknown form is replaced by the first record number that is set, the family before the
    // free tree. With form " ", family 0 and free tree 12 the result is Freibaumform with start
    // 12. Without either number the form is emptied and no branch below applies.
    if (k.untertyp != QStringLiteral("Familienform") && k.untertyp != QStringLiteral("Freibaumform") &&
        k.untertyp != QStringLiteral("Ahnentafelform") && k.untertyp != QStringLiteral("Datenblattform")) {
        if (a.familie != 0)
            k.untertyp = QStringLiteral("Familienform");
        else if (a.freibaum != 0)
            k.untertyp = QStringLiteral("Freibaumform");
        else
            k.untertyp.clear();
    }
    if (k.untertyp == QStringLiteral("Familienform")) {
        k.start = a.familie;
        familie_zeigen(kd, a.familie, k);
    } else if (k.untertyp == QStringLiteral("Freibaumform")) {
        k.start = a.freibaum;
        freibaum_zeigen(kd, a.freibaum, k);
    } else if (k.untertyp == QStringLiteral("Ahnentafelform")) {
        // The person of the data sheet is only a fallback. As soon as the family behind the chart
        // is found, its tafel_eins becomes the start.
        k.start = a.datenblatt;
        if (const auto b = Saetze::Diagramme::baumkopf(kd, a.ahnentafel)) {
            k.titel = T(826) + textzahl::trim(b->name);
            k.einleitung = b->text;
            k.bild = bilddatei(kd, b->bild);
            if (const auto f = Saetze::Familien::chronikkopf(kd, b->quelle))
                k.start = f->tafel_eins;
        } else if (const auto f = Saetze::Familien::chronikkopf(kd, a.familie)) {
            // Without a chart the family itself supplies the texts and the start. Only this branch
            // sets a closing text, which repeats the title.
            k.titel = T(826) + textzahl::trim(f->name);
            k.einleitung = f->text;
            k.schluss = k.titel;
            k.start = f->tafel_eins;
            k.bild = bilddatei(kd, f->bild);
        }
    } else if (k.untertyp == QStringLiteral("Datenblattform")) {
        k.start = a.datenblatt;
        // Only the title needs the person. The start stays set even when the person is missing,
        // and markieren then reports it; introduction and picture come from the family.
        if (Saetze::Personen::vorhanden(kd, a.datenblatt))
            k.titel = T(Personentitel) + Modul::person_mit_lebensdaten(offen, a.datenblatt);
        if (const auto f = Saetze::Familien::chronikkopf(kd, a.familie)) {
            k.einleitung = f->text;
            k.bild = bilddatei(kd, f->bild);
        }
    }
    return k;
}

Markierung markieren(db::Database& kd, const QString& untertyp, qint64 start, int level,
                     const std::function<void(const QString&)>& name)
{
    namespace P = Saetze::Personen;
    Markierung m;
    // Clearing the old marks, marking the persons and choosing the events belong together and are
    // committed at the end as one step.
    db::Transaction tr(kd);
    P::markierungen_loeschen(kd);
    // The marked persons as they are marked: the walks read no other person.
    std::vector<qint64> personen;
    QSet<qint64> drin;
    auto markiert = [&](qint64 p) {
        if (P::markieren(kd, p)) {
            // A person can be named twice, for example by two boxes of a tree. The set keeps the
            // list free of duplicates, so the later steps meet each person once.
            if (!drin.contains(p)) {
                drin.insert(p);
                personen.push_back(p);
            }
            ++m.personen;
            if (name)
                name(P::vollname(kd, p));
        }
    };
    if (untertyp == QStringLiteral("Familienform")) {
        for (const auto& g : Saetze::Familien::mitglieder(kd, start))
            markiert(g.person);
        // The members have to be marked first, because the walk to the ancestors starts from the
        // list they fill. The name callback reports progress there too.
        m.personen += P::vorfahren_markieren(kd, personen, name);
    } else if (untertyp == QStringLiteral("Freibaumform")) {
        const std::vector<qint64> boxen = Saetze::Diagramme::personen(kd, start);
        // A free tree stands for exactly the persons in its boxes, without a walk to their
        // ancestors. An empty one gives a message but no early return, so the old marks are still
        // cleared and committed.
        if (boxen.empty()) {
            m.meldung = 837;
            m.keinKontext = true;
        }
        for (qint64 p : boxen)
            markiert(p);
    } else if (untertyp == QStringLiteral("Ahnentafelform") || untertyp == QStringLiteral("Datenblattform")) {
        // A start person who does not exist is reported before anything is marked; the list of
        // persons stays empty then.
        if (!P::vorhanden(kd, start)) {
            m.meldung = KeinePerson;
            m.keinKontext = true;
        } else {
            markiert(start);
            m.personen += P::vorfahren_markieren(kd, personen, name);
        }
    }
    // The level is held between 1 and 6, matching the six indexes 0 to 5 of the window's box plus
    // one.
    m.ereignisse = Saetze::Ereignisse::personenereignisse_waehlen(kd, std::clamp(level, 1, 6), personen);
    tr.commit();
    return m;
}

QString grenzdatum(const QString& box)
{
    QString t = box.trimmed();
    // Only a full date of ten characters is completed: "__.05.1920" becomes "01.05.1920" and
    // "__.__.1920" becomes "01.01.1920". A gap in the year stays, and a text of another length is
    // returned just trimmed.
    if (t.size() == 10) {
        if (t.mid(0, 2) == QStringLiteral("__"))
            t.replace(0, 2, QStringLiteral("01"));
        if (t.mid(3, 2) == QStringLiteral("__"))
            t.replace(3, 2, QStringLiteral("01"));
    }
    return t;
}

Saetze::Ereignisse::Chronikfilter filter(const QString& presse, const QString& von, const QString& bis, int art, int level,
                                         bool gewaehlt)
{
    Saetze::Ereignisse::Chronikfilter f;
    f.muster = Modul::suchmuster(presse);
    // Open places are filled before the text is turned into a number, so a limit with only month
    // and year can still be compared.
    f.von = Modul::datumszahl(grenzdatum(von));
    f.bis = Modul::datumszahl(grenzdatum(bis));
    f.art = art;
    f.level = level;
    f.gewaehlt = gewaehlt;
    return f;
}

bool vorlage_schreiben(const QString& datei, const Vorlage& v)
{
    if (datei.isEmpty())
        return false;
    // The order is fixed: database, form, start, level, seven texts, then any number of events.
    // vorlage_lesen knows the fields by position alone, so a new field has to be added in both
    // places.
    QByteArray b;
    b += Modul::vorlagentext(v.datenbank);
    b += Modul::vorlagentext(v.untertyp);
    b += Modul::vorlagenzahl(v.start);
    b += Modul::vorlagenzahl(v.level);
    for (const QString* s : {&v.kopfzeile, &v.titel, &v.bild, &v.einleitung, &v.schluss, &v.fusszeile, &v.anmerkungen})
        b += Modul::vorlagentext(*s);
    for (qint64 e : v.ereignisse)
        b += Modul::vorlagenzahl(e);
    return Modul::vorlage_ablegen(datei, b);
}

std::optional<Vorlage> vorlage_lesen(const QString& datei)
{
    // a file the database engine holds is not opened beside it
    QFile f(datei);
    if (sys::gehalten(datei) || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    Modul::Vorlagenleser l(f.readAll());
    Vorlage v;
    // Same order as in vorlage_schreiben. The texts follow four other fields, so field 4 goes to
    // entry 0, the header line, and field 10 to entry 6, the notes.
    QString* texte[] = {&v.kopfzeile, &v.titel, &v.bild, &v.einleitung, &v.schluss, &v.fusszeile, &v.anmerkungen};
    for (int i = 0; i < 11; ++i) {
        const std::optional<QString> w = l.naechster();
        // A file that ends early is no error: what was read so far is returned, and felder tells
        // the window how much of it to use.
        if (!w)
            return v;
        if (i == 0)
            v.datenbank = *w;
        else if (i == 1)
            v.untertyp = *w;
        else if (i == 2)
            v.start = textzahl::ganz64(textzahl::val(*w));
        else if (i == 3)
            v.level = std::clamp(textzahl::ganz(textzahl::val(*w)), 0, 5);
        else
            *texte[i - 4] = *w;
        v.felder = i + 1;
    }
    // Everything after the eleven fields is an event number, up to the end of the file. Entries
    // with the value 0 are dropped.
    while (const std::optional<QString> w = l.naechster())
        if (const qint64 n = textzahl::ganz64(textzahl::val(*w)); n != 0)
            v.ereignisse.push_back(n);
    return v;
}

}  // namespace Chronik

/*
 * Turns what the picture windows hold into queries, column values and file paths. A filter's date
 * boxes go through Datumsbox_lesen and become bounds of a query; a save gathers the fields into
 * columns where an empty text is stored as one blank, which is why Bilddatei_suchen trims a file
 * name before testing it. A picture chosen outside the pictures folder is first loaded as a test,
 * then copied if the user agrees. The functions keep no state between calls and work on the
 * database handed in, except Bilddatei_suchen, which fetches the open one itself.
 */
#include "bilderregeln.h"

#include "main/core/bilder.h"
#include "genealogy/datum.h"

#include "base/dateienmodul.h"
#include "base/datenbankmodul.h"

#include "base/datensatz.h"
#include "base/saetze/bild_satz.h"
#include "base/saetze/bilder.h"
#include "base/saetze/satz.h"
#include "base/sprachemodul.h"
#include "base/programm.h"
#include "base/zivir1_text.h"
#include "sys/paths.h"
#include "sys/textzahl.h"
#include "ui/ui.h"
#include "sys/gehalten.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace ZIVIR1 {

namespace {

QString mitBlank(const QString& s)
{
    return s + u' ';
}

}  // namespace

Abfrage Bilderfilter_abfrage(const Bilderfilter& f, const QString& spalten)
{
    QString muster = f.suchtext;
    Suchmuster_bilden(muster);
    // A box counts when it holds a real date (an empty box reads as no date).
    auto grenze = [](const QString& box) -> std::optional<qint64> {
        const auto d = Datumsbox_lesen(box);
        if (!d || d->first == Datum_unbekannt)
            return std::nullopt;
        return d->first;
    };
    Saetze::Bilder::Listenfilter l;
    // The pattern "*" would match every title, so l.muster then stays unset instead of carrying a
    // condition that excludes nothing.
    if (muster != QLatin1String("*"))
        l.muster = muster;
    // Each bound stands alone: with only von_box filled, l.bis stays unset.
    l.von = grenze(f.von_box);
    l.bis = grenze(f.bis_box);
    l.untergrenze = Datum_Untergrenze;
    l.obergrenze = Datum_unbekannt;
    l.unbekannt = Maske_unbekannt;
    l.markiert = f.nur_markierte;
    Abfrage a;
    a.sql = Saetze::Bilder::listenabfrage(l, spalten, a.werte);
    return a;
}

QString Bilddatum_box(double datum, const QString& maske)
{
    // An unknown year empties the whole box, even if day and month are known, and is tested first
    // so that the steps below work on a real date.
    if (textzahl::mid(maske, 3, 1) == QLatin1String("X") || qint64(datum) == Datum_unbekannt)
        return Programm::Leerdatum;
    QString t = Datumtext(datum, u'-');
    // The positions count from 1 in "dd-mm-yyyy": 05-03-1849 with an X first in the mask becomes
    // "__-03-1849", with an X second "05-__-1849". Both replacements keep the length, so they can
    // follow each other.
    if (textzahl::left(maske, 1) == QLatin1String("X"))
        t = QStringLiteral("__") + textzahl::mid(t, 3);
    if (textzahl::mid(maske, 2, 1) == QLatin1String("X"))
        t = textzahl::left(t, 3) + QStringLiteral("__") + textzahl::mid(t, 6);
    return t;
}

Datumseingabe Filterdatum_vervollstaendigen(QString& box)
{
    if (box.size() >= 10 && textzahl::mid(box, 7, 4) != QLatin1String("____")) {
        // "__-03-1849" becomes "01-03-1849". An unknown month discards the day as well:
        // "15-__-1849" becomes "01-01-1849".
        if (textzahl::mid(box, 1, 2) == QLatin1String("__"))
            box = QStringLiteral("01") + textzahl::mid(box, 3);
        if (textzahl::mid(box, 4, 2) == QLatin1String("__"))
            box = QStringLiteral("01-01-") + textzahl::mid(box, 7);
    }
    if (box == Programm::Leerdatum)
        return Datumseingabe::Filtern;
    // A date that can be read but still has an unknown part fails here, since only the full mask
    // is accepted.
    const auto d = Datumsbox_lesen(box);
    return d && d->second == Maske_voll ? Datumseingabe::Filtern : Datumseingabe::Ungueltig;
}

qint64 Bildsatz_anlegen(db::Database& kd, const QString& titel, const QString& bildordner, const QString& soundordner,
                        qint64 marker)
{
    const double jetzt = db::toSerial(QDateTime::currentDateTime());
    Saetze::Bild b;
    b.bildpfad = bildordner;
    // The unset texts get a blank, not an empty string, in the same form as Bildsatz_spalten
    // writes them.
    b.bildfile = QStringLiteral(" ");
    b.mcipfad = soundordner;
    b.mcifile = QStringLiteral(" ");
    b.listentext = titel;
    b.bildtext = QStringLiteral(" ");
    b.mcitext = QStringLiteral(" ");
    // Date and mask both say unknown; Bilddatum_box then returns the empty box for the new record.
    b.datum = db::Value(Datum_unbekannt);
    b.ca = QStringLiteral("     ");
    b.datum_xx = Maske_unbekannt;
    b.marker = marker;
    b.erfasst = b.geaendert = jetzt;
    return Saetze::Bilder::anlegen(kd, b);
}

void Bildsatz_reparieren(db::Database& kd, qint64 n)
{
    Saetze::Bilder::luecken_fuellen(kd, n);
}

void Bildsatz_spalten(const Bildsatzfelder& f, Spaltenwerte& w)
{
    Saetze::Bild b;
    // The blank is added before the cut, so a title of 254 characters keeps it and one of 255 or
    // more loses it.
    b.listentext = textzahl::left(mitBlank(f.listentext), 255);
    // An unreadable box sets date and mask to unknown together, so that no old mask stays beside a
    // new date.
    const auto d = Datumsbox_lesen(f.datum_box);
    b.datum = db::Value(d ? d->first : Datum_unbekannt);
    b.datum_xx = d ? d->second : Maske_unbekannt;
    b.ca = Qualifier(f.ca);
    b.bildpfad = mitBlank(textzahl::trim(f.bildpfad));
    b.bildfile = mitBlank(textzahl::trim(f.bildfile));
    b.mcipfad = mitBlank(textzahl::trim(f.mcipfad));
    b.mcifile = mitBlank(textzahl::trim(f.mcifile));
    b.referenz = f.referenz;
    b.ort = f.ort;
    b.bildtext = mitBlank(f.bildtext);
    b.mcitext = mitBlank(f.mcitext);
    // The columns are appended; what the caller has already put into w stays in front of them.
    for (auto& spalte : Saetze::Bilder::eingaben(b))
        w.push_back(std::move(spalte));
}

void Bild_verknuepfungen_loeschen(db::Database& kd, qint64 n)
{
    Saetze::Bilder::verweise_loeschen(kd, n);
}

void Bild_loeschen(db::Database& kd, qint64 n)
{
    Saetze::Bilder::loeschen(kd, n);
}

std::vector<Verknuepfungseintrag> Bild_galerien_laden(db::Database& kd, qint64 n)
{
    std::vector<Verknuepfungseintrag> v;
    // The first character of art becomes the letter of the key, so art must not be empty.
    for (const Saetze::Bilder::Verwender& z : Saetze::Bilder::zeigende(kd, n))
        v.push_back({Verknuepfungsschluessel(z.art.at(0), z.nummer), z.name, 0});
    return v;
}

bool Pfad_im_Ordner(const QString& pfad, const QString& ordner)
{
    // Compares the cleaned texts, so ".." parts are resolved first. The separator goes on after
    // cleaning, which would strip it, and keeps "C:/Bilder2/a.jpg" from counting as inside
    // "C:/Bilder".
    const QString p = QDir::cleanPath(sys::toSlashes(pfad)).toUpper();
    const QString o = sys::withTrailingSeparator(QDir::cleanPath(sys::toSlashes(ordner))).toUpper();
    return p.startsWith(o);
}

QString Freier_Dateiname(const QString& ordner, const QString& datei)
{
    // datei must be a bare file name: QDir leaves an absolute path as it is, and the result would
    // then lie outside the folder.
    const QDir d(sys::toSlashes(ordner));
    const QFileInfo i(datei);
    if (!d.exists(datei))
        return d.filePath(datei);
    // Only the last ending is split off: "Haus.alt.jpg" gives "Haus.alt_2.jpg", then
    // "Haus.alt_3.jpg"; "Haus" without an ending gives "Haus_2".
    const QString basis = i.completeBaseName();
    const QString endung = i.suffix().isEmpty() ? QString() : u'.' + i.suffix();
    for (int k = 2;; ++k) {
        const QString n = QStringLiteral("%1_%2%3").arg(basis).arg(k).arg(endung);
        if (!d.exists(n))
            return d.filePath(n);
    }
}

std::optional<QString> Bildwahl_uebernehmen(const QString& pfad, const QString& bilderordner)
{
    const QString p = sys::withTrailingSeparator(sys::toSlashes(bilderordner));
    // Tested before loading, so a picture already in the folder is taken without being read and
    // without a question.
    if (Pfad_im_Ordner(pfad, p))
        return pfad;
    // A file from elsewhere that does not load as a picture is neither copied nor taken.
    if (sys::bildLesen(sys::toSlashes(pfad)).isNull()) {
        Ui::ask(Sprachemodul::T(1028) + QDir::toNativeSeparators(sys::toSlashes(pfad)), Ui::OK, Ui::Stopp,
                Programm::zustand().titel);
        return std::nullopt;
    }
    if (Ui::ask(Sprachemodul::T(5227) + QDir::toNativeSeparators(p), Ui::JaNein, Ui::Warnung, Programm::zustand().titel) !=
        Ui::ErgJa)
        return pfad;
    // mkpath also succeeds when the folder already exists, so only a folder that cannot be created
    // ends here.
    if (!QDir().mkpath(p))
        return std::nullopt;
    const QString ziel = Freier_Dateiname(p, sys::fileNamePart(sys::toSlashes(pfad)));
    // QFile::copy refuses to overwrite, so if the name is taken after Freier_Dateiname looked, the
    // copy fails and the existing file stays.
    if (!QFile::copy(sys::toSlashes(pfad), ziel))
        return std::nullopt;
    return ziel;
}

QString Bilddatei_suchen(qint64 n)
{
    db::Database* kd = Datenbankmodul::kd();
    if (!kd)
        return {};
    try {
        const std::optional<Saetze::Bilder::Ablage> a = Saetze::Bilder::ablage(*kd, n);
        if (!a)
            return {};
        const QString datei = textzahl::trim(a->datei);
        if (datei.isEmpty())
            return {};
        return Dateienmodul::Datei_suchen(Dateienmodul::Verzeichnis_von_Pfad(a->pfad) + datei, Bilderordner());
    } catch (const db::Error&) {
        // A database error gives the same empty result as a missing record, so the caller needs no
        // handling of its own.
        return {};
    }
}

QSize Einzelbild_fenstergroesse(QSize bild, int reserve, QSize haupt)
{
    // Width and height are cut separately, so the proportions can change. A picture of 6000 x 4000
    // with reserve 1500 asks for 6230 x 4600; a main window of 7000 x 10000 allows 5300 x 8700,
    // which gives 5300 x 4600.
    const int w = std::min(bild.width() + 230, haupt.width() - 1700);
    const int h = std::min(bild.height() + reserve - 900, haupt.height() - 1300);
    return QSize(w, h);
}

QSize Einzelbild_mindestens(QSize g)
{
    // Each side is raised on its own: 800 x 2500 becomes 1000 x 2500.
    return QSize(std::max(g.width(), 1000), std::max(g.height(), 2000));
}

}  // namespace ZIVIR1

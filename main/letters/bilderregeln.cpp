#include "bilderregeln.h"

#include "main/core/bilder.h"
#include "genealogy/datum.h"

#include "base/dateienmodul.h"
#include "base/datenbankmodul.h"

#include "base/datensatz.h"
#include "base/saetze/bilder.h"
#include "base/saetze/satz.h"
#include "base/sprachemodul.h"
#include "base/programm.h"
#include "base/zivir1_text.h"
#include "sys/paths.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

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
    Abfrage a;
    QString muster = f.suchtext;
    Suchmuster_bilden(muster);
    auto bind = [&a](const db::Value& v) {
        a.werte.push_back(v);
        return QStringLiteral("?%1").arg(a.werte.size());
    };
    a.sql = QStringLiteral("SELECT %1 FROM Bilder WHERE ").arg(spalten);
    if (muster == QLatin1String("*"))
        a.sql += QStringLiteral("Listentext IS NOT NULL");
    else
        a.sql += QStringLiteral("Listentext LIKE %1").arg(bind(db::Value(db::userPattern(muster))));
    // A box counts when it holds a real date (an empty box reads as no date).
    auto grenze = [](const QString& box) -> std::optional<qint64> {
        const auto d = Datumsbox_lesen(box);
        if (!d || d->first == Datum_unbekannt)
            return std::nullopt;
        return d->first;
    };
    if (const auto von = grenze(f.von_box))
        a.sql += QStringLiteral(" AND Datum >= %1").arg(bind(db::Value(*von)));
    else
        a.sql += QStringLiteral(" AND (COALESCE(datum_xx, %1) = %1 OR Datum >= %2)")
                     .arg(bind(db::Value(Maske_unbekannt)), bind(db::Value(Datum_Untergrenze)));
    if (const auto bis = grenze(f.bis_box))
        a.sql += QStringLiteral(" AND Datum <= %1").arg(bind(db::Value(*bis)));
    else
        a.sql += QStringLiteral(" AND (COALESCE(datum_xx, %1) = %1 OR Datum <= %2)")
                     .arg(bind(db::Value(Maske_unbekannt)), bind(db::Value(Datum_unbekannt)));
    if (f.nur_markierte)
        a.sql += QStringLiteral(" AND marker = 1");
    a.sql += QStringLiteral(" ORDER BY Listentext, Counter");
    return a;
}

QString Bilddatum_box(double datum, const QString& maske)
{
    if (textzahl::mid(maske, 3, 1) == QLatin1String("X") || qint64(datum) == Datum_unbekannt)
        return Programm::Leerdatum;
    QString t = Datumtext(datum, u'-');
    if (textzahl::left(maske, 1) == QLatin1String("X"))
        t = QStringLiteral("__") + textzahl::mid(t, 3);
    if (textzahl::mid(maske, 2, 1) == QLatin1String("X"))
        t = textzahl::left(t, 3) + QStringLiteral("__") + textzahl::mid(t, 6);
    return t;
}

Datumseingabe Filterdatum_vervollstaendigen(QString& box)
{
    if (box.size() >= 10 && textzahl::mid(box, 7, 4) != QLatin1String("____")) {
        if (textzahl::mid(box, 1, 2) == QLatin1String("__"))
            box = QStringLiteral("01") + textzahl::mid(box, 3);
        if (textzahl::mid(box, 4, 2) == QLatin1String("__"))
            box = QStringLiteral("01-01-") + textzahl::mid(box, 7);
    }
    if (box == Programm::Leerdatum)
        return Datumseingabe::Filtern;
    const auto d = Datumsbox_lesen(box);
    return d && d->second == Maske_voll ? Datumseingabe::Filtern : Datumseingabe::Ungueltig;
}

qint64 Bildsatz_anlegen(db::Database& kd, const QString& titel, const QString& bildordner, const QString& soundordner,
                        qint64 marker)
{
    const qint64 n = Datensatz::naechster_Counter(kd, QStringLiteral("Bilder"));
    const double jetzt = db::toSerial(QDateTime::currentDateTime());
    Saetze::Satz::anlegen(kd, Saetze::Satzart::Bild, n,
                          {{QStringLiteral("bildpfad"), db::Value(bildordner)},
                           {QStringLiteral("bildfile"), db::Value(QStringLiteral(" "))},
                           {QStringLiteral("MCIpfad"), db::Value(soundordner)},
                           {QStringLiteral("MCIfile"), db::Value(QStringLiteral(" "))},
                           {QStringLiteral("Listentext"), db::Value(titel)},
                           {QStringLiteral("bildtext"), db::Value(QStringLiteral(" "))},
                           {QStringLiteral("MCItext"), db::Value(QStringLiteral(" "))},
                           {QStringLiteral("Datum"), db::Value(Datum_unbekannt)},
                           {QStringLiteral("ca"), db::Value(QStringLiteral("     "))},
                           {QStringLiteral("datum_xx"), db::Value(Maske_unbekannt)},
                           {QStringLiteral("marker"), db::Value(marker)},
                           {QStringLiteral("erfasst"), db::Value(jetzt)},
                           {QStringLiteral("geaendert"), db::Value(jetzt)},
                           {QStringLiteral("Referenz"), db::Value(0)}});
    return n;
}

void Bildsatz_reparieren(db::Database& kd, qint64 n)
{
    Saetze::Bilder::luecken_fuellen(kd, n);
}

void Bildsatz_spalten(const Bildsatzfelder& f, Spaltenwerte& w)
{
    w.emplace_back(QStringLiteral("Listentext"), db::Value(textzahl::left(mitBlank(f.listentext), 255)));
    const auto d = Datumsbox_lesen(f.datum_box);
    w.emplace_back(QStringLiteral("Datum"), db::Value(d ? d->first : Datum_unbekannt));
    w.emplace_back(QStringLiteral("datum_xx"), db::Value(d ? d->second : Maske_unbekannt));
    w.emplace_back(QStringLiteral("ca"), db::Value(Qualifier(f.ca)));
    w.emplace_back(QStringLiteral("bildpfad"), db::Value(mitBlank(textzahl::trim(f.bildpfad))));
    w.emplace_back(QStringLiteral("bildfile"), db::Value(mitBlank(textzahl::trim(f.bildfile))));
    w.emplace_back(QStringLiteral("MCIpfad"), db::Value(mitBlank(textzahl::trim(f.mcipfad))));
    w.emplace_back(QStringLiteral("MCIfile"), db::Value(mitBlank(textzahl::trim(f.mcifile))));
    w.emplace_back(QStringLiteral("Referenz"), db::Value(f.referenz));
    w.emplace_back(QStringLiteral("Ort"), db::Value(f.ort));
    w.emplace_back(QStringLiteral("bildtext"), db::Value(mitBlank(f.bildtext)));
    w.emplace_back(QStringLiteral("MCItext"), db::Value(mitBlank(f.mcitext)));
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
    const struct {
        const char* sql;
        QChar art;
    } abfragen[] = {
        {"SELECT DISTINCT g.Counter, g.Name FROM Galerie g JOIN Galerie_DS d ON d.Galerie = g.Counter "
         "WHERE d.Quelle = ?1 AND d.Quelle_Art = 'B' ORDER BY g.Name, g.Counter",
         u'G'},
        {"SELECT DISTINCT b.Counter, b.Name FROM Baum b JOIN Baum_DS d ON d.Baum = b.Counter "
         "WHERE d.Quelle = ?1 AND d.Art = 'B' ORDER BY b.Name, b.Counter",
         u'T'},
    };
    for (const auto& a : abfragen)
        intern::Zeilen(kd, QString::fromLatin1(a.sql), {db::Value(n)}, [&v, &a](const db::Dynaset& z) {
            v.push_back({Verknuepfungsschluessel(a.art, z.field(QStringLiteral("Counter")).toInt()),
                         textzahl::trim(z.field(QStringLiteral("Name")).text()), 0});
        });
    return v;
}

bool Pfad_im_Ordner(const QString& pfad, const QString& ordner)
{
    const QString p = QDir::cleanPath(sys::toSlashes(pfad)).toUpper();
    const QString o = sys::withTrailingSeparator(QDir::cleanPath(sys::toSlashes(ordner))).toUpper();
    return p.startsWith(o);
}

QString Freier_Dateiname(const QString& ordner, const QString& datei)
{
    const QDir d(sys::toSlashes(ordner));
    const QFileInfo i(datei);
    if (!d.exists(datei))
        return d.filePath(datei);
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
    if (Pfad_im_Ordner(pfad, p))
        return pfad;
    // A file from elsewhere that does not load as a picture is neither copied nor taken.
    QImageReader leser(sys::toSlashes(pfad));
    if (leser.read().isNull()) {
        Ui::ask(Sprachemodul::T(1028) + QDir::toNativeSeparators(sys::toSlashes(pfad)), Ui::OK, Ui::Stopp,
                Programm::zustand().titel);
        return std::nullopt;
    }
    if (Ui::ask(Sprachemodul::T(5227) + QDir::toNativeSeparators(p), Ui::JaNein, Ui::Warnung, Programm::zustand().titel) !=
        Ui::ErgJa)
        return pfad;
    if (!QDir().mkpath(p))
        return std::nullopt;
    const QString ziel = Freier_Dateiname(p, sys::fileNamePart(sys::toSlashes(pfad)));
    if (!QFile::copy(sys::toSlashes(pfad), ziel))
        return std::nullopt;
    return ziel;
}

QString Bilddatei_suchen(qint64 n)
{
    db::Table* t = Datenbankmodul::offen().Bilder.get();
    if (!t)
        return {};
    try {
        t->setIndex(QStringLiteral("Counter"));
        t->seek(QStringLiteral("="), {db::Value(n)});
        if (t->noMatch())
            return {};
        const QString datei = textzahl::trim(t->field(QStringLiteral("bildfile")).text());
        if (datei.isEmpty())
            return {};
        const QString pfad = Dateienmodul::Verzeichnis_von_Pfad(t->field(QStringLiteral("bildpfad")).text()) + datei;
        return Dateienmodul::Datei_suchen(pfad, Bilderordner());
    } catch (const db::Error&) {
        return {};
    }
}

QSize Einzelbild_fenstergroesse(QSize bild, int reserve, QSize haupt)
{
    const int w = std::min(bild.width() + 230, haupt.width() - 1700);
    const int h = std::min(bild.height() + reserve - 900, haupt.height() - 1300);
    return QSize(w, h);
}

QSize Einzelbild_mindestens(QSize g)
{
    return QSize(std::max(g.width(), 1000), std::max(g.height(), 2000));
}

}  // namespace ZIVIR1

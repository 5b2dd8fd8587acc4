/*
 * Holds the window-free rules for reference records. Deletes, the in-use check, naming and repair
 * go straight to the record layer on the caller's database, while the occurrence letters, the name
 * lock and the file checks are worked out here without a database. Both document queries share one
 * builder, which turns the raw filter boxes into the record layer's list filter and differ only in
 * whether the whole row is read.
 */
#include "referenzsaetze.h"

#include "ereignisse.h"

#include "genealogy/datum.h"

#include "base/saetze/adressen.h"
#include "base/saetze/dokumente.h"
#include "base/saetze/namen.h"
#include "base/saetze/notizen.h"
#include "base/saetze/orte.h"
#include "base/saetze/stichwoerter.h"
#include "sys/textzahl.h"

#include <QFileInfo>

namespace ZIVIR1 {

void Name_loeschen(db::Database& kd, qint64 n)
{
    Saetze::Namen::loeschen(kd, n);
}

void Stichwort_loeschen(db::Database& kd, qint64 n)
{
    Saetze::Stichwoerter::loeschen(kd, n);
}

void Adresse_loeschen(db::Database& kd, qint64 n)
{
    Saetze::Adressen::loeschen(kd, n);
}

void Dokument_loeschen(db::Database& kd, qint64 n)
{
    Saetze::Dokumente::loeschen(kd, n);
}

bool Name_in_Gebrauch(db::Database& kd, qint64 n)
{
    return Saetze::Namen::benutzt(kd, n);
}

// ---- Names ---------------------------------------------------------------------------------------------

QString Vorkommen_bilden(const std::array<bool, 9>& boxen)
{
    // Prepending reverses the box order: with boxes 0 (V) and 2 (T) ticked the text grows from "V"
    // to "TV" and ends as "TV ". All nine letters plus the blank make exactly 10 characters.
    QString s;
    for (size_t i = 0; i < boxen.size(); ++i)
        if (boxen[i])
            s.prepend(QChar(Vorkommensbuchstaben[i]));
    return (s + u' ').left(10);
}

std::array<bool, 9> Vorkommen_lesen(const QString& vorkommen)
{
    std::array<bool, 9> b{};
    // Looks for each letter anywhere in the text, so order and blanks don't matter; "TV " ticks
    // boxes 0 and 2 again. Lower-case letters don't count.
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = vorkommen.contains(QChar(Vorkommensbuchstaben[i]));
    return b;
}

std::optional<QString> Sperre_tippen(const QString& gesperrt, int cursor, QChar zeichen)
{
    // Lets a name in use change only in case: in "Meier" with the cursor at 0, "m" gives "meier",
    // while "b" is swallowed. So is any key at the end of the text, where there is no character to
    // replace.
    if (cursor < 0 || cursor >= gesperrt.size() || gesperrt[cursor].toCaseFolded() != zeichen.toCaseFolded())
        return std::nullopt;
    QString neu = gesperrt;
    neu[cursor] = zeichen;
    return neu;
}

// ---- Documents -----------------------------------------------------------------------------------------

namespace {

Abfrage dokumentabfrage(const Dokumentfilter& f, bool ganze_zeile)
{
    Saetze::Dokumente::Listenfilter l;
    l.im_text = f.im_text;
    l.muster = textzahl::trim(f.muster);
    // An empty search box must match every text, hence the lone wildcard.
    if (l.muster.isEmpty())
        l.muster = QStringLiteral("*");
    // A box that can't be read, or that holds the unknown date, sets no bound.
    const auto tag = [](const QString& box) -> std::optional<qint64> {
        const auto d = Ereignis_datum_lesen(box);
        return d && d->first != Datum_unbekannt ? std::optional<qint64>(d->first) : std::nullopt;
    };
    const auto von = tag(f.von), bis = tag(f.bis);
    // One filled box is enough: a missing start becomes Datum_Untergrenze, a missing end
    // Datum_unbekannt. With neither, zeitraum stays unset.
    if (von || bis)
        l.zeitraum = std::make_pair(von.value_or(Datum_Untergrenze), bis.value_or(Datum_unbekannt));
    l.ereignisart = f.ereignisart;
    l.dokart = f.dokart;
    l.vorlage = f.vorlage;
    l.nur_markierte = f.nur_markierte;
    l.nach_datum = f.nach_datum;
    l.ganze_zeile = ganze_zeile;
    Abfrage a;
    a.sql = Saetze::Dokumente::listenabfrage(l, a.werte);
    return a;
}

}  // namespace

Abfrage Dokumentfilter_abfrage(const Dokumentfilter& f)
{
    return dokumentabfrage(f, false);
}

QString Dokument_datumsbox(const db::Value& datum, const QString& maske)
{
    // Without a date the stored mask is ignored; a date without a mask is shown with the full
    // mask.
    if (datum.isNull())
        return Ereignis_datumsbox(double(Datum_unbekannt), Maske_unbekannt);
    return Ereignis_datumsbox(datum.toDouble(), maske.isEmpty() ? Maske_voll : maske);
}

Pfadbefund Dateipfad_pruefen(const QString& pfad)
{
    const QString p = textzahl::trim(pfad);
    if (p.isEmpty())
        return Pfadbefund::Leer;
    // Tested before the file system is asked, so a pattern is never reported as a missing file.
    if (p.contains(u'*') || p.contains(u'?'))
        return Pfadbefund::Platzhalter;
    const QFileInfo i(p);
    // A directory counts as missing too, because only a regular file will do.
    return i.exists() && i.isFile() ? Pfadbefund::Vorhanden : Pfadbefund::Fehlt;
}

bool Ausfuehrbare_Datei(const QString& pfad)
{
    const QFileInfo i(textzahl::trim(pfad));
    const QString endung = i.suffix().toLower();
    static const QStringList ausfuehrbar{QStringLiteral("desktop"),  QStringLiteral("exe"), QStringLiteral("com"),
                                         QStringLiteral("bat"),      QStringLiteral("cmd"), QStringLiteral("sh"),
                                         QStringLiteral("appimage"), QStringLiteral("run"), QStringLiteral("jar")};
    // The ending counts even without the execute permission, and in any case: "Setup.EXE" is found
    // as "exe".
    return i.isExecutable() || ausfuehrbar.contains(endung);
}

Abfrage Dokumentliste_abfrage(const Dokumentfilter& f)
{
    return dokumentabfrage(f, true);
}

void Dokument_reparieren(db::Database& kd, qint64 n)
{
    Saetze::Dokumente::luecken_fuellen(kd, n);
}

bool Dokument_benennen(db::Database& kd, qint64 n, const QString& listentext)
{
    return Saetze::Dokumente::benennen(kd, n, listentext);
}

}  // namespace ZIVIR1

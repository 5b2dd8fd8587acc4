/*
 * Keeps the submitter's four texts in a small quoted file and tidies what the user types into date
 * and file name boxes. Writer and reader share the field order name, adresse, telefon, anmerkung
 * and the doubling of quotes, so a change to one must be made in the other. The remaining
 * functions work on their argument alone and touch no file.
 */
#include "einstellungen.h"

#include "genealogy/datum.h"

#include <QFile>
#include <QSaveFile>

namespace Lineout {

void absenderSchreiben(const QString& datei, const Gedcomexport::Absender& a)
{
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return;
    QString s;
    for (const QString* t : {&a.name, &a.adresse, &a.telefon, &a.anmerkung}) {
        QString x = *t;
        x.replace(u'"', QStringLiteral("\"\""));
        s += u'"' + x + QStringLiteral("\"\r\n");
    }
    f.write(s.toUtf8());
    // QSaveFile replaces the old file only at commit, so a failed write leaves that one intact.
    f.commit();
}

Gedcomexport::Absender absenderLesen(const QString& datei)
{
    Gedcomexport::Absender a;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return a;
    const QString s = QString::fromUtf8(f.readAll());
    QString* felder[] = {&a.name, &a.adresse, &a.telefon, &a.anmerkung};
    int n = 0;
    qsizetype i = 0;
    while (n < 4) {
        i = s.indexOf(u'"', i);
        if (i < 0)
            break;
        QString feld;
        ++i;
        while (i < s.size()) {
            if (s[i] == u'"') {
                if (i + 1 < s.size() && s[i + 1] == u'"') {
                    feld += u'"';
                    i += 2;
                    continue;
                }
                break;
            }
            feld += s[i++];
        }
        // Steps past the closing quote; otherwise the next search would take it for an opening
        // one.
        ++i;
        *felder[n++] = feld;
    }
    return a;
}

std::optional<QDate> datumGueltig(const QString& text)
{
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd-MM-yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString datumVervollstaendigen(const QString& text)
{
    QString t = text;
    if (t.size() != 10 || t.mid(6, 4) == QLatin1String("____"))
        return t;
    if (t.mid(0, 2) == QLatin1String("__"))
        t.replace(0, 2, QStringLiteral("01"));
    // "15-__-1850" becomes "01-01-1850": the typed day is given up along with the missing month.
    if (t.mid(3, 2) == QLatin1String("__"))
        t = QStringLiteral("01-01-") + t.mid(6, 4);
    return t;
}

QString dateinameErgaenzen(const QString& name)
{
    if (name.trimmed().isEmpty() || name.right(4).compare(QLatin1String(".GED"), Qt::CaseInsensitive) == 0)
        return name;
    return name + QStringLiteral(".ged");
}

QString vorgeschlagenerName(const QString& datenbankdatei)
{
    // Capitals come first so that ".kd" is found too: "familie.kd" gives "FAMILIE.ged".
    return datenbankdatei.toUpper().replace(QStringLiteral(".KD"), QStringLiteral(".ged"));
}

}  // namespace Lineout

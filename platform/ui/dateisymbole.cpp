#include "dateisymbole.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QList>
#include <QMimeDatabase>
#include <QMimeType>
#include <QStringList>

namespace Ui {

namespace {

// The types the system knows for the name, by its ending alone.
QList<QMimeType> nachName(const QString& name)
{
    static const QMimeDatabase mime;
    return mime.mimeTypesForFileName(name);
}

}  // namespace

Dateisymbole::Dateisymbole(const QString& filter)
{
    const QStringList teile = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        QString beschr = teile[i];
        const qsizetype k = beschr.indexOf(QLatin1Char('('));
        if (k > 0)
            beschr = beschr.left(k);
        beschr = beschr.trimmed();
        if (beschr.isEmpty())
            continue;
        for (const QString& m : teile[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // "*.*" and "*" say nothing about a file's type
            const QString muster = m.trimmed();
            if (muster != QLatin1String("*.*") && muster != QLatin1String("*"))
                m_typen.emplace_back(beschr, QRegularExpression::fromWildcard(muster, Qt::CaseInsensitive));
        }
    }
}

QIcon Dateisymbole::icon(const QFileInfo& info) const
{
    if (info.isRoot())
        return icon(Drive);
    if (info.isDir())
        return icon(Folder);
    const QList<QMimeType> typen = nachName(info.fileName());
    if (!typen.isEmpty()) {
        QIcon i = QIcon::fromTheme(typen.first().iconName());
        if (i.isNull())
            i = QIcon::fromTheme(typen.first().genericIconName());
        if (!i.isNull())
            return i;
    }
    return icon(File);
}

QString Dateisymbole::type(const QFileInfo& info) const
{
    // Qt's provider names drives, folders, links and the rest without reading them.
    if (info.isRoot() || !info.isFile())
        return QFileIconProvider::type(info);
    const QString name = info.fileName();
    for (const auto& [beschr, muster] : m_typen)
        if (muster.match(name).hasMatch())
            return beschr;
    const QList<QMimeType> typen = nachName(name);
    if (!typen.isEmpty())
        return typen.first().comment().isEmpty() ? typen.first().name() : typen.first().comment();
    return QCoreApplication::translate("QAbstractFileIconProvider", "File");
}

void namenssymbole(QFileSystemModel& modell)
{
    // made once with the first list, kept to the end of the run (models keep a pointer to it)
    static Dateisymbole* const symbole = new Dateisymbole;
    modell.setIconProvider(symbole);
}

}  // namespace Ui

#include "dokumente.h"

namespace Saetze::Dokumente {

namespace {

QString binden(std::vector<db::Value>& werte, const db::Value& v)
{
    werte.push_back(v);
    return QStringLiteral("?%1").arg(werte.size());
}

}  // namespace

QString bedingungen(const Filter& f, std::vector<db::Value>& werte)
{
    QString s;
    if (f.art >= 0)
        s += QStringLiteral(" AND Art = ") + binden(werte, db::Value(f.art));
    if (f.von)
        s += QStringLiteral(" AND Datum >= ") + binden(werte, db::Value(*f.von));
    if (f.bis)
        s += QStringLiteral(" AND Datum <= ") + binden(werte, db::Value(*f.bis));
    return s;
}

qint64 bild(db::Database& kd, qint64 nummer)
{
    const db::Value b = kd.scalar(
        QStringLiteral("SELECT b.Counter FROM Dokument d JOIN Bilder b ON b.Counter = d.Bild WHERE d.Counter = ?1"),
        {db::Value(nummer)});
    return b.isNull() ? 0 : b.toInt();
}

}  // namespace Saetze::Dokumente

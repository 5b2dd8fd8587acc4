/*
 * Decides whether a chart counts as changed by comparing texts. merken stores the chart's content
 * text as the unchanged state, and unterschied builds the text anew and compares it. The result is
 * carried into the program-wide changed flag, which other code can clear too, so geaendert asks
 * for both the flag and a difference. The chart is held by reference and must outlive this object.
 */
#include "diagrammstand.h"

#include "main/core/datensatzablauf.h"

#include "chart/chart.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace Flowchart {

namespace {

// Places of the view's settings in the text's option and line arrays.
constexpr int kRasterZeigen = 4;
constexpr int kSeitenmarken = 13;
// The first index cut from a line's array; entries 0 to 18 stay in the comparison.
constexpr int kLinieGesperrt = 19;

}  // namespace

QString inhaltstext(const fc::Chart& chart)
{
    const QString text = chart.toText();
    QJsonParseError fehler;
    QJsonDocument d = QJsonDocument::fromJson(text.toUtf8(), &fehler);
    // Text that is not a JSON object is compared whole, view settings included.
    if (fehler.error != QJsonParseError::NoError || !d.isObject())
        return text;
    QJsonObject o = d.object();
    o.remove(QStringLiteral("readOnly"));
    QJsonArray optionen = o.value(QStringLiteral("options")).toArray();
    // Set to a fixed value instead of removed, so the options behind them keep their places. The
    // size check stops a short array from being written past its end.
    for (const int i : {kRasterZeigen, kSeitenmarken})
        if (i < optionen.size())
            optionen[i] = false;
    o[QStringLiteral("options")] = optionen;
    QJsonArray boxen = o.value(QStringLiteral("boxes")).toArray();
    for (qsizetype i = 0; i < boxen.size(); ++i) {
        QJsonObject b = boxen[i].toObject();
        for (const char* k : {"sel", "lk", "vis", "ex"})
            b.remove(QLatin1String(k));
        boxen[i] = b;
    }
    o[QStringLiteral("boxes")] = boxen;
    QJsonArray linien = o.value(QStringLiteral("lines")).toArray();
    for (qsizetype i = 0; i < linien.size(); ++i) {
        QJsonArray l = linien[i].toArray();
        while (l.size() > kLinieGesperrt)
            l.removeLast();
        // toArray gave a copy, so the shortened line has to be written back, as with the boxes
        // above.
        linien[i] = l;
    }
    o[QStringLiteral("lines")] = linien;
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

Diagrammstand::Diagrammstand(const fc::Chart& chart, QObject* parent) : QObject(parent), m_chart(chart) {}

// Both fields are set before pruefen, which reads them: after merken(true) the flag goes on, after
// merken() it goes off.
void Diagrammstand::merken(bool neu)
{
    m_stand = inhaltstext(m_chart);
    m_neu = neu;
    pruefen();
}

bool Diagrammstand::unterschied() const
{
    return m_neu || inhaltstext(m_chart) != m_stand;
}

bool Diagrammstand::geaendert() const
{
    return ZIVIR1::Speichern_Status(0, 0) && unterschied();
}

void Diagrammstand::pruefen()
{
    flag_setzen(unterschied());
}

// Can clear the flag but does not set it, unlike pruefen.
void Diagrammstand::abgleichen()
{
    if (ZIVIR1::Speichern_Status(0, 0) && !unterschied())
        flag_setzen(false);
}

void Diagrammstand::uebernehmen(const std::function<void()>& anwenden)
{
    // Has to be taken before anwenden alters the chart. A chart not stored yet counts as different
    // here, so its remembered text is left alone.
    const bool unveraendert = !unterschied();
    anwenden();
    if (unveraendert)
        m_stand = inhaltstext(m_chart);
}

// Speichern_Status(0, 0) serves as the query, (-1, 0) sets the flag and (0, -1) clears it. Nothing
// is called when the flag already has the wanted value.
void Diagrammstand::flag_setzen(bool an)
{
    if (an == ZIVIR1::Speichern_Status(0, 0))
        return;
    ZIVIR1::Speichern_Status(an ? -1 : 0, an ? 0 : -1);
}

}  // namespace Flowchart

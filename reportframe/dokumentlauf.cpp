/*
 * Prints the frame of a report that consists of one table. beginnen() starts the document, notes
 * whether it is an export and how many columns it has, and places the header line; the report then
 * fills its rows, and abschliessen() or beenden() adds an export's footer row and closes table and
 * document. Since the closing step uses the noted values, beginnen() has to come first.
 */
#include "dokumentlauf.h"

#include "druckelemente.h"
#include "modul.h"

#include "print/control.h"

#include <QStringList>

namespace Modul {

namespace {

bool leer(const QString& s)
{
    return s.trimmed().isEmpty();
}

}  // namespace

// The line's parts are separated by "|". "Links|Mitte" becomes "Links|Mitte|- %d -" and a blank
// line "||- %d -", while "A||C" stays as it is because its right part is taken.
QString mit_seitenzahl(const QString& fuss)
{
    if (fuss.contains(QStringLiteral("%d")))
        return fuss;
    QStringList teile = leer(fuss) ? QStringList{QString()} : fuss.split(u'|');
    if (teile.size() > 2 && !leer(teile.mid(2).join(QString())))
        return fuss;
    while (teile.size() < 3)
        teile << QString();
    teile[2] = QStringLiteral("- %d -");
    return teile.mid(0, 3).join(u'|');
}

Kopfzeilen Kopfzeilen::mitSchalter(const QString& kopf, const QString& fuss, int kopfelement, int fusselement)
{
    Kopfzeilen k;
    k.kopf = kopf;
    k.fuss = fuss;
    k.schrift = fusselement;
    k.kopfelement = kopfelement;
    k.fusselement = fusselement;
    // The footer's element serves three times here: as font, as the look of the export row and as
    // print switch.
    k.fussschalter = fusselement;
    return k;
}

Dokumentlauf::Dokumentlauf(print::Control& pv, Kopfzeilen k) : pv_(pv), k_(std::move(k)) {}

QString Dokumentlauf::beginnen(const std::vector<int>& breiten, const std::function<void()>& erste)
{
    const Druckelemente& d = druckelemente();
    exportiert_ = pv_.exportFormat() != 0;
    // Without any column widths the table still gets one column, which the spanning header and
    // footer rows need.
    spalten_ = std::max(1, int(breiten.size()));
    const QString basis = k_.exportseite > 0 ? exportseite_setzen(pv_, k_.exportseite) : QString();
    // A footer that carries the page number is printed even when its line is blank.
    const bool fuss = k_.fussschalter >= 0 ? d.an(k_.fussschalter) : (k_.seitenzahl || !leer(k_.fuss));
    pv_.setHeader(QString());
    pv_.setFooter(QString());
    pv_.startDoc();
    if (k_.seitenrand)
        pv_.setPageBorder(exportiert_ ? 0 : (leer(k_.fuss) ? 1 : 3));
    if (fuss && !exportiert_) {
        kopfschrift(pv_.headerFont(), d[k_.schrift]);
        pv_.setFooter(k_.seitenzahl ? mit_seitenzahl(k_.fuss) : k_.fuss);
    }
    pv_.startTable(spalten_, 1, breiten);
    if (erste)
        erste();
    QString kopf = k_.kopfGetrimmt ? k_.kopf.trimmed() : k_.kopf;
    if (k_.kopfGetrimmt && exportiert_ && kopf == QStringLiteral("|"))
        kopf.clear();
    // Decided before an export's "|" is emptied below, so a header line of "|" that is not trimmed
    // still counts as printed and keeps its empty first row.
    kopf_ = !kopf.isEmpty();
    if (!kopf_)
        return basis;
    if (exportiert_) {
        if (kopf.trimmed() == QStringLiteral("|"))
            kopf.clear();
        zelle_formatieren(pv_, 1, 1, k_.kopfelement);
        pv_.setTableCell(print::ColSpan, 1, 1, spalten_);
        pv_.setTableCell(print::Text, 1, 1, kopf);
        if (k_.kopfTrenner)
            trennzeile_drucken(pv_, 1, spalten_);
    } else {
        kopfschrift(pv_.headerFont(), d[k_.schrift]);
        pv_.setHeader(kopf);
    }
    return basis;
}

void Dokumentlauf::tabelle_beenden()
{
    // The page number plays no part here, unlike in beginnen(): it belongs to a print's footer,
    // and this row is for exports.
    const bool fuss = k_.fussschalter >= 0 ? druckelemente().an(k_.fussschalter) : !leer(k_.fuss);
    if (exportiert_ && fuss && k_.fusselement >= 0) {
        trennzeile_drucken(pv_, 1, spalten_);
        // This row stays empty; the footer text goes into the next one.
        neue_zeile(pv_);
        const int r = neue_zeile(pv_);
        zelle_formatieren(pv_, r, 1, k_.fusselement);
        pv_.setTableCell(print::ColSpan, r, 1, spalten_);
        if (k_.fussRechts)
            pv_.setTableCell(print::Align, r, 1, 3);
        pv_.setTableCell(print::Text, r, 1, k_.fuss);
    }
    pv_.endTable();
}

bool Dokumentlauf::abschliessen()
{
    tabelle_beenden();
    return dokument_abschliessen(pv_);
}

Dokumentende Dokumentlauf::beenden(bool abgebrochen, QString& fehler, const std::function<void()>& abbruch)
{
    tabelle_beenden();
    return dokument_beenden(pv_, abgebrochen, fehler, abbruch);
}

}  // namespace Modul

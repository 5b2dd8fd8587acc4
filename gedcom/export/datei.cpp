// The file: the header, the pieces of persons, linked records and families, the trailer; in the
// ANSI code page, or in UTF-8 when the text holds a character that a reader of ANSI would lose.
#include "lauf_intern.h"

#include "genealogy/datum.h"
#include "sys/cp1252.h"

#include <QSaveFile>

#include <algorithm>

namespace Gedcomexport::intern {

namespace {

// Readers take ANSI as ISO-8859-1, which has no characters at 0x80-0x9F (where code page 1252
// keeps its dashes, quotes and the euro sign): ANSI only when every character is ASCII or in
// 0xA0-0xFF, where both agree.
bool alsAnsiLesbar(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && (u < 0xA0 || u > 0xFF))
            return false;
    }
    return true;
}

}  // namespace

void Lauf::Stuecke::nehmen(Zeilen& z)
{
    if (z.text().isEmpty())
        return;
    ansi = ansi && alsAnsiLesbar(z.text());
    zeilen += z.anzahl();
    const QByteArray bytes = z.text().toUtf8();
    z.leeren();
    if (fehler)
        return;
    if (!datei) {
        datei = std::make_unique<QTemporaryFile>();
        if (!datei->open()) {
            fehler = true;
            return;
        }
    }
    if (datei->write(bytes) != bytes.size())
        fehler = true;
    groessen.push_back(bytes.size());
    ende += bytes.size();
}

void Lauf::kopf(Zeilen& z, bool utf8) const
{
    const QDateTime jetzt = o_.zeitpunkt.isValid() ? o_.zeitpunkt : QDateTime::currentDateTime();
    z.zeile(QStringLiteral("0 HEAD"));
    z.zeile(QStringLiteral("1 SOUR Kindrel"));
    z.zeile(QStringLiteral("2 VERS 4"));
    z.zeile(QStringLiteral("2 NAME Kindrel"));
    z.zeile(QStringLiteral("2 CORP Quorn-Soft"));
    if (z.wert(3, QStringLiteral("ADDR"), o_.herstellerStrasse))
        z.wert(4, QStringLiteral("CONT"), o_.herstellerOrt);
    z.wert(3, QStringLiteral("PHON"), o_.herstellerTelefon);
    z.zeile(QStringLiteral("1 DEST PAF"));
    z.zeile(QStringLiteral("1 DATE ") + GEDdatum(double(ZIVIR1::Serial_aus_Datum(jetzt.date())), ZIVIR1::Maske_voll));
    z.zeile(QStringLiteral("2 TIME ") + jetzt.time().toString(QStringLiteral("HH:mm:ss")));
    z.zeile(QStringLiteral("1 SUBM @SUBM@"));
    z.zeile(utf8 ? QStringLiteral("1 CHAR UTF-8") : QStringLiteral("1 CHAR ANSI"));
    z.wert(1, QStringLiteral("FILE"), o_.zieldatei.trimmed());
    z.zeile(QStringLiteral("1 GEDC"));
    z.zeile(QStringLiteral("2 VERS 5.5"));
    z.zeile(QStringLiteral("2 FORM LINEAGE-LINKED"));
    z.zeile(QStringLiteral("0 @SUBM@ SUBM"));
    // readers expect a submitter with a name
    const QString absender = o_.absender.name.trimmed();
    z.wert(1, QStringLiteral("NAME"), absender.isEmpty() ? QStringLiteral("Unknown") : absender);
    z.wert(1, QStringLiteral("PHON"), o_.absender.telefon.trimmed());
    z.wert(1, QStringLiteral("ADDR"), o_.absender.adresse);
    z.wert(1, QStringLiteral("COMM"), o_.absender.anmerkung);
}

Zeilen Lauf::kopfMitZeichensatz(bool& utf8) const
{
    utf8 = !personenStuecke_.ansi || !familienStuecke_.ansi || !saetze_.ansi;
    Zeilen k;
    kopf(k, utf8);
    if (!utf8 && !alsAnsiLesbar(k.text())) {
        utf8 = true;
        k.leeren();
        kopf(k, true);
    }
    return k;
}

Ergebnis Lauf::dateiSchreiben()
{
    Ergebnis r;
    for (const Stuecke* st : {&personenStuecke_, &familienStuecke_, &saetze_})
        if (st->fehler) {
            r.fehler = QStringLiteral("Die Datensätze können nicht zwischengespeichert werden: ") + st->fehlertext();
            return r;
        }
    bool utf8 = false;
    const Zeilen k = kopfMitZeichensatz(utf8);
    Zeilen schluss;
    schluss.zeile(QStringLiteral("0 TRLR"));

    QSaveFile datei(o_.zieldatei.trimmed());
    if (!datei.open(QIODevice::WriteOnly)) {
        r.fehler = QStringLiteral("Die Zieldatei kann nicht erstellt werden.\r\n"
                                  "Das Laufwerk oder die Zieldatei ist schreibgeschützt.\r\n"
                                  "Dies kann z.B. der Fall sein, falls Sie auf eine CD \r\n"
                                  "versuchen zu schreiben.");
        return r;
    }
    const auto schreiben = [&](const QString& t) {
        const QByteArray bytes = utf8 ? t.toUtf8() : cp1252::encode(t);
        datei.write(bytes);
        r.bytes += bytes.size();
    };
    // pieces already in UTF-8 go out as they are, or back to text and into the code page
    bool gelesen = true;
    const auto stueck = [&](const Stuecke& st, qint64 n) {
        const QByteArray t = st.datei->read(n);
        gelesen = gelesen && t.size() == n;
        const QByteArray bytes = utf8 ? t : cp1252::encode(QString::fromUtf8(t));
        datei.write(bytes);
        r.bytes += bytes.size();
    };
    const auto stuecke = [&](const Stuecke& st) {
        if (!st.datei)
            return;
        gelesen = gelesen && st.datei->seek(0);
        for (qint64 n : st.groessen)
            if (gelesen)
                stueck(st, n);
    };
    schreiben(k.text());
    stuecke(personenStuecke_);
    // the linked records by kind and number
    std::sort(satzstellen_.begin(), satzstellen_.end(),
              [](const Satzstelle& x, const Satzstelle& y) { return x.art != y.art ? x.art < y.art : x.counter < y.counter; });
    for (const Satzstelle& st : satzstellen_)
        if (gelesen) {
            gelesen = saetze_.datei->seek(st.pos);
            stueck(saetze_, st.groesse);
        }
    stuecke(familienStuecke_);
    schreiben(schluss.text());
    if (!gelesen) {
        datei.cancelWriting();
        r.fehler = QStringLiteral("Die zwischengespeicherten Datensätze können nicht gelesen werden.");
        return r;
    }
    if (!datei.commit()) {
        r.fehler = datei.errorString();
        return r;
    }
    if (o_.protokoll)
        o_.protokoll(txt(2041));
    r.status = Ergebnis::Fertig;
    r.utf8 = utf8;
    r.personen = qint64(gewaehlt_.size());
    r.familien = qint64(fam_.size());
    r.quellen = satzanzahl_[SQuelle];
    r.notizen = satzanzahl_[SNotiz];
    r.orte = satzanzahl_[SOrt];
    r.adressen = satzanzahl_[SAdresse];
    r.zeilen += k.anzahl() + personenStuecke_.zeilen + saetze_.zeilen + familienStuecke_.zeilen + 1;
    return r;
}

}  // namespace Gedcomexport::intern

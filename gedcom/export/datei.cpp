// The file: the header, the pieces of persons, linked records and families, the trailer; in the
// ANSI code page, or in UTF-8 when the text holds a character that a reader of ANSI would lose.
#include "lauf_intern.h"

#include "genealogy/datum.h"
#include "print/savefile.h"
#include "sys/cp1252.h"
#include "sys/texte.h"

#include <QDir>
#include <QFileDevice>
#include <QIODevice>

#include <algorithm>
#include <cerrno>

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
    // a write the system takes in part is carried on, so that a failure says why
    for (qint64 n = 0; n < bytes.size();) {
        const qint64 w = datei->write(bytes.constData() + n, bytes.size() - n);
        if (w <= 0) {
            fehler = true;
            break;
        }
        n += w;
    }
    groessen.push_back(bytes.size());
    ende += bytes.size();
}

QString Lauf::Stuecke::fehlertext() const
{
    if (!datei)
        return QString();
    // a full disk in the program's language, the rest in the system's words
    return datei->error() == QFileDevice::ResourceError ? sys::fileErrorText(ENOSPC) : datei->errorString();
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

    // beside the target, put in its place only when every write, the flush and the sync succeeded
    const QString pfad = o_.zieldatei.trimmed();
    bool angelegt = false, gelesen = true;
    const auto schreiben = [&](QIODevice& datei, const QByteArray& bytes) {
        r.bytes += bytes.size();
        return datei.write(bytes) == bytes.size();
    };
    const auto text = [&](QIODevice& datei, const QString& t) { return schreiben(datei, utf8 ? t.toUtf8() : cp1252::encode(t)); };
    // pieces already in UTF-8 go out as they are, or back to text and into the code page
    const auto stueck = [&](QIODevice& datei, const Stuecke& st, qint64 n) {
        const QByteArray t = st.datei->read(n);
        gelesen = t.size() == n;
        return gelesen && schreiben(datei, utf8 ? t : cp1252::encode(QString::fromUtf8(t)));
    };
    const auto stuecke = [&](QIODevice& datei, const Stuecke& st) {
        if (!st.datei)
            return true;
        gelesen = st.datei->seek(0);
        for (qint64 n : st.groessen)
            if (!gelesen || !stueck(datei, st, n))
                return false;
        return gelesen;
    };
    // the linked records by kind and number
    std::sort(satzstellen_.begin(), satzstellen_.end(),
              [](const Satzstelle& x, const Satzstelle& y) { return x.art != y.art ? x.art < y.art : x.counter < y.counter; });
    QString ursache;
    const bool ok = print::saveFile(
        pfad,
        [&](QIODevice& datei) {
            angelegt = true;
            if (!text(datei, k.text()) || !stuecke(datei, personenStuecke_))
                return false;
            for (const Satzstelle& st : satzstellen_) {
                gelesen = saetze_.datei->seek(st.pos);
                if (!gelesen || !stueck(datei, saetze_, st.groesse))
                    return false;
            }
            return stuecke(datei, familienStuecke_) && text(datei, schluss.text());
        },
        &ursache);
    if (!ok) {
        r.bytes = 0;
        if (!gelesen)
            r.fehler = QStringLiteral("Die zwischengespeicherten Datensätze können nicht gelesen werden.");
        else if (!angelegt)
            r.fehler = QStringLiteral("Die Zieldatei kann nicht erstellt werden.\r\n"
                                      "Das Laufwerk oder die Zieldatei ist schreibgeschützt.\r\n"
                                      "Dies kann z.B. der Fall sein, falls Sie auf eine CD \r\n"
                                      "versuchen zu schreiben.\r\n\r\n") +
                       ursache;
        else
            r.fehler = txt(20000) + QDir::toNativeSeparators(pfad) + QStringLiteral("\r\n\r\n") + ursache;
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

/*
 * Turns text sources into table rows and writes the databases that hold them. zeilenLesen makes a
 * Zeile for each source row; it starts with the layout's defaults, and setzenText then converts
 * the texts by field type. Dates become a day serial plus a mask marking unknown parts, and the
 * two must be kept together, because sortDatum and anzeigeDatum need both. einfuegen binds a
 * finished row into an INSERT. schreiben surrounds the filling of a database: it works on a
 * temporary file and replaces the target only after a successful close.
 */
#include "mkdb_zeilen.h"

#include <QFile>
#include <QFileInfo>

namespace mkdb {

namespace {

// Day 0 of the serials: 1900-01-01 is 2, and earlier dates are negative.
const qint64 basis = QDate(1899, 12, 30).toJulianDay();

// Masks are told from other texts by layout alone: width 10 and a name ending in _xx, in either
// case.
bool istMaske(const Schema::Feld& f)
{
    return f.typ == db::FieldType::Text && f.breite == 10 && f.name.endsWith(QLatin1String("_xx"), Qt::CaseInsensitive);
}

// The mask field that belongs to a date field.
QString maskenfeld(const QString& datumsfeld)
{
    // Two date fields have masks that do not follow the rule of appending _xx to the full name.
    // The upper case of XX does not matter, since index compares without regard to case.
    if (datumsfeld.compare(QLatin1String("geburtsdatum"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("geburt_XX");
    if (datumsfeld.compare(QLatin1String("sterbedatum"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("sterbe_XX");
    return datumsfeld + QStringLiteral("_xx");
}

// Texts default to blanks, not to an empty string: one blank in general, six in a field of width
// 6. A mask defaults to XXX_______, which fits the unknown date that most date fields start with.
db::Value vorgabe(const Schema::Feld& f)
{
    using T = db::FieldType;
    switch (f.typ) {
    case T::Text:
        if (istMaske(f))
            return db::Value(QStringLiteral("XXX_______"));
        if (f.breite == 6)
            return db::Value(QString(6, QLatin1Char(' ')));
        return db::Value(QStringLiteral(" "));
    case T::Memo: return db::Value(QStringLiteral(" "));
    case T::Date:
        if (f.name.compare(QLatin1String("erfasst"), Qt::CaseInsensitive) == 0 ||
            f.name.compare(QLatin1String("geaendert"), Qt::CaseInsensitive) == 0)
            return db::Value(double(serial(stempel())));
        if (f.name.compare(QLatin1String("OnlineDate"), Qt::CaseInsensitive) == 0)
            return db::Value(0.0);
        return db::Value(double(DatumUnbekannt));
    case T::Blob: return db::Value();
    default: return db::Value(0);
    }
}

}  // namespace

QDate stempel()
{
    return QDate(2026, 12, 1);
}

qint64 serial(const QDate& d)
{
    return d.toJulianDay() - basis;
}

QDate datumAus(qint64 s)
{
    return QDate::fromJulianDay(s + basis);
}

// Leaves s and maske untouched when it returns false. For example, 03-1900 is filled up to
// __-03-1900, the missing day counts as 1, and the result is serial 61 (1900-03-01) with mask
// X_________.
bool datumLesen(const QString& eingabe, qint64& s, QString& maske)
{
    QString t = eingabe.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char('-'));
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("__-__-____")) {
        s = DatumUnbekannt;
        maske = QStringLiteral("XXX_______");
        return true;
    }
    if (t.size() == 4)
        t = QStringLiteral("__-__-") + t;
    else if (t.size() == 7)
        t = QStringLiteral("__-") + t;
    if (t.size() != 10 || t[2] != QLatin1Char('-') || t[5] != QLatin1Char('-'))
        return false;
    const bool ohneTag = t.left(2) == QLatin1String("__");
    const bool ohneMonat = t.mid(3, 2) == QLatin1String("__");
    // A known day needs a known month; the masks have no form for a day alone.
    if (ohneMonat && !ohneTag)
        return false;
    bool ok1 = true, ok2 = true, ok3 = false;
    const int tag = ohneTag ? 1 : t.left(2).toInt(&ok1);
    const int monat = ohneMonat ? 1 : t.mid(3, 2).toInt(&ok2);
    const int jahr = t.mid(6).toInt(&ok3);
    if (!ok1 || !ok2 || !ok3 || jahr < 200 || jahr > 4000)
        return false;
    // QDate refuses days the calendar lacks, such as 31-02.
    const QDate d(jahr, monat, tag);
    if (!d.isValid())
        return false;
    s = serial(d);
    // Mask position 0 stands for the day, 1 for the month and 2 for the year; X means unknown.
    maske = ohneMonat ? QStringLiteral("XX________") : ohneTag ? QStringLiteral("X_________") : QStringLiteral("__________");
    return true;
}

// Year first and zero-padded, so that comparing the texts orders the dates. Serial 61 with mask
// X_________ gives 1900-03 and three blanks; the day 1 that datumLesen filled in is not shown.
QString sortDatum(qint64 s, const QString& maske)
{
    if (maske.startsWith(QLatin1String("XXX")) || s == DatumUnbekannt)
        return QString(10, QLatin1Char(' '));
    const QDate d = datumAus(s);
    QString t = QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
    if (maske.mid(1, 1) != QLatin1String("X")) {
        t += QStringLiteral("-%1").arg(d.month(), 2, 10, QLatin1Char('0'));
        if (!maske.startsWith(QLatin1Char('X')))
            t += QStringLiteral("-%1").arg(d.day(), 2, 10, QLatin1Char('0'));
    }
    return fest(t, 10);
}

QString anzeigeDatum(qint64 s, const QString& maske)
{
    if (maske.mid(2, 1) == QLatin1String("X") || s == DatumUnbekannt)
        return QString();
    const QDate d = datumAus(s);
    QString t = QStringLiteral("%1-%2-%3")
                    .arg(d.day(), 2, 10, QLatin1Char('0'))
                    .arg(d.month(), 2, 10, QLatin1Char('0'))
                    .arg(d.year(), 4, 10, QLatin1Char('0'));
    // The offsets are those of dd-mm-yyyy. Serial 61 with mask X_________ gives __-03-1900, which
    // datumLesen turns back into the same serial and mask.
    if (maske.startsWith(QLatin1Char('X')))
        t.replace(0, 2, QStringLiteral("__"));
    if (maske.mid(1, 1) == QLatin1String("X"))
        t.replace(3, 2, QStringLiteral("__"));
    return t;
}

QString fest(const QString& s, int n)
{
    return s.leftJustified(n, QLatin1Char(' '), true);
}

// The row keeps a pointer to the layout, so the layout must outlive it. Values are held in the
// order of t.felder, and index relies on this to serve both lists.
Zeile::Zeile(const Schema::Tabelle& t) : t_(&t)
{
    for (const Schema::Feld& f : t.felder)
        w_.push_back(vorgabe(f));
}

int Zeile::index(const QString& spalte) const
{
    for (size_t i = 0; i < t_->felder.size(); ++i)
        if (t_->felder[i].name.compare(spalte, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void Zeile::setzen(const QString& spalte, const db::Value& v)
{
    const int i = index(spalte);
    if (i < 0)
        throw db::Error{db::ErrObjectNotFound, QStringLiteral("%1 has no field %2").arg(t_->name, spalte)};
    w_[size_t(i)] = v;
}

db::Value Zeile::wert(const QString& spalte) const
{
    const int i = index(spalte);
    if (i < 0)
        throw db::Error{db::ErrObjectNotFound, QStringLiteral("%1 has no field %2").arg(t_->name, spalte)};
    return w_[size_t(i)];
}

// A failed conversion leaves the row as it was and puts the reason in fehler. Empty text gives the
// default for text fields, 0 for numbers and truth values, and the unknown date for dates.
bool Zeile::setzenText(const QString& spalte, const QString& text, QString& fehler)
{
    using T = db::FieldType;
    const int i = index(spalte);
    if (i < 0) {
        fehler = QStringLiteral("no field %1 in %2").arg(spalte, t_->name);
        return false;
    }
    const Schema::Feld& f = t_->felder[size_t(i)];
    db::Value& w = w_[size_t(i)];
    switch (f.typ) {
    case T::Text:
    case T::Memo:
        if (text.isEmpty())
            w = vorgabe(f);
        else if (f.breite == 6 && !istMaske(f))
            w = db::Value(fest(text.trimmed(), 6));  // qualifiers are always six characters
        else
            w = db::Value(text);
        return true;
    case T::Boolean: {
        const QString t = text.trimmed().toLower();
        if (t.isEmpty() || t == u"0" || t == u"false" || t == u"nein")
            w = db::Value(0);
        else if (t == u"1" || t == u"-1" || t == u"true" || t == u"ja")
            w = db::Value(-1);
        else {
            fehler = QStringLiteral("%1: not a truth value: %2").arg(f.name, text);
            return false;
        }
        return true;
    }
    case T::Date: {
        bool ok = false;
        const double d = text.trimmed().toDouble(&ok);
        // Four characters are taken as a year, not a serial: 1900 becomes serial 2 with mask
        // XX________, while 36526 is stored as it stands (2000-01-01). A serial leaves the mask
        // field unchanged.
        if (ok && text.trimmed().size() != 4) {  // a plain day serial
            w = db::Value(d);
            return true;
        }
        qint64 s = 0;
        QString maske;
        if (!datumLesen(text, s, maske)) {
            fehler = QStringLiteral("%1: not a date: %2").arg(f.name, text);
            return false;
        }
        w = db::Value(double(s));
        const int m = index(maskenfeld(f.name));
        // A table without the matching mask field is allowed; the date is then stored alone.
        if (m >= 0)
            w_[size_t(m)] = db::Value(maske);
        return true;
    }
    case T::Double: {
        bool ok = true;
        const double d = text.trimmed().isEmpty() ? 0.0 : text.trimmed().toDouble(&ok);
        if (!ok) {
            fehler = QStringLiteral("%1: not a number: %2").arg(f.name, text);
            return false;
        }
        w = db::Value(d);
        return true;
    }
    case T::Blob: w = text.isEmpty() ? db::Value() : db::Value(QByteArray::fromHex(text.toLatin1())); return true;
    default: {
        bool ok = true;
        const qint64 n = text.trimmed().isEmpty() ? 0 : text.trimmed().toLongLong(&ok);
        if (!ok) {
            fehler = QStringLiteral("%1: not a whole number: %2").arg(f.name, text);
            return false;
        }
        w = db::Value(n);
        return true;
    }
    }
}

void Zeile::einfuegen(db::Database& d) const
{
    QStringList namen, marken;
    for (size_t i = 0; i < t_->felder.size(); ++i) {
        const Schema::Feld& f = t_->felder[i];
        // The width is checked before anything is executed; the thrown error ends the filling, and
        // schreiben then drops the temporary file.
        if (f.typ == db::FieldType::Text && f.breite > 0 && w_[i].text().size() > f.breite)
            throw db::Error{db::ErrFieldTooSmall,
                            QStringLiteral("%1.%2 is too small for \"%3\"").arg(t_->name, f.name, w_[i].text())};
        namen << QLatin1Char('"') + f.name + QLatin1Char('"');
        marken << QStringLiteral("?%1").arg(i + 1);
    }
    d.execute(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(t_->name, namen.join(u", "), marken.join(u", ")), w_);
}

// Rows are appended to out. On failure, those read before the bad one remain in it, so the caller
// must heed the result.
bool zeilenLesen(const QString& pfad, const Schema::Tabelle& t, std::vector<Zeile>& out)
{
    Tabelle src;
    if (!tsvLesen(pfad, src))
        return false;
    // Checking the header first guarantees that the field lookup below finds a match for each
    // column, so f is never null when it is used.
    for (const QString& k : src.kopf) {
        Zeile probe(t);
        if (!probe.hat(k)) {
            fail(QStringLiteral("%1: %2 has no field %3").arg(pfad, t.name, k));
            return false;
        }
    }
    int nr = 0;
    for (const QStringList& z : src.zeilen) {
        ++nr;
        Zeile zeile(t);
        // Date columns first, so that a mask column given in the source wins over the derived one.
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < src.kopf.size(); ++i) {
                const Schema::Feld* f = nullptr;
                for (const Schema::Feld& x : t.felder)
                    if (x.name.compare(src.kopf[i], Qt::CaseInsensitive) == 0)
                        f = &x;
                // Pass 0 takes the date columns, pass 1 the others.
                if ((f->typ == db::FieldType::Date) != (pass == 0))
                    continue;
                // setzenText would turn an empty mask back into XXX_______ and so mark the date
                // just read as unknown.
                if (z[i].isEmpty() && istMaske(*f))
                    continue;  // empty mask column: keep the one the date gave
                QString fehler;
                if (!zeile.setzenText(src.kopf[i], z[i], fehler)) {
                    fail(QStringLiteral("%1: row %2: %3").arg(pfad).arg(nr).arg(fehler));
                    return false;
                }
            }
        }
        out.push_back(std::move(zeile));
    }
    return true;
}

int schreiben(const QString& ziel, const QString& vorlage, const std::function<bool(db::Database&)>& fuellen)
{
    const QString tmp = ziel + QStringLiteral(".tmp");
    // Leftovers of an aborted run must go: QFile::copy does not overwrite, and an old journal
    // could be applied to the new database.
    QFile::remove(tmp);
    for (const char* s : {"-wal", "-shm", "-journal"})
        QFile::remove(tmp + QLatin1String(s));
    if (!vorlage.isEmpty() && !QFile::copy(vorlage, tmp))
        return fail(QStringLiteral("cannot copy %1 to %2").arg(vorlage, tmp));
    bool ok = false;
    try {
        auto d = db::Database::open(tmp, db::Database::Options{true, false, vorlage.isEmpty()});
        ok = fuellen(*d);
        if (ok)
            abschliessen(*d);
        else
            d->close();
    } catch (const db::Error& e) {
        fail(QStringLiteral("%1: error %2 %3").arg(ziel).arg(e.number).arg(e.text));
        ok = false;
    }
    // No message is given here: a db::Error was reported above, and fuellen has to report its own
    // reason before it returns false.
    if (!ok) {
        QFile::remove(tmp);
        return 1;
    }
    // A clean close folds the write-ahead journal into the file; one left behind holds rows the
    // renamed file would lack.
    if (QFileInfo(tmp + QStringLiteral("-wal")).size() > 0) {
        QFile::remove(tmp);
        return fail(ziel + QStringLiteral(": the journal was not written back"));
    }
    for (const char* s : {"-wal", "-shm"})
        QFile::remove(tmp + QLatin1String(s));
    // QFile::rename does not replace an existing file, so the old target is removed first. Until
    // this point it has not been touched.
    QFile::remove(ziel);
    if (!QFile::rename(tmp, ziel))
        return fail(QStringLiteral("cannot write ") + ziel);
    return 0;
}

}  // namespace mkdb

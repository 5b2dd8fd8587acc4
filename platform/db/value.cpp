// Field values and day serials.
#include "internal.h"

#include <cmath>

namespace db {

namespace {
constexpr qint64 kJulianOfSerialZero = 2415019;  // 30 December 1899
constexpr qint64 kMsPerDay = 86400000;

// Leading number of a text as Val() reads it: blanks skipped, then digits with sign, point, exponent.
double leadingNumber(const QString& s, bool* ok = nullptr)
{
    const QString t = s.trimmed();
    int i = 0;
    const int n = int(t.size());
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    bool digits = false;
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && t[i] == u'.') {
        ++i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    // The exponent is taken in only when a digit follows it: "1.5e3" gives 1500, while "12e" gives
    // 12 and leaves the "e" unread.
    if (digits && i < n && (t[i] == u'e' || t[i] == u'E')) {
        int j = i + 1;
        if (j < n && (t[j] == u'+' || t[j] == u'-'))
            ++j;
        if (j < n && t[j].isDigit()) {
            while (j < n && t[j].isDigit())
                ++j;
            i = j;
        }
    }
    if (ok)
        *ok = digits && i == n;
    return digits ? t.left(i).toDouble() : 0.0;
}
}  // namespace

double toSerial(const QDateTime& dt)
{
    const QDate date = dt.date();
    const QTime time = dt.time().isValid() ? dt.time() : QTime(0, 0);
    const double days = double(date.toJulianDay() - kJulianOfSerialZero);
    const double frac = double(time.msecsSinceStartOfDay()) / double(kMsPerDay);
    // Before the zero day the fraction counts away from zero (-1.25 = 29 Dec 1899 06:00).
    return days >= 0 ? days + frac : days - frac;
}

QDateTime fromSerial(double serial)
{
    // Serials of four-digit years only; anything beyond (or no number at all) is no date.
    static const double kFirst = double(QDate(-9999, 1, 1).toJulianDay() - kJulianOfSerialZero);
    // The last day runs up to the next whole number, hence the added 1; below zero the fraction
    // counts downwards, so the first day reaches to kFirst - 1.
    static const double kLast = double(QDate(9999, 12, 31).toJulianDay() - kJulianOfSerialZero) + 1;
    if (!std::isfinite(serial) || serial <= kFirst - 1 || serial >= kLast)
        return QDateTime();
    double whole = std::trunc(serial);
    // Taking the size of the fraction matches toSerial() on both sides of zero. Serials between -1
    // and 0 fall on the zero day: -0.25 and 0.25 both mean 30 December 1899 06:00.
    double frac = std::fabs(serial - whole);
    // Fractions of a day are rarely exact in binary, so the nearest millisecond is taken:
    // 0.3333333333 gives 28800000 ms, which is 08:00.
    qint64 ms = std::llround(frac * double(kMsPerDay));
    if (ms >= kMsPerDay) {
        ms = 0;
        whole += serial < 0 ? -1 : 1;
    }
    const QDate date = QDate::fromJulianDay(qint64(whole) + kJulianOfSerialZero);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::UTC);
}

Value Value::fromDateTime(const QDateTime& dt)
{
    return Value(toSerial(dt));
}

qint64 Value::toInt() const
{
    switch (k_) {
    case Kind::Null: return 0;
    case Kind::Int: return i_;
    case Kind::Real: return std::llrint(d_);  // halves to even, as CLng
    case Kind::Text: return std::llrint(leadingNumber(s_));
    case Kind::Blob: return std::llrint(leadingNumber(QString::fromUtf8(b_)));
    }
    return 0;
}

double Value::toDouble() const
{
    switch (k_) {
    case Kind::Null: return 0.0;
    case Kind::Int: return double(i_);
    case Kind::Real: return d_;
    case Kind::Text: return leadingNumber(s_);
    case Kind::Blob: return leadingNumber(QString::fromUtf8(b_));
    }
    return 0.0;
}

QString Value::text() const
{
    switch (k_) {
    case Kind::Null: return QString();
    case Kind::Int: return QString::number(i_);
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 reads 0.3, but the text may not
    // lead back to the exact stored number.
    case Kind::Real: return QString::number(d_, 'g', 15);
    case Kind::Text: return s_;
    case Kind::Blob: return QString::fromUtf8(b_);
    }
    return QString();
}

QByteArray Value::bytes() const
{
    switch (k_) {
    case Kind::Null: return QByteArray();
    case Kind::Blob: return b_;
    default: return text().toUtf8();
    }
}

QDateTime Value::toDateTime() const
{
    if (k_ == Kind::Null)
        return QDateTime();
    if (k_ == Kind::Text) {
        bool ok = false;
        const double d = leadingNumber(s_, &ok);
        // A text that is a number throughout is a serial before it is a date: "2024" means 16 July
        // 1905, not a year.
        if (ok)
            return fromSerial(d);
        QDateTime dt = QDateTime::fromString(s_.trimmed(), Qt::ISODate);
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(s_.trimmed(), QStringLiteral("dd.MM.yyyy")), QTime(0, 0));
        // The clock time is kept and only relabelled, so an offset in the ISO text does not shift
        // it.
        if (dt.isValid())
            dt.setTimeSpec(Qt::UTC);
        return dt;
    }
    return fromSerial(toDouble());
}

QVariant Value::toVariant() const
{
    switch (k_) {
    case Kind::Null: return QVariant();
    case Kind::Int: return QVariant(i_);
    case Kind::Real: return QVariant(d_);
    case Kind::Text: return QVariant(s_);
    case Kind::Blob: return QVariant(b_);
    }
    return QVariant();
}

// Kinds must match except that Int and Real compare as numbers: Int 1 equals Real 1.0, but not
// Text "1". Two Nulls are equal, and a Real NaN differs even from itself.
bool Value::operator==(const Value& o) const
{
    if (k_ != o.k_) {
        if ((k_ == Kind::Int || k_ == Kind::Real) && (o.k_ == Kind::Int || o.k_ == Kind::Real))
            return toDouble() == o.toDouble();
        return false;
    }
    switch (k_) {
    case Kind::Null: return true;
    case Kind::Int: return i_ == o.i_;
    case Kind::Real: return d_ == o.d_;
    case Kind::Text: return s_ == o.s_;
    case Kind::Blob: return b_ == o.b_;
    }
    return false;
}

namespace detail {

Value coerceForField(const FieldDef& f, const Value& v)
{
    if (v.isNull())
        return v;
    auto number = [&](bool& ok) -> double {
        ok = true;
        switch (v.kind()) {
        case Value::Kind::Int: return double(v.toInt());
        case Value::Kind::Real: return v.toDouble();
        case Value::Kind::Text: {
            const QString t = v.text().trimmed();
            if (t.compare(u"true", Qt::CaseInsensitive) == 0)
                return -1;
            if (t.compare(u"false", Qt::CaseInsensitive) == 0)
                return 0;
            return leadingNumber(t, &ok);
        }
        default: ok = false; return 0;
        }
    };
    auto whole = [&](qint64 lo, qint64 hi) -> Value {
        if (v.kind() == Value::Kind::Int) {
            const qint64 i = v.toInt();
            if (i < lo || i > hi)
                throwError(ErrOverflow, QStringLiteral("Overflow in field %1").arg(f.name));
            return Value(i);
        }
        bool ok;
        const double d = number(ok);
        if (!ok)
            throwError(ErrTypeMismatch, QStringLiteral("Type mismatch in field %1").arg(f.name));
        const double r = std::nearbyint(d);  // banker's rounding, as stored values expect
        // The range is tested after rounding: 255.4 fits a Byte as 255, 255.6 overflows as 256.
        // Written as a negated test, it also refuses NaN, for which both comparisons are false.
        if (!(r >= double(lo) && r <= double(hi)))
            throwError(ErrOverflow, QStringLiteral("Overflow in field %1").arg(f.name));
        return Value(qint64(r));
    };
    switch (f.type) {
    case FieldType::Byte: return whole(0, 255);
    case FieldType::Integer: return whole(-32768, 32767);
    case FieldType::Long: return whole(-2147483648LL, 2147483647LL);
    case FieldType::Currency: {
        if (v.kind() == Value::Kind::Int)
            return v;
        bool ok;
        const double d = number(ok);
        // Only whole numbers pass: Int was returned as given above, while 12.5 is a type mismatch
        // rather than being rounded. NaN fails the same test.
        if (!ok || d != std::trunc(d))
            throwError(ErrTypeMismatch, QStringLiteral("Type mismatch in field %1").arg(f.name));
        // Stays just below 2^63, about 9.22e18, so the cast to qint64 cannot overflow.
        if (!(std::fabs(d) < 9.2e18))
            throwError(ErrOverflow, QStringLiteral("Overflow in field %1").arg(f.name));
        return Value(qint64(d));
    }
    case FieldType::Boolean: {
        bool ok;
        const double d = number(ok);
        if (!ok)
            throwError(ErrTypeMismatch, QStringLiteral("Type mismatch in field %1").arg(f.name));
        return Value(qint64(d != 0 ? -1 : 0));
    }
    case FieldType::Date:
    case FieldType::Double: {
        if (v.kind() == Value::Kind::Real)
            return v;
        bool ok;
        double d = number(ok);
        // A date text fails as a number, since "01.01.1900" stops after "01.01", and is read by
        // toDateTime() instead, giving serial 2.
        if (!ok && f.type == FieldType::Date && v.kind() == Value::Kind::Text) {
            const QDateTime dt = v.toDateTime();
            if (dt.isValid()) {
                d = toSerial(dt);
                ok = true;
            }
        }
        if (!ok)
            throwError(ErrTypeMismatch, QStringLiteral("Type mismatch in field %1").arg(f.name));
        return Value(d);
    }
    case FieldType::Text:
    case FieldType::Memo: {
        const QString t = v.text();
        // Too long a text is refused, not cut. The limit counts UTF-16 units, and a size of 0
        // means none; Memo fields skip the check.
        if (f.type == FieldType::Text && f.size > 0 && t.size() > f.size)
            throwError(ErrFieldTooSmall, QStringLiteral("The field %1 is too small for the data (%2 characters, room for %3)")
                                             .arg(f.name)
                                             .arg(t.size())
                                             .arg(f.size));
        return Value(t);
    }
    case FieldType::Blob: return v;
    }
    return v;
}

}  // namespace detail
}  // namespace db

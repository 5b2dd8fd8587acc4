// Rows of the shipped databases built from the text sources: layout defaults, conversion of the
// source texts to field values, the date model, and writing a database under a temporary name.
#pragma once

#include "mkdb.h"

#include "base/schema.h"
#include "db/db.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace mkdb {

constexpr qint64 DatumUnbekannt = 767011;     // 01-01-4000: no date
constexpr qint64 DatumUntergrenze = -620910;  // 01-01-0200: open start
// erfasst and geaendert of shipped rows, so that every build gives the same file.
QDate stempel();

qint64 serial(const QDate& d);
QDate datumAus(qint64 serial);

// An entry text "dd-mm-yyyy" (dots allowed, "__" for an unknown day or month, "__-__-____",
// "" or "-" for no date; "yyyy" and "mm-yyyy" as shorthand) to day serial and mask. False for a
// text that is no date.
bool datumLesen(const QString& text, qint64& serial, QString& maske);
// "yyyy-mm-dd", "yyyy-mm" or "yyyy" by the mask, padded with blanks to 10; 10 blanks when the year
// is not known.
QString sortDatum(qint64 serial, const QString& maske);
// "dd-mm-yyyy" with "__" for the unknown parts; "" when the year is not known.
QString anzeigeDatum(qint64 serial, const QString& maske);

// Filled with blanks to and cut at n characters.
QString fest(const QString& s, int n);

// One row of a table: every field holds the layout's default until it is set.
class Zeile {
public:
    explicit Zeile(const Schema::Tabelle& t);
    const Schema::Tabelle& tabelle() const { return *t_; }
    bool hat(const QString& spalte) const { return index(spalte) >= 0; }
    // Sets a field from its source text; false (with the reason) for an unknown column or a value
    // that does not fit. A date column also sets its mask column.
    bool setzenText(const QString& spalte, const QString& text, QString& fehler);
    // Sets a field; throws db::Error for an unknown column.
    void setzen(const QString& spalte, const db::Value& v);
    db::Value wert(const QString& spalte) const;
    QString text(const QString& spalte) const { return wert(spalte).text(); }
    qint64 zahl(const QString& spalte) const { return wert(spalte).toInt(); }
    // INSERT with bound parameters; texts longer than their field are refused.
    void einfuegen(db::Database& d) const;

private:
    int index(const QString& spalte) const;
    const Schema::Tabelle* t_;
    std::vector<db::Value> w_;
};

// Rows of one table from a source file: each source column must be a field of the table.
bool zeilenLesen(const QString& pfad, const Schema::Tabelle& t, std::vector<Zeile>& out);

// Writes a database: a new file (or a copy of `vorlage` when given) under a temporary name beside
// the target, filled by `fuellen`, renamed onto the target only when everything succeeded.
int schreiben(const QString& ziel, const QString& vorlage, const std::function<bool(db::Database&)>& fuellen);

}  // namespace mkdb

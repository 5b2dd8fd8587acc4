// Inside the record layer: the shapes of query its files share.
#pragma once

#include "eintrag.h"
#include "melder.h"
#include "schreiber.h"

#include "db/db.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace Saetze {

// The rows (number, text) of a list query for one bound pattern.
std::vector<Eintrag> eintraege(db::Database& kd, const char* sql, const QString& muster);

// The first column of the first row of a query bound to one number; nullopt without a row.
std::optional<db::Value> spalte(db::Database& kd, const char* sql, qint64 nummer);

// The stored text of a record's column (query bound to the record's number); nullopt for a
// number below 1, a missing record or an unset column.
std::optional<QString> text_von(db::Database& kd, const char* sql, qint64 nummer);

// The first column of the first row as text (Null as "") or as a number (Null as 0); nullopt
// without a row.
std::optional<QString> text_der_zeile(db::Database& kd, const char* sql, qint64 nummer);
std::optional<qint64> zahl_der_zeile(db::Database& kd, const char* sql, qint64 nummer);

// The first column of every row of a query without parameters, as numbers.
std::vector<qint64> nummern(db::Database& kd, const char* sql);
// The same for a query with its values bound in order.
std::vector<qint64> nummern(db::Database& kd, const QString& sql, const std::vector<db::Value>& werte);

// The typed links (Quellen_DS) from and to the record of the kind letter, announced as its
// deletion.
void quellen_loeschen(db::Database& kd, qint64 n, const char* art);
// The unset columns of row n of the table get the values given (a repair of what is read, a
// silent write).
struct Vorgabe {
    const char* spalte;
    db::Value wert;
};
void luecken_fuellen(db::Database& kd, const char* tabelle, qint64 n, std::initializer_list<Vorgabe> vorgaben);
// Deletes row n of the record table, announced as deleted when there was one.
void satz_loeschen(db::Database& kd, Satzart art, qint64 n);

// An OR of the column matching each pattern, the patterns bound in order.
bool passt(db::Database& kd, const char* tabelle, const char* spalte, const std::vector<QString>& muster);

// The record kind of a kind letter of the typed links; nullopt for another letter.
std::optional<Satzart> art_von(const QString& buchstabe);
// Announces the record of the kind letter as saved (nothing for number 0 or another letter).
void besitzer_melden(db::Database& kd, qint64 nummer, const QString& art);
// The rows (number, text) of a query with its values bound in order, those nehmen takes.
std::vector<Eintrag> eintrag_liste(db::Database& kd, const QString& sql, const std::vector<db::Value>& werte,
                                   const std::function<bool(const db::Statement&)>& nehmen = {});

// Appends v to the values of a query being built and returns its placeholder ("?N").
QString binden(std::vector<db::Value>& werte, const db::Value& v);

// The rows (number, text) of a query bound to a record's number (?1) and kind letter (?2).
std::vector<Eintrag> zugeordnet(db::Database& kd, const char* sql, qint64 quelle, const QString& art);

// Every row of the statement, each made into a Z by zeile.
template <class Z, class F>
std::vector<Z> zeilen_von(db::Statement& st, F&& zeile)
{
    std::vector<Z> l;
    while (st.step())
        l.push_back(zeile(st));
    return l;
}

// Every row of the query, handed to zeile as a record set.
template <class F>
void jede(db::Database& kd, const QString& sql, const std::vector<db::Value>& werte, F&& zeile)
{
    auto ds = kd.openDynaset(sql, werte);
    if (ds->recordCount() == 0)
        return;
    for (ds->moveFirst(); !ds->eof(); ds->moveNext())
        zeile(*ds);
}

}  // namespace Saetze

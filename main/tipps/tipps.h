// The tips database of a language: its file, the query of a selection and the maintainers' edits.
#pragma once

#include "db/db.h"

#include <QByteArray>
#include <QString>

#include <optional>

#include <vector>

namespace ZIVIR1 {

// <program folder>/<language>.TIP
QString Tipdatenbank(const QString& sprache);

// The query of a selection: topic (empty: all topics), read state 0 unread, 1 read, 2 all, and
// only tips with a sibling-product note. Values are bound.
struct Tipabfrage {
    QString sql;
    std::vector<db::Value> parameter;
};
Tipabfrage Tipauswahl_abfrage(const QString& thema, int gelesen, bool nurZusatz);

// Editing operations on the tips database.
// Inserts a tip numbered nr (the tips from nr on move up by one) with the topic ("ZZZ" when empty).
void Tip_einfuegen(db::Database& d, qint64 nr, const QString& thema);
// Moves tip nr to the end: the following tips move down by one.
void Tip_ans_Ende(db::Database& d, qint64 nr);
// Numbers the given tips 1, 2, 3 ... in their order.
void Tips_nummerieren(db::Database& d, const std::vector<qint64>& reihenfolge);

// One tip as stored; nullopt for a missing number.
struct Tip {
    QString thema, text, zusatz;
    QByteArray bild;
};
std::optional<Tip> Tip_lesen(db::Database& d, qint64 nr);
void Tip_gelesen(db::Database& d, qint64 nr);
// Writes the text, number, topic and sibling-product note of tip alt; the topic it had before.
QString Tip_schreiben(db::Database& d, qint64 alt, qint64 nr, const QString& text, const QString& thema, const QString& zusatz);
void Tip_loeschen(db::Database& d, qint64 nr);
void Tip_bild_setzen(db::Database& d, qint64 nr, const QByteArray& bild);
// The highest tip number, 0 without tips.
qint64 Tips_hoechste(db::Database& d);

}  // namespace ZIVIR1

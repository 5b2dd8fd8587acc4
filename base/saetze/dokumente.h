// The statements of the document table: its writes, the list filter's own conditions and the
// picture record of a document.
#pragma once

#include "db/db.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace Saetze::Dokumente {

// A new document of that number with the list text, no date (the day serial given), blank texts,
// the moment as creation and change date and the mark given.
void leer_anlegen(db::Database& kd, qint64 dokument, const QString& listentext, qint64 keinDatum, double jetzt, qint64 marker);
// The document's list text; false when there is no such document.
bool benennen(db::Database& kd, qint64 dokument, const QString& listentext);
// The document's text and list text with the moment as change date; false when there is no such
// document.
bool text_speichern(db::Database& kd, qint64 dokument, const QString& listentext, const QString& text, double jetzt);

// The document filter beyond search pattern and change date: the document type (-1 any) and the
// range of the document date (a bound that is not given sets none).
struct Filter {
    int art = -1;
    std::optional<qint64> von, bis;
};
// The filter's conditions, each led by " AND "; their values are appended to werte, whose
// placeholders ?n count on from the values already there.
QString bedingungen(const Filter& f, std::vector<db::Value>& werte);

// The picture record of document nummer when the document and that record exist; else 0.
qint64 bild(db::Database& kd, qint64 nummer);

// Deletes the document in the caller's transaction with its typed, keyword and address links and
// its galleries; the documents below it lose their parent. Announced.
void loeschen(db::Database& kd, qint64 dokument);

// The unset columns of an older document row get the values a save stores (a repair of what is
// read, not announced).
void luecken_fuellen(db::Database& kd, qint64 dokument);

// The documents window's list: the documents whose list text (or text) matches the pattern
// (engine pattern, bound as ?1), in the date range given (a document of unknown date passes),
// of the event kind (0 any), the document type and template ("" any), marked only when asked;
// by date or by list text, then number. Number, list text and the two dates, or the whole row.
struct Listenfilter {
    bool im_text = false;
    QString muster;
    std::optional<std::pair<qint64, qint64>> zeitraum;
    int ereignisart = 0;
    QString dokart, vorlage;
    bool nur_markierte = false;
    bool nach_datum = false;
    bool ganze_zeile = false;
};
// The query; its values are appended to werte, which is expected empty.
QString listenabfrage(const Listenfilter& f, std::vector<db::Value>& werte);

// The document's list text and text (Null read as ""); nullopt without the document.
struct Texte {
    QString listentext, text;
};
std::optional<Texte> texte(db::Database& kd, qint64 dokument);
// The quick list's query: number, list text, dates of the documents whose list text or text is
// like ?1, the marked ones only when asked, in the order given.
enum class Ordnung { Markierung, Datum, Listentext };
QString schnellabfrage(bool nur_markierte, Ordnung ordnung);

// Whether the document exists.
bool vorhanden(db::Database& kd, qint64 dokument);

// A letter's document n as the letter stores it, in the caller's transaction: a document that
// does not exist yet (n 0 or missing) is created under the next free number with the blank
// columns a new document gets and the mark; then its title, subject and note (each as given),
// the day as its date (every part known), the letter kind, the text and the moment as change
// date. Announced; returns its number.
struct Brief {
    qint64 nummer = 0;
    QString titel, betreff, infotext, text;
    double tag = 0, jetzt = 0;
    qint64 marker = 0;
};
qint64 brief_ablegen(db::Database& kd, const Brief& d);

}  // namespace Saetze::Dokumente

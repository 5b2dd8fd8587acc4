// The rules of the reference records (places, names, notes, keywords, addresses, documents)
// without a window: their delete cascades, the occurrence letters and the lock of a name in use,
// the document list's filter, and the checks of a document's outside file.
#pragma once

#include "genealogy/kern_abfrage.h"

#include "db/db.h"

#include <QString>

#include <array>
#include <optional>

namespace ZIVIR1 {

// ---- Delete cascades ------------------------------------------------------------------------------
// The record layer's deletes (Saetze::Namen, Stichwoerter, Adressen, Dokumente::loeschen; places and
// notes: Saetze::Orte, Notizen::loeschen): each runs inside the caller's transaction, leaves
// nothing that a later record with the same number would inherit, and is announced.
// Throws db::Error when the name is in use.
void Name_loeschen(db::Database& kd, qint64 n);
void Stichwort_loeschen(db::Database& kd, qint64 n);
void Adresse_loeschen(db::Database& kd, qint64 n);
void Dokument_loeschen(db::Database& kd, qint64 n);

// ---- Names ----------------------------------------------------------------------------------------

// A person's name links point to the word.
bool Name_in_Gebrauch(db::Database& kd, qint64 n);
// The nine occurrence letters in box order.
inline constexpr std::array<char16_t, 9> Vorkommensbuchstaben = {u'V', u'N', u'T', u'D', u'K', u'P', u'R', u'S', u'G'};
// The ticked boxes' letters, the highest box first, then one blank, cut to 10.
QString Vorkommen_bilden(const std::array<bool, 9>& boxen);
std::array<bool, 9> Vorkommen_lesen(const QString& vorkommen);
// The lock of a name in use: a typed character replaces the one right of the cursor when both
// are equal ignoring case; the new text, or nullopt when the key is swallowed.
std::optional<QString> Sperre_tippen(const QString& gesperrt, int cursor, QChar zeichen);

// ---- Documents ------------------------------------------------------------------------------------

struct Dokumentfilter {
    bool im_text = false;  // search the document text, else the list text
    QString muster;        // the search box (a pattern with * and ?)
    QString von;           // date boxes "__-__-____"
    QString bis;
    int ereignisart = 0;  // 0 = any
    QString dokart;       // "" = any
    QString vorlage;      // "" = any
    bool nur_markierte = false;
    bool nach_datum = false;  // else by list text
};
Abfrage Dokumentfilter_abfrage(const Dokumentfilter& f);
// The same query reading the whole row, for the documents window's list.
Abfrage Dokumentliste_abfrage(const Dokumentfilter& f);
// Empty columns of an old or imported document row are repaired; an unknown date so that the
// date filter lets it pass.
void Dokument_reparieren(db::Database& kd, qint64 n);
// Writes the document's list text; false when the document is missing. Announced as saved.
bool Dokument_benennen(db::Database& kd, qint64 n, const QString& listentext);

// A stored date and its mask as the date box shows it; a missing mask counts as wholly unknown.
QString Dokument_datumsbox(const db::Value& datum, const QString& maske);

enum class Pfadbefund { Leer, Platzhalter, Fehlt, Vorhanden };
Pfadbefund Dateipfad_pruefen(const QString& pfad);
// A file the system would run rather than open: an executable file or a desktop launcher.
bool Ausfuehrbare_Datei(const QString& pfad);

}  // namespace ZIVIR1

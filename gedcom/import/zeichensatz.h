// Character sets of GEDCOM files: the byte-order mark and the CHAR line decide how the bytes of
// a file become text, and a character-set table (file "<set>.char") replaces what code page
// 1252 cannot say by itself (ANSEL marks, IBM PC letters).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace Gedcomimport {

enum class Kodierung { Cp1252, Utf8, Utf16LE, Utf16BE };

// The encoding a byte-order mark (or the zero bytes of 16-bit text) gives; bom = its length.
// Without either the file is 8-bit text (Cp1252; the CHAR line may still say UTF-8).
Kodierung kodierungErkennen(const QByteArray& daten, int& bom);

// Does the CHAR value name a Unicode form that is decoded directly (UTF-8, UNICODE)?
bool istUnicodeName(const QString& zeichensatz);

// The table a CHAR value names: "ansi" for what names code page 1252 (IBM WINDOWS, WINDOWS,
// CP1252), "ibmpc" for code page 437 (IBMPC, IBM PC), "msdos" for code page 850 (MSDOS, IBM DOS),
// else the value itself (blanks, "-" and "_" of these names do not count, nor letter case).
QString tabellenname(const QString& zeichensatz);

// One line of 8-bit text: UTF-8 when asked and the bytes are valid UTF-8, else code page 1252.
QString zeileDekodieren(const char* p, qsizetype n, bool utf8);
// The same into `ziel`, whose memory is used again; true when every byte was printable ASCII or
// a tab (the line holds no control character).
bool zeileDekodieren(const char* p, qsizetype n, bool utf8, QString& ziel);

// Pairs (find text, replacement text) of a table file.
class Zeichentabelle {
public:
    // Reads the table file (fields separated by commas or line ends, optionally in double
    // quotes; taken two by two; an odd last field gets an empty replacement). The file is
    // UTF-8. False when it cannot be read.
    bool laden(const QString& pfad);
    void setzen(std::vector<std::pair<QString, QString>> paare);
    bool leer() const { return paare_.empty(); }
    int anzahl() const { return int(paare_.size()); }

    // Replaces in one pass from left to right; at each place the longest find text wins and
    // its replacement is not looked at again, so no pair acts on what another produced.
    QString anwenden(const QString& text) const;

private:
    std::vector<std::pair<QString, QString>> paare_;
    QHash<char16_t, std::vector<int>> nachErstem_;  // pairs by first character, longest first
    bool nurHoch_ = true;                           // every find text begins outside ASCII: ASCII text is left alone
};

// The fields of a table file's text.
QStringList tabellenfelder(const QString& text);

}  // namespace Gedcomimport

// Text and number helpers: numbers read from and written to text, blank trimming, character
// positions counted from 1, code page 1252 characters, "@" formats and dates in the German order.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace textzahl {

// The leading number of a text. Blanks, tabs and line feeds are skipped anywhere; a sign is
// allowed; "." is the only decimal point; an exponent may be written with E or D; parsing stops at
// the first other character; a text that is no number gives 0. "&H" (hexadecimal) and "&O"
// (octal) are read as integers: up to 16 bits they are signed 16-bit values ("&HFFFF" = -1), above
// that or with a trailing "&" signed 32-bit values ("&HFFFF&" = 65535, "&H00FFFFFF&" = 16777215).
double val(const QString& text);

// Number to text with a leading blank for a number that is not negative (" 5", "-5", " .5",
// " 1E+20"); at most 15 significant digits.
QString str(double value);
QString str(long long value);

// Rounded to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int cint(double value);
long long clng(double value);

// The checked conversion of a number read from a file, the database or a server: the whole part
// (cut toward zero, as a cast), held within the type's range; NaN gives 0. ganzOderNichts gives
// nothing for NaN, infinity and values outside the range.
int ganz(double value);
long long ganz64(double value);
std::optional<long long> ganzOderNichts(double value);

// Blanks only (not tabs).
QString trim(const QString& text);
QString ltrim(const QString& text);
QString rtrim(const QString& text);

// Character positions; start counts from 1. Out-of-range arguments give what fits.
QString left(const QString& text, int count);
QString right(const QString& text, int count);
QString mid(const QString& text, int start, int count = -1);
// Position (from 1) of the part in the text from start on, 0 when absent; case-sensitive.
int instr(int start, const QString& text, const QString& part);

// Characters by their code page 1252 byte. chr of a value outside 0-255 gives "". asc of a
// character that has no byte gives 63 ("?"); asc of "" gives 0.
QString chr(int code);
int asc(const QString& text);

// Text formats of "@" placeholders: the text right-aligned in as many blanks as there are "@"
// ("!" in front aligns left); a longer text stays whole. Other formats leave the text as it is.
QString format(const QString& text, const QString& fmt);

// Dates in the German order: day, month, year separated by ".", "-" or "/" ("24.12.1990",
// "1-2-03"). Two-digit years 00-29 are 2000-2029, 30-99 are 1930-1999.
bool isDate(const QString& text);
// An invalid QDate when the text is no date.
QDate cdate(const QString& text);

}  // namespace textzahl

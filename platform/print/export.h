// RTF and HTML files written from the print document.
#pragma once

#include "print/document.h"

namespace print {

// The document as RTF: tables as \trowd...\cellx rows, cell RTF merged into one font and
// colour table, plain cell text escaped.
QString toRtf(const Document& doc);

// The document as one HTML page: every table as one <table>. Cell text is always escaped;
// only a cell's rawHtml is written as markup.
QString toHtml(const Document& doc);

// Writes `text` (RTF as code page 1252, HTML as UTF-8) to `path` through a temporary file, so a
// failed write leaves no half file behind.
bool writeRtf(const Document& doc, const QString& path, QString* error = nullptr);
bool writeHtml(const Document& doc, const QString& path, QString* error = nullptr);

// The page of one record of a per-record HTML export: "<base>-<kind letter><Counter>.html".
QString htmlPageName(const QString& base, const QString& kindLetter, long long counter);

// HTML escaping of user text: & < > " and line breaks as <br>.
QString htmlEscape(const QString& text);

// An attribute value in double quotes, with & < > " ' escaped and line breaks as character
// references: `<img alt=` + htmlAttribute(text) + `>`.
QString htmlAttribute(const QString& value);

// A quoted attribute value that refers to a file by its relative path ("./name.html"): the
// characters a URL cannot hold as they stand (blanks, "#", "?", "%", non-ASCII) percent-encoded.
QString htmlFileAttribute(const QString& relativePath);

}  // namespace print

// The scrambler of the glossary's explanations: the stored form is the single-byte text XORed with
// a repeating key of eight characters, so the file does not show the texts in the clear. It hides
// text from a casual look only.
#pragma once

#include <QByteArray>
#include <QString>

namespace Crypter {

// The key; a database and the program that reads it must agree on it.
inline constexpr char Schluessel[] = "Gl0s:k9#";
inline constexpr int Schluessellaenge = 8;

// Scrambles clear bytes or unscrambles scrambled ones (its own inverse); NUL bytes are kept.
QByteArray text_umschluesseln(const QByteArray& text);

// A clear text in code page 1252, scrambled (characters without a byte there become "?"; callers
// keep explanations inside the code page).
QByteArray verschluesseln(const QString& klartext);
// The clear text of a stored value.
QString entschluesseln(const QByteArray& gespeichert);

}  // namespace Crypter

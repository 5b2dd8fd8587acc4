/*
 * Puts code page conversion around one XOR pass that serves both directions.
 */
#include "crypter.h"

#include "sys/cp1252.h"

namespace Crypter {

// The array's closing NUL accounts for the extra one; the index modulo Schluessellaenge must not
// reach it.
static_assert(sizeof(Schluessel) == Schluessellaenge + 1, "the key has eight characters");

QByteArray text_umschluesseln(const QByteArray& text)
{
    QByteArray out(text.size(), '\0');
    for (qsizetype j = 0; j < text.size(); ++j)
        out[j] = char(static_cast<unsigned char>(text[j]) ^ static_cast<unsigned char>(Schluessel[j % Schluessellaenge]));
    return out;
}

QByteArray verschluesseln(const QString& klartext)
{
    return text_umschluesseln(cp1252::encode(klartext));
}

QString entschluesseln(const QByteArray& gespeichert)
{
    return cp1252::decode(text_umschluesseln(gespeichert));
}

}  // namespace Crypter

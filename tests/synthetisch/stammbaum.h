// A synthetic family tree as a GEDCOM 5.5 file (UTF-8, CR LF), the same for the same size and seed.
// Founding couples, generation by generation; every person has a birth with a source citation,
// most a baptism (BAPM or CHR), many a death and a burial, some an occupation and a note; every
// couple a marriage, a few an engagement or a divorce; shared places and sources; cousin marriages.
#pragma once

#include <QString>

namespace Synthetisch {

struct Stammbaum {
    qint64 personen = 0, familien = 0;
};

// Writes about `personen` persons (at least 4) to `datei`. False when the file cannot be written.
bool stammbaumSchreiben(const QString& datei, int personen, quint32 seed = 1, Stammbaum* ergebnis = nullptr);

}  // namespace Synthetisch

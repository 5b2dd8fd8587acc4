// The fields of a report's template file (code page 1252, one field a line with CR LF): texts in
// double quotes, a quote inside doubled (older files never hold one, and read as before), numbers
// and words bare.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Modul {

QByteArray vorlagentext(const QString& s);
QByteArray vorlagenwert(const QString& s);  // a bare field (number or word)
inline QByteArray vorlagenzahl(qint64 v)
{
    return vorlagenwert(QString::number(v));
}

// Writes the fields through a save file: an existing file stays as it was when the write fails.
bool vorlage_ablegen(const QString& datei, const QByteArray& felder);

// Reads the fields of a template one by one: a field ends at a comma or the line end unless it is
// quoted; blanks around a bare field are dropped.
class Vorlagenleser {
public:
    explicit Vorlagenleser(QByteArray b) : b_(std::move(b)) {}
    // nullopt at the end of the file.
    std::optional<QString> naechster();

private:
    QByteArray b_;
    qsizetype i_ = 0;
};

}  // namespace Modul

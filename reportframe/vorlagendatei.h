// The template files of the report programs: one value a line (CR LF), a text in double quotes
// (a quote inside doubled; line breaks inside belong to the text), a number bare; code page 1252.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Modul {

QByteArray vorlagentext(const QString& s);
QByteArray vorlagenzahl(qint64 v);

// Reads the values of a template file one by one.
class Vorlagenleser {
public:
    explicit Vorlagenleser(QByteArray b) : b_(std::move(b)) {}
    // The next value; nullopt at the end of the file.
    std::optional<QString> naechster();

private:
    QByteArray b_;
    qsizetype i_ = 0;
};

}  // namespace Modul

// Icons and types of the file lists (file dialogs, folder choosers) from each file's name alone.
// Qt's own provider reads a file whose ending it does not know to learn its type, and closing that
// descriptor of an open database file drops every lock this process holds on it, the engine's
// included; nothing here opens a listed file.
#pragma once

#include <QFileIconProvider>
#include <QIcon>
#include <QRegularExpression>
#include <QString>

#include <utility>
#include <vector>

class QFileInfo;
class QFileSystemModel;

namespace Ui {

class Dateisymbole : public QFileIconProvider {
public:
    // filter in the form of the file dialogs ("Datenbank (*.KD)|*.KD"): a name matching a pattern of
    // it (case ignored) is of that pair's type ("Datenbank").
    explicit Dateisymbole(const QString& filter = QString());

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    // A filter's type, else the type the system knows for the name's ending, else "Datei" in the
    // language of Qt's texts.
    QString type(const QFileInfo& info) const override;

private:
    std::vector<std::pair<QString, QRegularExpression>> m_typen;
};

// The model's lists take their icons and types from the names alone (one provider for the run).
void namenssymbole(QFileSystemModel& modell);

}  // namespace Ui

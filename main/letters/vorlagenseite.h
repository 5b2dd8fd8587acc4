#pragma once

#include "ui/eingabeseite.h"

#include <QString>
#include <QWidget>

namespace Programm {
struct Zustand;
}

class QListWidget;

namespace rtf {
class RichTextBox;
}
namespace Ui {
class RTF_Leiste;
}

namespace ZIVIR1 {

// Page 2: the templates and the template editor, on the page model: the page knows the
// template's file and its text as loaded or saved, and so whether the editor holds a change; typing
// in the editor or one of its format buttons is reported as bearbeitet.
class Vorlagenseite : public Ui::Eingabeseite {
    Q_OBJECT
public:
    // zustand: the program state whose short-help switch the tooltips follow.
    explicit Vorlagenseite(const Programm::Zustand& zustand, QWidget* parent = nullptr);

    // Lists the templates of the folder; none is current.
    void auflisten(const QString& ordner);
    int anzahl() const;
    QString name(int zeile) const;
    int zeile_von(const QString& name) const;
    // Makes the row current without a click.
    void zeigen(int zeile);
    bool bereit() const;

    // Loads the row's template into the editor (an empty editor when the file does not load).
    void laden(int zeile);
    const QString& pfad() const { return m_pfad; }
    bool geaendert() const override;
    // Saves the editor to the template's file; false when the file could not be written.
    bool speichern();
    // Writes the editor under another file; the template of the page stays as it is.
    bool sichern_nach(const QString& pfad) const;
    // The editor's text is now the template of that file.
    void uebernehmen(const QString& pfad);
    // After a delete: no template, an empty editor.
    void leeren();
    QString text() const;

signals:
    void vorlageGeklickt(int zeile);

protected:
    void vergleichswerte(Ui::Seitenwerte& werte) const override;

private:
    QListWidget* Artdesschreibens = nullptr;
    rtf::RichTextBox* Brieftext = nullptr;
    Ui::RTF_Leiste* Toolbar = nullptr;
    QString m_pfad;
};

}  // namespace ZIVIR1

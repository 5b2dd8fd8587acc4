#pragma once

#include <QString>
#include <QWidget>

#include <array>

namespace Programm {
struct Zustand;
}

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace rtf {
class RichTextBox;
}
namespace Ui {
class RTF_Leiste;
}

namespace ZIVIR1 {

// Page 5: the composed letter with its title, header and footer.
class Briefseite : public QWidget {
    Q_OBJECT
public:
    // zustand: the program state whose short-help switch the tooltips follow.
    explicit Briefseite(const Programm::Zustand& zustand, QWidget* parent = nullptr);

    QString titel() const;
    void setTitel(const QString& t);
    // Whether the letter is stored as a document; the stored document's number.
    bool alsDokument() const;
    void dokument_zeigen(qint64 n);
    bool vorhanden() const;
    void leeren();
    // Header and footer from the template folder's 1.rtf and 2.rtf.
    void kopf_fuss_laden(const QString& ordner);
    // The letter from the template's text, its placeholders and those of header and footer filled.
    void zusammensetzen(const QString& vorlage, const std::array<QString, 31>& werte);
    QString brief() const;
    QString kopf() const;
    QString fuss() const;

private:
    // The parts of the page: the title row, the hidden head and foot texts.
    QHBoxLayout* titelzeile_bauen(const Programm::Zustand& zustand);
    void kopf_fuss_bauen(QVBoxLayout& l5);

    QLineEdit* Titeltext = nullptr;
    QCheckBox* Datenbankkopieren = nullptr;
    QLabel* Label[2] = {nullptr, nullptr};
    rtf::RichTextBox* Brieftext = nullptr;
    Ui::RTF_Leiste* Toolbar = nullptr;
    rtf::RichTextBox* Kopftext = nullptr;
    rtf::RichTextBox* Fusstext = nullptr;
};

}  // namespace ZIVIR1

// The document page of the quick data sheet (step 2): the document's list text and text.
#pragma once

#include "ui/eingabeseite.h"

class QLineEdit;

namespace rtf {
class RichTextBox;
}
namespace Ui {
class RTF_Leiste;
}  // namespace Ui

namespace ZIVIR1 {

class Schnelldokumentseite : public Ui::Eingabeseite {
    Q_OBJECT
public:
    explicit Schnelldokumentseite(QWidget* parent = nullptr);

    QLineEdit* Dokumentname = nullptr;
    rtf::RichTextBox* Dokumententext = nullptr;
    Ui::RTF_Leiste* Toolbar = nullptr;

protected:
    void vergleichswerte(Ui::Seitenwerte& werte) const override;
};

}  // namespace ZIVIR1

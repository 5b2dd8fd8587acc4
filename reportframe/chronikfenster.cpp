/*
 * Gathers the header, title, texts, notes and level of a report window into one value, and links
 * the window to the database that a template names. The two rich-text fields come from
 * textfeld_anlegen, which has to run for index 0 and 1 before texte reads them. Messages reuse the
 * title text number given to the constructor.
 */
#include "chronikfenster.h"

#include "kontext.h"
#include "modul.h"

#include "base/datenbankmodul.h"
#include "base/sprachemodul.h"
#include "rtf/rtf.h"
#include "sys/paths.h"
#include "ui/richtextbox.h"
#include "ui/rtf_leiste.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <utility>

namespace Modul {

Chronikfenster::Chronikfenster(const QString& ini, Berichtsangabe angabe, Datenbankmodul::Offen& offen,
                               const QString& eigenerOrdner, int titel, QWidget* parent)
    : Berichtsfenster(ini, std::move(angabe), offen, parent), m_offen(offen), ordner_(eigenerOrdner), titel_(titel)
{
    setObjectName(QStringLiteral("Auswahl"));
    setWindowTitle(Sprachemodul::T(titel));
    setFixedSize(820, 600);
}

Chronikfenster::~Chronikfenster() = default;

Chronikfenster::Texte Chronikfenster::texte(bool fuerDruck) const
{
    Texte t;
    t.kopfzeile = Kopfzeile->text();
    t.titel = Chroniktitel->toPlainText();
    // For printing, a field with only blanks becomes an empty string; otherwise the RTF is kept as
    // it stands, even when it shows no text.
    t.einleitung = fuerDruck ? rtf_oder_leer(*RTFtextFeld[0]) : rtf::write(*RTFtextFeld[0]->document());
    t.schluss = fuerDruck ? rtf_oder_leer(*RTFtextFeld[1]) : rtf::write(*RTFtextFeld[1]->document());
    t.fusszeile = Fusszeile->text();
    t.anmerkungen = Anmerkungen->toPlainText();
    // A combo box without a choice gives -1, which counts here as the first entry, 0.
    t.level = std::max(0, Levelaufruf->currentIndex());
    return t;
}

QString Chronikfenster::datenbank_fuer_vorlage() const
{
    return QDir::toNativeSeparators(m_offen.pfad());
}

Chronikfenster::Vorlagedatenbank Chronikfenster::vorlagedatenbank_oeffnen(const QString& datei)
{
    const QString db = datei.trimmed();
    if (db.isEmpty())
        return Vorlagedatenbank::Fehlt;
    const QFileInfo fi(sys::PathResolver(kontext().programmordner).resolve(sys::toSlashes(db)));
    if (!fi.isFile())
        return Vorlagedatenbank::Fehlt;
    // Canonical paths make two spellings of the same file equal, so the database already open is
    // not opened again. A missing open file cannot match by accident: its canonical path is empty,
    // while fi is known to exist.
    if (QFileInfo(m_offen.pfad()).canonicalFilePath() == fi.canonicalFilePath() ||
        Datenbankmodul::Datenbank_oeffnen_intern(fi.absolutePath(), fi.fileName()))
        return Vorlagedatenbank::Offen;
    return Vorlagedatenbank::NichtGeoeffnet;
}

void Chronikfenster::textfeld_anlegen(int i, QWidget* seite)
{
    Toolbar[i] = new Ui::RTF_Leiste(seite);
    Toolbar[i]->setObjectName(QStringLiteral("Toolbar_%1").arg(i));
    RTFtextFeld[i] = new rtf::RichTextBox(seite);
    RTFtextFeld[i]->setObjectName(QStringLiteral("RTFtextFeld_%1").arg(i));
    RTFtextFeld[i]->setBulletIndent(300);
    RTFtextFeld[i]->setAccessibleName(Sprachemodul::T(i == 0 ? 803 : 808));
    // Needs both the field and its toolbar, so it follows their creation.
    Ui::RTF_Leiste_verbinden(*RTFtextFeld[i], *Toolbar[i]);
    Ui::RTF_Leiste_anzeigen(*RTFtextFeld[i], *Toolbar[i]);
}

int Chronikfenster::meldung(const QString& text, int knoepfe, int symbol)
{
    return Auswahlfenster::meldung(text, knoepfe, symbol, Sprachemodul::T(titel_));
}

void Chronikfenster::schliessen()
{
    Sprachemodul::Datenbanken_schliessen(QString());
}

}  // namespace Modul

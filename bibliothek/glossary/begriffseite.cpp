/*
 * Builds the controls in which a term is edited and reads them back as one Bearbeitung. The
 * constructor creates them as children of the page, so Qt deletes them with it, and joins the
 * toolbar to the text box. bearbeitung() collects what the controls hold now, and
 * vergleichswerte() turns that same result into named values for the page model to compare. The
 * two lists carry their entries as numbers under Qt::UserRole, which the code filling them has to
 * set.
 */
#include "begriffseite.h"

#include "base/sprachemodul.h"
#include "ui/richtextbox.h"
#include "ui/rtf_leiste.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>

namespace Bibliothek {

namespace {

using Sprachemodul::T;

// The design captions of the category boxes (not translated).
const char* const Boxtexte[Kategorienzahl] = {"alte &Berufsbezeichnung",
                                              "genealogischer &Fachbegriff",
                                              "&Latein+Kirchenbuchlatein",
                                              "&Verwandtschaftsgrad",
                                              "Behörden-+&Urkundensprache",
                                              "Nicht zugeordnetes &Wort",
                                              "&Abkürzung",
                                              "&Jahrestage+Monatsnamen",
                                              "&Maße+Gewichte etc",
                                              "&Krankheitbezeichnungen",
                                              "&Titel && Ehrenbezeichnungen"};

// Follows the row order, keeping duplicates; an item without a number under Qt::UserRole yields 0.
std::vector<qint64> nummern(const QListWidget* l)
{
    std::vector<qint64> out;
    for (int i = 0; i < l->count(); ++i)
        out.push_back(l->item(i)->data(Qt::UserRole).toLongLong());
    return out;
}

// The blank keeps neighbouring numbers apart: {1, 23} gives "1 23" and {12, 3} gives "12 3". The
// order is part of the text, so the same numbers rearranged give a different value.
QString aufgereiht(const std::vector<qint64>& n)
{
    QStringList t;
    for (qint64 x : n)
        t << QString::number(x);
    return t.join(u' ');
}

// Tooltip and accessible name get the same text, so the list keeps its name when the tooltip is
// taken away.
QListWidget* liste(QWidget* eltern, const char* name, int tipp)
{
    auto* l = new QListWidget(eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setToolTip(T(tipp));
    l->setAccessibleName(T(tipp));
    return l;
}

}  // namespace

Begriffseite::Begriffseite(QWidget* parent) : Ui::Eingabeseite(parent)
{
    Toolbar = new Ui::RTF_Leiste(this);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    Textfeld = new rtf::RichTextBox(this);
    Textfeld->setObjectName(QStringLiteral("Textfeld"));
    Textfeld->setToolTip(T(2204));
    Textfeld->setAccessibleName(T(2204));
    Hauptbegriffcheck = new QCheckBox(T(45001), this);
    Hauptbegriffcheck->setObjectName(QStringLiteral("Hauptbegriffcheck"));
    Begriffname = new QLineEdit(this);
    Begriffname->setObjectName(QStringLiteral("Begriffname"));
    Quellendatensatz = liste(this, "Quellendatensatz", 45037);
    Sieheauchdatensatz = liste(this, "Sieheauchdatensatz", 45036);
    for (int i = 0; i < Kategorienzahl; ++i) {
        // The captions hold umlauts as UTF-8. A single ampersand marks the shortcut letter, a
        // double one shows as a plain ampersand.
        Vorkommen[i] = new QCheckBox(QString::fromUtf8(Boxtexte[i]), this);
        Vorkommen[i]->setObjectName(QStringLiteral("Vorkommen%1").arg(i));
    }
    nochbearbeiten = new QCheckBox(T(45008), this);
    nochbearbeiten->setObjectName(QStringLiteral("nochbearbeiten"));
    // A toolbar command changes the text through the box; a cancelled font dialog changes nothing.
    Ui::RTF_Leiste_verbinden(*Textfeld, *Toolbar);
}

// The counter stays 0 here; the caller must set it before speichern(), which refuses numbers below
// 1.
Bearbeitung Begriffseite::bearbeitung() const
{
    Bearbeitung b;
    b.namen = Begriffname->text();
    b.erlaeuterung = Textfeld->textRTF();
    bool an[Kategorienzahl];
    for (int i = 0; i < Kategorienzahl; ++i)
        an[i] = Vorkommen[i]->isChecked();
    b.vorkommen = vorkommen_aus_boxen(an);
    b.hauptbegriff = Hauptbegriffcheck->isChecked();
    b.nochbearbeiten = nochbearbeiten->isChecked();
    b.verweise = nummern(Sieheauchdatensatz);
    b.quellen = nummern(Quellendatensatz);
    return b;
}

// Goes through bearbeitung() so that the values compared are the ones a save would receive. The
// name goes in untrimmed, and the term's number is left out.
void Begriffseite::vergleichswerte(Ui::Seitenwerte& werte) const
{
    const Bearbeitung b = bearbeitung();
    werte.emplace_back(QStringLiteral("namen"), db::Value(b.namen));
    werte.emplace_back(QStringLiteral("erlaeuterung"), db::Value(b.erlaeuterung));
    werte.emplace_back(QStringLiteral("vorkommen"), db::Value(b.vorkommen));
    werte.emplace_back(QStringLiteral("hauptbegriff"), db::Value(b.hauptbegriff));
    werte.emplace_back(QStringLiteral("nochbearbeiten"), db::Value(b.nochbearbeiten));
    werte.emplace_back(QStringLiteral("verweise"), db::Value(aufgereiht(b.verweise)));
    werte.emplace_back(QStringLiteral("quellen"), db::Value(aufgereiht(b.quellen)));
}

}  // namespace Bibliothek

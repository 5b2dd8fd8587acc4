/*
 * Lists the families that match a search pattern and, when the dialog closes with one picked,
 * copies a gallery or free tree to it. The job travels in the Kopierauftrag of
 * familienwahlauftrag(): the opener fills it, the dialog copies it into m_a when it is built, and
 * it is emptied afterwards. A row counts as picked once m_gewaehlt is set; accept() and reject()
 * both end in done(), which runs kopieren() at most once. Familieauswahl_registrieren() has to run
 * before the chooser can be opened by its name.
 */
#include "familieauswahlform.h"

#include "main/core/anzeige.h"
#include "main/core/fenster_aufrufen.h"
#include "main/reference/personform.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "base/saetze/familien.h"
#include "base/sprachemodul.h"
#include "base/zivir1_text.h"
#include "ui/ui.h"
#include "ui/suchzeile.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace ZIVIR1 {

namespace {

using Datenbankmodul::kd;
using Sprachemodul::T;
QString titel()
{
    return Programm::zustand().titel;
}

}  // namespace

Kopierauftrag& familienwahlauftrag()
{
    static Kopierauftrag a;
    return a;
}

std::vector<std::pair<qint64, QString>> Familien_filtern(db::Database& kd, const QString& filtertext)
{
    // A copy, because Suchmuster_bilden() changes its argument in place.
    QString muster = filtertext;
    Suchmuster_bilden(muster);
    std::vector<std::pair<qint64, QString>> r;
    for (Saetze::Eintrag& e : Saetze::Familien::nach_namen(kd, db::userPattern(muster)))
        r.emplace_back(e.nummer, std::move(e.text));
    return r;
}

Familieauswahlform::Familieauswahlform(const Kopierauftrag& auftrag, QWidget* parent) : QDialog(parent), m_a(auftrag)
{
    setObjectName(QStringLiteral("Familieauswahlform"));
    setWindowTitle(T(1094));
    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(suchzeile_bauen());
    liste_bauen(*haupt);
    haupt->addWidget(knoepfe_bauen());
    // The list must exist before filtern() fills it, and must be filled before quelle_waehlen()
    // looks for the source's row. That preselected row does not set m_gewaehlt, so OK without a
    // pick closes the dialog and copies nothing.
    filtern();
    quelle_waehlen();
}

QHBoxLayout* Familieauswahlform::suchzeile_bauen()
{
    auto* zeile = new QHBoxLayout;
    const Ui::Suchzeile suche(
        {.text = QStringLiteral("*"), .tipp = T(1600), .knopftipp = T(1601), .knopf = Ui::Suchzeile::Knopf::Stern});
    Presse = suche.feld();
    Presse->installEventFilter(this);
    Presse_reset = suche.knopf();
    zeile->addWidget(Beschriftung(4031, Presse));
    zeile->addWidget(Presse, 1);
    zeile->addWidget(Presse_reset);
    suche.verbinden(
        this, [this] { filtern(); }, [this] { Filter_Reset(); });
    return zeile;
}

void Familieauswahlform::liste_bauen(QVBoxLayout& haupt)
{
    liste = new QListWidget;
    liste->setObjectName(QStringLiteral("liste"));
    liste->installEventFilter(this);
    liste->setMinimumSize(Ui::twipsZuPixel(4500), Ui::twipsZuPixel(4000));
    haupt.addWidget(Beschriftung(1094, liste));
    haupt.addWidget(liste, 1);
    connect(liste, &QListWidget::itemClicked, this, [this] { familie_geklickt(); });
    connect(liste, &QListWidget::itemDoubleClicked, this, [this] { familie_waehlen(); });
}

QDialogButtonBox* Familieauswahlform::knoepfe_bauen()
{
    auto* knoepfe = new QDialogButtonBox;
    OK = knoepfe->addButton(T(56), QDialogButtonBox::AcceptRole);
    OK->setObjectName(QStringLiteral("OK"));
    Cancel = knoepfe->addButton(T(57), QDialogButtonBox::RejectRole);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Cancel->setToolTip(T(64));
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel, &QPushButton::clicked, this, &Familieauswahlform::reject);
    return knoepfe;
}

void Familieauswahlform::quelle_waehlen()
{
    // the gallery or chart shown, when a family has that number (the list does not rely on it)
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->data(Qt::UserRole).toLongLong() == m_a.quelle) {
            liste->setCurrentRow(i);
            break;
        }
}

qint64 Familieauswahlform::familie() const
{
    const QListWidgetItem* it = liste->currentItem();
    return it ? it->data(Qt::UserRole).toLongLong() : 0;
}

void Familieauswahlform::filtern()
{
    // Read before clear(), since familie() looks at the current row and clear() removes it.
    // Without a pick this is 0 and the loop below restores nothing.
    const qint64 gewaehlt = m_gewaehlt ? familie() : 0;
    QString text = Presse->text();
    Suchmuster_bilden(text);
    Presse->setText(text);
    liste->clear();
    if (db::Database* d = kd()) {
        try {
            for (const auto& [n, name] : Familien_filtern(*d, text)) {
                // Given the list as parent, the item appends itself and belongs to the list.
                auto* it = new QListWidgetItem(name.trimmed(), liste);
                it->setData(Qt::UserRole, n);
            }
        } catch (const db::Error& e) {
            // Familien_filtern() returns its rows complete or throws, so after an error the list
            // is empty.
            Ui::ask(e.text, Ui::OK, Ui::Stopp, titel());
        }
    }
    // The family chosen stays chosen when it is listed; one the search left out is no choice.
    m_gewaehlt = false;
    for (int i = 0; gewaehlt != 0 && i < liste->count(); ++i)
        if (liste->item(i)->data(Qt::UserRole).toLongLong() == gewaehlt) {
            liste->setCurrentRow(i);
            m_gewaehlt = true;
        }
    liste->setFocus();
}

void Familieauswahlform::Filter_Reset()
{
    Filter_zuruecksetzen(static_cast<QWidget&>(*this));
    filtern();
}

void Familieauswahlform::familie_geklickt()
{
    if (liste->currentItem())
        m_gewaehlt = true;
}

void Familieauswahlform::familie_waehlen()
{
    if (!liste->currentItem())
        return;
    m_gewaehlt = true;
    accept();
}

void Familieauswahlform::reject()
{
    // The pick is dropped before QDialog::reject(), which calls done(); in the other order Cancel
    // or Escape would still make the copy.
    m_gewaehlt = false;
    QDialog::reject();
}

void Familieauswahlform::done(int r)
{
    if (!m_geschlossen) {
        // Set before the copy, because its windows and messages run while the dialog is still
        // closing; a second done() in that time must not copy again.
        m_geschlossen = true;
        if (m_gewaehlt && familie() != 0)
            kopieren();
    }
    QDialog::done(r);
}

void Familieauswahlform::kopieren()
{
    db::Database* d = kd();
    if (!d)
        return;
    const qint64 f = familie();
    hide();
    // Errors end here, so that done() still reaches QDialog::done() and the dialog finishes.
    try {
        // A gallery job without its pages matches neither branch and copies nothing, as does a job
        // without a mode.
        if (m_a.modus == QLatin1String("Galerie_kopieren") && m_a.seiten) {
            Galerie_kopieren(*d, *m_a.seiten, m_a.quelle, f, QStringLiteral("F"));
        } else if (m_a.modus == QLatin1String("FStkopieren")) {
            qint64 neu = 0;
            // With any result but Kopiert, m_neuer_baum stays 0 and neither the chart window nor
            // the closing message appears.
            if (Baum_kopieren_Familie(*d, m_a.quelle, f, neu) != Baumkopie::Kopiert)
                return;
            m_neuer_baum = neu;
            // the chart window opens at the new chart, owned by the family
            QApplication::setOverrideCursor(Qt::WaitCursor);
            Fenster_aufrufen(QStringLiteral("Freier_Stammbaum"), 0, neu, f);
            QApplication::restoreOverrideCursor();
            Ui::ask(T(4727), Ui::OK, Ui::Information, titel());
        }
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, titel());
    }
}

bool Familieauswahlform::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Typed characters pass through Taste_pruefen(), and a result of 0 swallows the key. Enter
        // and keys without text, such as the arrows, are exempt and go on to the search box.
        if (o == Presse && !enter && !k->text().isEmpty()) {
            int taste = k->text().at(0).unicode();
            if (Taste_pruefen(taste) == 0)
                return true;
        }
        // Returning true keeps Enter from also reaching the dialog, where it could press the
        // default button.
        if (o == liste && enter) {
            familie_waehlen();
            return true;
        }
        if (k->key() == Qt::Key_F1) {
            Fenster_aufrufen(QStringLiteral("Hilfe"));
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Familieauswahl_registrieren()
{
    Dialog_registrieren(QStringLiteral("Familieauswahlform"), [](const Fensteraufruf&) -> QDialog* {
        auto* d = new Familieauswahlform(familienwahlauftrag());
        QObject::connect(d, &QDialog::finished, d, [] { familienwahlauftrag() = {}; });
        return d;
    });
    Kopiewahl_registrieren(QStringLiteral("Familieauswahlform"), [](const Kopierauftrag& a) {
        // The job must be in place before the window opens, because the factory above hands it to
        // the constructor. It is emptied afterwards, so that a later opening without a job copies
        // nothing.
        familienwahlauftrag() = a;
        Fenster_aufrufen(QStringLiteral("Familieauswahlform"));
        familienwahlauftrag() = {};
    });
    Kopiewahl_registrieren(QStringLiteral("Personform"), [](const Kopierauftrag& a) {
        Personwahlauftrag x;
        // The gallery copy hands over its source and pages; any other mode becomes FStkopieren,
        // for which the mode alone is set.
        if (a.modus == QLatin1String("Galerie_kopieren")) {
            x.modus = Personwahlmodus::Galerie_kopieren;
            x.galerie = a.quelle;
            x.seiten = a.seiten;
        } else {
            x.modus = Personwahlmodus::FStkopieren;
        }
        Personwahl_oeffnen(x);
    });
}

}  // namespace ZIVIR1

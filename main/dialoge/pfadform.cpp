/*
 * Lets the user pick a folder through a drive list and a folder tree and stores it in one
 * process-wide string. The form starts on the program folder, moves to the stored folder if that
 * still exists, and takes this as the unchanged state before any signal is connected. Choosing a
 * drive moves the tree to its root; OK combines both lists into the result. Leaving without OK
 * asks first if drive or folder differ, and the stored string stays as it was.
 */
#include "pfadform.h"

#include "base/dateienmodul.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "main/core/fenster_aufrufen.h"
#include "sys/paths.h"
#include "sys/sys.h"
#include "ui/dateisymbole.h"
#include "ui/eingabeseite.h"
#include "ui/uebersetzen.h"
#include "ui/ui.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace ZIVIR1 {

QString& Gewaehlter_Pfad()
{
    static QString p;
    return p;
}

QString Pfadform_ergebnis(const QString& laufwerk, const QString& verzeichnis)
{
    const QString lw = sys::toSlashes(laufwerk);
    QString v = sys::toSlashes(verzeichnis);
    QString r;
    const QString wurzel = sys::withTrailingSeparator(lw);
    // Both sides get a trailing separator so that only whole folder names match: drive "/media/a"
    // and folder "/media/ab" compare as "/media/ab/" against "/media/a/", do not match, and the
    // drive is the result.
    if (v.isEmpty() || !(sys::withTrailingSeparator(v).startsWith(wurzel, Qt::CaseInsensitive)))
        r = lw;
    else
        r = v;
    // "/home/x//" becomes "/home/x"; the size check keeps "/" from turning into an empty path.
    while (r.size() > 1 && (r.endsWith(u'/') || r.endsWith(u'\\')))
        r.chop(1);
    return r;
}

// Supplies the values that decide whether there is something to lose. They are read from the two
// lists at each call, so the page keeps no copy that could grow stale.
class Pfadform::Pfadseite : public Ui::Eingabeseite {
public:
    explicit Pfadseite(Pfadform& f) : Ui::Eingabeseite(&f), m_f(f) {}

protected:
    void vergleichswerte(Ui::Seitenwerte& werte) const override
    {
        werte.emplace_back(QStringLiteral("Laufwerk"), db::Value(m_f.laufwerk()));
        werte.emplace_back(QStringLiteral("Verzeichnis"), db::Value(m_f.verzeichnis()));
    }

private:
    const Pfadform& m_f;
};

Pfadform::Pfadform(const Programm::Zustand& zustand, QWidget* parent) : QDialog(parent), m_zustand(zustand)
{
    setObjectName(QStringLiteral("Pfadform"));
    setProperty("Tag", 3101);
    setWindowTitle(Sprachemodul::Text_holen(3101));
    auto* lay = new QVBoxLayout(this);
    m_seite = new Pfadseite(*this);
    auto* seitenlay = new QVBoxLayout(m_seite);
    seitenlay->setContentsMargins(0, 0, 0, 0);
    // The lists are built with the form as parent; adding them to this layout moves them onto the
    // page.
    seitenlay->addWidget(laufwerke_bauen());
    seitenlay->addWidget(verzeichnisse_bauen(), 1);
    lay->addWidget(m_seite, 1);
    lay->addLayout(knoepfe_bauen());
    resize(420, 380);

    Ui::Formular_uebersetzen(this);
    // Program folder first, then the chosen folder (errors ignored).
    setVerzeichnis(Dateienmodul::Programmordner());
    // A stored folder that has since been removed is passed over, and the program folder stays
    // selected.
    if (!Gewaehlter_Pfad().isEmpty() && QFileInfo(sys::toSlashes(Gewaehlter_Pfad())).isDir())
        setVerzeichnis(Gewaehlter_Pfad());
    // Must follow both setVerzeichnis() calls, or the preselection itself would count as an edit.
    m_seite->stand_merken();
    verbinden();
}

bool Pfadform::geaendert() const
{
    return m_seite->geaendert();
}

QComboBox* Pfadform::laufwerke_bauen()
{
    Drive = new QComboBox(this);
    Drive->setObjectName(QStringLiteral("Drive"));
    for (const sys::Volume& v : sys::mountedVolumes())
        Drive->addItem(v.root);
    // Without a reported volume the root stands in, so laufwerk() has an entry to return.
    if (Drive->count() == 0)
        Drive->addItem(QStringLiteral("/"));
    return Drive;
}

QTreeView* Pfadform::verzeichnisse_bauen()
{
    // the folders only, in one column without a header
    m_modell = new QFileSystemModel(this);
    Ui::namenssymbole(*m_modell);
    m_modell->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_modell->setRootPath(QString());
    Dirverzeichnis = new QTreeView(this);
    Dirverzeichnis->setObjectName(QStringLiteral("Dirverzeichnis"));
    Dirverzeichnis->setModel(m_modell);
    for (int c = 1; c < m_modell->columnCount(); ++c)
        Dirverzeichnis->hideColumn(c);
    Dirverzeichnis->header()->hide();
    return Dirverzeichnis;
}

QHBoxLayout* Pfadform::knoepfe_bauen()
{
    auto* knoepfe = new QHBoxLayout;
    OK = new QPushButton(this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setProperty("Tag", 56);
    OK->setProperty("TooltipTag", 59);
    OK->setText(Sprachemodul::Text_holen(56));
    OK->setToolTip(Sprachemodul::Text_holen(59));
    Cancel = new QPushButton(this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Cancel->setProperty("Tag", 57);
    Cancel->setText(Sprachemodul::Text_holen(57));
    Cancel->setToolTip(Sprachemodul::Text_holen(64));
    knoepfe->addStretch();
    knoepfe->addWidget(OK);
    knoepfe->addWidget(Cancel);
    return knoepfe;
}

void Pfadform::verbinden()
{
    connect(Drive, &QComboBox::currentIndexChanged, this, [this] { Drive_Change(); });
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { reject(); });
}

QString Pfadform::laufwerk() const
{
    return Drive->currentText();
}

QString Pfadform::verzeichnis() const
{
    const QModelIndex i = Dirverzeichnis->currentIndex();
    // With no folder selected the path is empty, which Pfadform_ergebnis() answers with the drive.
    return i.isValid() ? m_modell->filePath(i) : QString();
}

void Pfadform::setVerzeichnis(const QString& pfad)
{
    const QString p = QDir::cleanPath(sys::toSlashes(pfad));
    // The drive entry that holds the folder: the longest mount root it begins with.
    int best = -1, laenge = -1;
    for (int i = 0; i < Drive->count(); ++i) {
        const QString r = Drive->itemText(i);
        // For "/home/x" with the entries "/" and "/home" both match; lengths 1 and 5 make "/home"
        // win, in whatever order they are listed.
        if (sys::withTrailingSeparator(p).startsWith(r) && r.size() > laenge) {
            best = i;
            laenge = int(r.size());
        }
    }
    if (best >= 0) {
        // Without the blocker the new entry would run Drive_Change(), which jumps to the drive's
        // root and may show a warning.
        const QSignalBlocker b(Drive);
        Drive->setCurrentIndex(best);
    }
    // If the model has no index for the path, the tree keeps its selection although the drive may
    // have changed.
    const QModelIndex i = m_modell->index(p);
    if (i.isValid()) {
        Dirverzeichnis->setCurrentIndex(i);
        Dirverzeichnis->scrollTo(i);
    }
}

void Pfadform::Drive_Change()
{
    const QString r = Drive->currentText();
    // After the warning the drive entry stays while the tree still shows the old folder. OK then
    // finds that the folder does not lie on the drive and returns the drive.
    if (!QFileInfo(r).isDir() || !QFileInfo(r).isReadable()) {
        Ui::ask(Sprachemodul::Text_holen(3104), Ui::OK, Ui::Warnung, m_zustand.titel);
    } else {
        const QModelIndex i = m_modell->index(r);
        if (i.isValid())
            Dirverzeichnis->setCurrentIndex(i);
    }
}

void Pfadform::OK_Click()
{
    Gewaehlter_Pfad() = Pfadform_ergebnis(laufwerk(), verzeichnis());
    m_seite->stand_merken();
    m_ok = true;
    accept();
}

void Pfadform::reject()
{
    // Cancel and the Escape key both end here; any answer but OK keeps the window open.
    if (geaendert() && Ui::ask(Sprachemodul::Text_holen(130), Ui::OKAbbrechen, Ui::Stopp, m_zustand.titel, 2) != Ui::ErgOK)
        return;
    QDialog::reject();
}

void Pfadform::closeEvent(QCloseEvent* e)
{
    // The base handler is not called: it would go through reject() and put the same question a
    // second time. After OK, m_ok lets the close pass unasked.
    if (!m_ok && geaendert() &&
        Ui::ask(Sprachemodul::Text_holen(130), Ui::OKAbbrechen, Ui::Stopp, m_zustand.titel, 2) != Ui::ErgOK) {
        e->ignore();
        return;
    }
    e->accept();
}

void Pfadform::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1)
        Fenster_aufrufen(QStringLiteral("Hilfe"));
    QDialog::keyReleaseEvent(e);
}

}  // namespace ZIVIR1

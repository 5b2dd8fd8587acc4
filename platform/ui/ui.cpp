/*
 * Asks the user for answers, files, folders and colours, through windows or through a script that
 * stands in for them. Message, three-button and text questions first register the window boxes as
 * the standard of Benutzer, which then picks who answers. The file, folder, colour and modal
 * functions check for a script themselves, send it a Frage, and otherwise open a Qt dialog.
 * Windows opened here without a given parent take it from boxEltern. The remaining functions
 * convert file patterns, suffixes, access-key marks and twips.
 */
#include "ui.h"

#include "dateisymbole.h"
#include "fenster.h"

#include "base/sprachemodul.h"
#include "sys/texte.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <memory>

namespace Ui {

namespace {

// The QPointer turns null when the main window is destroyed, so hauptfenster() then returns
// nullptr and no dangling pointer.
QPointer<QWidget>& haupt()
{
    static QPointer<QWidget> w;
    return w;
}

QMessageBox::Icon icon(int symbol)
{
    switch (symbol) {
    case Stopp: return QMessageBox::Critical;
    case Fragezeichen: return QMessageBox::Question;
    case Warnung: return QMessageBox::Warning;
    case Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// "Datenbank (*.KD)|*.KD" -> "Datenbank (*.KD)"; the patterns of each pair in brackets.
QString qtFilter(const QString& filter)
{
    // Parts are read in pairs of description and patterns; a last part without a partner is
    // dropped. "Datenbank (*.KD)|*.KD" gives "Datenbank" and "*.KD", and with the lower-case form
    // added the result is "Datenbank (*.KD *.kd)".
    const QStringList teile = filter.split(QLatin1Char('|'));
    QStringList aus;
    for (int i = 0; i + 1 < teile.size(); i += 2) {
        QString muster = teile[i + 1];
        muster.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString beschr = teile[i];
        const int k = beschr.indexOf(QLatin1Char('('));
        if (k >= 0)
            beschr = beschr.left(k).trimmed();
        // The patterns as given, in lower and in upper case, each once.
        QStringList alle;
        for (const QString& m : {muster, muster.toLower(), muster.toUpper()})
            for (const QString& einzeln : m.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (!alle.contains(einzeln))
                    alle << einzeln;
        aus << QStringLiteral("%1 (%2)").arg(beschr, alle.join(QLatin1Char(' ')));
    }
    // ";;" separates filters in Qt. The order of the pairs is kept, which speichernWaehlen needs
    // to match a filter with its pattern by index.
    return aus.join(QStringLiteral(";;"));
}

bool mitFenstern()
{
    // A QCoreApplication or QGuiApplication alone cannot show widgets, so the check asks for
    // QApplication. With no application object the cast gives null, hence false.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// A box stands above every window, those of other programs kept on top included: a program whose
// window is not active (another one is) shows its box above its own window all the same.
void obenStellen(QWidget& box)
{
    // Has to run before the box is shown, because changing this flag on a visible window hides it.
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

// The window the box belongs to loses its stay-on-top order while the box is open.
class ObenLoesen {
public:
    // A null m_fenster tells the destructor that there is nothing to restore, so a window that was
    // not kept on top does not become so. The QPointer covers a window destroyed while the box's
    // event loop runs.
    explicit ObenLoesen(QWidget* eltern) : m_fenster(eltern ? eltern->window() : nullptr)
    {
        if (m_fenster && m_fenster->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            obenHalten(m_fenster, false, false);
        else
            m_fenster = nullptr;
    }
    ~ObenLoesen()
    {
        if (m_fenster)
            obenHalten(m_fenster, true, false);
    }

private:
    QPointer<QWidget> m_fenster;
};

int meldungsbox(const Frage& f, QWidget* eltern)
{
    QMessageBox box(icon(f.symbol), f.titel, f.text, QMessageBox::NoButton, eltern);
    obenStellen(box);
    // Pairs of Qt button and result code. Their order matters, because f.vorgabe counts positions
    // in this list from 1: with JaNeinAbbrechen, 2 makes No the default, and 0 sets no default.
    std::vector<std::pair<QMessageBox::StandardButton, int>> k;
    switch (f.knoepfe) {
    case OKAbbrechen: k = {{QMessageBox::Ok, ErgOK}, {QMessageBox::Cancel, ErgAbbrechen}}; break;
    case JaNeinAbbrechen: k = {{QMessageBox::Yes, ErgJa}, {QMessageBox::No, ErgNein}, {QMessageBox::Cancel, ErgAbbrechen}}; break;
    case JaNein: k = {{QMessageBox::Yes, ErgJa}, {QMessageBox::No, ErgNein}}; break;
    case WiederholenAbbrechen: k = {{QMessageBox::Retry, ErgWiederholen}, {QMessageBox::Cancel, ErgAbbrechen}}; break;
    default: k = {{QMessageBox::Ok, ErgOK}}; break;
    }
    for (size_t i = 0; i < k.size(); ++i) {
        box.addButton(k[i].first);
        if (static_cast<int>(i) + 1 == f.vorgabe)
            box.setDefaultButton(k[i].first);
    }
    const auto gewaehlt = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& [b, e] : k)
        if (b == gewaehlt)
            return e;
    // Reached when exec() returns none of the listed buttons: a real question then counts as
    // cancelled, a plain message as confirmed.
    return k.size() > 1 ? ErgAbbrechen : ErgOK;
}

int dreiknopfbox(const Frage& f, QWidget* eltern)
{
    QMessageBox box(QMessageBox::Question, f.titel, f.text, QMessageBox::NoButton, eltern);
    obenStellen(box);
    std::vector<QPushButton*> knoepfe;
    for (int i = 0; i < 3; ++i) {
        // value(i) gives an empty caption when the list has fewer than three entries, so there are
        // always three buttons.
        QPushButton* b = box.addButton(f.beschriftungen.value(i), i == 2 ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        knoepfe.push_back(b);
        if (i + 1 == f.vorgabe)
            box.setDefaultButton(b);
    }
    box.setEscapeButton(knoepfe[2]);
    box.exec();
    // Buttons with captions of their own have no standard code, so the clicked one is found by its
    // pointer. The result is its position from 1 to 3; closing the box counts as the third, the
    // escape button.
    for (int i = 0; i < 3; ++i)
        if (box.clickedButton() == knoepfe[i])
            return i + 1;
    return 3;
}

Antwort eingabebox(const Frage& f, QWidget* eltern)
{
    QInputDialog d(eltern);
    obenStellen(d);
    d.setWindowTitle(f.titel);
    d.setLabelText(f.text);
    d.setTextValue(f.eingabe);
    // A negative coordinate leaves the placing to Qt; both have to be 0 or more for the box to be
    // moved.
    if (f.xTwips >= 0 && f.yTwips >= 0)
        d.move(twipsZuPixel(f.xTwips), twipsZuPixel(f.yTwips));
    if (d.exec() != QDialog::Accepted)
        return {ErgAbbrechen, std::nullopt};
    // An empty entry confirmed with OK is an empty string, whereas Cancel gives nullopt, so
    // callers can tell them apart.
    return {ErgOK, d.textValue()};
}

// The boxes as the standard of the user-interaction interface; without a window application it
// answers as the interface does without windows.
class Fensterdialoge : public Benutzer::Schnittstelle {
public:
    Antwort fragen(const Frage& f) override
    {
        // m_ohne answers when there is no window application, and also below for kinds that have
        // no box here.
        if (!mitFenstern())
            return m_ohne.fragen(f);
        QWidget* eltern = boxEltern();
        // Lives until the function returns, so the parent gets its stay-on-top order back after
        // the box has closed.
        ObenLoesen loesen(eltern);
        switch (f.art) {
        case Frage::Art::Meldung: return {meldungsbox(f, eltern), std::nullopt};
        case Frage::Art::Dreiknopf: return {dreiknopfbox(f, eltern), std::nullopt};
        case Frage::Art::Eingabe: return eingabebox(f, eltern);
        default: return m_ohne.fragen(f);
        }
    }

    void fortschritt(const QString& text, int prozent) override
    {
        if (!mitFenstern())
            return;
        // A negative percentage ends the display; deleting a null pointer does nothing, so this
        // also holds when no dialog is open. The QPointer becomes null and the next call builds a
        // new dialog.
        if (prozent < 0) {
            delete m_fortschritt;
            return;
        }
        if (!m_fortschritt) {
            m_fortschritt = new QProgressDialog(boxEltern());
            m_fortschritt->setCancelButton(nullptr);
            m_fortschritt->setRange(0, 100);
            m_fortschritt->setMinimumDuration(0);
            m_fortschritt->setWindowTitle(sys::programTitle());
        }
        m_fortschritt->setLabelText(text);
        // Values above 100 are clamped. On reaching 100 the Qt dialog by default resets and hides
        // itself, but the object stays until a negative value arrives.
        m_fortschritt->setValue(std::clamp(prozent, 0, 100));
    }

    void beschaeftigt(bool an) override
    {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return;
        // Override cursors form a stack, so m_zeiger counts those pushed here. After on, on, off
        // one wait cursor remains, and a surplus off does not remove a cursor set elsewhere.
        if (an) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            ++m_zeiger;
        } else if (m_zeiger > 0) {
            QGuiApplication::restoreOverrideCursor();
            --m_zeiger;
        }
    }

private:
    Benutzer::Ohne m_ohne;
    QPointer<QProgressDialog> m_fortschritt;
    int m_zeiger = 0;
};

}  // namespace

void einrichten()
{
    static Fensterdialoge fenster;
    // The static initialiser runs once, so later calls do not set the standard again. The dialogs
    // object is static as well, because Benutzer is given its address.
    static const bool eingerichtet = [] {
        Benutzer::setStandard(&fenster);
        // The log of untranslated texts names the active window.
        if (!Sprachemodul::aktivesFensterGesetzt())
            Sprachemodul::setzeAktivesFenster([] {
                QWidget* w = mitFenstern() ? QApplication::activeWindow() : nullptr;
                return w ? w->objectName() : QString();
            });
        return true;
    }();
    (void)eingerichtet;
}

void setSkript(std::function<Antwort(const Frage&)> s)
{
    Benutzer::setSkript(std::move(s));
}
bool skriptAktiv()
{
    return Benutzer::ersetzt();
}

void setHauptfenster(QWidget* w)
{
    haupt() = w;
}
QWidget* hauptfenster()
{
    return haupt().data();
}

// Picks the parent for a box: the active modal window, the active window, the main window, then a
// visible top-level window. The modal one comes first because it blocks input to the windows
// beneath it. Popups, tool tips and splash screens are passed over as they are short-lived. The
// result may be nullptr, which gives a box without a parent.
QWidget* boxEltern()
{
    if (mitFenstern()) {
        if (QWidget* m = QApplication::activeModalWidget())
            return m;
        if (QWidget* a = QApplication::activeWindow())
            return a;
    }
    if (QWidget* h = hauptfenster())
        return h;
    // No window of the program is active: its window all the same, the one kept on top first.
    QWidget* sichtbar = nullptr;
    if (mitFenstern())
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip ||
                w->windowType() == Qt::SplashScreen)
                continue;
            if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
                return w;
            if (!sichtbar)
                sichtbar = w;
        }
    return sichtbar;
}

int ask(const QString& text, int knoepfe, int symbol, const QString& titel, int vorgabe)
{
    // Registration comes before the question, so that the window boxes are in place when Benutzer
    // looks for someone to answer.
    einrichten();
    return Benutzer::fragen(text, knoepfe, symbol, titel, vorgabe);
}

int ask3(const QString& titel, const QString& text, const QStringList& beschriftungen, int vorgabe)
{
    einrichten();
    return Benutzer::dreiknopf(titel, text, beschriftungen, vorgabe);
}

std::optional<QString> input(const QString& prompt, const QString& titel, const QString& vorgabe, int xTwips, int yTwips)
{
    einrichten();
    return Benutzer::eingabe(prompt, titel, vorgabe, xTwips, yTwips);
}

namespace {

// Every file dialog of the suite: Qt's own (a dialog of the system may read the files it lists),
// its list's icons and types from the names alone (symbole outlives the dialog). The provider is
// in place before any entry is made: the model asks it on this thread, from the event loop on or
// when a file is selected, so the file start names (its folder shown) is selected only then. A
// start given with its trailing separator is a folder with no file name chosen.
std::unique_ptr<QFileDialog> dateidialog(QWidget* eltern, const QString& titel, const QString& start, const QString& filter,
                                         Dateisymbole& symbole)
{
    // "/a/b.KD" opens folder "/a" and has b.KD selected further down, provided it is not an
    // existing folder; "/a/" is opened as a folder.
    const bool datei = !start.isEmpty() && !start.endsWith(QLatin1Char('/')) && !QFileInfo(start).isDir();
    // The attribute applies to the whole application, so its old value is kept and put back right
    // after construction. The option set on the dialog itself then holds for the rest of its life.
    const bool ohneSystem = QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    auto d = std::make_unique<QFileDialog>(eltern, titel, datei ? QFileInfo(start).path() : start, filter);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, ohneSystem);
    d->setOption(QFileDialog::DontUseNativeDialog, true);
    d->setIconProvider(&symbole);
    if (datei)
        d->selectFile(start);
    return d;
}

// Qt's file dialog opens at its small size hint, too narrow for its columns: give it a share of the screen.
void dateidialogGroesse(QFileDialog& d)
{
    const QScreen* s = d.parentWidget() ? d.parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect frei = s->availableGeometry();
    const QSize hint = d.sizeHint();
    // At least three fifths of the free screen area, more if the size hint asks for it, but never
    // beyond the screen. With 1920 free pixels and a hint of 600 the width is 1152; with 800 free
    // and a hint of 900 it is 800.
    d.resize(std::min(frei.width(), std::max(hint.width(), frei.width() * 3 / 5)),
             std::min(frei.height(), std::max(hint.height(), frei.height() * 3 / 5)));
    // Size, type and date are as wide as their entries, once the folder is read; the name takes the rest.
    auto* liste = d.findChild<QTreeView*>(QStringLiteral("treeView"));
    // Both are internal children of Qt's own dialog. Where they are not found, the dialog keeps
    // its new size and the columns stay as they are.
    auto* modell = d.findChild<QFileSystemModel*>();
    if (!liste || !modell)
        return;
    // Folders load in the background, so the widths are computed on the signal, again for each
    // folder loaded. With a viewport of 1000 and columns of 80, 120 and 150, the name gets 650. If
    // no more than about 20 characters would remain, its width is left alone.
    QObject::connect(modell, &QFileSystemModel::directoryLoaded, liste, [liste] {
        int rest = liste->viewport()->width();
        for (int c = 1; c < liste->header()->count(); ++c) {
            liste->resizeColumnToContents(c);
            rest -= liste->columnWidth(c);
        }
        if (rest > liste->fontMetrics().averageCharWidth() * 20)
            liste->setColumnWidth(0, rest);
    });
}

// A file or folder question a script answers: its path, nullopt for Cancel.
std::optional<QString> skriptDatei(const QString& titel, const QString& filter, const QString& vorgabe)
{
    Frage f;
    f.art = Frage::Art::Datei;
    f.text = titel;
    f.titel = titel;
    f.knoepfe = OKAbbrechen;
    // The script finds the filter in the first entry and the suggested path in the second.
    f.beschriftungen = QStringList{filter, vorgabe};
    const Antwort a = Benutzer::aktuell().fragen(f);
    // An OK answer without a text also ends as nullopt, so the caller sees it as Cancel.
    return a.ergebnis == ErgAbbrechen ? std::nullopt : a.text;
}

}  // namespace

std::optional<QString> dateiWaehlen(const QString& titel, const QString& filter, const QString& vorgabe, bool neu,
                                    bool ueberschreibenFragen)
{
    if (skriptAktiv())
        return skriptDatei(titel, filter, vorgabe);
    // Without windows nobody can choose, so the caller gets the same result as for Cancel.
    if (!mitFenstern())
        return std::nullopt;
    // Declared before the dialog so that it is destroyed after it; the dialog holds a pointer to
    // it.
    Dateisymbole symbole(filter);
    const std::unique_ptr<QFileDialog> dialog = dateidialog(boxEltern(), titel, vorgabe, qtFilter(filter), symbole);
    QFileDialog& d = *dialog;
    d.setOption(QFileDialog::DontConfirmOverwrite, !ueberschreibenFragen);
    d.setOption(QFileDialog::ReadOnly, false);
    if (neu) {
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setFileMode(QFileDialog::AnyFile);
    } else {
        d.setAcceptMode(QFileDialog::AcceptOpen);
        d.setFileMode(QFileDialog::ExistingFile);
    }
    dateidialogGroesse(d);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return std::nullopt;
    return d.selectedFiles().first();
}

std::optional<QString> ordnerWaehlen(const QString& titel, const QString& vorgabe)
{
    // The script gets the same kind of question as for a file, with an empty filter.
    if (skriptAktiv())
        return skriptDatei(titel, QString(), vorgabe);
    if (!mitFenstern())
        return std::nullopt;
    QFileDialog d(boxEltern(), titel, vorgabe);
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly, true);
    dateidialogGroesse(d);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return std::nullopt;
    return d.selectedFiles().first();
}

std::optional<QColor> farbeWaehlen(const QColor& vorgabe)
{
    if (skriptAktiv()) {
        Frage f;
        f.art = Frage::Art::Eingabe;
        f.text = QStringLiteral("Farbe");
        // The script sees the preset as "#rrggbb" and may answer in that form or with a colour
        // name such as "red". Text that is no colour counts as Cancel.
        f.eingabe = vorgabe.name();
        const Antwort a = Benutzer::aktuell().fragen(f);
        if (a.ergebnis == ErgAbbrechen || !a.text)
            return std::nullopt;
        const QColor c = QColor::fromString(*a.text);
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    }
    if (!mitFenstern())
        return std::nullopt;
    // getColor returns an invalid colour when the user cancels, which becomes nullopt.
    const QColor c = QColorDialog::getColor(vorgabe, boxEltern());
    return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
}

// Takes what follows the last dot: "*.KD" gives "KD". A pattern without a dot, or with a wildcard
// after it as in "*.*", gives an empty string, meaning no suffix to add.
QString musterEndung(const QString& muster)
{
    const QString m = muster.trimmed();
    const qsizetype p = m.lastIndexOf(QLatin1Char('.'));
    if (p < 0)
        return QString();
    const QString e = m.mid(p + 1);
    return e.contains(QLatin1Char('*')) || e.contains(QLatin1Char('?')) ? QString() : e;
}

QString mitEndung(const QString& name, const QString& muster)
{
    const QString e = musterEndung(muster);
    if (e.isEmpty() || name.isEmpty())
        return name;
    // Backslashes are turned round in a copy, just to find the last path part; the returned name
    // keeps its own separators.
    QString datei = name;
    datei.replace(QLatin1Char('\\'), QLatin1Char('/'));
    datei = datei.mid(datei.lastIndexOf(QLatin1Char('/')) + 1);
    // A dot inside the file name counts as a suffix, so "Liste.txt" stays as it is, while "Liste"
    // with "*.KD" becomes "Liste.KD". A dot at the very start does not count: ".abc" becomes
    // ".abc.KD". A path ending in a separator has no file name and is returned unchanged.
    if (datei.isEmpty() || datei.lastIndexOf(QLatin1Char('.')) > 0)
        return name;
    return name + QLatin1Char('.') + e;
}

std::optional<QString> speichernWaehlen(QWidget* eltern, const QString& titel, const QString& filter, const QString& ordner,
                                        const QString& muster)
{
    if (skriptAktiv() || !mitFenstern()) {
        const std::optional<QString> n = dateiWaehlen(titel, filter, ordner, true);
        if (!n || n->isEmpty())
            return n;
        return mitEndung(*n, muster);
    }
    // The Qt filters and the first pattern of each type, in the same order.
    const QStringList qt = qtFilter(filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    QStringList erstes;
    const QStringList teile = filter.split(QLatin1Char('|'));
    // One entry per filter pair, at the same index as in qt: "*.KD;*.KX" contributes "*.KD".
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2)
        erstes << teile[i + 1].split(QLatin1Char(';')).value(0);
    Dateisymbole symbole(filter);
    const std::unique_ptr<QFileDialog> dialog =
        dateidialog(eltern ? eltern : boxEltern(), titel, ordner, qt.join(QStringLiteral(";;")), symbole);
    QFileDialog& d = *dialog;
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setOption(QFileDialog::DontConfirmOverwrite, true);
    // Holds references to d, qt and erstes. The dialog is declared after the two lists and so is
    // destroyed first, and the connection ends with it.
    auto endungSetzen = [&d, &qt, &erstes](const QString& f) {
        const qsizetype i = qt.indexOf(f);
        d.setDefaultSuffix(i >= 0 ? musterEndung(erstes.value(i)) : QString());
    };
    QObject::connect(&d, &QFileDialog::filterSelected, &d, endungSetzen);
    // Without a match for muster the first file type is preselected; with several matches the last
    // one wins.
    qsizetype start = 0;
    for (qsizetype i = 0; i < erstes.size(); ++i)
        if (erstes[i].compare(muster.trimmed(), Qt::CaseInsensitive) == 0)
            start = i;
    if (start < qt.size()) {
        d.selectNameFilter(qt[start]);
        // filterSelected reports choices made by the user, so the suffix for the preselected type
        // is set by hand.
        endungSetzen(qt[start]);
    }
    dateidialogGroesse(d);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return std::nullopt;
    // Adds the suffix if the name still has none. If the selected filter is not in the list,
    // indexOf gives -1 and value falls back to muster.
    return mitEndung(d.selectedFiles().first(), erstes.value(qt.indexOf(d.selectedNameFilter()), muster));
}

int modal(QDialog* fenster)
{
    // With a script the dialog is not executed; the script recognises it by object name and title,
    // and its result code takes the place of exec()'s. fenster must not be null.
    if (skriptAktiv()) {
        Frage f;
        f.art = Frage::Art::Modal;
        f.text = fenster->objectName();
        f.titel = fenster->windowTitle();
        return Benutzer::aktuell().fragen(f).ergebnis;
    }
    return fenster->exec();
}

QString ohneKuerzel(const QString& text)
{
    QString aus;
    aus.reserve(text.size());
    // "&Datei && mehr" becomes "Datei & mehr". A single "&" at the very end has nothing to mark
    // and stays.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A mark takes the character after it as it stands, so "&&" leaves one "&".
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        aus += text.at(i);
    }
    return aus;
}

int twipsZuPixel(int twips)
{
    // An inch has 1440 twips, so 15 twips per pixel corresponds to 96 dpi, the value used when no
    // screen is known. At 120 dpi it is 12, and 1440 twips become 120 pixels.
    double tpp = 15.0;
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()); app && app->primaryScreen()) {
        const double dpi = app->primaryScreen()->logicalDotsPerInchX();
        if (dpi > 0)
            tpp = 1440.0 / dpi;
    }
    return static_cast<int>(twips / tpp + 0.5);
}

int pixelZuTwips(int pixel)
{
    // twipsZuPixel(1440) is the number of pixels per inch: at 96 dpi, 10 pixels give 14400 / 96 =
    // 150 twips. The division drops fractions, and max keeps the divisor from being zero.
    return pixel * 1440 / std::max(1, twipsZuPixel(1440));
}

}  // namespace Ui

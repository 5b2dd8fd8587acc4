// Window translation covers the widget kinds that stand in for the old controls:
//   window                caption := text of its Tag
//   QGroupBox, QLabel     caption := text of the Tag; tooltip rule
//   QMenu / QAction       a caption holding a number other than 0 becomes its text
//   QTabWidget, QTabBar   each tab: caption := text of the tab's data (QTabBar::tabData); tooltip rule
//   QToolBar              each action: caption := text of the action's Tag; tooltip rule; entries of
//                         its drop-down menu: text of the entry's Tag
//   QStatusBar            each panel: tooltip rule only
//   QTreeWidget, QTableWidget  column headings := text of the heading's Tag (header data, Qt::UserRole);
//                         tooltip rule
//   Uebersetzbar          translates itself (wizard and wizard pages)
//   QTimer etc.           nothing (no widgets)
//   any other widget      Tag > 0: its "text" (buttons, check boxes, line edits); tooltip rule
// Tooltip rule: with short help on, or in the main window, a tooltip that holds a number > 0 becomes
// its text; otherwise the tooltip is cleared. The number is kept in "TipTag", so a later translation
// (language switch) finds it again.
#include "sprachemodul.h"

#include "programm.h"
#include "sys/texte.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QPointer>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>
#include <QWidget>

#include <vector>

namespace Sprachemodul {

namespace {

struct Texte {
    std::shared_ptr<db::Database> db;
    std::unique_ptr<db::Table> languages;
};

Texte& texte()
{
    static Texte t;
    return t;
}

std::vector<std::weak_ptr<db::Database>>& offeneDatenbanken()
{
    static std::vector<std::weak_ptr<db::Database>> v;
    return v;
}

std::function<QString()>& aktivesFensterName()
{
    static std::function<QString()> f = [] {
        QWidget* w = qobject_cast<QApplication*>(QCoreApplication::instance())
                         ? QApplication::activeWindow() : nullptr;
        return w ? w->objectName() : QString();
    };
    return f;
}

// Number as the old number-to-text wrote it: a leading blank or the minus sign.
QString zahlText(int n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

void protokollieren(int nummer, const QString& text)
{
    QFile f(Programm::pfad(QStringLiteral("SprachDB_Fehler.txt")));
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    const QString fenster = aktivesFensterName()();
    if (fenster.isEmpty())
        return;   // file created or opened, no line without an active window
    const QString zeile = fenster + QStringLiteral("  ") + zahlText(nummer) + QLatin1Char(' ')
                          + QStringLiteral("   ") + text + QLatin1Char('\n');
    f.write(zeile.toUtf8());
}

// Leading whole number of a text, as the old Val did for captions like "4032 Kekule 1 Ahne".
bool fuehrendeZahl(const QString& s, int& zahl)
{
    const QString t = s.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    const int start = i;
    while (i < t.size() && t[i].isDigit())
        ++i;
    if (i == start)
        return false;
    bool ok = false;
    zahl = t.left(i).toInt(&ok);
    return ok;
}

int tagVon(const QObject* o, const char* name = "Tag")
{
    const QVariant v = o->property(name);
    if (!v.isValid())
        return 0;
    int n = 0;
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return v.toInt();
    return fuehrendeZahl(v.toString(), n) ? n : 0;
}

bool tipsAn(const QWidget* fenster)
{
    return Programm::zustand().kurzhilfe == 1 || istHauptfenster(fenster);
}

// Tooltip rule over a getter and setter.
template <typename Get, typename Set>
void tooltipRegel(QObject* traeger, bool an, Get get, Set set, const QByteArray& merker = "TipTag")
{
    int nr = tagVon(traeger, merker.constData());
    if (nr == 0) {
        int n = 0;
        if (fuehrendeZahl(get(), n) && n > 0) {
            nr = n;
            traeger->setProperty(merker.constData(), nr);
        }
    }
    if (an && nr > 0)
        set(Text_holen(nr));
    else
        set(QString());
}

void tooltipWidget(QWidget* w, bool an)
{
    tooltipRegel(w, an, [w] { return w->toolTip(); }, [w](const QString& s) { w->setToolTip(s); });
}

void tooltipAction(QAction* a, bool an)
{
    tooltipRegel(a, an, [a] { return a->toolTip() == a->text() ? QString() : a->toolTip(); },
                 [a](const QString& s) { a->setToolTip(s); });
}

void menueUebersetzen(QMenu* m)
{
    for (QAction* a : m->actions()) {
        int nr = tagVon(a, "CaptionTag");
        if (nr == 0) {
            int n = 0;
            if (fuehrendeZahl(a->text(), n) && n != 0) {
                nr = n;
                a->setProperty("CaptionTag", nr);
            }
        }
        if (nr != 0)
            a->setText(Text_holen(nr));
    }
}

void kopfzeileUebersetzen(QTreeWidget* t)
{
    QTreeWidgetItem* h = t->headerItem();
    for (int c = 0; h && c < t->columnCount(); ++c) {
        const int nr = h->data(c, Qt::UserRole).toInt();
        if (nr > 0)
            h->setText(c, Text_holen(nr));
    }
}

void kopfzeileUebersetzen(QTableWidget* t)
{
    for (int c = 0; c < t->columnCount(); ++c) {
        QTableWidgetItem* h = t->horizontalHeaderItem(c);
        if (!h)
            continue;
        const int nr = h->data(Qt::UserRole).toInt();
        if (nr > 0)
            h->setText(Text_holen(nr));
    }
}

void tabsUebersetzen(QTabBar* bar, bool an)
{
    for (int i = 0; i < bar->count(); ++i) {
        const int nr = bar->tabData(i).toInt();
        if (nr > 0)
            bar->setTabText(i, Text_holen(nr));
        tooltipRegel(bar, an, [bar, i] { return bar->tabToolTip(i); },
                     [bar, i](const QString& s) { bar->setTabToolTip(i, s); },
                     QByteArray("TabTipTag") + QByteArray::number(i));
    }
}

void steuerelementUebersetzen(QWidget* w, bool an)
{
    if (auto* u = dynamic_cast<Uebersetzbar*>(w)) {
        u->uebersetzen([](int n) { return Text_holen(n); });
        return;
    }
    const int tag = tagVon(w);
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        if (w->property("Tag").isValid())
            g->setTitle(Text_holen(tag));
        tooltipWidget(w, an);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        if (w->property("Tag").isValid())
            l->setText(Text_holen(tag));
        tooltipWidget(w, an);
    } else if (auto* m = qobject_cast<QMenu*>(w)) {
        menueUebersetzen(m);
    } else if (auto* mb = qobject_cast<QMenuBar*>(w)) {
        for (QAction* a : mb->actions()) {
            int nr = tagVon(a, "CaptionTag");
            int n = 0;
            if (nr == 0 && fuehrendeZahl(a->text(), n) && n != 0)
                a->setProperty("CaptionTag", nr = n);
            if (nr != 0)
                a->setText(Text_holen(nr));
        }
    } else if (auto* tw = qobject_cast<QTabWidget*>(w)) {
        tabsUebersetzen(tw->tabBar(), an);
    } else if (auto* tb = qobject_cast<QTabBar*>(w)) {
        if (!qobject_cast<QTabWidget*>(tb->parentWidget()))
            tabsUebersetzen(tb, an);
    } else if (auto* bar = qobject_cast<QToolBar*>(w)) {
        for (QAction* a : bar->actions()) {
            if (a->isSeparator())
                continue;
            if (a->property("Tag").isValid())
                a->setText(Text_holen(tagVon(a)));
            tooltipAction(a, an);
            if (QMenu* m = a->menu()) {
                for (QAction* e : m->actions())
                    if (e->property("Tag").isValid())
                        e->setText(Text_holen(tagVon(e)));
            }
        }
    } else if (auto* sb = qobject_cast<QStatusBar*>(w)) {
        for (QWidget* panel : sb->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            tooltipWidget(panel, an);
    } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
        kopfzeileUebersetzen(tree);
        tooltipWidget(w, an);
    } else if (auto* table = qobject_cast<QTableWidget*>(w)) {
        kopfzeileUebersetzen(table);
        tooltipWidget(w, an);
    } else {
        if (tag > 0) {
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                b->setText(Text_holen(tag));
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                e->setText(Text_holen(tag));
        }
        tooltipWidget(w, an);
    }
}

bool gehoertZuToolbar(QWidget* w)
{
    // The buttons inside a tool bar are translated through its actions.
    return qobject_cast<QToolButton*>(w) && qobject_cast<QToolBar*>(w->parentWidget());
}

}  // namespace

void Sprachdatenbank_oeffnen(const QString& pfad)
{
    Texte& t = texte();
    t.languages.reset();
    t.db = Datenbank_oeffnen(pfad, db::Database::Options{false, true, false});
    t.languages = t.db->openTable(QStringLiteral("Languages"));
    t.languages->setIndex(QStringLiteral("Counter"));
    Qt_Uebersetzung_laden(Programm::zustand().sprache);
}

bool Qt_Uebersetzung_laden(const QString& sprache)
{
    static const std::pair<const char*, const char*> sprachen[] = {
        {"deutsch", "de"},  {"english", "en"},   {"englisch", "en"}, {"francais", "fr"}, {"français", "fr"},
        {"nederlands", "nl"}, {"italiano", "it"}, {"espanol", "es"}, {"español", "es"}, {"dansk", "da"},
        {"svenska", "sv"},  {"norsk", "nb"},     {"polski", "pl"},   {"cesky", "cs"},   {"česky", "cs"},
    };
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    static QPointer<QTranslator> aktiv;
    if (aktiv) {
        QCoreApplication::removeTranslator(aktiv);
        delete aktiv;
    }
    QString kennung;
    for (const auto& [name, code] : sprachen)
        if (sprache.trimmed().compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0)
            kennung = QString::fromLatin1(code);
    // Qt's texts are English to begin with.
    if (kennung == QLatin1String("en"))
        return true;
    if (kennung.isEmpty())
        return false;
    auto* t = new QTranslator(app);
    if (!t->load(QLocale(kennung), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    aktiv = t;
    return true;
}

void Sprachdatenbank_schliessen()
{
    Texte& t = texte();
    t.languages.reset();
    if (t.db)
        t.db->close();
    t.db.reset();
}

bool Sprachdatenbank_offen()
{
    return texte().languages != nullptr && texte().db && texte().db->isOpen();
}

QString Text_holen(int nummer)
{
    const Programm::Zustand& z = Programm::zustand();
    const bool glossar = z.textbuild == Programm::Textbuild::Glossar;
    QString text = glossar ? QStringLiteral("????") : QStringLiteral("???");
    Texte& t = texte();
    if (!t.languages || !t.db || !t.db->isOpen())
        return text;
    bool gefunden = false;
    try {
        t.languages->seek(QStringLiteral("="), {db::Value(nummer)});
        if (!t.languages->noMatch()) {
            gefunden = true;
            const db::Value v = t.languages->field(z.sprache);
            text = v.text();
        }
    } catch (const db::Error&) {
        // no such column: keep "???"
    }
    if (!gefunden)
        return text;
    if (text.contains(QLatin1Char('#'))) {
        text.replace(QStringLiteral("#PROGNAME#"), z.titel);
        text.replace(QStringLiteral("#APPNAME#"), z.titel);
    }
    if (z.textbuild != Programm::Textbuild::Aktuell) {
        // The glossary and the update manager carry the older lookup: no log, empty stays empty.
        return text;
    }
    if (text.startsWith(QStringLiteral("+++"))) {
        protokollieren(nummer, text);
        return QStringLiteral("???");
    }
    if (text.trimmed().isEmpty())
        return QStringLiteral("??") + QString::number(nummer) + QStringLiteral("??");
    return text;
}

namespace {
// The platform's controls take their texts and the program's title from here.
[[maybe_unused]] const bool textquelle_gesetzt = (sys::setTextSource(&Text_holen, [] { return Programm::zustand().titel; }), true);
}  // namespace

void Formular_uebersetzen(QWidget* fenster)
{
    if (!fenster)
        return;
    fenster->setCursor(Qt::WaitCursor);
    if (fenster->property("Tag").isValid())
        fenster->setWindowTitle(Text_holen(tagVon(fenster)));
    const bool an = tipsAn(fenster);
    const QList<QWidget*> kinder = fenster->findChildren<QWidget*>();
    for (QWidget* w : kinder) {
        if (gehoertZuToolbar(w))
            continue;
        steuerelementUebersetzen(w, an);
    }
    // Menus of a main window's menu bar are separate widgets but still children: covered above.
}

std::shared_ptr<db::Database> Datenbank_oeffnen(const QString& pfad, db::Database::Options opt)
{
    auto d = db::Database::open(pfad, opt);
    auto& v = offeneDatenbanken();
    std::erase_if(v, [](const std::weak_ptr<db::Database>& w) { return w.expired(); });
    v.push_back(d);
    return d;
}

namespace {
QString normalisiert(const QString& pfad)
{
    QString p = pfad;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QFileInfo fi(p);
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : c;
}
}  // namespace

void Datenbanken_schliessen(const QString& datei)
{
    auto& v = offeneDatenbanken();
    const QString ziel = datei.trimmed().isEmpty() ? QString() : normalisiert(datei);
    for (auto it = v.rbegin(); it != v.rend(); ++it) {
        auto d = it->lock();
        if (!d || !d->isOpen())
            continue;
        if (ziel.isEmpty() || normalisiert(d->path()) == ziel) {
            if (d == texte().db)
                texte().languages.reset();
            d->close();
        }
    }
    std::erase_if(v, [](const std::weak_ptr<db::Database>& w) {
        auto d = w.lock();
        return !d || !d->isOpen();
    });
}

QString Pfad_ohne_Datei(const QString& pfad)
{
    const int i = std::max(pfad.lastIndexOf(QLatin1Char('\\')), pfad.lastIndexOf(QLatin1Char('/')));
    return i < 0 ? QString() : pfad.left(i);
}

void setzeAktivesFenster(std::function<QString()> name)
{
    aktivesFensterName() = std::move(name);
}

bool istHauptfenster(const QWidget* fenster)
{
    return fenster && fenster->objectName() == QLatin1String("Container");
}

}  // namespace Sprachemodul

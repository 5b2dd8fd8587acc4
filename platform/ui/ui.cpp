#include "ui.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace Ui {

namespace {

std::function<Antwort(const Frage&)>& skript()
{
    static std::function<Antwort(const Frage&)> s;
    return s;
}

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
    const QStringList teile = filter.split(QLatin1Char('|'));
    QStringList aus;
    for (int i = 0; i + 1 < teile.size(); i += 2) {
        QString muster = teile[i + 1];
        muster.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString beschr = teile[i];
        const int k = beschr.indexOf(QLatin1Char('('));
        if (k >= 0)
            beschr = beschr.left(k).trimmed();
        // The patterns as given and in lower case, each once.
        const QString klein = muster.toLower();
        aus << QStringLiteral("%1 (%2)").arg(beschr, klein == muster ? muster : muster + QLatin1Char(' ') + klein);
    }
    return aus.join(QStringLiteral(";;"));
}

}  // namespace

void setSkript(std::function<Antwort(const Frage&)> s) { skript() = std::move(s); }
bool skriptAktiv() { return static_cast<bool>(skript()); }

void setHauptfenster(QWidget* w) { haupt() = w; }
QWidget* hauptfenster() { return haupt().data(); }

int ask(const QString& text, int knoepfe, int symbol, const QString& titel, int vorgabe)
{
    if (skript())
        return skript()(Frage{Frage::Art::Meldung, text, titel, knoepfe, vorgabe, symbol, {}}).ergebnis;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return knoepfe == JaNein || knoepfe == JaNeinAbbrechen ? ErgJa : ErgOK;
    QMessageBox box(icon(symbol), titel, text, QMessageBox::NoButton, hauptfenster());
    std::vector<std::pair<QMessageBox::StandardButton, int>> k;
    switch (knoepfe) {
    case OKAbbrechen: k = {{QMessageBox::Ok, ErgOK}, {QMessageBox::Cancel, ErgAbbrechen}}; break;
    case JaNeinAbbrechen:
        k = {{QMessageBox::Yes, ErgJa}, {QMessageBox::No, ErgNein}, {QMessageBox::Cancel, ErgAbbrechen}};
        break;
    case JaNein: k = {{QMessageBox::Yes, ErgJa}, {QMessageBox::No, ErgNein}}; break;
    case WiederholenAbbrechen: k = {{QMessageBox::Retry, ErgWiederholen}, {QMessageBox::Cancel, ErgAbbrechen}}; break;
    default: k = {{QMessageBox::Ok, ErgOK}}; break;
    }
    for (size_t i = 0; i < k.size(); ++i) {
        box.addButton(k[i].first);
        if (static_cast<int>(i) + 1 == vorgabe)
            box.setDefaultButton(k[i].first);
    }
    const auto gewaehlt = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& [b, e] : k)
        if (b == gewaehlt)
            return e;
    return k.size() > 1 ? ErgAbbrechen : ErgOK;
}

int ask3(const QString& titel, const QString& text, const QStringList& beschriftungen, int vorgabe)
{
    if (skript())
        return skript()(Frage{Frage::Art::Dreiknopf, text, titel, 0, vorgabe, Fragezeichen, beschriftungen}).ergebnis;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 3;
    QMessageBox box(QMessageBox::Question, titel, text, QMessageBox::NoButton, hauptfenster());
    std::vector<QPushButton*> knoepfe;
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = box.addButton(beschriftungen.value(i), i == 2 ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        knoepfe.push_back(b);
        if (i + 1 == vorgabe)
            box.setDefaultButton(b);
    }
    box.setEscapeButton(knoepfe[2]);
    box.exec();
    for (int i = 0; i < 3; ++i)
        if (box.clickedButton() == knoepfe[i])
            return i + 1;
    return 3;
}

std::optional<QString> input(const QString& prompt, const QString& titel, const QString& vorgabe, int xTwips,
                             int yTwips)
{
    if (skript()) {
        Antwort a = skript()(Frage{Frage::Art::Eingabe, prompt, titel, OKAbbrechen, 1, KeinSymbol, {}});
        return a.ergebnis == ErgAbbrechen ? std::nullopt : a.text;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return std::nullopt;
    QInputDialog d(hauptfenster());
    d.setWindowTitle(titel);
    d.setLabelText(prompt);
    d.setTextValue(vorgabe);
    if (xTwips >= 0 && yTwips >= 0)
        d.move(twipsZuPixel(xTwips), twipsZuPixel(yTwips));
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.textValue();
}

std::optional<QString> dateiWaehlen(const QString& titel, const QString& filter, const QString& vorgabe, bool neu)
{
    if (skript()) {
        Antwort a = skript()(Frage{Frage::Art::Datei, titel, titel, OKAbbrechen, 1, KeinSymbol, {filter, vorgabe}});
        return a.ergebnis == ErgAbbrechen ? std::nullopt : a.text;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return std::nullopt;
    QFileDialog d(hauptfenster(), titel, vorgabe, qtFilter(filter));
    d.setOption(QFileDialog::DontConfirmOverwrite, true);
    d.setOption(QFileDialog::ReadOnly, false);
    if (neu) {
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setFileMode(QFileDialog::AnyFile);
    } else {
        d.setAcceptMode(QFileDialog::AcceptOpen);
        d.setFileMode(QFileDialog::ExistingFile);
    }
    if (!vorgabe.isEmpty())
        d.selectFile(vorgabe);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return std::nullopt;
    return d.selectedFiles().first();
}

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
    QString datei = name;
    datei.replace(QLatin1Char('\\'), QLatin1Char('/'));
    datei = datei.mid(datei.lastIndexOf(QLatin1Char('/')) + 1);
    if (datei.isEmpty() || datei.lastIndexOf(QLatin1Char('.')) > 0)
        return name;
    return name + QLatin1Char('.') + e;
}

std::optional<QString> speichernWaehlen(QWidget* eltern, const QString& titel, const QString& filter,
                                        const QString& ordner, const QString& muster)
{
    if (skript() || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        const std::optional<QString> n = dateiWaehlen(titel, filter, ordner, true);
        if (!n || n->isEmpty())
            return n;
        return mitEndung(*n, muster);
    }
    // The Qt filters and the first pattern of each type, in the same order.
    const QStringList qt = qtFilter(filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    QStringList erstes;
    const QStringList teile = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2)
        erstes << teile[i + 1].split(QLatin1Char(';')).value(0);
    QFileDialog d(eltern ? eltern : hauptfenster(), titel, ordner, qt.join(QStringLiteral(";;")));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setOption(QFileDialog::DontConfirmOverwrite, true);
    auto endungSetzen = [&d, &qt, &erstes](const QString& f) {
        const qsizetype i = qt.indexOf(f);
        d.setDefaultSuffix(i >= 0 ? musterEndung(erstes.value(i)) : QString());
    };
    QObject::connect(&d, &QFileDialog::filterSelected, &d, endungSetzen);
    qsizetype start = 0;
    for (qsizetype i = 0; i < erstes.size(); ++i)
        if (erstes[i].compare(muster.trimmed(), Qt::CaseInsensitive) == 0)
            start = i;
    if (start < qt.size()) {
        d.selectNameFilter(qt[start]);
        endungSetzen(qt[start]);
    }
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return std::nullopt;
    return mitEndung(d.selectedFiles().first(), erstes.value(qt.indexOf(d.selectedNameFilter()), muster));
}

int modal(QDialog* fenster)
{
    if (skript())
        return skript()(Frage{Frage::Art::Modal, fenster->objectName(), fenster->windowTitle(), OK, 1, KeinSymbol, {}})
            .ergebnis;
    return fenster->exec();
}

QString ohneKuerzel(const QString& text)
{
    QString aus;
    aus.reserve(text.size());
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
    return pixel * 1440 / std::max(1, twipsZuPixel(1440));
}

}  // namespace Ui

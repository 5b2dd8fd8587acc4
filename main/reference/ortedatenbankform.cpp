/*
 * Browses the places database, shows each entry's description and picture, and copies entries into
 * the user's open database. laden finds the picture file and keeps its path in m_bild, which
 * speichern later writes together with the description and the caption. Bild_waehlen replaces that
 * path and stores it at once. Saving and choosing a picture need editing mode and a current entry;
 * copying needs an entry and both databases open.
 */
#include "ortedatenbankform.h"

#include "referenzbrowser.h"

#include "main/core/anzeige.h"
#include "main/core/bilder.h"
#include "main/core/container.h"

#include "base/dateienmodul.h"
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "ui/richtextbox.h"
#include "sys/paths.h"
#include "sys/textzahl.h"
#include "ui/rtf_leiste.h"
#include "ui/ui.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace ZIVIR1 {

using Sprachemodul::T;

// Takes the places database already open in Datenbankmodul, where the notes browser opens its own.
// It may be null, which startort and kopieren check for.
Ortedatenbankform::Ortedatenbankform()
    : Referenzbrowser(QStringLiteral("Ortedatenbankform"), Referenzdb::Orte(), Datenbankmodul::offen().orteDb,
                      Referenzdb::Editiermodus(Referenzdb::Orte(), Editon_gedrueckt()), true, QStringLiteral("Orte.mdb"))
{
    setWindowTitle(T(22005));
    Kopierknopf()->setToolTip(T(6502));
    Namensbox()->setToolTip(T(6512));
    seite_hinzufuegen(beschreibungsseite(), T(8068));
    seite_hinzufuegen(bildseite(), T(1078));
    // The caption is a plain line edit created here, so it has to be signed up for saving when the
    // focus leaves it.
    beim_verlassen_speichern(bildText);
    connect(Bildanker, &QToolButton::clicked, this, &Ortedatenbankform::Bild_waehlen);
    // Must follow the two pages, because the first load fills their widgets without null checks.
    anfangen(startort());
}

QWidget* Ortedatenbankform::beschreibungsseite()
{
    auto* s = new QWidget;
    auto* l = new QVBoxLayout(s);
    auto* platz = new QVBoxLayout;
    Orttext = rtf_anlegen(platz, QStringLiteral("Orttext"), 6508);
    l->addWidget(Beschriftung(6508, Orttext));
    l->addLayout(platz, 1);
    return s;
}

QWidget* Ortedatenbankform::bildseite()
{
    auto* s = new QWidget;
    auto* g = new QGridLayout(s);
    Bild = new QLabel;
    Bild->setObjectName(QStringLiteral("Bild"));
    Bild->setAlignment(Qt::AlignCenter);
    Bild->setFrameShape(QFrame::StyledPanel);
    // This minimum size is also the box into which laden and Bild_waehlen scale the picture.
    Bild->setMinimumSize(Ui::twipsZuPixel(4500), Ui::twipsZuPixel(3000));
    Bildanker = Plusknopf("Bildanker");
    Bildanker->setVisible(m_edit);
    g->addWidget(Beschriftung(1078, Bild), 0, 0);
    g->addWidget(Bildanker, 0, 1, Qt::AlignRight);
    g->addWidget(Bild, 1, 0, 1, 2);
    bildText = new QLineEdit;
    bildText->setObjectName(QStringLiteral("bildText"));
    bildText->setMaxLength(255);
    bildText->setToolTip(T(3624));
    bildText->setReadOnly(!m_edit);
    g->addWidget(Beschriftung(3625, bildText), 2, 0, 1, 2);
    g->addWidget(bildText, 3, 0, 1, 2);
    g->setRowStretch(1, 1);
    return s;
}

qint64 Ortedatenbankform::startort() const
{
    // The list starts at the place the place window shows.
    if (!bank())
        return 0;
    return Referenzdb::Erster_Treffer(*bank(), m_art, Aufruferliste_text(QStringLiteral("Orteform")));
}

void Ortedatenbankform::laden(qint64 n)
{
    const std::optional<Saetze::Referenzbank::Bankeintrag> r = eintrag_lesen(n);
    if (!r) {
        zeigen(0, QString());
        const QSignalBlocker b(Orttext);
        Ui::RTF_laden(*Orttext, QString());
        Bild->clear();
        bildText->clear();
        // Forgets the path along with the picture, so that the previous place's file does not stay
        // behind as the current one.
        m_bild.clear();
        return;
    }
    // Both an empty column and the stored words "Kein Bild" mean that there is no picture, and no
    // file is searched for then.
    QString datei = textzahl::trim(r->bildfile.text());
    if (datei == QLatin1String("Kein Bild"))
        datei.clear();
    const QString pfad = datei.isEmpty() ? QString() : Dateienmodul::Datei_suchen(datei, Bilderordner(), 0);
    // A picture found elsewhere is written back only while the shipped data are being edited.
    if (m_edit && !pfad.isEmpty() && pfad != datei)
        try {
            Referenzdb::Ortbild_setzen(*bank(), n, pfad);
        } catch (const db::Error& e) {
            fehler(e);
        }
    m_bild = pfad;
    Bild->clear();
    if (!pfad.isEmpty()) {
        const QPixmap p(sys::toSlashes(pfad));
        const QSize box = Bild->minimumSize();
        // Pictures are scaled down but never up here. In a box of 300 by 200, one of 600 by 200
        // becomes 300 by 100, and one of 150 by 100 keeps its size.
        Bild->setPixmap(p.width() > box.width() || p.height() > box.height()
                            ? p.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                            : p);
    }
    bildText->setText(textzahl::trim(r->bildtext.text()));
    {
        const QSignalBlocker b(Orttext);
        Ui::RTF_laden(*Orttext, r->memo.text());
    }
    zeigen(n, r->name.text());
}

// Writes m_bild as it stands, so the path must already belong to the current entry; laden and
// Bild_waehlen see to that.
void Ortedatenbankform::speichern()
{
    if (!m_edit || satz() <= 0)
        return;
    try {
        Referenzdb::Ort_speichern(*bank(), satz(), Orttext->textRTF(), m_bild, bildText->text());
    } catch (const db::Error& e) {
        fehler(e);
    }
}

void Ortedatenbankform::Bild_waehlen()
{
    if (!m_edit || satz() <= 0)
        return;
    // The dialog opens at the present picture if its file can be found, otherwise in the picture
    // folder.
    QString start = m_bild.isEmpty() ? QString() : Dateienmodul::Datei_suchen(m_bild, Bilderordner(), 0);
    if (start.isEmpty())
        start = Bilderordner() + QStringLiteral("/*.*");
    const std::optional<QString> datei = Ui::dateiWaehlen(
        T(1078), QStringLiteral("Alle Bilder|*.jpg;*.bmp;*.ico;*.png|JPG (*.jpg)|*.jpg|BMP (*.bmp)|*.bmp|ICO (*.ico)|*.ico"),
        start, false);
    // A cancelled dialog leaves the path, the picture and the record as they were.
    if (!datei)
        return;
    m_bild = *datei;
    const QPixmap p(sys::toSlashes(m_bild));
    // A null pixmap cannot be scaled, so a file Qt cannot read simply empties the label. Unlike in
    // laden, small pictures are enlarged to the box as well.
    Bild->setPixmap(p.isNull() ? QPixmap() : p.scaled(Bild->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    try {
        // Stored at once, without waiting for speichern.
        Referenzdb::Ortbild_setzen(*bank(), satz(), m_bild);
    } catch (const db::Error& e) {
        fehler(e);
    }
}

void Ortedatenbankform::kopieren()
{
    Referenzdb::Kopie k;
    auto& o = Datenbankmodul::offen();
    if (bank() && o.offen() && satz() > 0)
        try {
            // New places get the mark set in the INI file, "1" if the entry is missing, just as
            // places created by hand in Orteform do.
            const qint64 marker = INI::ini_lesen(Programm::programmIni(), QStringLiteral("Ansicht"),
                                                 QStringLiteral("NeueMarkieren"), QStringLiteral("1"))
                                      .toLongLong();
            k = Referenzdb::Ort_kopieren(*bank(), *o.kd, satz(), Bilderordner(), marker);
        } catch (const db::Error& e) {
            fehler(e);
            return;
        }
    kopiermeldung(6507, k.kreis);
    // Notes the first copied record only if there is one; k.erster stays at its default when
    // nothing could be copied.
    if (k.erster > 0)
        setKopiermarke(k.erster);
}

}  // namespace ZIVIR1

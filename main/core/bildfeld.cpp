/*
 * Builds the picture area of a record window and switches the picture shown in it. The controls
 * are made once under fixed object names, by which Bildfeld_zeigen later finds them in the window.
 * Two tags carry the state: that of "Bild" names the linked picture, on which clicks act, and that
 * of "Bildanker" names the picture last shown, which decides between loading and mere refitting.
 */
#include "bildfeld.h"

#include "bilder.h"
#include "fenster_aufrufen.h"
#include "datensatzfenster.h"
#include "verknuepfung_auswahl.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

namespace ZIVIR1 {

namespace {

// The picture of a record window: the picture record's number is its Satzverweis.
class Bildverweis : public QLabel, public Satzverweis {
public:
    using QLabel::QLabel;
};

// Lays the frame over the whole area, the button on its top right corner, the media sign to the
// button's left, and fits the picture into the frame.
class Bildflaeche : public QWidget {
public:
    Bildflaeche(Datensatzfenster& fenster, Datenbankmodul::Offen& offen, const QString& aufrufer)
        : m_fenster(fenster), m_offen(offen)
    {
        setMinimumSize(160, 120);
        m_rahmen = new QFrame(this);
        m_rahmen->setObjectName(QStringLiteral("Bildrahmen"));
        m_rahmen->setFrameShape(QFrame::StyledPanel);
        m_rahmen->setFrameShadow(QFrame::Sunken);
        m_bild = new Bildverweis(this);
        m_bild->setObjectName(QStringLiteral("Bild"));
        m_bild->setScaledContents(true);
        m_bild->setCursor(Qt::PointingHandCursor);
        m_bild->hide();
        m_bild->installEventFilter(this);
        m_multimed = new QLabel(this);
        m_multimed->setObjectName(QStringLiteral("multimed"));
        m_multimed->setCursor(Qt::PointingHandCursor);
        m_multimed->hide();
        m_multimed->installEventFilter(this);
        m_anker = new QToolButton(this);
        m_anker->setObjectName(QStringLiteral("Bildanker"));
        m_anker->setText(QStringLiteral("+"));
        m_anker->setProperty("Tag", qint64(0));
        connect(m_anker, &QToolButton::clicked, this, [this, aufrufer] {
            Bildauswahl_oeffnen(m_fenster, m_offen, aufrufer);
            // The number linked when the call returns counts as shown, so a following
            // Bildfeld_zeigen with it only refits.
            Feld_tag_setzen(m_anker, Bild_tag(m_bild));
        });
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        m_rahmen->setGeometry(rect());
        const QSize a = m_anker->sizeHint();
        m_anker->setGeometry(width() - a.width(), 0, a.width(), a.height());
        const QSize m = m_multimed->sizeHint();
        // With a width of 300, a button 20 wide and a sign 16 wide, the button starts at 280 and
        // the sign at 280 - 16 - 4 = 260.
        m_multimed->setGeometry(m_anker->x() - m.width() - 4, (a.height() - m.height()) / 2, m.width(), m.height());
        m_anker->raise();
        m_multimed->raise();
        if (!m_bild->pixmap().isNull())
            Bilder::Bild_einpassen(m_bild, m_rahmen);
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The cast to a mouse event is only valid because the type is tested first.
        if (e->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
            return false;
        const qint64 n = Bild_tag(m_bild);
        if (o == m_bild && n > 0) {
            Fenster_aufrufen(QStringLiteral("Einzelbildform"), 0, n, 0);
        } else if (o == m_multimed) {
            // The path goes by reference, so an empty variable is needed; the record number
            // selects the file.
            QString pfad;
            Multimedia_abspielen(n, pfad);
        }
        // Returning false lets the label still receive the click.
        return false;
    }

private:
    Datensatzfenster& m_fenster;
    Datenbankmodul::Offen& m_offen;
    QFrame* m_rahmen;
    QLabel* m_bild;
    QLabel* m_multimed;
    QToolButton* m_anker;
};

}  // namespace

QWidget* Bildfeld_anlegen(Datensatzfenster& fenster, Datenbankmodul::Offen& offen, const QString& aufrufer)
{
    return new Bildflaeche(fenster, offen, aufrufer);
}

// Going from 12 to 12 only refits, while 12, 0, 12 loads twice, because 0 clears the pixmap and
// the button's tag. A picture that left no pixmap is tried again on the next call.
void Bildfeld_zeigen(QWidget& fenster, qint64 n)
{
    auto* bild = fenster.findChild<QLabel*>(QStringLiteral("Bild"));
    auto* rahmen = fenster.findChild<QWidget*>(QStringLiteral("Bildrahmen"));
    auto* anker = fenster.findChild<QWidget*>(QStringLiteral("Bildanker"));
    if (!bild || !rahmen)
        return;
    if (n <= 0) {
        bild->clear();
        bild->hide();
        Bild_tag_setzen(bild, 0);
        if (auto* m = fenster.findChild<QLabel*>(QStringLiteral("multimed")))
            m->hide();
    } else if (n != Feld_tag(anker) || bild->pixmap().isNull()) {
        Bild_anzeigen(fenster, n);
    } else {
        Bild_tag_setzen(bild, n);
        Bilder::Bild_einpassen(bild, rahmen);
        bild->show();
    }
    Feld_tag_setzen(anker, n);
}

}  // namespace ZIVIR1

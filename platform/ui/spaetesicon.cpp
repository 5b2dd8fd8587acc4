/*
 * Builds icons whose pictures are made at first use. Each spaetesIcon overload wraps a function
 * that makes the real icon in an engine; the engine's drawing and size queries go through echt(),
 * which runs that function once and keeps the result.
 */
#include "ui/spaetesicon.h"

#include <QApplication>
#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <functional>

namespace Ui {

namespace {

// Forwards to the real icon, made at the first call that needs its pictures.
class Spaetengine : public QIconEngine {
public:
    explicit Spaetengine(std::function<QIcon()> machen) : m_machen(std::move(machen)) {}

    // A copy taken before the first use carries the function along and makes its own icon later.
    QIconEngine* clone() const override { return new Spaetengine(*this); }
    QString key() const override { return QStringLiteral("Ui::spaetesIcon"); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        echt().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return echt().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // The ratio 1.0 asks for a picture in exactly these pixels, without the screen's scale.
        return echt().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return echt().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override { return echt().availableSizes(mode, state); }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        // The real icon must exist first; made later, it would overwrite m_echt and lose the added
        // picture.
        echt();
        m_echt.addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& datei, const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        echt();
        m_echt.addFile(datei, size, mode, state);
    }
    // Not read yet: a picture is there to be read.
    bool isNull() override { return m_machen ? false : m_echt.isNull(); }

private:
    const QIcon& echt()
    {
        // A filled m_machen means "not made yet". Emptying it also frees the data it captured.
        if (m_machen) {
            m_echt = m_machen();
            m_machen = nullptr;
        }
        return m_echt;
    }

    std::function<QIcon()> m_machen;
    QIcon m_echt;
};

}  // namespace

QIcon spaetesIcon(const QString& datei)
{
    // Checked at once, so that a missing file gives a null icon right away; the content is read
    // later.
    if (!QFileInfo(datei).isFile())
        return QIcon();
    return QIcon(new Spaetengine([datei] { return QIcon(datei); }));
}

QIcon spaetesIcon(const QByteArray& daten, const QIcon& ersatz)
{
    if (daten.isEmpty())
        return ersatz;
    // Captured by value, because the function runs after this call has returned.
    return QIcon(new Spaetengine([daten, ersatz] {
        QPixmap p;
        return p.loadFromData(daten) ? QIcon(p) : ersatz;
    }));
}

QIcon spaetesIcon(QStyle::StandardPixmap standard)
{
    // The style is asked at first use, so the one set at that time supplies the picture.
    return QIcon(new Spaetengine([standard] { return QApplication::style()->standardIcon(standard); }));
}

}  // namespace Ui

/*
 * Keeps the one Allgemein object that the report code shares, and fills its icon and event kind
 * tables. The record kind icons are drawn once, on the first call of allgemein(), while
 * ereignis_art_laden replaces the event kinds and their print icons on each call. ereignisbild and
 * ereignisartname look up those tables by kind number and find nothing before a load has
 * succeeded.
 */
#include "allgemein.h"

#include "kontext.h"

#include "base/datenbankmodul.h"
#include "base/sprachemodul.h"
#include "sys/paths.h"
#include "sys/textzahl.h"

#include <QPainter>

#include <algorithm>

namespace Modul {

namespace {

// A small kind icon: the letter on a coloured square (persons: a blue or red circle).
QImage kennbild(const QString& zeichen, QColor farbe, bool rund)
{
    QImage bild(16, 16, QImage::Format_ARGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(farbe.darker(140));
    p.setBrush(farbe);
    if (rund)
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    else
        p.drawRect(QRectF(0.5, 0.5, 15, 15));
    QFont f(QStringLiteral("Liberation Sans"));
    // Two letters such as "GF" get 8 pixels instead of 11 so that they fit the 16 pixel square.
    f.setPixelSize(zeichen.size() > 1 ? 8 : 11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, zeichen);
    return bild;
}

QHash<QString, QImage> kennbilder()
{
    QHash<QString, QImage> h;
    const QColor grau(96, 96, 96);
    for (const char* k : {"A", "B", "D", "E", "F", "N", "O", "R", "S", "U"})
        h.insert(QString::fromLatin1(k), kennbild(QString::fromLatin1(k), grau, false));
    for (const char* k : {"GF", "GD", "BD", "BP", "BS", "GO", "GU"})
        h.insert(QString::fromLatin1(k), kennbild(QString::fromLatin1(k), QColor(0, 96, 0), false));
    h.insert(QStringLiteral("Mann"), kennbild(QStringLiteral("M"), QColor(0, 64, 160), true));
    h.insert(QStringLiteral("Frau"), kennbild(QStringLiteral("F"), QColor(176, 0, 32), true));
    return h;
}

}  // namespace

Allgemein& allgemein()
{
    // Built on the first call, so the icons are not painted during static initialisation, before
    // the application object exists.
    static Allgemein a = [] {
        Allgemein x;
        x.Quellenimage = kennbilder();
        return x;
    }();
    return a;
}

std::vector<std::pair<QString, int>> Allgemein::arten_nach_namen() const
{
    std::vector<std::pair<QString, int>> arten;
    for (const ZIVIR1::Ereignisart& a : Ereignisarten.zeilen)
        arten.emplace_back(textzahl::trim(a.art), a.index);
    // The stable sort keeps names that differ only in case, such as "Taufe" and "taufe", in the
    // Index order set by ereignis_art_laden.
    std::stable_sort(arten.begin(), arten.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    return arten;
}

void Allgemein::ereignis_art_laden(Datenbankmodul::Offen& offen)
{
    // Both tables are emptied first, so an early return leaves no kinds or icons of the previously
    // loaded language behind.
    Ereignis_images.clear();
    Ereignisarten = {};
    std::shared_ptr<db::Database> d = offen.ereignisDb;
    if (!d || !d->isOpen()) {
        // The fallback opens the file just for this call: d is a local shared pointer and is not
        // stored in offen.
        const QString pfad = sys::findCaseInsensitive(kontext().programmordner, QStringLiteral("Ereignis.mdb"));
        if (pfad.isEmpty())
            return;
        try {
            d = Sprachemodul::Datenbank_oeffnen(pfad, db::Database::Options{false, true, false});
        } catch (const db::Error&) {
            return;
        }
    }
    const QString sprache = kontext().sprache;
    try {
        Ereignisarten = ZIVIR1::Ereignisarten_laden(*d, sprache);
    } catch (const db::Error&) {
        return;
    }
    // arten_nach_namen relies on this order for kinds of equal name.
    std::stable_sort(Ereignisarten.zeilen.begin(), Ereignisarten.zeilen.end(),
                     [](const ZIVIR1::Ereignisart& a, const ZIVIR1::Ereignisart& b) { return a.index < b.index; });
    // The print icons, each row on its own (a faulty row is passed over).
    for (ZIVIR1::Ereignisdruckart& a : ZIVIR1::Ereignisarten_fuer_Druck(*d, sprache, farbigeIcons))
        Ereignis_images.insert(QStringLiteral("I") + textzahl::trim(a.indextext),
                               Ereignisbild{std::move(a.icon), a.txtzeichen.leftJustified(10, u' ', true) + a.art});
}

// The pointer refers to an entry of the shared hash, so it must not be kept across a call of
// ereignis_art_laden, which clears that hash.
const Ereignisbild* ereignisbild(int art)
{
    const auto& bilder = allgemein().Ereignis_images;
    auto it = bilder.find(QStringLiteral("I") + QString::number(art));
    return it == bilder.end() ? nullptr : &it.value();
}

QString ereignisartname(int art)
{
    // The first 10 characters of the tag hold the padded sign: "*" plus nine blanks and "Geburt"
    // gives "Geburt".
    if (const Ereignisbild* b = ereignisbild(art))
        return b->tag.mid(10).trimmed();
    if (const ZIVIR1::Ereignisart* a = allgemein().Ereignisarten.finden(art))
        return a->art.trimmed();
    return QString();
}

}  // namespace Modul

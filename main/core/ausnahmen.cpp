/*
 * Turns whatever escapes an event handler into one text, rolls back the open transactions and only
 * then shows the text in a message box. Events go on being handled while the box is up, so the
 * rollback comes first and a second error in that time is rolled back but not shown.
 */
#include "ausnahmen.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "db/db.h"
#include "ui/ui.h"

#include <exception>

namespace ZIVIR1 {

namespace {

void zurueckrollen()
{
    Datenbankmodul::Offen& o = Datenbankmodul::offen();
    for (const auto* d : {&o.kd, &o.ereignisDb, &o.geschichteDb, &o.namenDb, &o.orteDb})
        if (*d && (*d)->isOpen() && (*d)->inTransaction())
            try {
                (*d)->rollback();
            } catch (...) {
                // the connection is gone: nothing left to undo
            }
}

}  // namespace

void Ausnahme_melden()
{
    QString text;
    try {
        // Rethrows the exception being handled so that the handlers below can sort it by type;
        // outside a catch block this would end in std::terminate.
        throw;
    } catch (const db::Error& e) {
        text = e.text.isEmpty() ? QStringLiteral("Fehler %1").arg(e.number) : e.text;
    } catch (const std::exception& e) {
        text = QString::fromLocal8Bit(e.what());
    } catch (...) {
        text = QStringLiteral("Unerwarteter Fehler");
    }
    zurueckrollen();
    static bool meldet = false;
    if (meldet)
        return;  // an error while the box is up: the box already tells
    meldet = true;
    try {
        Ui::ask(text, Ui::OK, Ui::Stopp, Programm::zustand().titel);
    } catch (...) {
    }
    meldet = false;
}

bool Anwendung::notify(QObject* empfaenger, QEvent* ereignis)
{
    try {
        return QApplication::notify(empfaenger, ereignis);
    } catch (...) {
        Ausnahme_melden();
        return false;
    }
}

}  // namespace ZIVIR1

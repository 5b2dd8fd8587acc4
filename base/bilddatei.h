// The stored place of a picture record's file after a search for it (Datei_suchen): a file found
// elsewhere becomes the record's new folder and file; a file found nowhere is cleared from the
// record when the user agrees (text 1701, Yes/No, No the default).
#pragma once

#include "db/db.h"

#include <QString>

#include <functional>

namespace Bilddatei {

// pfad: the search's result ("" nothing found), given back with "/" as the separator. A file
// found below the program folder gets its folder relative to it, with "\" ("Bilder\neu\"). A record
// without a file name, or whose stored file is the one found, stays as it is; so does a missing
// record. The question goes through the user-interaction interface under the title given;
// vorFrage runs just before it (a window kept on top lets it through).
void eintragen(db::Database& kd, qint64 bild, QString& pfad, const QString& titel, const std::function<void()>& vorFrage = {});

}  // namespace Bilddatei

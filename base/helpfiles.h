// The help of the windows: HTML topic files shipped beside the help file.
#pragma once

#include <QString>

namespace Helpfiles {

// Opens the topic ("Datenblattform.htm") of the help file through the desktop. The topic file is
// looked for (without regard to case) in the help file itself when that is a folder, in the folder
// named like the help file without its ending ("Hilfe.chm" -> "Hilfe"), and beside the help file;
// without a topic the help file itself is opened. When there is no such file the help is not
// installed: a message (text 21700) names the page that is missing; a page the desktop cannot
// open gives text 1099. True when the page was handed to the desktop.
bool HTML_Hilfe(const QString& hilfedatei, const QString& thema);

// The file HTML_Hilfe would open, "" when there is none.
QString Hilfethema_finden(const QString& hilfedatei, const QString& thema);

}  // namespace Helpfiles

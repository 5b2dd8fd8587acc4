// Paths. The code builds Windows-style paths ("exchange\import.tmp", "C:\Bilder\Oma.jpg",
// "<program folder>\programm.ini"). Convention of this layer and the base library:
// - every function accepts "\" and "/" as separators;
// - every function returns paths with "/" (the platform separator);
// - "a folder with a trailing backslash" means a folder text that ends in "/".
// File and folder names are matched without regard to case where the exact name does not exist,
// so that shipped files can be named "Buch.gif" while the code asks for "buch.gif".
#pragma once

#include <QChar>
#include <QHash>
#include <QString>

namespace sys {

// The program folder of the running program (native, no trailing separator). Defaults to the
// folder of the executable, or the current folder when there is no application object.
void setProgramFolder(const QString& folder);
QString programFolder();

// "\" becomes "/"; runs of separators are collapsed (a leading "//" of a network path stays).
QString toSlashes(const QString& path);
// The folder text with a "/" at its end.
QString withTrailingSeparator(const QString& folder);
// The part after the last "/" or "\".
QString fileNamePart(const QString& path);

// The full path of the entry of the folder whose name equals name without regard to case (the exact
// name first); "" when the folder holds none.
QString findCaseInsensitive(const QString& folder, const QString& name);

// Turns the paths the code builds into paths of this system: separators become "/", a drive letter
// ("C:\...") is replaced by the root configured for it ("/" unless set), a relative path is taken
// inside the root folder and cannot climb above it with "..", and each part is resolved without
// regard to case. Parts that do not exist are kept as written, so the result also serves to create
// a new file.
class PathResolver {
public:
    explicit PathResolver(QString root = programFolder());
    void setDriveRoot(QChar letter, const QString& folder);
    QString root() const { return m_root; }
    QString resolve(const QString& path) const;

private:
    QString m_root;
    QHash<QChar, QString> m_drives;
};

// A shipped file below the program folder, resolved as above ("bmp\prog\Buch.gif").
QString shippedFile(const QString& relativePath);

}  // namespace sys

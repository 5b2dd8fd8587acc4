// Pictures and multimedia files of records: showing the linked picture fitted into a record
// window's picture area, correcting a picture record whose file moved, playing its multimedia file,
// and saving a picture as a JPEG (or the source's type) for the report exports.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace ZIVIR1 {

class Datensatzfenster;

// The fitting rule (twips): the picture keeps its natural size when it fits (it is never
// enlarged), else it shrinks by the smaller of the two ratios; it is centred in the box.
QRect Bild_einpassen_rechnen(QSize natuerlich, const QRect& box);

// The folders of pictures and multimedia files ([Verzeichnisse] Bilder and Sound).
QString Bilderordner();
QString Soundordner();

// The indicator of a media file by its ending: 0 film (.AVI), 1 MIDI (.MID), 2 sound (.WAV),
// -1 none (any other ending, or no file).
int Multimedia_art(const QString& pfad);

// Shows the media sign of the file's kind in the label, hidden for no or another kind.
void Medienzeichen_setzen(QLabel* multimed, const QString& pfad);

// The picture record's number of a picture control (its Tag).
qint64 Bild_tag(const QWidget* bild);
void Bild_tag_setzen(QWidget* bild, qint64 n);

// ZIVIR1.Bild_anzeigen: shows picture record n in the window's controls Bild, Bildrahmen,
// multimed and Originaltext (found by name; a missing control takes no part).
void Bild_anzeigen(QWidget& fenster, qint64 n);

// ZIVIR1.Multimedia_abspielen: plays the multimedia file of picture record n, or the given path,
// in the media window "MCI_Form".
void Multimedia_abspielen(qint64 n, QString& pfad);

// What the media window is to play (set before it is opened).
struct Medienauftrag {
    QString text;
    QString titel;
    QString pfad;
};
Medienauftrag& medienauftrag();

// The print of the single-picture view while it is open (empty otherwise): the print command
// "DRUCKENBILD" prints the picture on view.
std::function<void()>& Einzelbild_drucken();

// Registers the media window "MCI_Form" when no other window is registered under that name.
void Medienfenster_registrieren();

}  // namespace ZIVIR1

namespace Bilder {

// Brings the stored file location of picture record n up to date after a search (path by
// reference: "/" is the separator, doubled separators collapse).
void Bilddatei_eintragen(qint64 n, QString& pfad);

// Shows a picture file fitted and centred in a box (twips). The path is replaced by the search
// result; an empty path leaves the control without picture in the box's place.
void Bild_platzieren(QLabel* bild, int left, int top, int width, int height, QString& pfad, bool sichtbar);

// Refits the picture the control shows into the frame after the frame changed size.
void Bild_einpassen(QLabel* bild, QWidget* rahmen);

// Saves the picture as the type of the source file (a BMP source becomes JPG) in the target
// folder: the picture is written to a unique temporary file first and converted from there, so a
// file of the same name in the target folder, even the source picture itself, is never deleted
// before the new file exists. The path comes back as the written file's path. An empty path does
// nothing. Returns true when the converted file was written.
bool Bild_speichern(const QImage& bild, QString& pfad, const QString& zielordner);

}  // namespace Bilder

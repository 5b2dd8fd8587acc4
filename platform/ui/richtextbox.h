// The rich-text box: a text editor whose stored form is RTF, with the selection attributes the
// formatting toolbars show. An attribute of a selection that is not the same throughout is
// "mixed" and comes back as std::nullopt.
#pragma once

#include <QColor>
#include <QTextEdit>

#include <optional>

namespace rtf {

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    QString textRTF() const;
    void setTextRTF(const QString& rtf);  // a text that is no RTF is shown as plain text
    // Plain text, paragraphs joined by CR LF.
    QString text() const;
    void setText(const QString& plain);

    // Selection in positions of the document (a paragraph break counts one).
    int selStart() const;
    int selLength() const;
    void setSelStart(int pos);
    void setSelLength(int len);
    QString selText() const;
    // Replaces the selection; the new text takes the format found at its place.
    void setSelText(const QString& text);
    QString selRTF() const;
    void setSelRTF(const QString& rtf);
    void selectAllText();

    std::optional<bool> selBold() const;
    std::optional<bool> selItalic() const;
    std::optional<bool> selUnderline() const;
    std::optional<bool> selStrikeThru() const;
    std::optional<QString> selFontName() const;
    std::optional<double> selFontSize() const;
    std::optional<QColor> selColor() const;
    // 0 left, 1 right, 2 centre (3 justify)
    std::optional<int> selAlignment() const;
    std::optional<bool> selBullet() const;
    // Indents in twips.
    std::optional<int> selIndent() const;
    std::optional<int> selHangingIndent() const;

    void setSelBold(bool on);
    void setSelItalic(bool on);
    void setSelUnderline(bool on);
    void setSelStrikeThru(bool on);
    void setSelFontName(const QString& name);
    void setSelFontSize(double points);
    void setSelColor(const QColor& c);
    void setSelAlignment(int alignment);
    void setSelBullet(bool on);
    void setSelIndent(int twips);
    void setSelHangingIndent(int twips);

    int bulletIndent() const { return bulletIndent_; }
    void setBulletIndent(int twips) { bulletIndent_ = twips; }

    // Case-insensitive search from a position; the position found or -1.
    int find(const QString& text, int start = 0) const;
    // Maps a position in text() (CR LF breaks) to a document position.
    int textIndexToCursor(int index) const;

    bool loadFile(const QString& path);
    bool saveFile(const QString& path) const;

    bool locked() const { return isReadOnly(); }
    void setLocked(bool on) { setReadOnly(on); }

signals:
    void selChange();
    void change();

private:
    template <typename T, typename F>
    std::optional<T> ueberAuswahl(F wert) const;
    template <typename T, typename F>
    std::optional<T> ueberAbsaetze(F wert) const;
    void zeichenAendern(const QTextCharFormat& f);
    int bulletIndent_ = 300;
};

}  // namespace rtf

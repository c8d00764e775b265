#pragma once
// The base of the typing areas: a focusable, custom-painted control that
// keeps a list of positioned words and draws them itself. No text control
// is involved: the drills decide what is correct, the canvas only lays out,
// marks and draws.
//
// Drawing follows Qt's model: DrawWord marks the word's rectangle dirty and
// remembers whether the word shows an error; paintEvent draws every word in
// the dirty region over the freshly filled background.
#include "drill_engine/canvas_types.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;

namespace drill_engine {

class TExerciseCanvas : public QWidget {
    Q_OBJECT

public:
    explicit TExerciseCanvas(QWidget* parent = nullptr);

    int TopMargin = 2;
    int BottomMargin = 2;
    int RightMargin = 3;
    int LeftMargin = 3;
    QList<TWordInfo> WordList;      // in reading order
    int ActiveWord = 0;
    bool ShowActive = false;
    int CharIndex = -1;             // cursor inside the active word; -1 = whole-word mode
    int Row = 1;                    // current layout row, 1-based
    int X = 3;                      // current layout position
    QString EnterLabel = QStringLiteral("«");
    // Colours as $BBGGRR values.
    quint32 ActiveColor;
    quint32 FontColor;
    quint32 HighlightColor = 0xFFBDC6;
    quint32 CursorColor = 0xADCEA5;
    quint32 DimColor = 0xADCEA5;
    quint32 UnderlineColor = 0xC5694D;

    // The control's background ($BBGGRR); kept in the palette, where the
    // dark-mode walk finds it.
    quint32 Color() const;
    void setColor(quint32 color);

    // Text of the word ActiveWord + index; empty out of range.
    QString WordText(int index) const;
    bool NextIsEnter() const;
    // Whole-word mode: the active word. Character mode: the character at
    // the cursor; just after the word "\r" or " " for what separates it.
    // Empty past the last word or past that separator.
    QString ActiveString() const;
    int RowTop(int row) const;
    bool PastRightEdge(int x) const;

    // Lays out the text; the base has none.
    virtual void BuildPage() {}
    // Takes the control font for drawing and rebuilds the layout.
    virtual void FontChanged();
    // Moves the layout to the next row; true when no further row fits.
    virtual bool NewRow();
    virtual void AddWord(const QString& text);
    void ClearWords();
    // Redraws word index (nothing out of range); erase 1 clears the word's
    // area first, erase 2 also two spaces after it. error shows the
    // cursor text (or the word) in red until the word is redrawn without.
    void DrawWord(int index, int erase, bool error);

    // The rectangle a redraw of word index clears (erase 1 or 2); empty
    // for erase 0 or an index out of range.
    QRect EraseRect(int index, int erase) const;
    // The text at the cursor in character mode, and how far left of the
    // measured position it is drawn.
    struct CursorText {
        QString before;
        QString text;
        QString after;
        int shift = 0;
    };
    CursorText cursorTextOf(const TWordInfo& word) const;

    // |font height|: the pixel size of the control font.
    int fontHeight() const;
    int textWidth(const QString& text) const;
    bool showsError(int index) const { return index == errorWord_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Everything a redraw of this word can touch: the cursor arrow left of
    // it, the marks under it, the cursor spaces and the return arrow after.
    QRect wordArea(const TWordInfo& word) const;
    void paintWord(QPainter& painter, int index) const;

private:
    void paintCharCursor(QPainter& painter, const TWordInfo& word, bool error) const;
    int errorWord_ = -1;
};

} // namespace drill_engine

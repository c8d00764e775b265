#pragma once
// What the bubble games (Bubbles, the ABC game) share on the page: the
// characters a record may give ("keys" as parameter 3, the characters as
// parameter 4), the pale red page, the pictures, the lamp row of escaped
// bubbles with its title, the back buffer and the instruction card.
#include "drill_engine/game_event.h"
#include "drill_engine/missed_lcd.h"

#include <QImage>
#include <QPointer>
#include <memory>

namespace drill_run {
struct Tbubble;
}

namespace drill_engine {

class TBubbleStg;

class TBubbleGameEvent : public TCustomGameEvent {
public:
    TBubbleGameEvent(TEventView& view, const drill_run::DrillRunContext& context);
    ~TBubbleGameEvent() override;

    void CreateEvent(const QString& ParamString) override;
    void Unload() override;

    const TBubbleStg* pictures() const { return stg_.get(); }
    TMissedLcd* lamps() const { return BubbleLcd; }

    QString bubblesChars;   // the characters the record gives

protected:
    void GameStart() override;
    // Loads the base with the picture at (left, top) of width x height,
    // paints the page and the card, puts the lamps at (lampsLeft, lampsTop).
    void LoadBubblePage(int left, int top, int width, int height, int lampsLeft, int lampsTop);
    // The card: its title, its lines and its height; without a first line
    // the card folds away.
    void ShowInstructions(const QStringList& lines, int cardHeight);
    // Paints the scene through the back buffer into the game area.
    void Paint(const QList<drill_run::Tbubble>& bobs, const QList<drill_run::Tbubble>& bubbles);
    platform::RandomSource& random() const;
    // The console's points (title above the number) and its missed title
    // (the time in the ABC game), out of the game's picture.
    void placeConsole(QPoint points, QPoint missed);
    QColor cardColor() const;

    QImage BackBuffer;
    // The cloud games play words from the record's word file; the bubble
    // games bring their own characters.
    bool WordsFromFile = false;

private:
    std::unique_ptr<TBubbleStg> stg_;
    QPointer<TMissedLcd> BubbleLcd;
    QColor background_;
    bool titleHidden_ = false;
};

} // namespace drill_engine

/*
 * Shows a keyboard layout's keys, each drawn by drawKey into a per-index picture cache and painted
 * scaled to fit the control, optionally over a keyboard picture. The control attaches to a shared
 * TKeyDataExt through its keyboards counter, keeping a life token and a generation number;
 * KeyData() checks both before use and drops key pointers, cached pictures and picture-key copies
 * when the layout was freed or reloaded. Marks are flags on the shared keys: markText finds a
 * character's key, control keys or, through LookupAccent, its dead key and sets them, and
 * RefreshKey drops that key's cached picture and repaints only its rectangle. MarkKeys can
 * postpone the marks with a single-shot timer, and a delayed hint is shown first as a hint and on
 * the next tick as a highlight.
 */
#include "typing_data/gui/keyboard.h"


#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace typing_data::gui {

namespace {

// The characters that are typed after a dead key with the space bar to get
// the accent alone.
bool isAccent(const QString& c)
{
    static const QString accents = QStringLiteral("'\u00B4`~\u00A8^\"");
    // Only a one-character string can match; anything longer is never an accent.
    return c.size() == 1 && accents.contains(c.at(0));
}

} // namespace

TKeyboard::TKeyboard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Keyboard"));
    DelayTimer.setSingleShot(true);
    // MarkKeys sets the interval and starts this timer; each timeout runs DelayTimerTimer, which
    // may restart it once for the hint.
    connect(&DelayTimer, &QTimer::timeout, this, [this] { DelayTimerTimer(); });
}

TKeyboard::TKeyboard(TKeyDataExt* AKeyData, QWidget* parent, bool DarkMode) : TKeyboard(parent)
{
    UseDarkMode = DarkMode;
    if (!AKeyData)
        return;
    // A reload frees every key, so it waits until no other keyboard shows
    // this layout; the request stays for the next keyboard built on it.
    if (AKeyData->refresh && AKeyData->keyboards.attached() == 0 && !AKeyData->Filename().isEmpty()) {
        // The semicolon replacement is kept across the reload and put back, whatever the load
        // leaves in it.
        const QChar replacement = AKeyData->semicolonReplacement;
        // Only a result of 1 clears the request; any other result leaves refresh set, so a later
        // keyboard tries again.
        if (AKeyData->LoadFromFile(AKeyData->Filename(), AKeyData->texts()) == 1)
            AKeyData->refresh = false;
        AKeyData->semicolonReplacement = replacement;
    }
    attach(AKeyData);
    // The mark flags live on the shared keys, so marks left by an earlier keyboard on this layout
    // are cleared first.
    RemoveMarks();
    UseFingers = AKeyData->UseFingers;
    KeyBowl = AKeyData->KeyBowl;
    EnableKeyPress = !KeyBowl;
    if (AKeyData->defaultXSize > 0 && AKeyData->defaultYSize > 0) {
        // GetKeyPic takes the height before the width.
        EmptyKey = GetKeyPic(QString(), AKeyData->defaultYSize, AKeyData->defaultXSize, kmNone, true, 0, 0);
        FlatEmptyKey = GetKeyPic(QString(), AKeyData->defaultYSize, AKeyData->defaultXSize, kmNone, false, 0, 0);
    }
    if (!AKeyData->KeybPicFile.isEmpty() && QFileInfo::exists(AKeyData->KeybPicFile))
        KeybPic.load(AKeyData->KeybPicFile);
    loadPictures();
    resize(sizeHint());
}

TKeyboard::~TKeyboard()
{
    detach();
}

void TKeyboard::attach(TKeyDataExt* data)
{
    data_ = data;
    // The life token tells later whether the layout still exists; the generation number tells
    // whether it was reloaded since.
    dataLife_ = data->keyboards.life();
    dataGeneration_ = data->keyboards.generation();
    data->keyboards.attach();
}

void TKeyboard::detach()
{
    // The counter is only decremented while the layout is still alive; a freed layout has nothing
    // to detach from.
    if (data_ && !dataLife_.expired())
        data_->keyboards.detach();
    data_ = nullptr;
    forgetKeys();
}

void TKeyboard::loadPictures()
{
    pictures_.clear();
    // Needs data_ set: it is called right after attach or from KeyData once the layout is known
    // alive. Copies are keyed by the key's index, as the cache is.
    for (std::size_t i = 0; i < data_->Keys.size(); ++i) {
        const TKeyInfoExt& key = *data_->Keys[i];
        if (key.PictureKey)
            pictures_[int(i)] = {QImage(key.KeyPic), QImage(key.MarkedPic)};
    }
}

void TKeyboard::forgetKeys()
{
    DeadKeyInfo = nullptr;
    HidedKey = nullptr;
    cache_.clear();
    pictures_.clear();
}

TKeyDataExt* TKeyboard::KeyData()
{
    if (!data_)
        return nullptr;
    if (dataLife_.expired()) {
        // The layout was replaced and freed under us.
        data_ = nullptr;
        forgetKeys();
        return nullptr;
    }
    // A reload keeps the object but replaces its keys, so every pointer and picture taken from the
    // old keys is dropped and the picture keys are copied again.
    if (data_->keyboards.generation() != dataGeneration_) {
        dataGeneration_ = data_->keyboards.generation();
        forgetKeys();
        loadPictures();
    }
    return data_;
}

void TKeyboard::forEachKey(const std::function<void(TKeyInfoExt&)>& action)
{
    if (TKeyDataExt* data = KeyData())
        for (auto& key : data->Keys)
            action(*key);
}

QSize TKeyboard::sizeHint() const
{
    int w = 0;
    int h = 0;
    // Reads data_ directly because this is const; an expired layout gives the bare 2 × 2 hint.
    if (data_ && !dataLife_.expired()) {
        for (const auto& key : data_->Keys) {
            w = qMax(w, key->X + key->Width);
            h = qMax(h, key->Y + key->Height);
        }
        if (!KeybPic.isNull()) {
            w = qMax(w, data_->KeybPicLeft + KeybPic.width());
            h = qMax(h, data_->KeybPicTop + KeybPic.height());
        }
    }
    // The bounding box of all keys and the picture plus a 2-px margin; for example a rightmost key
    // at X 360, Width 40 gives width 402.
    return QSize(w + 2, h + 2);
}

double TKeyboard::scale() const
{
    const QSize natural = sizeHint();
    if (natural.width() <= 0 || natural.height() <= 0)
        return 1.0;
    // The smaller ratio keeps the keys' proportions; for a 402 × 152 grid in an 804 × 200 control,
    // min(2.0, 1.316) gives 1.316.
    return qMin(double(width()) / natural.width(), double(height()) / natural.height());
}

int TKeyboard::gridLeft() const
{
    // A grid narrower than the control stands in its middle, so that the
    // page's other controls can be lined up with the keyboard's.
    return qMax(0, int((width() - sizeHint().width() * scale()) / 2));
}

QRect TKeyboard::keyRect(const TKeyInfoExt& key) const
{
    const double s = scale();
    const int left = gridLeft();
    // Both edges are scaled and rounded, so neighbouring keys keep their gap
    // and never overlap.
    const auto at = [s](int v) { return int(std::floor(v * s + 0.5)); };
    // With s = 1.5, a key at X 10, Width 40 spans x 15 to 74, and a neighbour at X 50 starts at
    // 75.
    return QRect(QPoint(left + at(key.X), at(key.Y)),
                 QPoint(left + at(key.X + key.Width) - 1, at(key.Y + key.Height) - 1));
}

void TKeyboard::setDarkMode(bool dark)
{
    UseDarkMode = dark;
    cache_.clear();
    update();
}

int TKeyboard::ActivateChars(const QString& AChars)
{
    // Reset first, so only the given characters end up active; the count goes up once per
    // occurrence, so a repeated character counts each time.
    Reset();
    TKeyDataExt* data = KeyData();
    if (!data)
        return 0;
    int found = 0;
    for (const QChar c : AChars) {
        // Only the key itself: the control key it needs is not taught by it.
        if (TKeyInfoExt* key = data->getKeyInfo(QString(c))) {
            key->Active = true;
            RefreshKey(key);
            ++found;
        }
    }
    return found;
}

void TKeyboard::ActivateAll()
{
    forEachKey([](TKeyInfoExt& key) { key.Active = true; });
    // Every key changed, so the whole cache goes rather than one key at a time.
    cache_.clear();
    update();
}

void TKeyboard::Reset()
{
    forEachKey([](TKeyInfoExt& key) { key.Active = false; });
    cache_.clear();
    update();
}

void TKeyboard::RemoveMarks()
{
    forEachKey([this](TKeyInfoExt& key) {
        if (key.HighLight || key.Error || key.Hint) {
            key.HighLight = key.Error = key.Hint = false;
            RefreshKey(&key);
        }
    });
    // Runs after the flags are cleared, so the hidden key is no longer shown when its rectangle
    // repaints.
    eraseHiddenKey();
}

void TKeyboard::eraseHiddenKey()
{
    if (!HidedKey || !KeyData())
        return;
    // The key, now unmarked, is skipped by the paint; what lay under it shows.
    update(keyRect(*HidedKey));
    HidedKey = nullptr;
}

void TKeyboard::setMark(TKeyInfoExt* key, TKeyMark mark)
{
    if (!key)
        return;
    switch (mark) {
    case kmHighlight:
        // Only one hidden key is shown at a time: highlighting another hidden key first repaints
        // the previous one away.
        if (key->Hidden && HidedKey != key) {
            eraseHiddenKey();
            HidedKey = key;
        }
        key->HighLight = true;
        break;
    case kmError: key->Error = true; break;
    case kmHint: key->Hint = true; break;
    default: break;
    }
    RefreshKey(key);
}

void TKeyboard::markText(const QString& text, TKeyMark mark)
{
    // Ends as the finger of the last character's key, or 0 when that character has no key.
    fingerDeadKey = 0;
    TKeyDataExt* data = KeyData();
    if (!data)
        return;
    for (const QChar c : text) {
        const QString character(c);
        TKeyInfoExt* control = nullptr;
        TKeyInfoExt* control2 = nullptr;
        TKeyInfoExt* key = data->getKeyInfo(character, &control, &control2);
        if (key) {
            DeadKeyInfo = nullptr;
        } else {
            QString base;
            control = nullptr;
            control2 = nullptr;
            // No direct key: the character may be an accented letter typed as dead key plus base
            // letter; the dead key is marked and the base is kept for deadkeyPressed.
            key = data->LookupAccent(character, &control, &base);
            if (key) {
                DeadKeyInfo = key;
                deadKeyNextKey = base;
                deadKeyPressRequired = true;
                // A wrong letter is shown on the letter itself, not on the
                // accent that would have to be pressed before it.
                if (mark == kmError) {
                    control = nullptr;
                    key = data->getKeyInfo(base, &control, &control2);
                }
            }
        }
        // Rewritten for every character, so it holds the label for the last character of the text.
        ControlKeyDeadKeyLbl = control ? control->getCaption(0) + QStringLiteral(" + ") : QString();
        fingerDeadKey = key ? key->Finger : 0;
        if (!key)
            continue;
        setMark(key, mark);
        setMark(control, mark);
        setMark(control2, mark);
        // The bowl control key is marked along with every character that has a key.
        if (data->BowlCtrlKey)
            setMark(data->BowlCtrlKey, mark);
    }
}

void TKeyboard::MarkKeys(const QString& AHighlight, const QString& AError, const QString& AHint, int delay)
{
    DelayTimer.stop();
    if (delay <= 0) {
        // Errors are marked before highlights, so a key in both strings carries both flags.
        RemoveMarks();
        markText(AError, kmError);
        markText(AHighlight, kmHighlight);
        if (!AHint.isEmpty())
            markText(AHint, kmHint);
        return;
    }
    delayedError_ = AError;
    delayedMark_ = AHighlight;
    delayedHint_ = AHint;
    delayedHintState_ = 0;
    // The old marks vanish at once; the new ones appear only when the timer fires.
    RemoveMarks();
    DelayTimer.setInterval(delay);
    DelayTimer.start();
}

void TKeyboard::DelayTimerTimer()
{
    DelayTimer.stop();
    // Each tick clears and redraws the error and highlight marks before handling the hint.
    RemoveMarks();
    markText(delayedError_, kmError);
    markText(delayedMark_, kmHighlight);
    if (delayedHint_.isEmpty())
        return;
    // State 0 shows the hint and restarts the timer; state 1 shows the same keys as highlighted;
    // state 2 leaves the marks as they are.
    if (delayedHintState_ == 0) {
        DelayTimer.start();
        delayedHintState_ = 1;
        markText(delayedHint_, kmHint);
    } else if (delayedHintState_ == 1) {
        delayedHintState_ = 2;
        markText(delayedHint_, kmHighlight);
    }
}

bool TKeyboard::deadkeyPressed(const QString& curchar, bool isDeadKey)
{
    // Once the dead key for an accented letter has been pressed, the base letter is highlighted
    // instead; true tells the caller the marks changed.
    if (deadKeyPressRequired) {
        RemoveMarks();
        markText(deadKeyNextKey, kmHighlight);
        deadKeyPressRequired = false;
        DeadKeyInfo = nullptr;
        return true;
    }
    if (isDeadKey && isAccent(curchar)) {
        RemoveMarks();
        // A dead accent typed alone is finished with the space bar, so the space key is
        // highlighted and the finger is set to 9.
        markText(QStringLiteral(" "), kmHighlight);
        fingerDeadKey = 9;
        return true;
    }
    return false;
}

void TKeyboard::setDownKey(const QString& key)
{
    TKeyDataExt* data = KeyData();
    // The previous key is released even when key presses are not shown, so a Down flag never
    // lingers.
    if (data && !downKey_.isEmpty()) {
        if (TKeyInfoExt* previous = data->getKeyInfo(downKey_)) {
            previous->Down = false;
            RefreshKey(previous);
        }
    }
    downKey_ = key;
    if (data && EnableKeyPress && !key.isEmpty()) {
        if (TKeyInfoExt* now = data->getKeyInfo(key)) {
            now->Down = true;
            RefreshKey(now);
        }
    }
}

bool TKeyboard::shown(const TKeyInfoExt& key) const
{
    // A hidden key is drawn only while highlighted or hinted.
    return !key.Hidden || key.HighLight || key.Hint;
}

void TKeyboard::RefreshKey(TKeyInfoExt* KeyInfo)
{
    TKeyDataExt* data = KeyData();
    if (!KeyInfo || !data)
        return;
    const int index = data->indexOf(KeyInfo);
    // The cache is keyed by index, so a key not in this layout is left alone.
    if (index < 0)
        return;
    cache_.erase(index);
    update(keyRect(*KeyInfo));
}

KeyLook TKeyboard::lookFor(const TKeyInfoExt& key) const
{
    KeyLook look;
    look.dark = UseDarkMode;
    look.oneColor = OneColor;
    look.keyBowl = KeyBowl;
    look.fontFamily = CustomFontName.isEmpty() ? QStringLiteral("DejaVu Sans") : CustomFontName;
    if (data_) {
        look.normalFontSize = data_->normalFontSize;
        look.smallFontSize = data_->smallFontSize;
        look.indexFontSize = data_->indexFontSize;
    }
    Q_UNUSED(key);
    return look;
}

const QImage& TKeyboard::keyImage(int index, TKeyInfoExt& key, QSize size)
{
    // A picture drawn at another scale is drawn again: captions stay sharp.
    auto found = cache_.find(index);
    // A cached picture is reused only at the exact size asked for.
    if (found != cache_.end() && found->second.size() == size)
        return found->second;
    KeyLook look = lookFor(key);
    look.size = size;
    if (auto pictures = pictures_.find(index); pictures != pictures_.end()) {
        look.picture = pictures->second.normal;
        look.markedPicture = pictures->second.marked;
    }
    // The returned reference points into cache_ and is good until that entry is erased or
    // replaced.
    return cache_[index] = drawKey(key, look);
}

QImage TKeyboard::GetKeyPic(const QString& AText, int AHeight, int AWidth, TKeyMark AState, bool AActive, int size,
                            int AFinger) const
{
    // A throw-away key built from the arguments, drawn with this control's look.
    TKeyInfoExt key;
    key.Captions[0] = AText;
    key.Height = AHeight;
    key.Width = AWidth;
    key.Finger = AFinger;
    key.Active = AActive;
    key.HighLight = AState == kmHighlight;
    key.Red = AState == kmHighlightRed;
    key.Error = AState == kmError;
    key.WasOK = AState == kmWasOk;
    key.WasError = AState == kmWasError;
    KeyLook look = lookFor(key);
    look.explicitSize = size;
    return drawKey(key, look);
}

void TKeyboard::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    TKeyDataExt* data = KeyData();
    if (!KeybPic.isNull() && data) {
        // The picture's own background colour takes the control's colour.
        QImage picture = KeybPic.convertToFormat(QImage::Format_ARGB32);
        const QRgb background = picture.pixel(0, 0);
        const QRgb color = palette().color(backgroundRole()).rgba();
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                if (line[x] == background)
                    line[x] = color;
        }
        const double s = scale();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(gridLeft() + data->KeybPicLeft * s, data->KeybPicTop * s, picture.width() * s,
                                 picture.height() * s),
                          picture);
    }
    if (!data)
        return;
    for (std::size_t i = 0; i < data->Keys.size(); ++i) {
        TKeyInfoExt& key = *data->Keys[i];
        const QRect rect = keyRect(key);
        // Keys that are hidden, outside the area to repaint or scaled down to nothing are skipped.
        if (!shown(key) || !event->rect().intersects(rect) || rect.isEmpty())
            continue;
        painter.drawImage(rect.topLeft(), keyImage(int(i), key, rect.size()));
    }
}

} // namespace typing_data::gui

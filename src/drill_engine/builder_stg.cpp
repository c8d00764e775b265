/*
 * Builds the review wizard's choice page in code, at fixed pixel positions. The left page holds
 * the three numbered steps, the key and method option groups, a message line, the cancel and start
 * buttons, and the heading over the keyboard. Small helpers create each child with its object
 * name, geometry and the interface font; the label helpers add plain text, a text colour and bold.
 * Captions come from the language texts by number, except the third game entry, which is fixed
 * text.
 */
#include "drill_engine/builder_stg.h"

#include "drill_engine/look.h"
#include "drill_engine/win_color.h"
#include "toolbox/language.h"

#include <QButtonGroup>

namespace drill_engine {

namespace {

constexpr quint32 kStepColor = 0xFF8F66;
constexpr quint32 kHeadingColor = 0xE37015;
constexpr quint32 kMessageColor = 0x0000C0;

// The child is owned by its parent, so Qt deletes it with the page.
template <class W>
W* named(QWidget* parent, const char* name, const QRect& rect)
{
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(rect);
    w->setFont(look::interfaceFont());
    return w;
}

// Plain text format shows any markup characters in captions or keys literally.
QLabel* label(QWidget* parent, const char* name, const QRect& rect, const QString& text = {})
{
    auto* l = named<QLabel>(parent, name, rect);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    return l;
}

// Only the WindowText role changes, which is the colour of a label's text.
QLabel* colored(QLabel* l, quint32 color)
{
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, winColor(color));
    l->setPalette(pal);
    return l;
}

// Step numbers use a 40-pixel bold font in a 40 x 48 box.
QLabel* step(QWidget* parent, const char* name, const QPoint& at, const QString& number)
{
    QLabel* l = colored(label(parent, name, QRect(at, QSize(40, 48)), number), kStepColor);
    QFont font = look::interfaceFont();
    font.setPixelSize(40);
    font.setBold(true);
    l->setFont(font);
    return l;
}

QLabel* heading(QWidget* parent, const char* name, const QRect& rect, const QString& text)
{
    QLabel* l = colored(label(parent, name, rect, text), kHeadingColor);
    QFont font = look::interfaceFont();
    font.setBold(true);
    l->setFont(font);
    return l;
}

QRadioButton* option(QWidget* parent, const char* name, const QRect& rect, const QString& text)
{
    auto* r = named<QRadioButton>(parent, name, rect);
    r->setText(text);
    return r;
}

} // namespace

TBuilderStg::TBuilderStg(const settings::TLocalize& texts)
{
    const toolbox::DefinedTexts shown(texts);
    setObjectName(QStringLiteral("BuilderStg"));
    LeftPage = new QWidget(this);
    LeftPage->setObjectName(QStringLiteral("LeftPage"));
    LeftPage->setGeometry(0, 0, 778, 528);
    // The steps begin below the book's title.

    Step1 = step(LeftPage, "Step1", {24, 58}, QStringLiteral("1"));
    KeyLabel = heading(LeftPage, "KeyLabel", {72, 70, 300, 22}, shown.T(589));
    KeyPanel = named<QWidget>(LeftPage, "KeyPanel", {72, 100, 330, 104});
    DifficultKeyOpt = option(KeyPanel, "DifficultKeyOpt", {0, 0, 160, 26}, shown.T(590));
    DifKeys = label(KeyPanel, "DifKeys", {168, 0, 160, 26});
    CurrentKeys = option(KeyPanel, "CurrentKeys", {0, 36, 160, 26}, shown.T(591));
    StudiedKeys = label(KeyPanel, "StudiedKeys", {168, 36, 160, 26});
    ChooseKeys = option(KeyPanel, "ChooseKeys", {0, 72, 160, 26}, shown.T(592));
    YourKeys = named<QLineEdit>(KeyPanel, "YourKeys", {168, 72, 110, 28});
    // The group, owned by the panel, makes the three key options exclusive.
    auto* keyGroup = new QButtonGroup(KeyPanel);
    for (QRadioButton* r : {DifficultKeyOpt, CurrentKeys, ChooseKeys})
        keyGroup->addButton(r);
    DifficultKeyOpt->setChecked(true);

    Step2 = step(LeftPage, "Step2", {420, 58}, QStringLiteral("2"));
    MethodLabel = heading(LeftPage, "MethodLabel", {468, 70, 290, 22}, shown.T(593));
    MethodPanel = named<QWidget>(LeftPage, "MethodPanel", {468, 100, 300, 104});
    KeyboardRev = option(MethodPanel, "KeyboardRev", {0, 0, 180, 26}, shown.T(594));
    TextRev = option(MethodPanel, "TextRev", {0, 36, 180, 26}, shown.T(595));
    GameMethod = option(MethodPanel, "GameMethod", {0, 72, 100, 26}, shown.T(596));
    GameCombo = named<QComboBox>(MethodPanel, "GameCombo", {104, 72, 150, 28});
    // The order matters: the view adds the current index to the clouds method, so indexes 0 to 2
    // map to consecutive methods starting at clouds.
    GameCombo->addItems({shown.T(1402), shown.T(1403), QStringLiteral("Cloud Race")});
    auto* methodGroup = new QButtonGroup(MethodPanel);
    for (QRadioButton* r : {KeyboardRev, TextRev, GameMethod})
        methodGroup->addButton(r);
    KeyboardRev->setChecked(true);

    MessageLbl = colored(label(LeftPage, "MessageLbl", {72, 216, 686, 44}), kMessageColor);
    MessageLbl->setWordWrap(true);

    Step3 = step(LeftPage, "Step3", {566, 420}, QStringLiteral("3"));
    CancelBtn = new TSpeedButton2(LeftPage);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(614, 380, 150, 36);
    CancelBtn->setFont(look::buttonFont());
    CancelBtn->setText(shown.T(88));
    // The view decides whether the cancel button shows.
    CancelBtn->hide();
    OKBtn = new TSpeedButton2(LeftPage);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(614, 428, 150, 36);
    OKBtn->setFont(look::buttonFont());
    OKBtn->setText(shown.T(1786));

    // The heading sits 28 pixels above the keyboard's top, over the keyboard picture.
    DiffKeysLabel = heading(LeftPage, "DiffKeysLabel", {kKeyboardLeft, kKeyboardTop - 28, 300, 22}, shown.T(597));
}

} // namespace drill_engine

// Reading a ".kbd" layout file into a TKeyDataExt: setting lines, key lines
// with their geometry, flags, pictures and captions, control keys, and the
// linking of keys into rows.
#include "typing_data/keydata_ext.h"
#include "typing_data/keydata_line.h"
#include "typing_data/keydata_windows.h"

#include "fileio/file_status.h"
#include "fileio/line_fields.h"
#include "fileio/stream_file.h"
#include "platform/paths.h"
#include "settings/error_log.h"
#include "settings/localize.h"

#include <QDir>
#include <QFileInfo>

namespace typing_data {

namespace {

constexpr int kShiftText = 167;
// Only files whose version line trims to exactly this are loaded.
const QString kVersion = QStringLiteral("6");

// Scan codes of the home keys of fingers 1..8 on a PC keyboard (A S D F J K L ;).
constexpr int kHomeRowScanCodes[] = {30, 31, 32, 33, 36, 37, 38, 39};

int intOr(const QString& field, int fallback, bool* ok = nullptr)
{
    bool good = false;
    // The whole trimmed field must be a number, or fallback is returned; *ok, when given, tells
    // which happened.
    const int value = field.trimmed().toInt(&good);
    if (ok)
        *ok = good;
    return good ? value : fallback;
}

// X or Y: a number, or "+n"/"-n" relative to the end of the previous key.
int position(const QString& field, int prevPos, int prevSize)
{
    const QString f = field.trimmed();
    if (f.startsWith(u'+') || f.startsWith(u'-')) {
        int n = 0;
        // Reads at most three digits after the sign and stops at the first non-digit. With a
        // previous X of 40 and width 30, "+5" gives 75, "-5" gives 65 and a bare "+" gives 70.
        for (qsizetype i = 1; i < f.size() && i <= 3 && f[i].isDigit(); ++i)
            n = n * 10 + f[i].digitValue();
        return f.startsWith(u'+') ? prevPos + prevSize + n : prevPos + prevSize - n;
    }
    // A field that is not a number gives 0, which AddKey reads as "same as the previous key".
    return intOr(f, 0);
}

// Width or height: 0 repeats the previous size; a negative value or a field
// that is not a number takes the layout's default size.
int size(const QString& field, int prevSize, int defaultSize)
{
    bool ok = false;
    const int value = intOr(field, 0, &ok);
    // With a previous width of 40 and a default of 30: "0" gives 40, "-1" or "x" gives 30, and
    // "55" gives 55.
    if (!ok || value < 0)
        return defaultSize;
    return value == 0 ? prevSize : value;
}

QString caption(const QString& field)
{
    // Both markers make an empty caption. "#13" and "#32" write return and space, and "% " loses
    // its space.
    if (field == QLatin1String("EMPTY") || field == QStringLiteral("\u25A1"))
        return {};
    if (field == QLatin1String("#13"))
        return QStringLiteral("\r");
    if (field == QLatin1String("#32"))
        return QStringLiteral(" ");
    if (field == QLatin1String("% "))
        return QStringLiteral("%");
    return field;
}

// A picture file as the layout names it, looked up in the current folder and
// then next to the layout file; empty when it exists in neither.
QString pictureFile(const QString& name, const QString& layoutFile)
{
    const QString native = platform::paths::fromWindows(name.trimmed());
    // platform::paths::fromWindows gives the native form first; an empty name finds no file.
    if (native.isEmpty())
        return {};
    const QString here = platform::paths::resolve(native);
    if (QFileInfo(here).isFile())
        return here;
    // An absolute name that is not found is never looked for beside the layout.
    if (QFileInfo(native).isAbsolute())
        return {};
    const QString beside = platform::paths::resolve(QFileInfo(layoutFile).absolutePath() + u'/' + native);
    return QFileInfo(beside).isFile() ? beside : QString();
}

} // namespace

// The reading of one file. Row linking and the "must carry all fields" rule
// live here; the keys themselves are built by TKeyDataExt::AddKey and
// AddControlKey.
class KeyDataLoader {
public:
    explicit KeyDataLoader(TKeyDataExt& data) : d_(data) {}

    void line(const QString& raw);

private:
    void settingLine(const QString& keyword, const QStringList& f);
    void linkIntoRow(TKeyInfoExt* key);

    TKeyDataExt& d_;
    // The last key linked into a row. Only "key" lines and "vkey" lines with a scan code move it,
    // so other key lines between them do not break a row.
    TKeyInfoExt* lastInRow_ = nullptr;
};

void KeyDataLoader::linkIntoRow(TKeyInfoExt* key)
{
    // Keys link only when they follow each other on the same Y. Keys at Y 10, 10, 50 link the
    // first two, and the third starts a new row with no prevkey.
    if (lastInRow_ && lastInRow_->Y == key->Y) {
        lastInRow_->nextkey = key;
        key->prevkey = lastInRow_;
    }
    lastInRow_ = key;
}

void KeyDataLoader::line(const QString& raw)
{
    const QString text = raw.trimmed();
    // Blank lines and lines starting with ' or $ are skipped.
    if (text.isEmpty() || text.startsWith(u'\'') || text.startsWith(u'$'))
        return;
    const QStringList f = fileio::SplitText(text, QStringLiteral(";"));
    if (f.isEmpty())
        return;
    // Matched in lower case, so "Key" and "KEY" both work.
    const QString keyword = f[0].toLower();

    if (!keydata_line::isKeyKeyword(keyword)) {
        settingLine(keyword, f);
        return;
    }
    if (f.size() < keydata_line::minimumFields(keyword, f))
        return;   // too short to be a key: skipped rather than read past its end

    if (keyword == QLatin1String("controlkey")) {
        d_.AddControlKey(f);
    } else if (keyword == QLatin1String("shiftcontrolkey")) {
        // The language's word for Shift; the file's own caption while no
        // language texts are loaded.
        const settings::TLocalize* texts = d_.texts();
        const bool named = texts && texts->isDefined(kShiftText);
        d_.AddControlKey(f, named ? texts->T(kShiftText) : QString());
    } else if (keyword == QLatin1String("tabkey")) {
        // A fixed character code (tab 9, return 13, space 32, backspace 8) gives caption 0. The
        // line's caption fields are not read.
        d_.AddKey(f, 9);
    } else if (keyword == QLatin1String("enterkey")) {
        d_.AddKey(f, 13);
    } else if (keyword == QLatin1String("spacekey")) {
        d_.AddKey(f, 32);
    } else if (keyword == QLatin1String("backspacekey")) {
        d_.AddKey(f, 8);
    } else if (keyword == QLatin1String("vkey") || keyword == QLatin1String("xkey")) {
        const int scanField = keydata_line::scanCodeField(f);
        // A missing scan-code field gives 0, and a negative one is raised to 0. The field index
        // still goes to AddKey so that field is not read as a caption.
        const int scanCode = scanField < f.size() ? qMax(0, intOr(f[scanField], 0)) : 0;
        TKeyInfoExt* key = d_.AddKey(f, 0, scanCode, scanField);
        // "xkey" lines never join a row, and neither do "vkey" lines without a scan code.
        if (keyword == QLatin1String("vkey") && scanCode > 0)
            linkIntoRow(key);
    } else {
        TKeyInfoExt* key = d_.AddKey(f);
        if (keyword == QLatin1String("bowlkey"))
            key->BowlKey = true;
        else if (keyword == QLatin1String("commadotkey")) {
            // The plain caption becomes what the system layout types on the keypad decimal key.
            // The file's caption stays when the system gives nothing.
            const QString decimal = keydata_windows::charOfScanCode(keydata_windows::kKeypadDecimal, 0);
            if (!decimal.isEmpty())
                key->Captions[0] = decimal;
        } else if (keyword == QLatin1String("key"))
            linkIntoRow(key);
    }
}

void KeyDataLoader::settingLine(const QString& keyword, const QStringList& f)
{
    if (keyword == QLatin1String("keybowldata")) {
        d_.KeyBowl = true;
        // Control keys added after this line all go into the left-hand slots, because
        // AddControlKey checks UseFingers.
        d_.UseFingers = false;
    } else if (keyword == QLatin1String("dynamiclayout")) {
        // Order matters: materialbased, homerow and key lines read dynamicl when they are handled.
        // Lines before this one keep the file's values.
        d_.dynamicl = true;
    } else if (keyword == QLatin1String("layoutcode") && f.size() >= 2) {
        d_.layout = f[1].trimmed();
        // The language id is the last two characters of the trimmed code; a shorter code is taken
        // whole.
        d_.keyboardlanguageid = d_.layout.right(2);
    } else if (keyword == QLatin1String("materialbased") && f.size() >= 2) {
        // A dynamic layout ignores the file's value and takes the system layout's family.
        d_.materialBase = d_.dynamicl ? keydata_windows::topRowFamily() : f[1].trimmed().toLower();
    } else if (keyword == QLatin1String("keybpicfile") && f.size() >= 4) {
        bool leftOk = false;
        bool topOk = false;
        const int left = intOr(f[2], 0, &leftOk);
        const int top = intOr(f[3], 0, &topOk);
        // Nothing changes unless both coordinates are numbers.
        if (leftOk && topOk) {
            d_.KeybPicFile = f[1].trimmed().toLower();
            d_.KeybPicLeft = left;
            d_.KeybPicTop = top;
        }
    } else if (keyword == QLatin1String("homerow") && f.size() >= 2) {
        // A dynamic layout builds the home row from the first unshifted character of each of the
        // eight home keys. The file's value is then unused.
        if (d_.dynamicl) {
            QString row;
            for (int scanCode : kHomeRowScanCodes)
                row += keydata_windows::charOfScanCode(scanCode, 0).left(1);
            d_.HomeRow = row;
        } else {
            d_.HomeRow = f[1].trimmed();
        }
    } else if (keyword == QLatin1String("defaultsize") && f.size() >= 3) {
        // Values that are not numbers become 0.
        d_.defaultXSize = intOr(f[1], 0);
        d_.defaultYSize = intOr(f[2], 0);
    } else if (keyword == QLatin1String("fontsize") && f.size() >= 4) {
        d_.normalFontSize = intOr(f[1], 0);
        d_.smallFontSize = intOr(f[2], 0);
        d_.indexFontSize = intOr(f[3], 0);
    } else if (keyword == QLatin1String("commadot") && f.size() >= 2) {
        bool ok = false;
        const int value = intOr(f[1], 0, &ok);
        // A value that is not a number leaves commadot as it was.
        if (ok)
            d_.commadot = value;
    }
}

TKeyDataExt::TKeyDataExt() = default;
TKeyDataExt::~TKeyDataExt() = default;
TKeyDataExt::TKeyDataExt(TKeyDataExt&&) noexcept = default;
TKeyDataExt& TKeyDataExt::operator=(TKeyDataExt&&) noexcept = default;

void TKeyDataExt::ResetKeys()
{
    // keyboards is told before Keys.clear() frees the old key objects.
    keyboards.keysReplaced();
    Keys.clear();
    // The control-key slots and BowlCtrlKey point into Keys, so they must be cleared with it.
    LeftControlKeys.fill(nullptr);
    RightControlKeys.fill(nullptr);
    BowlCtrlKey = nullptr;
    GAvailableKeys.clear();
    prevX = prevY = prevH = prevW = 0;
    KeyBowl = false;
    UseFingers = true;
    // These are starting values; a later "fontsize" line overrides them.
    smallFontSize = 14;
    normalFontSize = 18;
    indexFontSize = 14;
    indexDirty_ = true;
}

int TKeyDataExt::LoadFromFile(const QString& AFileName, const settings::TLocalize* texts)
{
    fileio::TStreamFile file;
    const int status = file.Open(AFileName);
    // An open failure is returned as is, and this layout stays unchanged.
    if (status != fileio::FileStatus::Ok)
        return status;
    if (file.VVersion.trimmed() != kVersion) {
        file.Close();
        // A wrong version is shown as an error and returned; no line is read and this layout stays
        // unchanged.
        settings::ShowError(kWrongKeyboardVersion, AFileName);
        return kWrongKeyboardVersion;
    }

    // The layout is built in a fresh object and only replaces this one once
    // the whole file has been read.
    TKeyDataExt fresh;
    fresh.thefilename = AFileName;
    fresh.texts_ = texts;
    // These values carry over from the current layout; everything else starts fresh.
    fresh.semicolonReplacement = semicolonReplacement;
    fresh.refresh = refresh;
    fresh.materialBase = materialBase;
    fresh.ResetKeys();

    KeyDataLoader loader(fresh);
    QString text;
    int read = fileio::FileStatus::Ok;
    // Reading stops at the first status that is not Ok. A negative status discards fresh; any
    // other is treated as a normal end.
    while ((read = file.NextLine(text)) == fileio::FileStatus::Ok)
        loader.line(text);
    file.Close();
    if (read < 0)
        return read;

    // The fallback applies when no "materialbased" line set a family and none was carried over.
    if (fresh.materialBase.isEmpty())
        fresh.materialBase = QStringLiteral("qwerty");
    // The caption index is rebuilt on the first lookup after the move. Keys holds unique_ptrs, so
    // the key objects stay where they are, and prevkey, nextkey and the control-key slots stay
    // valid in *this.
    fresh.indexDirty_ = true;
    *this = std::move(fresh);
    return fileio::FileStatus::Ok;
}

TKeyInfoExt* TKeyDataExt::AddKey(const QStringList& DataList, int asciiCode, int scanCode, int scanCodeField)
{
    auto key = std::make_unique<TKeyInfoExt>();
    TKeyInfoExt& k = *key;
    k.texts = texts_;
    const keydata_line::Geometry g = keydata_line::geometry(DataList);

    k.Finger = intOr(DataList.value(1), -1);
    // X and Y are worked out from the previous position and size before prevW and prevH are
    // updated. After a key at X 10 of width 40, "+2" gives 52.
    int x = position(DataList.value(2), prevX, prevW);
    int y = position(DataList.value(3), prevY, prevH);
    k.Width = size(DataList.value(4), prevW, defaultXSize);
    k.Height = size(DataList.value(5), prevH, defaultYSize);
    // A position of 0 reuses the previous one and leaves prevX or prevY unchanged; any other value
    // becomes the new previous position.
    if (x == 0)
        x = prevX;
    else
        prevX = x;
    if (y == 0)
        y = prevY;
    else
        prevY = y;
    k.X = x;
    k.Y = y;
    prevW = k.Width;
    prevH = k.Height;

    keydata_line::applyFlags(g.flags, k);
    if (g.hasPictures) {
        k.KeyPic = pictureFile(g.keyPicture, thefilename);
        k.MarkedPic = pictureFile(g.markedPicture, thefilename);
        k.PictureKey = !k.KeyPic.isEmpty() || !k.MarkedPic.isEmpty();
    }
    k.ScanCode = scanCode;

    // Named keys get only caption 0, from their character code.
    if (asciiCode > 0) {
        k.Captions[0] = QString(QChar(asciiCode));
    } else if (dynamicl && scanCode > 0) {
        k.Captions[0] = keydata_windows::charOfScanCode(scanCode, 0);
        k.Captions[1] = keydata_windows::charOfScanCode(scanCode, 1);
        k.Captions[4] = keydata_windows::charOfScanCode(scanCode, 2);
        k.Captions[20] = keydata_windows::charOfScanCode(scanCode, 3);
    } else {
        // Caption i is field firstCaption + i until the line runs out. For a vkey line without
        // pictures, captions 0 and 1 come from fields 7 and 8, and caption 2 stays empty because
        // field 9 is the scan code.
        for (int i = 0; i < kCaptionCount; ++i) {
            const int field = g.firstCaption + i;
            if (field >= DataList.size())
                break;
            if (field != scanCodeField)
                k.Captions[static_cast<size_t>(i)] = caption(DataList[field]);
        }
    }

    for (const QString& c : k.Captions)
        GAvailableKeys += c;
    Keys.push_back(std::move(key));
    indexDirty_ = true;
    // Keys still owns the key, so the pointer holds only until Keys is cleared.
    return &k;
}

TKeyInfoExt* TKeyDataExt::AddControlKey(const QStringList& DataList, const QString& FixedCaption)
{
    const keydata_line::Geometry g = keydata_line::geometry(DataList);
    // Built as an ordinary key without captions, then given its own.
    QStringList geometryOnly = DataList.mid(0, g.firstCaption);
    // AddKey gets only the fields before firstCaption, so it reads no captions. Restoring
    // GAvailableKeys keeps the control key out of it.
    const QString savedAvailable = GAvailableKeys;
    TKeyInfoExt* k = AddKey(geometryOnly);
    GAvailableKeys = savedAvailable;

    // An index that is not a number, or a negative one, still makes a
    // control key; it is just never registered.
    k->CtrlIndex = qMax(0, intOr(DataList.value(g.firstCaption), 0));
    // Captions begin one field after the control index: without pictures the index is field 7 and
    // caption 0 is field 8.
    for (int i = 0; i < kCaptionCount; ++i) {
        const int field = g.firstCaption + 1 + i;
        if (field >= DataList.size())
            break;
        k->Captions[static_cast<size_t>(i)] = caption(DataList[field]);
    }
    // The language's word from a "shiftcontrolkey" line replaces the file's plain caption.
    if (!FixedCaption.isEmpty())
        k->Captions[0] = FixedCaption;

    // Only indexes 1..20 fill a slot. A later control key with the same index on the same hand
    // replaces the earlier one.
    if (k->CtrlIndex >= 1 && k->CtrlIndex <= 20) {
        // Fingers above 4, thumbs included, take the right-hand slots only while fingers are
        // taught; otherwise every control key goes on the left.
        const bool right = k->Finger > 4 && UseFingers;
        (right ? RightControlKeys : LeftControlKeys)[static_cast<size_t>(k->CtrlIndex)] = k;
    }
    indexDirty_ = true;
    return k;
}

} // namespace typing_data

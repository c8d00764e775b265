/*
 * TDynamicSettings gives typed getters and setters over its one TDynamicFile member, mostly by
 * forwarding single calls. SetFileSettings opens the file, LoadSetting loads its lines, and
 * SaveSettings writes them back. The getters reduce each ReadValue result to a single value, so a
 * caller cannot tell a missing name from a stored empty, 0 or false. The setters return the file's
 * result code unchanged. The Unicode pair moves text between the file's code page and UTF-8
 * without changing the stored bytes.
 */
#include "settings/dynamic_settings.h"

#include "platform/codepage.h"
#include "platform/random.h"
#include "platform/services.h"

namespace settings {

// The variant goes to the file, which reads reals more leniently for the monitor, and is also kept
// here because SaveSettings checks it.
TDynamicSettings::TDynamicSettings(SettingsVariant variant) : DynamicFile(variant), variant_(variant) {}

int TDynamicSettings::SetFileSettings(const QString& FileName, int Mode)
{
    // The name is recorded before Open is tried, so myname holds it even when opening fails.
    myname = FileName;
    return DynamicFile.Open(FileName, Mode);
}

int TDynamicSettings::LoadSetting() { return DynamicFile.LoadCache() ? 1 : -1; }

int TDynamicSettings::SaveSettings()
{
    // The monitor asks for a flush even when the file is not open; the flush then has nothing to do.
    if (variant_ == SettingsVariant::Editor) {
        // Only the editor checks first: a file that is not open gives -1, and an unchanged one
        // gives 1 without touching the disk. The monitor always calls Flush.
        if (!DynamicFile.Opened())
            return -1;
        if (!DynamicFile.Dirty())
            return 1;
    }
    return DynamicFile.Flush() ? 1 : -1;
}

int TDynamicSettings::DestroySettings()
{
    // The lines are loaded before they are emptied. Clear does not by itself mark the file
    // changed, so emptying alone does not make an editor SaveSettings write.
    if (!DynamicFile.LoadCache())
        return -1;
    DynamicFile.Clear();
    return 1;
}

QString TDynamicSettings::GetSettingSS(const QString& Key)
{
    QString value;
    // Both 0 (missing) and -1 (failure) give the empty string.
    return DynamicFile.ReadValue(Key, value) == 1 ? value : QString();
}

QString TDynamicSettings::GetSettingUnicode(const QString& Key)
{
    // The value's characters are the UTF-8 bytes, one per character.
    const QString stored = GetSettingSS(Key);
    // Encoding turns the stored characters back into their code-page bytes, which are the UTF-8
    // bytes. For example, "é" is stored as two characters, one per UTF-8 byte, and comes back as
    // one.
    return QString::fromUtf8(platform::codePage().encode(stored));
}

int TDynamicSettings::SetSettingUnicode(const QString& Key, const QString& Value)
{
    // This is the inverse of GetSettingUnicode: each UTF-8 byte is decoded by the code page into
    // one character, so the bytes written to the line are the UTF-8 bytes.
    return SetSetting(Key, platform::codePage().decode(Value.toUtf8()));
}

int TDynamicSettings::GetSettingIn(const QString& Key)
{
    int value = 0;
    return DynamicFile.ReadValue(Key, value) == 1 ? value : 0;
}

qint64 TDynamicSettings::GetSettingI64(const QString& Key)
{
    qint64 value = 0;
    return DynamicFile.ReadValue(Key, value) == 1 ? value : 0;
}

bool TDynamicSettings::GetSettingBo(const QString& Key)
{
    bool value = false;
    // Gives true only when the read succeeded and the stored value is true.
    return DynamicFile.ReadValue(Key, value) == 1 && value;
}

float TDynamicSettings::GetSettingSi(const QString& Key)
{
    float value = 0;
    return DynamicFile.ReadValue(Key, value) == 1 ? value : 0;
}

QStringList TDynamicSettings::GetSettingSL(const QString& Key)
{
    QStringList value;
    return DynamicFile.ReadValue(Key, value) == 1 ? value : QStringList();
}

int TDynamicSettings::GetSettingInA(const QString& Key, QList<int>& Value)
{
    // ReadArray's result is ignored. The array's size after the call is returned, so a missing
    // name or a failed read is not reported to the caller.
    DynamicFile.ReadArray(Key, Value);
    return static_cast<int>(Value.size());
}

int TDynamicSettings::GetSettingBoA(const QString& Key, QList<bool>& Value)
{
    DynamicFile.ReadArray(Key, Value);
    return static_cast<int>(Value.size());
}

int TDynamicSettings::GetSettingSiA(const QString& Key, QList<float>& Value)
{
    DynamicFile.ReadArray(Key, Value);
    return static_cast<int>(Value.size());
}

// The scalar and list overloads go to WriteValue and the array overloads to WriteArray. Each
// returns the file's code.
int TDynamicSettings::SetSetting(const QString& Key, const QString& Value) { return DynamicFile.WriteValue(Key, Value); }
int TDynamicSettings::SetSetting(const QString& Key, int Value) { return DynamicFile.WriteValue(Key, Value); }
int TDynamicSettings::SetSetting(const QString& Key, qint64 Value) { return DynamicFile.WriteValue(Key, Value); }
int TDynamicSettings::SetSetting(const QString& Key, bool Value) { return DynamicFile.WriteValue(Key, Value); }
int TDynamicSettings::SetSetting(const QString& Key, float Value) { return DynamicFile.WriteValue(Key, Value); }
int TDynamicSettings::SetSetting(const QString& Key, const QStringList& Value) { return DynamicFile.WriteValue(Key, Value); }
int TDynamicSettings::SetSetting(const QString& Key, const QList<int>& Value) { return DynamicFile.WriteArray(Key, Value); }
int TDynamicSettings::SetSetting(const QString& Key, const QList<bool>& Value) { return DynamicFile.WriteArray(Key, Value); }
int TDynamicSettings::SetSetting(const QString& Key, const QList<float>& Value) { return DynamicFile.WriteArray(Key, Value); }

QString TDynamicSettings::AddRandomSignature(int MaxLen)
{
    static const QString kAlphabet =
        QStringLiteral("1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    platform::RandomSource& random = platform::random();
    // The alphabet has 62 letters and digits; the random number is used as an index into it. With
    // MaxLen 8, random(8) + 1 gives a length from 1 to 8.
    const auto randomChar = [&] { return kAlphabet[random.random(static_cast<int>(kAlphabet.size()))]; };
    const int length = random.random(MaxLen) + 1;
    QString signature;
    for (int i = 0; i < length; ++i)
        signature += randomChar();
    // When the new signature matches the stored one, one more character is appended. The result is
    // then one character longer, so it cannot equal the stored signature.
    if (signature == GetSettingSS(QStringLiteral("Signature")))
        signature += randomChar();
    // The new signature is changed in memory only, and it is returned whatever SetSetting reports.
    SetSetting(QStringLiteral("Signature"), signature);
    return signature;
}

} // namespace settings

#pragma once
// TDynamicSettings: the typed settings object over one TDynamicFile. Getters
// return the "missing" value (empty, 0, false) when the name is absent, the
// text does not convert, or the file is not open; setters change the lines in
// memory only. Nothing reaches the disk before SaveSettings, Close, a
// reopening SetFileSettings or destruction.
#include "settings/dynamic_file.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace settings {

class TDynamicSettings {
public:
    explicit TDynamicSettings(SettingsVariant variant = SettingsVariant::Editor);
    virtual ~TDynamicSettings() = default;  // users and groups derive from it
    TDynamicSettings(const TDynamicSettings&) = delete;
    TDynamicSettings& operator=(const TDynamicSettings&) = delete;

    TDynamicFile DynamicFile;
    QString myname;  // the file name last given to SetFileSettings

    int SetFileSettings(const QString& FileName, int Mode);
    int LoadSetting();
    // -1 when the file is not open or could not be written; else 1.
    int SaveSettings();
    int DestroySettings();
    void SetCached(bool Value) { DynamicFile.SetCached(Value); }
    std::optional<QByteArray> GetStream() const { return DynamicFile.GetStream(); }
    int Migrate(const QByteArray& st, qint64 pos) { return DynamicFile.Migrate(st, pos); }

    QString GetSettingSS(const QString& Key);
    QString GetSettingUnicode(const QString& Key);
    int SetSettingUnicode(const QString& Key, const QString& Value);
    int GetSettingIn(const QString& Key);
    qint64 GetSettingI64(const QString& Key);
    bool GetSettingBo(const QString& Key);
    float GetSettingSi(const QString& Key);
    QStringList GetSettingSL(const QString& Key);
    // Fill the caller's array (its size is the number wanted); return that size.
    int GetSettingInA(const QString& Key, QList<int>& Value);
    int GetSettingBoA(const QString& Key, QList<bool>& Value);
    int GetSettingSiA(const QString& Key, QList<float>& Value);

    int SetSetting(const QString& Key, const QString& Value);
    int SetSetting(const QString& Key, const char* Value) { return SetSetting(Key, QString::fromUtf8(Value)); }
    int SetSetting(const QString& Key, int Value);
    int SetSetting(const QString& Key, qint64 Value);
    int SetSetting(const QString& Key, bool Value);
    int SetSetting(const QString& Key, float Value);
    // Stored as a 32-bit real like every real setting.
    int SetSetting(const QString& Key, double Value) { return SetSetting(Key, static_cast<float>(Value)); }
    int SetSetting(const QString& Key, const QStringList& Value);
    int SetSetting(const QString& Key, const QList<int>& Value);
    int SetSetting(const QString& Key, const QList<bool>& Value);
    int SetSetting(const QString& Key, const QList<float>& Value);

    // Stores a new random "Signature" of 1 to MaxLen letters and digits,
    // always different from the previous one, and returns it.
    QString AddRandomSignature(int MaxLen);

private:
    SettingsVariant variant_;
};

} // namespace settings

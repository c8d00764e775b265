#pragma once
// The monitored applications of one user: for each desktop application a
// switch that says whether the typing monitor observes it, a switch that hides
// it from lists, a readable name and a folder. The list lives in the user's
// ".SET" file, one 772-byte record per application in list order:
//
//   offset   0  256  module name: length byte + up to 255 ANSI characters, zero-filled
//   offset 256    2  ASpy, signed 16-bit little-endian (1 or 0)
//   offset 258    2  Hidden, signed 16-bit little-endian (1 or 0)
//   offset 260  256  LongName, same layout as the module name
//   offset 516  256  Path, same layout
//
// An application switched off gets a desktop marker named "KVSAD" + its folder
// and module name, so that other processes can see that it is not observed.
#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace fileio {
class TRecFile;
}
namespace platform {
class DesktopMarkers;
}

namespace settings {

class TAppSettings {
public:
    static constexpr int kPidSlots = 11;

    // Observed as given, not hidden, long name = pname, no folder, no marker.
    explicit TAppSettings(const QString& pname, quint8 spy = 1, platform::DesktopMarkers* markers = nullptr);
    ~TAppSettings();
    TAppSettings(const TAppSettings&) = delete;
    TAppSettings& operator=(const TAppSettings&) = delete;

    quint8 ASpy = 1;
    quint16 DisabledATOM = 0;
    QString modname;
    bool Hidden = false;
    QString LongName;
    QString Path;
    std::array<qint32, kPidSlots> PidTable{};
    int WHND_Items = 0;

    // The 516 bytes after the module name; Load applies the observed state
    // through SetSpystatus. Both return the record file's status.
    int Load(fileio::TRecFile& FileObj);
    int Save(fileio::TRecFile& FileObj) const;

    quint8 GetSpystatus() const { return ASpy; }
    // Switching an observed entry with a folder off adds its marker; switching
    // it on again deletes the marker.
    void SetSpystatus(quint8 newstat);
    // Deletes the marker, if any.
    void releaseMarker();
    QString markerName() const;

    // True when a recorded process id (slots 0 to WHND_Items) still runs.
    bool running() const;
    // Zeroes the first slot (0 to WHND_Items) holding wrongPid; false for 0 or when absent.
    bool clearPid(qint32 wrongPid);
    bool holdsPid(qint32 pid) const;

private:
    platform::DesktopMarkers& markers() const;
    platform::DesktopMarkers* markers_;
};

class TSpyedApps {
public:
    static constexpr int kRecordSize = 772;
    using List = std::vector<std::unique_ptr<TAppSettings>>;

    // Markers go to `markers` (the program-wide table when null).
    explicit TSpyedApps(platform::DesktopMarkers* markers = nullptr);
    ~TSpyedApps();
    TSpyedApps(const TSpyedApps&) = delete;
    TSpyedApps& operator=(const TSpyedApps&) = delete;

    const List& GetList() const { return appNames; }
    // Deletes every marker and frees every entry.
    void freeApps();

    // Replaces the list by the file's records (the old entries and their
    // markers are freed first). False when the file cannot be opened or read;
    // the list then holds the records read before the failure.
    bool LoadApps(const QString& pFilename);
    // Writes all entries in list order; the file ends after the last record.
    // 1 on success, else the failing record-file status.
    int SaveApps(const QString& pFilename) const;

    // Appends an entry for the module (upper-cased). The long name is the
    // built-in one for known modules, else pLongName, else the module name.
    void add(quint8 pSpy, const QString& pName, const QString& pLongName, const QString& pPath, bool pHidden);
    // 1 listed and observed, 0 listed and not observed, -1 not listed.
    int find(const QString& pname) const;
    // The first entry whose recorded process ids hold pPid; null for 0.
    TAppSettings* find(qint32 pPid) const;
    TAppSettings* entry(const QString& pname) const;
    bool setPID(qint32 pPID, const QString& pName);
    bool set16BitApp(const QString& pName);
    bool updateSpyedState(const QString& pname, quint8 pstate);

    // The long name given to a module whatever the caller passes; empty for others.
    static QString builtInLongName(const QString& module);

    qint32 previousPID = 0;

private:
    List appNames;
    platform::DesktopMarkers* markers_;
};

} // namespace settings

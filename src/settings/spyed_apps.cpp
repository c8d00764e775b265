/*
 * Keeps one user's list of monitored applications and ties each entry's observed switch to a
 * desktop marker. TSpyedApps owns the entries; LoadApps reads each record's module name itself and
 * lets TAppSettings::Load read the rest, which ends by applying the observed flag through
 * SetSpystatus. A marker is added only when an observed entry with a folder is switched off, and
 * deleted when it is switched on again or released. Process ids go into each entry's slot table
 * through setPID, and holdsPid, running and clearPid scan slots 0 to WHND_Items.
 */
#include "settings/spyed_apps.h"

#include "fileio/rec_file.h"
#include "platform/desktop_markers.h"
#include "platform/dialogs.h"
#include "platform/services.h"

#include <QFileInfo>
#include <QLoggingCategory>

namespace settings {

namespace {

Q_LOGGING_CATEGORY(lcSpyedApps, "korvala.spyedapps", QtWarningMsg)

constexpr int kShortStringLength = 255;
const QString kMarkerPrefix = QStringLiteral("KVSAD");
constexpr int kMarkerNameLength = 250;

bool processExists(qint32 pid)
{
    // Linux keeps one folder per live process under /proc.
    return pid > 0 && QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

// Keeps the first failure: worse(Ok, s) gives s, while an earlier non-Ok current is kept whatever
// s is.
int worse(int current, int status)
{
    return current == fileio::FileStatus::Ok ? status : current;
}

} // namespace

// ---- TAppSettings ---------------------------------------------------------

TAppSettings::TAppSettings(const QString& pname, quint8 spy, platform::DesktopMarkers* markers)
    : ASpy(spy ? 1 : 0), modname(pname), LongName(pname), markers_(markers)
{
}

TAppSettings::~TAppSettings() = default;

platform::DesktopMarkers& TAppSettings::markers() const
{
    // Without a table given at construction, markers go to the program-wide one.
    return markers_ ? *markers_ : platform::desktopMarkers();
}

QString TAppSettings::markerName() const
{
    // At most 250 characters of folder plus module follow the five-letter prefix, so a name never
    // exceeds 255 characters.
    return kMarkerPrefix + (Path + modname).left(kMarkerNameLength);
}

void TAppSettings::SetSpystatus(quint8 newstat)
{
    const quint8 observed = newstat ? 1 : 0;
    // Only the on-to-off change of an entry with a folder adds a marker. If one of that name
    // already exists, none is added and DisabledATOM keeps its value. An entry without a folder
    // never gets one.
    if (ASpy && !observed && !Path.isEmpty()) {
        const QString name = markerName();
        if (markers().find(name) != 0)
            qCDebug(lcSpyedApps) << "TSpyedApps: Error - ATOM ALREADY EXISTS!!";
        else
            DisabledATOM = markers().add(name);
    } else if (!ASpy && observed && !Path.isEmpty() && DisabledATOM != 0) {
        releaseMarker();
    }
    ASpy = observed;
}

void TAppSettings::releaseMarker()
{
    // Can be called repeatedly; zeroing the handle makes later calls do nothing.
    if (DisabledATOM != 0)
        markers().remove(DisabledATOM);
    DisabledATOM = 0;
}

int TAppSettings::Load(fileio::TRecFile& FileObj)
{
    qint32 spy = 0;
    qint32 hidden = 0;
    int status = FileObj.ReadRecInteger(spy);
    if (status == fileio::FileStatus::Ok)
        status = FileObj.ReadRecInteger(hidden);
    if (status == fileio::FileStatus::Ok)
        status = FileObj.ReadRecString(LongName, kShortStringLength);
    if (status == fileio::FileStatus::Ok)
        status = FileObj.ReadRecString(Path, kShortStringLength);
    // The fields are read in record order, and reading stops at the first failure. Hidden and the
    // observed state are then left as they were, though a string read before the failure may
    // already have been replaced.
    if (status != fileio::FileStatus::Ok)
        return status;
    Hidden = hidden != 0;
    SetSpystatus(spy != 0 ? 1 : 0);
    return status;
}

int TAppSettings::Save(fileio::TRecFile& FileObj) const
{
    // The flags are stored as 1 or 0, and each write runs only while the previous ones succeeded.
    int status = FileObj.WriteRecInteger(ASpy ? 1 : 0);
    if (status == fileio::FileStatus::Ok)
        status = FileObj.WriteRecInteger(Hidden ? 1 : 0);
    if (status == fileio::FileStatus::Ok)
        status = FileObj.WriteRecString(LongName);
    if (status == fileio::FileStatus::Ok)
        status = FileObj.WriteRecString(Path);
    return status;
}

bool TAppSettings::holdsPid(qint32 pid) const
{
    // The i < kPidSlots bound keeps the scan inside the table even if WHND_Items is larger.
    for (int i = 0; i <= WHND_Items && i < kPidSlots; ++i)
        if (PidTable[size_t(i)] == pid)
            return true;
    return false;
}

bool TAppSettings::running() const
{
    // Empty slots hold 0 and are skipped. Any other id counts while its /proc folder exists.
    for (int i = 0; i <= WHND_Items && i < kPidSlots; ++i)
        if (PidTable[size_t(i)] != 0 && processExists(PidTable[size_t(i)]))
            return true;
    return false;
}

bool TAppSettings::clearPid(qint32 wrongPid)
{
    if (wrongPid == 0)
        return false;
    for (int i = 0; i <= WHND_Items && i < kPidSlots; ++i) {
        // Only the first matching slot is zeroed, so a duplicate id in a later slot stays.
        if (PidTable[size_t(i)] == wrongPid) {
            PidTable[size_t(i)] = 0;
            return true;
        }
    }
    return false;
}

// ---- TSpyedApps -----------------------------------------------------------

TSpyedApps::TSpyedApps(platform::DesktopMarkers* markers) : markers_(markers) {}

TSpyedApps::~TSpyedApps()
{
    freeApps();
}

void TSpyedApps::freeApps()
{
    // The destructor is defaulted, so markers must be deleted here before the entries are
    // destroyed.
    for (const auto& app : appNames)
        app->releaseMarker();
    appNames.clear();
}

QString TSpyedApps::builtInLongName(const QString& module)
{
    static const struct {
        const char* module;
        const char* longName;
    } kBuiltIn[] = {
        {"SCHDPL32.EXE", "Schedule+"},
        {"KORVALA4.EXE", "Korvala 98/99"},
        {"WINWORD.EXE", "Microsoft Word"},
        {"EXCEL.EXE", "Microsoft Excel"},
        {"EUDORA.EXE", "Eudora"},
    };
    const QString upper = module.toUpper();
    // Table modules are upper case, so "winword.exe" matches "WINWORD.EXE".
    for (const auto& item : kBuiltIn)
        if (upper == QLatin1String(item.module))
            return QString::fromLatin1(item.longName);
    return {};
}

bool TSpyedApps::LoadApps(const QString& pFilename)
{
    // Entries of an earlier load would otherwise stay behind with their markers.
    freeApps();
    fileio::TRecFile file;
    if (file.Open(pFilename, fileio::TRecFile::OpenRead, fileio::TRecFile::ReadShareAll)
        != fileio::FileStatus::Ok)
        return false;
    // A size that is not a whole number of records only shows a message; loading still continues.
    if (!file.CheckFileSize(kRecordSize))
        platform::dialogs().messageBox(QStringLiteral("Fatal Error: SpyApps file size invalid"), QStringLiteral("KV Orbiton"),
                                       platform::MsgButtons::Ok, platform::MsgIcon::None);
    const qint64 records = file.CalcRecCount(kRecordSize);
    bool ok = true;
    for (qint64 i = 0; i < records; ++i) {
        QString module;
        int status = file.ReadRecString(module, kShortStringLength);
        if (status != fileio::FileStatus::Ok) {
            ok = false;
            break;
        }
        // Created observed, so that loading an unobserved entry sets its marker.
        auto app = std::make_unique<TAppSettings>(module, 1, markers_);
        status = app->Load(file);
        // The partly loaded entry is discarded along with any marker it just added. Entries read
        // before it stay in the list.
        if (status != fileio::FileStatus::Ok) {
            app->releaseMarker();
            ok = false;
            break;
        }
        appNames.push_back(std::move(app));
    }
    file.Close();
    return ok;
}

int TSpyedApps::SaveApps(const QString& pFilename) const
{
    // A new file replaces the old one only when closed whole, so a failed
    // write keeps the previous list and the file never keeps stale records
    // beyond the last one written.
    fileio::TRecFile file;
    int status = file.Open(pFilename, fileio::TRecFile::Create);
    if (status != fileio::FileStatus::Ok)
        return status;
    for (const auto& app : appNames) {
        status = worse(status, file.WriteRecString(app->modname));
        status = worse(status, app->Save(file));
        if (status != fileio::FileStatus::Ok)
            break;
    }
    const int closed = file.Close();
    // A close failure is reported only when every write succeeded, because an earlier error takes
    // precedence.
    if (status == fileio::FileStatus::Ok && closed != fileio::FileStatus::Closed)
        status = closed;
    return status;
}

void TSpyedApps::add(quint8 pSpy, const QString& pName, const QString& pLongName, const QString& pPath, bool pHidden)
{
    const QString module = pName.toUpper();
    auto app = std::make_unique<TAppSettings>(module, pSpy, markers_);
    const QString builtIn = builtInLongName(module);
    // add(1, "winword.exe", "Word", ...) gives "Microsoft Word". An unknown module with an empty
    // long name gets the upper-cased module name.
    app->LongName = !builtIn.isEmpty() ? builtIn : !pLongName.isEmpty() ? pLongName : module;
    app->Path = pPath;
    app->Hidden = pHidden;
    appNames.push_back(std::move(app));
}

TAppSettings* TSpyedApps::entry(const QString& pname) const
{
    // Matching ignores case and returns the first match. add does not check for duplicates, so a
    // later entry with the same name is never found here.
    for (const auto& app : appNames)
        if (app->modname.compare(pname, Qt::CaseInsensitive) == 0)
            return app.get();
    return nullptr;
}

int TSpyedApps::find(const QString& pname) const
{
    const TAppSettings* app = entry(pname);
    if (!app)
        return -1;
    return app->ASpy ? 1 : 0;
}

TAppSettings* TSpyedApps::find(qint32 pPid) const
{
    // Empty slots hold 0, so 0 would match any entry with a free slot.
    if (pPid == 0)
        return nullptr;
    for (const auto& app : appNames)
        if (app->holdsPid(pPid))
            return app.get();
    return nullptr;
}

bool TSpyedApps::setPID(qint32 pPID, const QString& pName)
{
    TAppSettings* app = entry(pName);
    if (!app)
        return false;
    // Advances WHND_Items, wrapping from 10 back to 0, before writing. Starting from 0, the first
    // id therefore lands in slot 1.
    app->WHND_Items = app->WHND_Items >= TAppSettings::kPidSlots - 1 ? 0 : app->WHND_Items + 1;
    app->PidTable[size_t(app->WHND_Items)] = pPID;
    return true;
}

bool TSpyedApps::set16BitApp(const QString& pName)
{
    TAppSettings* app = entry(pName);
    if (!app)
        return false;
    // The check makes this idempotent: "Eudora" becomes "16Bit App. SubSystem (Eudora)", and a
    // second call leaves it unchanged.
    if (!app->LongName.contains(QLatin1String("16Bit App. SubSystem")))
        app->LongName = QStringLiteral("16Bit App. SubSystem (") + app->LongName + u')';
    return true;
}

bool TSpyedApps::updateSpyedState(const QString& pname, quint8 pstate)
{
    TAppSettings* app = entry(pname);
    if (!app)
        return false;
    // Goes through SetSpystatus so that the entry's marker follows the new state.
    app->SetSpystatus(pstate);
    return true;
}

} // namespace settings

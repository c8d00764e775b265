#include "drill_engine/remote_session.h"

#include "platform/program_wide.h"

namespace drill_engine {

namespace {

struct RemoteFlag {
    bool remote = false;
};

platform::ProgramWide<RemoteFlag>& remoteFlag()
{
    static platform::ProgramWide<RemoteFlag> holder;
    return holder;
}

} // namespace

bool remoteSessionIn(const QProcessEnvironment& environment)
{
    // SSH sets these in the remote shell; xrdp marks its sessions; a VNC
    // desktop started by TigerVNC or x11vnc names its display in VNCDESKTOP.
    static const char* const markers[] = {"SSH_CONNECTION", "SSH_CLIENT", "SSH_TTY", "XRDP_SESSION", "VNCDESKTOP"};
    for (const char* name : markers)
        if (!environment.value(QLatin1String(name)).isEmpty())
            return true;
    return false;
}

bool RemoteDesktop()
{
    return remoteFlag().get().remote;
}

void setRemoteDesktop(bool remote)
{
    remoteFlag().get().remote = remote;
}

} // namespace drill_engine

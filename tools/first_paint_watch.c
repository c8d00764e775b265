/* first_paint_watch: starts a program on the X display and reports when its
 * main window was mapped and when its first pixels reached that window, with
 * the program's CPU time at that moment; then ends the program.
 *
 *   first_paint_watch [--min-width W] [--timeout S] [--output FILE] [--let-end] -- PROGRAM ARGS...
 *
 * Prints one line: "map_ms=M paint_ms=P cpu_ms=C start_ms=S pid=N window=0x..",
 * times in milliseconds since the program was started (CLOCK_MONOTONIC, which
 * S gives for the start itself), CPU as the sum over the program's threads
 * (/proc/PID/task/TID/schedstat, nanoseconds). The program's standard output
 * goes to FILE, or to standard error, so that this line stands alone. With
 * --let-end the program is not killed after its first frame but waited for
 * (one that ends by itself, such as coursewright --exit-after-first-paint).
 *
 * How it sees the paint without help from the program: it listens to the
 * root window for new top-level windows and puts a DAMAGE object on each as
 * soon as it is created, before it can be mapped. Qt creates its windows
 * without a background, so nothing is drawn into them until the program puts
 * its first frame there; the first damage report on the mapped window is that
 * frame. Windows narrower than --min-width (default 500: a progress window, a
 * message box) are not taken for the main window. The same rules hold for
 * every program it watches, so two programs are measured alike.
 *
 * Built by tools/measure_first_paint.sh with "cc ... -lX11" and the DAMAGE
 * library opened at run time (libXdamage.so.1), so no development package
 * beyond libx11-dev is needed.
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

typedef XID Damage;
typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display* display;
    Drawable drawable;
    Damage damage;
    int level;
    Bool more;
    Time timestamp;
    XRectangle area;
    XRectangle geometry;
} DamageNotifyEvent;
enum { DamageReportNonEmpty = 3, DamageNotifyCode = 0 };

static Bool (*damageQueryExtension)(Display*, int*, int*);
static Damage (*damageCreate)(Display*, Drawable, int);
static void (*damageSubtract)(Display*, Damage, XID, XID);

static double nowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* CPU time of every thread of the process, in milliseconds. */
static double processCpuMs(pid_t pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR* tasks = opendir(path);
    if (!tasks)
        return -1;
    double total = 0;
    struct dirent* entry;
    while ((entry = readdir(tasks))) {
        if (entry->d_name[0] == '.')
            continue;
        char statPath[300];
        snprintf(statPath, sizeof statPath, "/proc/%d/task/%s/schedstat", (int)pid, entry->d_name);
        FILE* f = fopen(statPath, "r");
        if (!f)
            continue;
        unsigned long long ns = 0;
        if (fscanf(f, "%llu", &ns) == 1)
            total += ns / 1e6;
        fclose(f);
    }
    closedir(tasks);
    return total;
}

#define MAX_WINDOWS 256
static Window tracked[MAX_WINDOWS];
static int trackedCount;

static int isTracked(Window w)
{
    for (int i = 0; i < trackedCount; ++i)
        if (tracked[i] == w)
            return 1;
    return 0;
}

static int ignoreErrors(Display* d, XErrorEvent* e)
{
    (void)d;
    (void)e;
    return 0;   /* a window may be gone before we ask about it */
}

int main(int argc, char** argv)
{
    int minWidth = 500;
    double timeoutS = 30;
    const char* output = NULL;
    int letEnd = 0;
    int i = 1;
    for (; i < argc; ++i) {
        if (!strcmp(argv[i], "--min-width") && i + 1 < argc)
            minWidth = atoi(argv[++i]);
        else if (!strcmp(argv[i], "--timeout") && i + 1 < argc)
            timeoutS = atof(argv[++i]);
        else if (!strcmp(argv[i], "--output") && i + 1 < argc)
            output = argv[++i];
        else if (!strcmp(argv[i], "--let-end"))
            letEnd = 1;
        else if (!strcmp(argv[i], "--")) {
            ++i;
            break;
        } else {
            fprintf(stderr, "usage: first_paint_watch [--min-width W] [--timeout S] [--output FILE] [--let-end] -- "
                            "PROGRAM ARGS...\n");
            return 2;
        }
    }
    if (i >= argc) {
        fprintf(stderr, "first_paint_watch: no program given\n");
        return 2;
    }
    void* lib = dlopen("libXdamage.so.1", RTLD_NOW);
    if (!lib) {
        fprintf(stderr, "first_paint_watch: libXdamage.so.1 not found\n");
        return 2;
    }
    damageQueryExtension = (Bool(*)(Display*, int*, int*))dlsym(lib, "XDamageQueryExtension");
    damageCreate = (Damage(*)(Display*, Drawable, int))dlsym(lib, "XDamageCreate");
    damageSubtract = (void (*)(Display*, Damage, XID, XID))dlsym(lib, "XDamageSubtract");
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "first_paint_watch: cannot open the display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0;
    if (!damageCreate || !damageQueryExtension || !damageQueryExtension(display, &damageEvent, &damageError)) {
        fprintf(stderr, "first_paint_watch: the X server has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double started = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        if (output ? !freopen(output, "w", stdout) : dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
            _exit(127);
        execvp(argv[i], argv + i);
        fprintf(stderr, "first_paint_watch: cannot start %s: %s\n", argv[i], strerror(errno));
        _exit(127);
    }
    if (child < 0) {
        perror("first_paint_watch: fork");
        return 2;
    }

    double mapped = -1, painted = -1, cpu = -1;
    Window mainWindow = 0;
    struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
    while (painted < 0) {
        if (!XPending(display)) {
            const double left = timeoutS * 1e3 - (nowMs() - started);
            if (left <= 0)
                break;
            int status;
            if (waitpid(child, &status, WNOHANG) == child) {
                fprintf(stderr, "first_paint_watch: the program ended before its window was painted\n");
                return 1;
            }
            poll(&fd, 1, left < 50 ? (int)left : 50);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == root
            && !event.xcreatewindow.override_redirect && trackedCount < MAX_WINDOWS) {
            tracked[trackedCount++] = event.xcreatewindow.window;
            damageCreate(display, event.xcreatewindow.window, DamageReportNonEmpty);
            XFlush(display);
        } else if (event.type == MapNotify && !mainWindow && isTracked(event.xmap.window)) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, event.xmap.window, &attributes) && attributes.width >= minWidth) {
                mainWindow = event.xmap.window;
                mapped = nowMs() - started;
            }
        } else if (event.type == damageEvent + DamageNotifyCode) {
            const DamageNotifyEvent* damage = (const DamageNotifyEvent*)&event;
            if (mainWindow && damage->drawable == mainWindow) {
                painted = nowMs() - started;
                cpu = processCpuMs(child);
            } else if (damageSubtract) {
                /* NonEmpty reports once until cleared: clear it for the next frame. */
                damageSubtract(display, damage->damage, None, None);
            }
        }
    }
    if (!letEnd || painted < 0)
        kill(child, SIGKILL);
    waitpid(child, NULL, 0);
    if (painted < 0) {
        fprintf(stderr, "first_paint_watch: no painted window within %.0f s\n", timeoutS);
        return 1;
    }
    printf("map_ms=%.2f paint_ms=%.2f cpu_ms=%.2f start_ms=%.3f pid=%d window=0x%lx\n", mapped, painted, cpu,
           started, (int)child, (unsigned long)mainWindow);
    return 0;
}

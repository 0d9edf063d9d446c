// SPDX-License-Identifier: MIT
#include "support/wayland_desktop.h"

#include "support/private_namespaces.h"
#include "support/shell.h"
#include "support/virtual_screen.h"
#include "support/window_probe.h"

#include <X11/Xlib.h>

#ifdef ZORVIK_HAVE_GIO
#include <gio/gio.h>
#endif

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <regex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zorvik::testing {
namespace {

// sway refuses to run as root; as root, it runs as this user.
constexpr uid_t unprivileged = 65534;

void pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The shell prints where it found the program, or nothing. The name goes into the command
// unquoted, so it must be a plain word.
bool installed(const std::string& program) {
    return !shellOutput("command -v " + program + " 2>/dev/null").empty();
}

// Starts the shell command in a process group of its own (the compositor's Xwayland and helpers go with it),
// its output to the log.
pid_t startGroup(const std::string& command, const std::string& log, const std::vector<std::string>& env) {
    const pid_t pid = fork();
    if (pid == 0) {
        // Both the child and the parent set the group, because either may run first after the
        // fork; stopGroup can then signal the whole group as soon as startGroup has returned.
        setpgid(0, 0);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        // Ignored signals stay ignored across exec, so a test runner that ignores SIGTERM, for
        // example, would otherwise pass that on and stopGroup's polite request would go unheard.
        for (int signal : {SIGINT, SIGHUP, SIGTERM, SIGPIPE})
            std::signal(signal, SIG_DFL);
        // putenv keeps the pointer instead of copying the text. That is enough here, since the
        // child's copy of env lives until exec replaces the process.
        for (const std::string& entry : env)
            putenv(const_cast<char*>(entry.c_str()));
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // Reached only if exec fails; _exit leaves without running the exit handlers or flushing
        // the stdio buffers inherited from the test.
        _exit(127);
    }
    if (pid > 0)
        setpgid(pid, pid);
    return pid;
}

// Asks the group to end, gives its leader up to 5 s, then kills whatever is left of the group. The
// guard matters because kill with -0 would signal the test's own group, and a failed fork's -1
// would turn into process 1.
void stopGroup(pid_t group) {
    if (group <= 0)
        return;
    kill(-group, SIGTERM);
    const long long deadline = nowMs() + 5000;
    // waitpid returns 0 while the leader still runs. Once it has been reaped here, the final
    // waitpid finds no such child and returns at once; after a timeout that final call does the
    // reaping.
    while (waitpid(group, nullptr, WNOHANG) == 0 && nowMs() < deadline)
        pause(20);
    kill(-group, SIGKILL);
    waitpid(group, nullptr, 0);
}

// The X displays whose sockets are in the private /tmp, lowest first.
std::vector<int> xDisplays() {
    // Stays empty when the socket folder does not exist. The names are turned into numbers before
    // sorting, so X9 comes before X10.
    std::vector<int> numbers;
    if (DIR* folder = opendir("/tmp/.X11-unix")) {
        while (const dirent* entry = readdir(folder))
            if (entry->d_name[0] == 'X')
                numbers.push_back(std::atoi(entry->d_name + 1));
        closedir(folder);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Returns the full path of an entry whose name starts with the prefix, or an empty string if the
// folder cannot be opened or nothing matches. With several matches, the directory's own order
// decides which one comes back.
std::string firstFile(const std::string& folder, const std::string& prefix) {
    std::string found;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (std::string(entry->d_name).rfind(prefix, 0) == 0)
                found = folder + "/" + entry->d_name;
        closedir(dir);
    }
    return found;
}

// Both arrays are indexed by the numeric value of Compositor, so their order must follow its
// enumerators. They differ only for kwin, whose package has a hyphen where the program has an
// underscore.
const char* const packages[] = {"weston", "mutter", "sway", "kwin-wayland"};
const char* const programs[] = {"weston", "mutter", "sway", "kwin_wayland"};

} // namespace

const char* compositorName(Compositor compositor) {
    return programs[static_cast<int>(compositor)];
}

#ifdef ZORVIK_HAVE_GIO
// A connection to mutter's session bus and the remote-desktop session on it, which mutter ends when its
// caller leaves the bus: it lives as long as the desktop.
struct WaylandDesktop::Bus {
    GDBusConnection* connection = nullptr;
    std::string session;

    // The session is stopped while the connection is still open, and only if one was created; then
    // the connection's reference is released.
    ~Bus() {
        if (connection) {
            if (!session.empty())
                call(session, "org.gnome.Mutter.RemoteDesktop.Session", "Stop", nullptr);
            g_object_unref(connection);
        }
    }

    // Picks the bus service from the interface name: org.gnome.Mutter.RemoteDesktop.Session goes
    // to the RemoteDesktop service, and only names containing DisplayConfig go to the other.
    // Blocks for up to 10 s and returns null on any error; otherwise the caller owns the reply and
    // has to unref it.
    GVariant* call(const std::string& path, const char* interface, const char* method, GVariant* args) {
        const std::string service = std::string(interface).find("DisplayConfig") != std::string::npos
                                        ? "org.gnome.Mutter.DisplayConfig"
                                        : "org.gnome.Mutter.RemoteDesktop";
        GError* error = nullptr;
        GVariant* reply =
            g_dbus_connection_call_sync(connection, service.c_str(), path.c_str(), interface, method, args,
                                        nullptr, G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, &error);
        if (error)
            g_error_free(error);
        return reply;
    }
};
#else
// Without GIO the type still needs a definition, because the destructor of WaylandDesktop resets
// the pointer to it.
struct WaylandDesktop::Bus {};
#endif

// Returns the first reason the compositor cannot be used, or an empty string. The private
// namespaces come last, so they are entered only after the program checks have passed.
std::string WaylandDesktop::unavailable(Compositor compositor) {
    const int index = static_cast<int>(compositor);
    if (!installed(programs[index]))
        return std::string(programs[index]) + " is not installed (package " + packages[index] +
               ", which scripts/deps installs)";
    if (!installed("Xwayland"))
        return "Xwayland is not installed (package xwayland, which scripts/deps installs)";
    if (!installed("weston-flower"))
        return "weston-flower, the Wayland window of the tests, is not installed (package weston)";
    if ((compositor == Compositor::mutter || compositor == Compositor::kwin) &&
        !installed("dbus-run-session"))
        return "dbus-run-session is not installed (package dbus-daemon)";
#ifndef ZORVIK_HAVE_GIO
    if (compositor == Compositor::mutter)
        return "the tests were built without GIO (libglib2.0-dev), which types on mutter's keyboard";
#endif
    if (compositor == Compositor::sway && !installed("wtype"))
        return "wtype, which types on the compositor's keyboard, is not installed (package wtype)";
    // The two tools matter only when the tests run as root; any other user starts sway directly.
    if (compositor == Compositor::sway && geteuid() == 0 && !(installed("setpriv") && installed("xhost")))
        return "setpriv and xhost, which run sway as an unprivileged user and let root into its Xwayland, "
               "are "
               "not both installed (packages util-linux, x11-xserver-utils)";
    if (compositor == Compositor::weston && !installed("xdotool"))
        return "xdotool, which types on the keyboard of weston's X11 backend, is not installed";
    const std::string why = enterPrivateNamespaces();
    return why.empty() ? "" : "the compositor needs namespaces of its own and " + why;
}

// Starts the compositor, waits for its Xwayland, sets up its keyboard and then turns the output. A
// failure does not throw: it is described in problem, which makes the later calls return false.
// Weston is turned by its config file before it starts, mutter and sway by setOutput once they
// run.
WaylandDesktop::WaylandDesktop(Compositor compositor, int width, int height, int quarterTurns)
    : kind(compositor) {
    problem = unavailable(compositor);
    if (!problem.empty())
        return;
    runtimeDir = "/tmp/wayland-runtime-" + std::string(compositorName(compositor));
    mkdir(runtimeDir.c_str(), 0700);
    logPath = runtimeDir + "/log";
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // HOME points into the runtime folder too, so that files a compositor keeps there disappear
    // with it.
    std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + runtimeDir, "WAYLAND_DISPLAY=wayland-0",
                                    "XDG_SESSION_TYPE=wayland", "HOME=" + runtimeDir};
    std::string command;
    switch (compositor) {
    case Compositor::weston: {
        // This server has to run before displaysBefore is recorded; its socket then counts as an
        // old one and is not mistaken for the Xwayland that weston starts.
        outer = std::make_unique<VirtualScreen>(width, height);
        if (!outer->ok()) {
            problem = "the X server for weston's X11 backend did not start";
            return;
        }
        env.push_back("DISPLAY=" + outer->name());
        // One quarter turn writes rotate-90, three write rotate-270 and none writes normal. The
        // temporary stream closes at the end of the statement, so the file is complete before
        // weston reads it.
        std::ofstream(runtimeDir + "/weston.ini")
            << "[output]\nname=X1\ntransform="
            << (quarterTurns ? "rotate-" + std::to_string(90 * quarterTurns) : "normal") << "\n";
        // exec replaces the shell, which makes weston itself the group leader; waitForXwayland
        // therefore notices when it exits.
        command = "exec weston --config=" + runtimeDir +
                  "/weston.ini --backend=x11-backend.so --xwayland --width=" + std::to_string(width) +
                  " --height=" + std::to_string(height) + " --use-pixman --idle-time=0 --socket=wayland-0";
        break;
    }
    case Compositor::mutter:
        // The inner shell saves the address of the new session bus for startSession to read, then
        // becomes mutter. The single quotes keep the outer shell from expanding the variable
        // before dbus-run-session has set it.
        command = "exec dbus-run-session -- sh -c 'echo \"$DBUS_SESSION_BUS_ADDRESS\" >" + runtimeDir +
                  "/bus; exec mutter --wayland --headless --virtual-monitor " + size +
                  " --wayland-display=wayland-0'";
        break;
    case Compositor::sway: {
        std::ofstream config(runtimeDir + "/config");
        config << "output HEADLESS-1 mode " << size << "\nxwayland force\n";
        env.insert(env.end(), {"WLR_BACKENDS=headless", "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman"});
        command = "exec sway -c " + runtimeDir + "/config";
        if (geteuid() == 0) {
            // Its Xwayland lets in only its own user; the test and the demo run as root.
            config << "exec xhost +si:localuser:root\n";
            // The folder was made with mode 0700, so sway under the other user could not reach its
            // config or create sockets in it without owning it.
            if (chown(runtimeDir.c_str(), unprivileged, unprivileged) != 0) {
                problem = "cannot hand the runtime folder to the unprivileged user";
                return;
            }
            command = "exec setpriv --reuid=" + std::to_string(unprivileged) +
                      " --regid=" + std::to_string(unprivileged) + " --clear-groups sway -c " + runtimeDir +
                      "/config";
        }
        break;
    }
    case Compositor::kwin:
        if (quarterTurns) {
            problem = "kwin's outputs cannot be turned from outside here";
            return;
        }
        // The program carries a file capability (to raise its resource limits) that a container's bounding
        // set may lack, and then the kernel refuses to run it at all; a copy without it runs.
        command = "cp \"$(command -v kwin_wayland)\" " + runtimeDir +
                  "/kwin_wayland && exec dbus-run-session -- " + runtimeDir +
                  "/kwin_wayland --virtual --xwayland --width " + std::to_string(width) + " --height " +
                  std::to_string(height) + " --socket wayland-0";
        break;
    }
    // Another desktop of this process may have left its sockets behind.
    displaysBefore = xDisplays();
    group = startGroup(command, logPath, env);
    if (!waitForXwayland(60000)) {
        problem = std::string(compositorName(compositor)) +
                  " did not start with Xwayland within 60 s: " + readFile(logPath);
        return;
    }
    startSession();
    if (problem.empty() && quarterTurns && canSetOutput(compositor)) {
        // An odd number of quarter turns swaps the sides: a 1280x720 output turned once gives a
        // root 720 wide, turned twice it stays 1280. In the second case the width already matches
        // and the wait below ends at once.
        const int root = quarterTurns % 2 ? height : width;
        if (!setOutput(width, height, quarterTurns))
            problem = "the output could not be turned";
        const long long deadline = nowMs() + 10000;
        while (problem.empty() && screenState(display).width != root && nowMs() < deadline)
            pause(100);
        if (problem.empty() && screenState(display).width != root)
            problem = "Xwayland's screen did not turn with the output";
    }
}

// Prepares what typeKey needs: a lasting keyboard for sway, a started remote-desktop session for
// mutter, nothing for the other two. It runs after Xwayland has answered, and reports failure
// through problem.
void WaylandDesktop::startSession() {
    if (kind == Compositor::sway) {
        // A seat without a keyboard (a headless sway) gains one with each wtype and loses it when wtype
        // ends: Xwayland asks for its wl_keyboard only on hearing of it, and a key sent before that is given
        // to no one. Like a person's, this seat keeps a keyboard plugged in (a wtype that only waits) from
        // the start, so Xwayland holds its wl_keyboard before anything is typed.
        const pid_t keyboard = startGroup(waylandEnvironment() + "exec wtype -s 1000000", logPath, {});
        if (keyboard <= 0) {
            problem = "the keyboard that stays on sway's seat (wtype) did not start";
            return;
        }
        // Listed as a client, so that the destructor stops it before the compositor.
        clients.push_back(keyboard);
        const std::string socket = firstFile(runtimeDir, "sway-ipc.");
        // grep -c prints the number of matching lines, and prints 0 for empty input as well, so a
        // swaymsg that fails counts as no keyboard yet and the loop tries again.
        const auto hasKeyboard = [&] {
            return shellOutput("swaymsg -s " + socket +
                               " -r -t get_inputs | grep -c '\"type\": *\"keyboard\"'") != "0";
        };
        const long long deadline = nowMs() + 10000;
        while (!hasKeyboard() && nowMs() < deadline)
            pause(100);
        if (!hasKeyboard())
            problem = "sway's seat did not gain the waiting keyboard within 10 s";
        return;
    }
#ifdef ZORVIK_HAVE_GIO
    if (kind == Compositor::mutter) {
        bus = std::make_unique<Bus>();
        const std::string address = readFile(runtimeDir + "/bus");
        GError* error = nullptr;
        // The address is the file's first line, without its line break. Connecting by address does
        // not register with the bus by itself; the message-bus flag makes GIO do that, and the
        // client flag makes it authenticate.
        bus->connection = g_dbus_connection_new_for_address_sync(
            address.substr(0, address.find('\n')).c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        if (error) {
            problem = std::string("cannot reach mutter's session bus: ") + error->message;
            g_error_free(error);
            return;
        }
        GVariant* reply = bus->call("/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
                                    "CreateSession", nullptr);
        if (!reply) {
            problem = "mutter refused a remote-desktop session";
            return;
        }
        const gchar* path = nullptr;
        g_variant_get(reply, "(&o)", &path);
        // The path is borrowed from the reply, so it is copied before the unref. Once it is
        // stored, the Bus destructor also stops the session if Start fails below.
        bus->session = path;
        g_variant_unref(reply);
        reply = bus->call(bus->session, "org.gnome.Mutter.RemoteDesktop.Session", "Start", nullptr);
        if (!reply) {
            problem = "mutter's remote-desktop session did not start";
            return;
        }
        g_variant_unref(reply);
        // The first key of a new virtual keyboard never reaches a client (mutter 43): a key no client minds
        // goes first.
        typeKey("Shift_L");
    }
#endif
}

// The order matters: clients go while their compositor still runs, the bus closes while mutter can
// still answer Stop, and then the compositor ends. Weston's outer X server is a member and so is
// destroyed after this body, outliving weston.
WaylandDesktop::~WaylandDesktop() {
    for (pid_t client : clients)
        stopGroup(client);
    bus.reset();
    stopGroup(group);
    // A killed Xwayland leaves its socket and lock behind, and the next desktop of this process would take
    // them for its own.
    for (int number : xDisplays())
        if (std::find(displaysBefore.begin(), displaysBefore.end(), number) == displaysBefore.end()) {
            unlink(("/tmp/.X11-unix/X" + std::to_string(number)).c_str());
            unlink(("/tmp/.X" + std::to_string(number) + "-lock").c_str());
        }
    // Stays empty when the constructor gave up before choosing a folder, and then there is nothing
    // to remove.
    if (!runtimeDir.empty())
        shellOutput("rm -rf " + runtimeDir);
}

// Polls until a new X display accepts a connection and has a window manager. Any missing piece
// leads to another round 200 ms later; the loop ends early if the compositor exits, because
// waitpid then no longer returns 0.
bool WaylandDesktop::waitForXwayland(int timeoutMs) {
    const long long deadline = nowMs() + timeoutMs;
    while (nowMs() < deadline && waitpid(group, nullptr, WNOHANG) == 0) {
        pause(200);
        if (kind == Compositor::mutter) {
            const std::string authority = firstFile(runtimeDir, ".mutter-Xwaylandauth.");
            if (authority.empty())
                continue;
            // Set in this process, so the XOpenDisplay below can authenticate and programs started
            // later inherit it.
            setenv("XAUTHORITY", authority.c_str(), 1);
        }
        std::string candidate;
        // Takes the lowest display that was not there before the launch: with 99 known and 0 and
        // 99 present now, the candidate is ":0".
        for (int number : xDisplays())
            if (std::find(displaysBefore.begin(), displaysBefore.end(), number) == displaysBefore.end()) {
                candidate = ":" + std::to_string(number);
                break;
            }
        // weston and sway start their Xwayland when the first X client comes.
        if (candidate.empty())
            continue;
        Display* x = XOpenDisplay(candidate.c_str());
        if (!x)
            continue;
        XCloseDisplay(x);
        // The compositor's X window manager says it runs once it does.
        if (!windowManagerName(candidate).empty()) {
            display = candidate;
            return true;
        }
    }
    return false;
}

std::string WaylandDesktop::waylandEnvironment() const {
    // sway takes the first free name whatever it is told.
    std::string socket = firstFile(runtimeDir, "wayland-");
    // The socket and its lock file share the prefix and either may be found, so the suffix is cut:
    // wayland-1.lock becomes wayland-1. The result is a full path, which Wayland clients accept as
    // a display name.
    if (socket.size() > 5 && socket.compare(socket.size() - 5, 5, ".lock") == 0)
        socket.resize(socket.size() - 5);
    return "XDG_RUNTIME_DIR=" + runtimeDir + " WAYLAND_DISPLAY=" + socket + " ";
}

bool WaylandDesktop::openWaylandWindow() {
    if (!problem.empty())
        return false;
    const pid_t client = startGroup(waylandEnvironment() + "exec weston-flower", logPath, {});
    if (client <= 0)
        return false;
    clients.push_back(client);
    // Mapped and focused by the compositor within its first frames.
    pause(2000);
    // Succeeds only if the client is still running after the pause; one that failed to connect and
    // exited gives false.
    return waitpid(client, nullptr, WNOHANG) == 0;
}

// Presses and releases one key, named as X names its keysyms, such as Shift_L. For sway and weston
// the name goes into a shell command unquoted.
bool WaylandDesktop::typeKey(const std::string& keysym) {
    if (!problem.empty())
        return false;
    switch (kind) {
    case Compositor::mutter: {
#ifdef ZORVIK_HAVE_GIO
        const guint32 code = static_cast<guint32>(XStringToKeysym(keysym.c_str()));
        // A press and a release are two separate calls; if the first is refused, the release is
        // not sent.
        for (const bool pressed : {true, false}) {
            GVariant* reply = bus->call(bus->session, "org.gnome.Mutter.RemoteDesktop.Session",
                                        "NotifyKeyboardKeysym", g_variant_new("(ub)", code, pressed));
            if (!reply)
                return false;
            g_variant_unref(reply);
        }
        return true;
#else
        return false;
#endif
    }
    case Compositor::kwin:
        return false;
    case Compositor::sway:
        // shellOutput returns only text, so the command's own output is discarded and its exit
        // status echoed; "0" means success.
        return shellOutput(waylandEnvironment() + "wtype -k " + keysym + " >/dev/null 2>&1; echo $?") == "0";
    case Compositor::weston:
        // The backend's window takes the keys of its X server while the pointer is over it.
        return shellOutput("DISPLAY=" + outer->name() + " xdotool mousemove 1 1 key " + keysym +
                           " >/dev/null 2>&1; echo $?") == "0";
    }
    return false;
}

bool WaylandDesktop::canType(Compositor compositor) {
    return compositor != Compositor::kwin;
}

// Weston takes its turn from its config file at start, and the constructor rejects turns for kwin,
// so neither is changed while running.
bool WaylandDesktop::canSetOutput(Compositor compositor) {
    return compositor == Compositor::mutter || compositor == Compositor::sway;
}

// Width and height name the output's mode before turning. Sway takes mode and transform in one
// command, one quarter turn being 90; mutter takes the count of turns itself, together with a mode
// id that has to be looked up first.
bool WaylandDesktop::setOutput(int width, int height, int quarterTurns) {
    if (!problem.empty())
        return false;
    if (kind == Compositor::sway) {
        const std::string socket = firstFile(runtimeDir, "sway-ipc.");
        return shellOutput("swaymsg -s " + socket + " output HEADLESS-1 mode " + std::to_string(width) + "x" +
                           std::to_string(height) + " transform " + std::to_string(90 * quarterTurns) +
                           " >/dev/null 2>&1; echo $?") == "0";
    }
#ifdef ZORVIK_HAVE_GIO
    if (kind == Compositor::mutter) {
        GVariant* state = bus->call("/org/gnome/Mutter/DisplayConfig", "org.gnome.Mutter.DisplayConfig",
                                    "GetCurrentState", nullptr);
        if (!state)
            return false;
        // Mutter numbers its monitor states, and the request below has to carry the serial of the
        // state it was based on, or it is refused.
        guint32 serial = 0;
        GVariantIter* monitors = nullptr;
        g_variant_get(state, "(ua((ssss)a(siiddada{sv})a{sv})@a(iiduba(ssss)a{sv})@a{sv})", &serial,
                      &monitors, nullptr, nullptr);
        std::string connector;
        std::string mode;
        GVariant* spec = nullptr;
        GVariantIter* modes = nullptr;
        // Testing mode before fetching the next monitor stops the walk at the first match, so
        // connector still names the monitor that owns the mode.
        while (mode.empty() &&
               g_variant_iter_next(monitors, "(@(ssss)a(siiddada{sv})@a{sv})", &spec, &modes, nullptr)) {
            const gchar* name = nullptr;
            g_variant_get(spec, "(&ssss)", &name, nullptr, nullptr, nullptr);
            connector = name;
            const gchar* id = nullptr;
            gint32 w = 0;
            gint32 h = 0;
            // The same size may be listed at several refresh rates; the first one listed is kept.
            while (g_variant_iter_next(modes, "(&siiddad@a{sv})", &id, &w, &h, nullptr, nullptr, nullptr,
                                       nullptr))
                if (w == width && h == height && mode.empty())
                    mode = id;
            g_variant_iter_free(modes);
            g_variant_unref(spec);
        }
        g_variant_iter_free(monitors);
        g_variant_unref(state);
        // No monitor offers this size, so nothing is sent and the output stays as it was.
        if (mode.empty())
            return false;
        GVariantBuilder logical;
        // Describes a single logical monitor at the origin, at scale 1 and primary, made of the
        // one connector found. Handing a builder to an outer value finishes it, so neither needs
        // clearing afterwards.
        g_variant_builder_init(&logical, G_VARIANT_TYPE("a(iiduba(ssa{sv}))"));
        GVariantBuilder outputs;
        g_variant_builder_init(&outputs, G_VARIANT_TYPE("a(ssa{sv})"));
        g_variant_builder_add(&outputs, "(ss@a{sv})", connector.c_str(), mode.c_str(),
                              g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0));
        g_variant_builder_add(&logical, "(iiduba(ssa{sv}))", 0, 0, 1.0, static_cast<guint32>(quarterTurns),
                              TRUE, &outputs);
        constexpr guint32 temporary = 1;
        GVariant* reply = bus->call("/org/gnome/Mutter/DisplayConfig", "org.gnome.Mutter.DisplayConfig",
                                    "ApplyMonitorsConfig",
                                    g_variant_new("(uua(iiduba(ssa{sv}))@a{sv})", serial, temporary, &logical,
                                                  g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0)));
        if (!reply)
            return false;
        g_variant_unref(reply);
        return true;
    }
#endif
    // Reached for weston and kwin, and for mutter in a build without GIO.
    return false;
}

} // namespace zorvik::testing

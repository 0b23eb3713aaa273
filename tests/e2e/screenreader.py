"""What a screen reader hears: a private session bus with the AT-SPI accessibility bus on it,
for one journey, and the running program's accessible tree read over it.

The buses are the journey's own (never the user's session bus): a dbus-daemon listening in a
fresh temporary folder, and at-spi2-core's bus launcher started on it. The tree is read by
atspi_tree.py under Debian's /usr/bin/python3, the one interpreter python3-pyatspi serves.
"""

import json
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

from desktop import StepFailed

HERE = os.path.dirname(os.path.abspath(__file__))
SYSTEM_PYTHON = "/usr/bin/python3"
LAUNCHERS = ("/usr/libexec/at-spi2-core/at-spi-bus-launcher", "/usr/libexec/at-spi-bus-launcher")


def launcher():
    return next((path for path in LAUNCHERS if os.access(path, os.X_OK)), None)


def missing():
    """What this machine lacks to read an accessible tree ([] when nothing)."""
    lacks = []
    if shutil.which("dbus-daemon") is None or shutil.which("dbus-send") is None:
        lacks.append("dbus-daemon and dbus-send (dbus-daemon, dbus-bin)")
    if launcher() is None:
        lacks.append("at-spi-bus-launcher (at-spi2-core)")
    if not os.access(SYSTEM_PYTHON, os.X_OK) or subprocess.run(
            [SYSTEM_PYTHON, "-c", "import pyatspi"], stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL).returncode != 0:
        lacks.append("pyatspi for %s (python3-pyatspi)" % SYSTEM_PYTHON)
    return lacks


class AccessibilityBus:
    def __init__(self, folder, desktop):
        self.folder = folder
        self.desktop = desktop
        self.sockets = None
        self.address = None
        self.procs = []
        os.makedirs(folder, exist_ok=True)
        self.log = open(os.path.join(folder, "buses.log"), "a")

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self, timeout=10):
        lacks = missing()
        if lacks:
            raise StepFailed("cannot read the accessible tree, not installed: %s"
                             % ", ".join(lacks))
        # Socket paths are short: the folder goes under the temporary folder, not the build tree.
        self.sockets = tempfile.mkdtemp(prefix="plimetra-bus-")
        daemon = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                              "--address=unix:dir=" + self.sockets], stdout=subprocess.PIPE)
        ready, _, _ = select.select([daemon.stdout], [], [], timeout)
        if not ready:
            raise StepFailed("the private session bus did not start")
        self.address = daemon.stdout.readline().decode().strip()
        if not self.address:
            raise StepFailed("the private session bus gave no address")
        self._spawn([launcher(), "--launch-immediately"], env=self.env())
        deadline = time.monotonic() + timeout
        while not self._has_owner("org.a11y.Bus"):
            if time.monotonic() > deadline:
                raise StepFailed("the accessibility bus launcher did not come up")
            time.sleep(0.1)

    def env(self, base=None):
        """The environment of a process on this journey's buses, with accessibility on."""
        env = self.desktop.env(base)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        env.pop("NO_AT_BRIDGE", None)
        env.update({"DBUS_SESSION_BUS_ADDRESS": self.address,
                    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1"})
        return env

    def program_env(self):
        """What Session.launch sets on top of its own environment for the program."""
        env = self.env()
        return {key: env.get(key) for key in ("DBUS_SESSION_BUS_ADDRESS",
                                              "QT_LINUX_ACCESSIBILITY_ALWAYS_ON",
                                              "QT_ACCESSIBILITY", "NO_AT_BRIDGE",
                                              "AT_SPI_BUS_ADDRESS")}

    def tree(self, pid, timeout=20):
        """The program's windows as a screen reader sees them: a list of
        {"name", "role", "nodes": [{"path", "role", "name", "description", "focusable",
        "showing", "visible", "enabled"}]}."""
        done = subprocess.run([SYSTEM_PYTHON, os.path.join(HERE, "atspi_tree.py"), str(pid),
                               str(timeout / 2)], env=self.env(), stdout=subprocess.PIPE,
                              stderr=self.log, text=True, timeout=timeout)
        with open(os.path.join(self.folder, "tree-%d.json" % time.monotonic_ns()), "w") as f:
            f.write(done.stdout)
        try:
            answer = json.loads(done.stdout)
        except ValueError:
            raise StepFailed("the accessible tree could not be read (status %d)"
                             % done.returncode)
        if "error" in answer:
            raise StepFailed("the accessible tree could not be read: %s" % answer["error"])
        return answer["windows"]

    def stop(self):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGTERM)  # its own group: the buses it started
                except ProcessLookupError:
                    pass
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    os.killpg(proc.pid, signal.SIGKILL)
                    proc.wait()
            if proc.stdout:
                proc.stdout.close()
        self.procs = []
        if self.sockets:
            shutil.rmtree(self.sockets, ignore_errors=True)
            self.sockets = None
        self.log.close()

    def _spawn(self, args, env=None, stdout=None):
        proc = subprocess.Popen(args, env=env or self.desktop.env(), stdin=subprocess.DEVNULL,
                                stdout=stdout or self.log, stderr=self.log,
                                start_new_session=True)
        self.procs.append(proc)
        return proc

    def _has_owner(self, name):
        done = subprocess.run(["dbus-send", "--bus=" + self.address, "--print-reply",
                               "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                               "org.freedesktop.DBus.NameHasOwner", "string:" + name],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                              timeout=5)
        return done.returncode == 0 and "boolean true" in done.stdout

"""A private X desktop for one journey: Xvfb, the openbox window manager, and the tools a
person's hands stand in for (xdotool for keyboard and mouse, xclip for the clipboard,
imagemagick for looking at windows).

Every X call goes through `Desktop.x(...)`, which runs the tool with this desktop's DISPLAY, so
several desktops can run side by side.
"""

import os
import re
import shutil
import subprocess
import time

TOOLS = ("Xvfb", "openbox", "xdotool", "xclip", "xprop", "xwininfo", "import", "convert")


class DesktopUnavailable(Exception):
    """The X server or one of its tools is missing here: a reason to skip."""


class StepFailed(AssertionError):
    """A journey step saw something other than what a user should see."""


def ere_escape(text):
    """`text` as a POSIX extended regular expression that matches only itself."""
    return "".join("\\" + ch if ch in ".[]()*+?{}|^$\\" else ch for ch in text)


def missing_tools():
    return [tool for tool in TOOLS if shutil.which(tool) is None]


class Desktop:
    def __init__(self, folder, width=1280, height=1024):
        self.folder = folder
        self.size = (width, height)
        self.display = None
        self.procs = []
        self.offers = []
        os.makedirs(folder, exist_ok=True)
        self.log = open(os.path.join(folder, "desktop.log"), "a")

    # ----- life cycle ----------------------------------------------------------------------
    def start(self, timeout=20):
        missing = missing_tools()
        if missing:
            raise DesktopUnavailable("not installed: " + ", ".join(missing))
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             "%dx%dx24" % self.size, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=self.log, stderr=self.log)
        os.close(write_end)
        self.procs.append(xvfb)
        number = b""
        deadline = time.time() + timeout
        with os.fdopen(read_end, "rb", buffering=0) as pipe:
            while not number.endswith(b"\n") and time.time() < deadline:
                chunk = pipe.read(16)
                if not chunk:
                    break
                number += chunk
        if not number.strip():
            raise DesktopUnavailable("Xvfb gave no display number")
        self.display = ":" + number.decode().strip()
        openbox = subprocess.Popen(["openbox", "--sm-disable"], env=self.env(),
                                   stdout=self.log, stderr=self.log)
        self.procs.append(openbox)
        # The window manager is up once it has claimed the root window.
        while time.time() < deadline:
            out = self.x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)
            if "window id" in out:
                return self
            time.sleep(0.1)
        raise DesktopUnavailable("openbox did not start on " + self.display)

    def stop(self):
        for offer in self.offers:
            self._end(offer)
        for proc in reversed(self.procs):
            self._end(proc)
        self.procs = []
        self.log.close()

    @staticmethod
    def _end(proc):
        if proc.poll() is None:
            proc.terminate()
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()

    def env(self, base=None):
        env = dict(os.environ if base is None else base)
        env["DISPLAY"] = self.display
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def x(self, *args, check=True, timeout=20, input=None):
        done = subprocess.run(list(args), env=self.env(), input=input, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True, timeout=timeout)
        self.log.write("$ %s -> %d %s%s\n" % (" ".join(args), done.returncode,
                                              done.stdout.strip()[:200], done.stderr.strip()[:200]))
        self.log.flush()
        if check and done.returncode != 0:
            raise RuntimeError("%s failed (%d): %s" % (" ".join(args), done.returncode,
                                                       done.stderr.strip()))
        return done.stdout

    # ----- keyboard and mouse -------------------------------------------------------------
    def key(self, *keys, pause=0.08):
        """Presses each key combination in turn, as xdotool names them ("Tab", "alt+f")."""
        for k in keys:
            self.x("xdotool", "key", "--clearmodifiers", k)
            time.sleep(pause)

    def type(self, text):
        if text:
            self.x("xdotool", "type", "--clearmodifiers", "--delay", "15", "--", text)
            time.sleep(0.05)

    def click(self, x, y, button=1):
        self.x("xdotool", "mousemove", "--sync", str(x), str(y))
        time.sleep(0.05)
        self.x("xdotool", "click", str(button))
        time.sleep(0.15)

    def mousemove(self, x, y):
        self.x("xdotool", "mousemove", "--sync", str(x), str(y))

    # ----- windows ----------------------------------------------------------------------------
    def search(self, title, pid=None):
        """Visible windows whose title is exactly `title`."""
        args = ["xdotool", "search", "--all", "--onlyvisible"]
        if pid:
            args += ["--pid", str(pid)]
        args += ["--name", "^%s$" % ere_escape(title)]
        out = self.x(*args, check=False)
        return [int(w) for w in out.split()]

    def wait_window(self, title, timeout=10, pid=None, exclude=()):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = [w for w in self.search(title, pid) if w not in exclude]
            if found:
                time.sleep(0.25)  # let it draw and take the focus
                return found[0]
            time.sleep(0.1)
        raise StepFailed("no window titled %r appeared within %ds" % (title, timeout))

    def wait_no_window(self, title, timeout=10, pid=None):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if not self.search(title, pid):
                return
            time.sleep(0.1)
        raise StepFailed("the window titled %r is still shown after %ds" % (title, timeout))

    def window_state(self, wid):
        return self.x("xprop", "-id", str(wid), "_NET_WM_STATE", "WM_STATE", check=False)

    def activate(self, wid):
        self.x("xdotool", "windowactivate", "--sync", str(wid), check=False)
        time.sleep(0.2)

    def minimize(self, wid):
        self.x("xdotool", "windowminimize", "--sync", str(wid))
        time.sleep(0.2)

    def geometry(self, wid):
        """Client area of the window: x, y (screen), width, height in pixels."""
        out = self.x("xwininfo", "-id", str(wid))
        val = {}
        for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            m = re.search(r"%s:\s+(-?\d+)" % key, out)
            val[key] = int(m.group(1))
        return (val["Absolute upper-left X"], val["Absolute upper-left Y"], val["Width"],
                val["Height"])

    def frame_extents(self, wid):
        out = self.x("xprop", "-id", str(wid), "_NET_FRAME_EXTENTS", check=False)
        nums = [int(n) for n in re.findall(r"\d+", out.split("=")[-1])] if "=" in out else []
        return tuple(nums) if len(nums) == 4 else (0, 0, 0, 0)  # left, right, top, bottom

    def close_box(self, wid):
        """Clicks the close box at the right end of the window's title bar."""
        x, y, w, _ = self.geometry(wid)
        left, right, top, _ = self.frame_extents(wid)
        if top == 0:
            raise StepFailed("window %d has no title bar" % wid)
        # openbox's title layout ends with the close button, a square as high as the title
        # bar less its padding, flush with the right border.
        self.click(x + w + right - top // 2 - 1, y - top // 2)

    # ----- looking -------------------------------------------------------------------------
    def screenshot(self, wid, path):
        """The window with its frame as the user sees it, as a PNG."""
        target = str(wid) if wid else "root"
        self.x("import", "-window", target, "-frame", path, check=False)
        if not os.path.exists(path):
            self.x("import", "-window", target, path, check=False)
        return path

    def pixels(self, wid):
        """The client area's pixels: (width, height, rgb bytes)."""
        done = subprocess.run(["import", "-window", str(wid), "-depth", "8", "ppm:-"], env=self.env(),
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)
        return parse_ppm(done.stdout)

    # ----- clipboard -----------------------------------------------------------------------
    def clipboard(self, timeout=3):
        """The clipboard's text, or None when it holds no text."""
        try:
            done = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"],
                                  env=self.env(), stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, timeout=timeout)
        except subprocess.TimeoutExpired:
            return None
        if done.returncode != 0:
            return None
        return done.stdout.decode("utf-8", "replace")

    def offer(self, text):
        """Another program puts `text` on the clipboard and keeps offering it until someone
        else takes the clipboard over. Returns the process."""
        proc = subprocess.Popen(["xclip", "-selection", "clipboard", "-i", "-quiet"],
                                env=self.env(), stdin=subprocess.PIPE,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        proc.stdin.write(text.encode())
        proc.stdin.close()
        self.offers.append(proc)
        deadline = time.time() + 5
        while time.time() < deadline:
            if self.clipboard() == text:
                return proc
            time.sleep(0.05)
        raise StepFailed("xclip could not offer %r" % text)

    def wait_clipboard_taken(self, proc, timeout=3):
        """Waits until the program has cleared or taken the clipboard from `proc`."""
        try:
            proc.wait(timeout)
            return True
        except subprocess.TimeoutExpired:
            return False

    def end_offer(self, proc):
        self._end(proc)


def parse_ppm(data):
    # P6 <w> <h> <max> then raw bytes; comments are not written by imagemagick here.
    parts = []
    pos = 0
    while len(parts) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        parts.append(data[start:pos])
    pos += 1
    if parts[0] != b"P6":
        raise ValueError("not a binary PPM")
    w, h = int(parts[1]), int(parts[2])
    return w, h, data[pos:pos + w * h * 3]


def colour_regions(w, h, rgb, colour, min_pixels=60, tolerance=0):
    """Rectangles (x0, y0, x1, y1) of the connected areas painted exactly `colour`."""
    mask = bytearray(w * h)
    r0, g0, b0 = colour
    tr, tg, tb = tolerance if isinstance(tolerance, tuple) else (tolerance,) * 3
    for i in range(w * h):
        r, g, b = rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]
        if abs(r - r0) <= tr and abs(g - g0) <= tg and abs(b - b0) <= tb:
            mask[i] = 1
    regions = []
    seen = bytearray(w * h)
    for start in range(w * h):
        if not mask[start] or seen[start]:
            continue
        stack = [start]
        seen[start] = 1
        count = 0
        x0 = y0 = 10 ** 9
        x1 = y1 = -1
        while stack:
            i = stack.pop()
            count += 1
            x, y = i % w, i // w
            x0, y0, x1, y1 = min(x0, x), min(y0, y), max(x1, x), max(y1, y)
            for j in (i - 1 if x > 0 else -1, i + 1 if x < w - 1 else -1, i - w, i + w):
                if 0 <= j < w * h and mask[j] and not seen[j]:
                    seen[j] = 1
                    stack.append(j)
        if count >= min_pixels:
            regions.append((x0, y0, x1, y1))
    return regions

"""One run of the built program on a private desktop and CUPS server, and the things a user
does with it: start it, pass the start-up window, type, tab, copy, print, close.

Nothing here looks inside the program: windows are found by their titles, values are read by
copying them to the clipboard, the printout is read from the PDF the printer made.
"""

import os
import subprocess
import time

from desktop import StepFailed
from sheet import Sheet

STARTUP_TITLE = MAIN_TITLE = "Plimetra"
INVALID_DATA = "Plimetra Unable To Analyze Data"
INVALID_SELECTION = "Invalid Selection"
PRINT_FAILED = "Plimetra Unable To Print"
BMI_TITLE = "Body Mass Index"
WHR_TITLE = "Waist to Hip Ratio"
BSA_TITLE = "Body Surface Area"

YELLOW = (255, 255, 0)
GREY = (192, 192, 192)
GREEN = (0, 255, 0)
WHITE = (255, 255, 255)

SENTINEL = "e2e-clipboard-sentinel"


class Session:
    def __init__(self, exe, folder, desktop, cups, journey):
        self.exe = exe
        self.folder = folder
        self.desktop = desktop
        self.cups = cups
        self.journey = journey
        self.proc = None
        self.startup = None
        self.main = None
        self.shots = []
        self.sheets = 0
        self.notes = []
        self.faults = []

    # ----- reporting -------------------------------------------------------------------------
    def note(self, text):
        self.notes.append(text)
        print("  .. " + text, flush=True)

    def expect(self, condition, fault):
        """Records a fault the user would see, and goes on with the journey."""
        if not condition:
            self.faults.append(fault)
            print("  !! " + fault, flush=True)
        return condition

    def expect_equal(self, seen, wanted, what):
        return self.expect(seen == wanted, "%s: saw %r, expected %r" % (what, seen, wanted))

    def shot(self, name, wid=None):
        wid = wid or self.main
        path = os.path.join(self.folder, "%02d-%s.png" % (len(self.shots) + 1, name))
        self.desktop.screenshot(wid, path)
        self.shots.append(path)
        return path

    # ----- starting and ending ---------------------------------------------------------------
    def launch(self, extra_env=None):
        """Starts the program; `extra_env` sets (or, with None, removes) variables on top of
        the journey's own environment."""
        home = os.path.join(self.folder, "home")
        runtime = os.path.join(self.folder, "runtime")
        for d in (home, runtime):
            os.makedirs(d, exist_ok=True)
        os.chmod(runtime, 0o700)
        env = self.desktop.env(self.cups.env() if self.cups else None)
        env.update({"HOME": home, "XDG_RUNTIME_DIR": runtime, "LANG": "C.UTF-8",
                    "LC_ALL": "C.UTF-8", "QT_QPA_PLATFORM": "xcb",
                    "QT_ACCESSIBILITY": "0", "NO_AT_BRIDGE": "1"})
        for var in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_STYLE_OVERRIDE"):
            env.pop(var, None)
        for var, value in (extra_env or {}).items():
            if value is None:
                env.pop(var, None)
            else:
                env[var] = value
        self.log = open(os.path.join(self.folder, "plimetra.log"), "w")
        self.proc = subprocess.Popen([self.exe], env=env, stdout=self.log,
                                     stderr=subprocess.STDOUT)
        self.startup = self.desktop.wait_window(STARTUP_TITLE, timeout=15, pid=self.proc.pid)
        return self.startup

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def wait_exit(self, timeout=5):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        if self.running():
            self.proc.terminate()
            if self.wait_exit(5) is None:
                self.proc.kill()
                self.proc.wait()
        if self.proc:
            self.log.close()

    def windows(self, title):
        return self.desktop.search(title, pid=self.proc.pid)

    def begin(self):
        """Passes the start-up window with Return on its focused "&Begin" button."""
        d = self.desktop
        d.activate(self.startup)
        self.shot("startup", self.startup)
        d.key("Return")
        try:
            self.main = d.wait_window(MAIN_TITLE, timeout=4, pid=self.proc.pid,
                                      exclude=(self.startup,))
        except StepFailed:
            self.expect(False, "Return on the start-up window's focused \"&Begin\" button "
                               "did not open the main window")
            d.activate(self.startup)
            d.key("space")                     # Space presses the focused button
            self.main = d.wait_window(MAIN_TITLE, timeout=6, pid=self.proc.pid,
                                      exclude=(self.startup,))
        deadline = time.time() + 5
        while time.time() < deadline and self.startup in self.windows(STARTUP_TITLE):
            time.sleep(0.1)
        self.expect(self.startup not in self.windows(STARTUP_TITLE),
                    "the start-up window is still shown after \"&Begin\"")
        d.activate(self.main)
        return self.main

    # ----- keyboard --------------------------------------------------------------------------
    def keys(self, *keys):
        self.desktop.key(*keys)

    def tab(self, n=1):
        for _ in range(n):
            self.desktop.key("Tab", pause=0.05)

    def type(self, text):
        self.desktop.type(text)

    def access(self, combo):
        """An access key or menu key: the click lands about 100 ms later."""
        self.desktop.key(combo, pause=0.35)

    # ----- clipboard -------------------------------------------------------------------------
    def copy_focused(self, select_all=True, keys=("ctrl+c",)):
        """What the focused control gives to Edit > Copy (Ctrl+C): None when the clipboard
        holds no text afterwards. A sentinel offered first shows the program took the
        clipboard over."""
        d = self.desktop
        offer = d.offer(SENTINEL)
        if select_all:
            d.key("ctrl+a", pause=0.05)
        d.key(*keys, pause=0.05)
        taken = d.wait_clipboard_taken(offer, timeout=3)
        d.end_offer(offer)
        if not taken:
            return SENTINEL
        return d.clipboard() or None

    def read_box(self):
        """The focused box's whole text, read as a user would: select all, copy, look."""
        text = self.copy_focused()
        if text == SENTINEL:
            raise StepFailed("Ctrl+C did not change the clipboard")
        return text or ""

    # ----- message boxes ---------------------------------------------------------------------
    def message(self, title, timeout=5, name=None, before_closing=None):
        """Waits for the message box titled `title`, keeps a screenshot, runs
        `before_closing` (to look at the clipboard while the box is up), reads the box's text
        with Ctrl+C (Qt's message boxes copy their text), closes it with Return; returns the
        text ("" when nothing could be copied)."""
        d = self.desktop
        wid = d.wait_window(title, timeout=timeout, pid=self.proc.pid)
        self.shot(name or "message-" + title.replace(" ", "-").lower(), wid)
        if before_closing:
            before_closing()
        d.activate(wid)
        offer = d.offer(SENTINEL)
        d.key("ctrl+c", pause=0.1)
        text = d.clipboard() if d.wait_clipboard_taken(offer, 2) else None
        d.end_offer(offer)
        d.key("Return")
        d.wait_no_window(title, timeout=5, pid=self.proc.pid)
        return text or ""

    def expect_message(self, title, text, **kw):
        """The box titled `title` with `text` in it shows, and Return closes it."""
        try:
            shown = self.message(title, **kw)
        except StepFailed:
            self.expect(False, "no message box titled %r appeared" % title)
            return False
        if text is not None and shown:
            self.expect(text in shown, "the box %r says %r, expected %r" % (title, shown, text))
        elif text is not None:
            # Qt copies a message box's text only on Windows: the screenshot shows it.
            self.note("the text of %r is in its screenshot: expect %r" % (title, text))
        return True

    def no_message(self, title, wait=0.8):
        time.sleep(wait)
        shown = self.windows(title)
        if shown:
            self.shot("unexpected-" + title.replace(" ", "-").lower(), shown[0])
            self.desktop.activate(shown[0])
            self.desktop.key("Return")
        return not shown

    # ----- printing --------------------------------------------------------------------------
    def print_fails(self, what):
        """Print is chosen while the printer cannot take the page: the failure box shows,
        Return closes it, and no page comes out."""
        before = len(self.cups.pdfs())
        self.desktop.activate(self.main)
        self.access("alt+f")
        self.access("p")
        shown = self.expect_message(PRINT_FAILED, None, timeout=15, name="print-failed-" + what)
        time.sleep(1.5)
        self.expect(len(self.cups.pdfs()) == before, "a page was printed %s" % what)
        self.expect(self.running(), "the program ended after the printer failure (%s)" % what)
        return shown

    def print_sheet(self, how="menu", name=None):
        """File > Print (Alt+F, P) or the toolbar's Print; waits for the page and reads it."""
        before = len(self.cups.pdfs())
        self.desktop.activate(self.main)
        if how == "menu":
            self.access("alt+f")
            self.access("p")
        else:
            how()
        try:
            pdf = self.cups.wait_for_pdfs(before + 1, timeout=40)
        except TimeoutError as why:
            shown = self.windows(PRINT_FAILED)
            if shown:
                text = self.message(PRINT_FAILED)
                raise StepFailed("printing failed with the message %r" % text)
            raise StepFailed("no page was printed: %s" % why)
        self.sheets += 1
        target = os.path.join(self.folder, "sheet-%d%s.pdf" % (self.sheets,
                                                               "-" + name if name else ""))
        with open(pdf, "rb") as src, open(target, "wb") as dst:
            dst.write(src.read())
        return Sheet(target)

    def check_sheet(self, sheet, values, what):
        faults = sheet.check(values)
        for f in faults:
            self.expect(False, "%s (%s): %s" % (what, os.path.basename(sheet.pdf), f))
        if not faults:
            self.note("%s: every field at its place (%s)" % (what, os.path.basename(sheet.pdf)))
        return not faults

    # ----- looking at the main window --------------------------------------------------------
    def boxes(self, colour, wid=None, min_pixels=150, tolerance=0):
        """Areas of the window painted in `colour`, top to bottom, left to right, in screen
        coordinates (x0, y0, x1, y1)."""
        from desktop import colour_regions
        wid = wid or self.main
        gx, gy, _, _ = self.desktop.geometry(wid)
        w, h, rgb = self.desktop.pixels(wid)
        regions = colour_regions(w, h, rgb, colour, min_pixels, tolerance)
        regions.sort(key=lambda r: (r[1] // 8, r[0]))
        return [(x0 + gx, y0 + gy, x1 + gx, y1 + gy) for x0, y0, x1, y1 in regions]

    def click_box(self, region):
        x0, y0, x1, y1 = region
        self.desktop.click((x0 + x1) // 2, (y0 + y1) // 2)


TOOLBAR_KEYS = ("New Subject", "Print", "Cut", "Copy", "Paste", "Bmi", "Whr", "Bsa")
MAIN_CLIENT_HEIGHT_PX = 6105 // 15   # below the menu bar, toolbar and status bar included
TOOLBAR_HEIGHT_PX = 390 // 15


def toolbar_buttons(session):
    """Screen positions of the eight toolbar buttons, found by looking: the pictures are the
    columns of the toolbar strip that differ from its background, separators are the thin
    ones."""
    d = session.desktop
    gx, gy, gw, gh = d.geometry(session.main)
    w, h, rgb = d.pixels(session.main)
    menubar = gh - MAIN_CLIENT_HEIGHT_PX
    top, bottom = menubar + 3, menubar + TOOLBAR_HEIGHT_PX - 3
    # Each row's background is its most common colour (the strip may be shaded).
    backgrounds = {}
    for y in range(top, bottom):
        counts = {}
        for x in range(w):
            px = rgb[3 * (y * w + x):3 * (y * w + x) + 3]
            counts[px] = counts.get(px, 0) + 1
        backgrounds[y] = max(counts, key=counts.get)
    columns = []
    for x in range(w):
        busy = sum(1 for y in range(top, bottom)
                   if rgb[3 * (y * w + x):3 * (y * w + x) + 3] != backgrounds[y])
        columns.append(busy >= 2)
    groups = []
    x = 0
    while x < w:
        if columns[x]:
            start = x
            while x < w and columns[x]:
                x += 1
            groups.append((start, x - 1))
        x += 1
    icons = [(a, b) for a, b in groups if b - a >= 7]
    session.note("toolbar pictures found at columns %s" % icons)
    if len(icons) < len(TOOLBAR_KEYS):
        raise StepFailed("found %d toolbar pictures, expected %d: %s"
                         % (len(icons), len(TOOLBAR_KEYS), icons))
    mid_y = gy + menubar + TOOLBAR_HEIGHT_PX // 2
    return {key: (gx + (a + b) // 2, mid_y) for key, (a, b) in zip(TOOLBAR_KEYS, icons)}

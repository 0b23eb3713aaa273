#!/usr/bin/env python3
"""A private CUPS server for the printing tests, with a network printer of its own.

The printer is CUPS's IPP Everywhere test printer (ippeveprinter), listening on a free port of
localhost; the private cupsd reaches it as a driverless ipp:// queue made with
`lpadmin -m everywhere`, the way an office printer is set up today, and makes that queue its
default printer. The printer takes PDF only, so the document it receives is the PDF the filters
made of the job, and it keeps every job's document in <folder>/pdf. Everything runs as the
calling user: root is not needed.

What cupsd and its filters must reach (configuration, PPDs, spool, cache, state, logs, its Unix
socket) lives in a fresh folder under /tmp, mode 0755, removed by stop(): the filters run as lp
when root starts the server, and the test's folder and its parents may be closed to lp. The logs
are copied to <folder>/log before that folder goes. Clients reach the server through
CUPS_SERVER=127.0.0.1:<free port>: over the Unix socket cupsd would name its queues
ipp://localhost/printers/..., and libcups would then fetch PPDs and destination details from
port 631, the machine's own server. ippeveprinter gets a D-Bus bus of its own, on which no DNS-SD
daemon answers: it advertises nothing.

Two things CUPS 2.4 would otherwise get wrong for a client: a printer without margins gets PPD
papers named "<size>.Borderless" but defaults named "<size>", so the defaults are pointed at the
borderless papers; and pdftopdf centres Qt's 595 x 842 pt A4 page on the paper's
595.28 x 841.89 pt, so the queue places pages at the paper's top left corner instead
(position-default=top-left, seen by lpoptions -p <queue>).

From Python:
    server = CupsServer(folder, queue=None, paper="a4", margins_pt=0, dpi=300).start()
    ...
    server.stop()
        paper       "a4" or "letter": the queue's default paper (it offers both)
        margins_pt  one number for every side (0: the printable area is the whole page) or a
                    tuple (left, bottom, right, top), in points; every paper gets them. IPP
                    counts in hundredths of a millimetre, so a margin is rounded to one.
        dpi         the queue's default (and only) resolution
    A client then sees them as lpoptions -p <queue> -l, the PPD's *DefaultPageSize,
    *ImageableArea and *DefaultResolution, and the queue's IPP attributes media-default,
    media-col-default (with the margins) and printer-resolution-default.
From a shell or another test program:
    python3 cupsfixture.py start <folder> [--paper a4|letter] [--margins PT] [--dpi N]
                                             prints KEY=VALUE lines (CUPS_SERVER, PLIMETRA_CUPS_QUEUE,
                                             PLIMETRA_CUPS_OUT) and exits 0, or prints why not and
                                             exits 77 when CUPS cannot be started here; --margins
                                             takes one number or four (left,bottom,right,top)
    python3 cupsfixture.py wait <folder> [N] waits until the queue is empty and at least N PDFs
                                             (default 1) exist and are complete; prints the newest
    python3 cupsfixture.py addqueue <folder> <queue> [--paper a4|letter]
                                             adds a second queue to the same printer, its
                                             documents landing beside the first one's
    python3 cupsfixture.py ppd <folder> [Q]  prints the queue's PPD (default: the first one) as
                                             clients get it
    python3 cupsfixture.py stop <folder>     stops the servers and removes their /tmp folder
    python3 cupsfixture.py <state> <folder>  puts the queue in a state: disable, enable, reject,
                                             accept, nodefault (no default printer), default,
                                             quota (CUPS refuses the next job), noquota
"""

import argparse
import errno
import grp
import json
import os
import pwd
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request
import uuid

STATE_FILE = "cupsfixture.json"
SKIP = 77  # exit status of "start" when this machine cannot run the server
TOOLS = ("cupsd", "lpadmin", "lpstat", "cupsdisable", "cupsreject", "ippeveprinter",
         "dbus-daemon")

# IPP media names and sizes (hundredths of a millimetre).
PAPERS = {"a4": ("iso_a4_210x297mm", 21000, 29700),
          "letter": ("na_letter_8.5x11in", 21590, 27940)}
MARGIN_SIDES = ("left", "bottom", "right", "top")

# Whatever the caller's environment says, clients of this server read nothing of the machine's
# or the user's own CUPS set-up.
CLIENT_ENV_DROP = ("LPDEST", "PRINTER", "CUPS_USER", "CUPS_ENCRYPTION", "IPP_PORT")


def no_cups_env(folder, base=None):
    """An environment in which libcups finds no server, client set-up or lpoptions and no
    DNS-SD, the machine's and the user's included: for programs that must print nowhere.
    `folder` (created) holds the empty client set-up and stands in for HOME."""
    folder = os.path.abspath(folder)
    os.makedirs(os.path.join(folder, "home"), exist_ok=True)
    open(os.path.join(folder, "client.conf"), "w").close()
    env = dict(os.environ if base is None else base)
    for name in CLIENT_ENV_DROP:
        env.pop(name, None)
    env.update({"CUPS_SERVER": os.path.join(folder, "no-server.sock"),
                "CUPS_SERVERROOT": folder, "HOME": os.path.join(folder, "home"),
                "DBUS_SYSTEM_BUS_ADDRESS": "unix:path=" + os.path.join(folder, "no-bus")})
    return env


class CupsUnavailable(Exception):
    """CUPS cannot be started here (not installed, ...): a reason to skip."""


def find_tool(name):
    for path in (shutil.which(name), "/usr/sbin/" + name, "/usr/bin/" + name):
        if path and os.access(path, os.X_OK):
            return path
    return None


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def margins_hundredths(margins_pt):
    """(left, bottom, right, top) in IPP's hundredths of a millimetre."""
    if isinstance(margins_pt, (int, float)):
        margins_pt = (margins_pt,) * 4
    margins_pt = tuple(margins_pt)
    if len(margins_pt) != 4 or any(m < 0 for m in margins_pt):
        raise ValueError("margins_pt: one number or (left, bottom, right, top), none negative")
    return tuple(int(round(m * 2540.0 / 72.0)) for m in margins_pt)


class CupsServer:
    def __init__(self, folder, queue=None, paper="a4", margins_pt=0, dpi=300):
        if paper not in PAPERS:
            raise ValueError("paper: one of %s" % ", ".join(sorted(PAPERS)))
        if int(dpi) <= 0:
            raise ValueError("dpi: a positive number")
        self.folder = os.path.abspath(folder)
        self.queue = queue or "plimetra_ipp_" + uuid.uuid4().hex[:10]
        self.paper = paper
        self.margins = margins_hundredths(margins_pt)
        self.dpi = int(dpi)
        self.out = os.path.join(self.folder, "pdf")
        self.logs = os.path.join(self.folder, "log")
        self.root = None      # the /tmp folder of cupsd, ippeveprinter's bus and their logs
        self.pids = {}        # cupsd, ippeveprinter, dbus-daemon
        self.printer_port = None
        self.cupsd_port = None

    # ----- paths in the server's own folder ---------------------------------------------------
    def _path(self, *parts):
        return os.path.join(self.root, *parts)

    @property
    def socket(self):
        return self._path("cups.sock") if self.root else None

    @property
    def server(self):
        """What clients put in CUPS_SERVER: the TCP listener (see the module's notes)."""
        return "127.0.0.1:%d" % self.cupsd_port

    @property
    def device_uri(self):
        return "ipp://localhost:%d/ipp/print" % self.printer_port

    # ----- environment for clients -------------------------------------------------------
    def env(self, base=None):
        env = dict(os.environ if base is None else base)
        for name in CLIENT_ENV_DROP:
            env.pop(name, None)
        env["CUPS_SERVER"] = self.server
        env["CUPS_SERVERROOT"] = self._path("client")
        return env

    def exports(self):
        return {"CUPS_SERVER": self.server, "PLIMETRA_CUPS_QUEUE": self.queue,
                "PLIMETRA_CUPS_OUT": self.out}

    def run(self, *args, check=True):
        """Runs a CUPS client command against this server; returns its stdout. The tool may
        be in /usr/sbin, which an ordinary user's PATH leaves out (lpadmin)."""
        args = [find_tool(args[0]) or args[0]] + list(args[1:])
        done = subprocess.run(args, env=self.env(), stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True, timeout=60)
        if check and done.returncode != 0:
            raise RuntimeError("%s failed (%d): %s" % (" ".join(args), done.returncode,
                                                       done.stdout.strip()))
        return done.stdout

    # ----- life cycle ----------------------------------------------------------------------
    def start(self, timeout=30):
        missing = [t for t in TOOLS if find_tool(t) is None]
        if missing:
            raise CupsUnavailable("not installed: %s (scripts/install-deps installs them)"
                                  % ", ".join(missing))
        for sub in ("", "pdf", "log"):
            os.makedirs(os.path.join(self.folder, sub), exist_ok=True)
        base = "/tmp" if os.path.isdir("/tmp") else tempfile.gettempdir()
        self.root = tempfile.mkdtemp(prefix="plimetra-cups-", dir=base)
        try:
            self._prepare_root()
            self._start_bus(timeout)
            self._start_printer(timeout)
            self._start_cupsd(timeout)
            self.add_queue()
            self.run("lpadmin", "-d", self.queue)
        except Exception:
            self.stop()
            raise
        self._save_state()
        return self

    def stop(self):
        for name in ("cupsd", "ippeveprinter", "dbus-daemon"):
            pid = self.pids.pop(name, None) or (self._read_pid() if name == "cupsd" else None)
            if pid:
                end_process(pid)
        if self.root and os.path.isdir(self.root):
            self._keep_logs()
            shutil.rmtree(self.root, ignore_errors=True)
        self.root = None
        try:
            os.remove(os.path.join(self.folder, STATE_FILE))
        except FileNotFoundError:
            pass

    def add_queue(self, name=None, paper=None):
        """Adds a driverless queue to this server's printer, enabled and accepting jobs; with
        `paper` ("a4" or "letter") that queue's default paper is that one, whatever the
        printer's own default."""
        name = name or self.queue
        # Qt writes A4 as 595 x 842 pt, and pdftopdf centres that page on the paper's
        # 595.28 x 841.89 pt: every text would move 0.14 pt right and 0.06 pt up. Placed at the
        # paper's top left corner, the printed page is the drawn one.
        self.run("lpadmin", "-p", name, "-E", "-v", self.device_uri, "-m", "everywhere",
                 "-o", "position-default=top-left")
        self._mend_borderless_default(name)
        if paper:
            self._choose_paper(name, paper)

    def _choose_paper(self, name, paper):
        """Makes `paper` the queue's default, by its PPD name (with or without margins)."""
        if paper not in PAPERS:
            raise ValueError("paper: one of %s" % ", ".join(sorted(PAPERS)))
        width, length = (round(d * 72 / 2540) for d in PAPERS[paper][1:])
        lines = self.ppd(name).splitlines()
        choice = next((l.split()[1].split("/")[0].rstrip(":") for l in lines
                       if l.startswith("*PaperDimension ")
                       and l.split('"')[1].split() == [str(width), str(length)]), None)
        if not choice:
            raise RuntimeError("the PPD of %s has no %s paper" % (name, paper))
        self.run("lpadmin", "-p", name, "-o", "PageSize=" + choice)

    def ppd(self, name=None, timeout=30):
        """The queue's PPD as clients get it from the server (cupsd writes it a moment after
        lpadmin returns)."""
        url = "http://%s/printers/%s.ppd" % (self.server, name or self.queue)
        deadline = time.time() + timeout
        while True:
            try:
                with urllib.request.urlopen(url, timeout=timeout) as answer:
                    return answer.read().decode("utf-8", "replace")
            except urllib.error.HTTPError as why:
                if why.code != 404 or time.time() > deadline:
                    raise
            time.sleep(0.1)

    # ----- queue states for the failure cases -------------------------------------------------
    def disable(self):
        self.run("cupsdisable", self.queue)

    def enable(self):
        self.run("cupsenable", self.queue)

    def reject(self):
        self.run("cupsreject", self.queue)

    def accept(self):
        self.run("cupsaccept", self.queue)

    def remove_default(self):
        """Leaves the server with no default printer while the queue stays: a stand-in queue
        becomes the default and is deleted, and CUPS then has none."""
        stand_in = self.queue + "_gone"
        self.add_queue(stand_in)
        self.run("lpadmin", "-d", stand_in)
        self.run("lpadmin", "-x", stand_in)

    def restore_default(self):
        self.run("lpadmin", "-d", self.queue)

    def limit_quota(self):
        """Makes CUPS refuse the next job of an idle, accepting queue: a quota of 1 KB an hour,
        used up by one small job printed here."""
        self.run("lpadmin", "-p", self.queue, "-o", "job-quota-period=3600",
                 "-o", "job-k-limit=1")
        filler = os.path.join(self.folder, "quota-filler.txt")
        with open(filler, "w") as f:
            f.write("uses up the quota\n" * 200)
        count = len(self.pdfs())
        self.run("lp", "-d", self.queue, "-t", "quota filler", filler)
        self.wait_for_pdfs(count + 1)

    def lift_quota(self):
        self.run("lpadmin", "-p", self.queue, "-o", "job-quota-period=0", "-o", "job-k-limit=0")

    def default_printer(self):
        text = self.run("lpstat", "-d", check=False)
        return "" if "no system default" in text else text.split(":")[-1].strip()

    # ----- output ----------------------------------------------------------------------------
    def pdfs(self):
        """The documents the printer has received, oldest first."""
        if not os.path.isdir(self.out):
            return []
        files = [os.path.join(self.out, f) for f in os.listdir(self.out) if f.endswith(".pdf")]
        return sorted(files, key=lambda f: (os.path.getmtime(f), job_number(f)))

    def jobs(self):
        return self.run("lpstat", "-o", self.queue, check=False).strip()

    def wait_for_pdfs(self, count=1, timeout=60):
        """Waits until the queue is empty and `count` complete PDFs exist; returns the newest."""
        deadline = time.time() + timeout
        last_size = -1
        while time.time() < deadline:
            files = self.pdfs()
            if not self.jobs() and len(files) >= count:
                size = os.path.getsize(files[-1])
                if size > 0 and size == last_size:
                    return files[-1]
                last_size = size
            time.sleep(0.2)
        raise TimeoutError("no finished PDF after %ds; queue: %r; files: %r; log tail:\n%s"
                           % (timeout, self.jobs(), self.pdfs(), self.log_tail()))

    def wait_idle(self, timeout=30):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if not self.jobs():
                return
            time.sleep(0.2)
        raise TimeoutError("jobs still queued: " + self.jobs())

    def log_tail(self, lines=30):
        for folder in (self._path("log") if self.root else None, self.logs):
            try:
                with open(os.path.join(folder, "error_log"), errors="replace") as f:
                    return "".join(f.readlines()[-lines:])
            except (OSError, TypeError):
                continue
        return ""

    # ----- internals ---------------------------------------------------------------------------
    def _prepare_root(self):
        os.chmod(self.root, 0o755)
        for sub in ("etc/ppd", "etc/ssl", "spool/tmp", "cache", "state/certs", "log", "client"):
            os.makedirs(self._path(sub), exist_ok=True)
        for sub in ("etc", "etc/ppd", "cache", "state", "log", "client"):
            os.chmod(self._path(sub), 0o755)
        os.chmod(self._path("spool"), 0o710)
        os.chmod(self._path("spool/tmp"), 0o1777)
        if len(self.socket.encode()) > 100:
            raise CupsUnavailable("the socket path %s is too long for a Unix socket"
                                  % self.socket)
        # An empty client.conf and no lpoptions: the clients' server root.
        open(self._path("client", "client.conf"), "w").close()

    def _spawn(self, name, args, env=None):
        log = open(self._path("log", name + ".log"), "w")
        proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=log,
                                stderr=subprocess.STDOUT, env=env, start_new_session=True)
        log.close()
        self.pids[name] = proc.pid
        return proc

    def _start_bus(self, timeout):
        bus = self._path("bus")
        config = self._path("bus.conf")
        with open(config, "w") as f:
            f.write("""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={bus}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
""".format(bus=bus))
        proc = self._spawn("dbus-daemon", [find_tool("dbus-daemon"), "--nofork", "--nopidfile",
                                           "--config-file=" + config])
        wait_until(lambda: os.path.exists(bus), timeout, proc, "dbus-daemon", self)

    def _printer_attributes(self):
        media, width, length = PAPERS[self.paper]
        left, bottom, right, top = self.margins
        sizes = [PAPERS[p] for p in sorted(PAPERS)]

        def media_col(name, x, y):
            return ("{ MEMBER collection media-size { MEMBER integer x-dimension %d "
                    "MEMBER integer y-dimension %d } MEMBER keyword media-size-name %s "
                    "MEMBER integer media-left-margin %d MEMBER integer media-bottom-margin %d "
                    "MEMBER integer media-right-margin %d MEMBER integer media-top-margin %d }"
                    % (x, y, name, left, bottom, right, top))

        lines = [
            "ATTR mimeMediaType document-format-supported application/pdf",
            "ATTR mimeMediaType document-format-default application/pdf",
            "ATTR keyword media-default %s" % media,
            "ATTR keyword media-ready %s" % media,
            "ATTR keyword media-supported %s" % ",".join(s[0] for s in sizes),
            "ATTR collection media-col-default %s" % media_col(media, width, length),
            "ATTR collection media-col-ready %s" % media_col(media, width, length),
            "ATTR collection media-col-database %s" % ",".join(media_col(*s) for s in sizes),
        ]
        for side, value in zip(MARGIN_SIDES, self.margins):
            lines.append("ATTR integer media-%s-margin-supported %d" % (side, value))
        for name in ("printer-resolution-default", "printer-resolution-supported",
                     "pwg-raster-document-resolution-supported"):
            lines.append("ATTR resolution %s %ddpi" % (name, self.dpi))
        return "\n".join(lines) + "\n"

    def _start_printer(self, timeout):
        attributes = self._path("printer.conf")
        with open(attributes, "w") as f:
            f.write(self._printer_attributes())
        env = dict(os.environ, DBUS_SYSTEM_BUS_ADDRESS="unix:path=" + self._path("bus"))
        for attempt in range(5):
            self.printer_port = free_port()
            # -c: the job is done as soon as its document is kept (-k) in the output folder.
            proc = self._spawn("ippeveprinter", [
                find_tool("ippeveprinter"), "-n", "localhost", "-p", str(self.printer_port),
                "-r", "off", "-a", attributes, "-k", "-d", self.out, "-c", find_tool("true"),
                self.queue], env=env)
            try:
                wait_until(lambda: port_open(self.printer_port) or proc.poll() is not None,
                           timeout, None, "ippeveprinter", self)
            except CupsUnavailable:
                raise
            if proc.poll() is None:
                return
            self.pids.pop("ippeveprinter", None)
        raise CupsUnavailable("ippeveprinter did not start:\n" + self._read_log("ippeveprinter"))

    def _start_cupsd(self, timeout):
        self.cupsd_port = free_port()
        self._write_config()
        done = subprocess.run([find_tool("cupsd"), "-c", self._path("etc", "cupsd.conf"),
                               "-s", self._path("etc", "cups-files.conf")],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                              timeout=60, start_new_session=True)
        if done.returncode != 0:
            raise CupsUnavailable("cupsd did not start: " + done.stdout.strip())
        deadline = time.time() + timeout
        while time.time() < deadline:
            if "scheduler is running" in self.run("lpstat", "-r", check=False):
                pid = self._read_pid()
                if pid:
                    self.pids["cupsd"] = pid
                    return
            time.sleep(0.1)
        raise CupsUnavailable("cupsd did not answer within %ds:\n%s" % (timeout,
                                                                        self.log_tail()))

    def _write_config(self):
        with open(self._path("etc", "cupsd.conf"), "w") as f:
            f.write("""# private server of a Plimetra test
Listen {socket}
Listen 127.0.0.1:{port}
Browsing No
WebInterface No
DefaultAuthType None
LogLevel info
MaxLogSize 0
ErrorPolicy abort-job
PreserveJobHistory No
Printcap {root}/printcap
MaxJobs 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
""".format(socket=self.socket, port=self.cupsd_port, root=self.root))
        if os.geteuid() == 0:
            # As root, cupsd runs its filters and backends as lp.
            identity = "SystemGroup root\n"
        else:
            user = pwd.getpwuid(os.geteuid()).pw_name
            group = grp.getgrgid(os.getegid()).gr_name
            identity = "User %s\nGroup %s\nSystemGroup %s\n" % (user, group, group)
        with open(self._path("etc", "cups-files.conf"), "w") as f:
            f.write("""ServerRoot {root}/etc
RequestRoot {root}/spool
TempDir {root}/spool/tmp
CacheDir {root}/cache
StateDir {root}/state
ErrorLog {root}/log/error_log
AccessLog {root}/log/access_log
PageLog {root}/log/page_log
FileDevice No
Sandboxing Relaxed
{identity}""".format(root=self.root, identity=identity))
        open(self._path("etc", "client.conf"), "w").close()

    def _mend_borderless_default(self, name):
        """CUPS 2.4 names every paper of a printer without margins "<size>.Borderless" in the
        PPD it makes, but leaves the defaults at "<size>", which then matches no paper: CUPS
        reports media-default "unknown" and prints on Letter. The defaults are pointed at the
        borderless paper, as for a printer that has only that one."""
        lines = self.ppd(name).splitlines(keepends=True)
        default = next((l.split(":", 1)[1].strip() for l in lines
                        if l.startswith("*DefaultPageSize:")), "")
        has = lambda choice: any(l.startswith("*PageSize %s:" % choice)
                                 or l.startswith("*PageSize %s/" % choice) for l in lines)
        if not default or has(default) or not has(default + ".Borderless"):
            return
        keys = ("PageSize", "PageRegion", "ImageableArea", "PaperDimension")
        mended = ["*Default%s: %s.Borderless\n" % (l[len("*Default"):].split(":")[0], default)
                  if any(l.startswith("*Default%s:" % k) for k in keys) else l for l in lines]
        fixed = self._path("%s-mended.ppd" % name)
        with open(fixed, "w") as f:
            f.writelines(mended)
        self.run("lpadmin", "-p", name, "-P", fixed)

    def _read_pid(self):
        if not self.root:
            return None
        try:
            with open(self._path("state", "cupsd.pid")) as f:
                return int(f.read().strip())
        except (OSError, ValueError):
            return None

    def _read_log(self, name):
        try:
            with open(self._path("log", name + ".log"), errors="replace") as f:
                return f.read()[-3000:]
        except OSError:
            return ""

    def _keep_logs(self):
        try:
            for name in os.listdir(self._path("log")):
                shutil.copy(self._path("log", name), os.path.join(self.logs, name))
        except OSError:
            pass

    def _save_state(self):
        with open(os.path.join(self.folder, STATE_FILE), "w") as f:
            json.dump({"queue": self.queue, "root": self.root, "pids": self.pids,
                       "printer_port": self.printer_port, "cupsd_port": self.cupsd_port,
                       "paper": self.paper, "margins": self.margins, "dpi": self.dpi}, f)

    @classmethod
    def attach(cls, folder):
        """The server that `start` left running in `folder`."""
        with open(os.path.join(os.path.abspath(folder), STATE_FILE)) as f:
            state = json.load(f)
        server = cls(folder, state["queue"], state["paper"], dpi=state["dpi"])
        server.margins = tuple(state["margins"])
        server.root = state["root"]
        server.pids = state["pids"]
        server.printer_port = state["printer_port"]
        server.cupsd_port = state["cupsd_port"]
        return server


def job_number(path):
    head = os.path.basename(path).split("-", 1)[0]
    return int(head) if head.isdigit() else 0


def port_open(port):
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=0.5):
            return True
    except OSError:
        return False


def wait_until(ready, timeout, proc, what, server):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if ready():
            return
        if proc is not None and proc.poll() is not None:
            break
        time.sleep(0.05)
    raise CupsUnavailable("%s did not start:\n%s" % (what, server._read_log(what)))


def end_process(pid):
    try:
        os.kill(pid, signal.SIGTERM)
        for _ in range(100):
            try:
                if os.waitpid(pid, os.WNOHANG)[0] == pid:
                    return
            except ChildProcessError:
                pass
            os.kill(pid, 0)
            if is_zombie(pid):
                return  # ended; only its reaping (by whoever started it) is left
            time.sleep(0.05)
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    except OSError as why:
        if why.errno != errno.ESRCH:
            raise


def is_zombie(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            # pid (comm) state ...: comm may hold blanks and parentheses, the state follows
            # the last ")".
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except (OSError, IndexError):
        return False


def parse_margins(text):
    values = [float(v) for v in text.replace(",", " ").split()]
    if len(values) not in (1, 4):
        raise argparse.ArgumentTypeError("one number, or four: left,bottom,right,top")
    return values[0] if len(values) == 1 else tuple(values)


def main(argv):
    states = {"disable": CupsServer.disable, "enable": CupsServer.enable,
              "reject": CupsServer.reject, "accept": CupsServer.accept,
              "nodefault": CupsServer.remove_default, "default": CupsServer.restore_default,
              "quota": CupsServer.limit_quota, "noquota": CupsServer.lift_quota}
    if len(argv) < 3 or (argv[1] not in ("start", "stop", "wait", "ppd", "addqueue")
                         and argv[1] not in states):
        print(__doc__, file=sys.stderr)
        return 2
    command, folder = argv[1], argv[2]
    if command == "start":
        parser = argparse.ArgumentParser(prog="cupsfixture.py start <folder>")
        parser.add_argument("--paper", choices=sorted(PAPERS), default="a4")
        parser.add_argument("--margins", type=parse_margins, default=0)
        parser.add_argument("--dpi", type=int, default=300)
        options = parser.parse_args(argv[3:])
        try:
            server = CupsServer(folder, paper=options.paper, margins_pt=options.margins,
                                dpi=options.dpi).start()
        except CupsUnavailable as why:
            print("CUPS unavailable: %s" % why)
            return SKIP
        for key, value in server.exports().items():
            print("%s=%s" % (key, value))
        return 0
    try:
        server = CupsServer.attach(folder)
    except FileNotFoundError:
        print("no CUPS server was started in %s" % folder, file=sys.stderr)
        return 1
    if command == "wait":
        count = int(argv[3]) if len(argv) > 3 else 1
        try:
            print(server.wait_for_pdfs(count))
        except TimeoutError as why:
            print(why, file=sys.stderr)
            return 1
        return 0
    if command == "addqueue":
        parser = argparse.ArgumentParser(prog="cupsfixture.py addqueue <folder> <queue>")
        parser.add_argument("queue")
        parser.add_argument("--paper", choices=sorted(PAPERS))
        options = parser.parse_args(argv[3:])
        try:
            server.add_queue(options.queue, paper=options.paper)
        except (RuntimeError, OSError) as why:
            print(why, file=sys.stderr)
            return 1
        return 0
    if command == "ppd":
        try:
            sys.stdout.write(server.ppd(argv[3] if len(argv) > 3 else None))
        except OSError as why:
            print(why, file=sys.stderr)
            return 1
        return 0
    if command in states:
        try:
            states[command](server)
        except (RuntimeError, TimeoutError) as why:
            print(why, file=sys.stderr)
            return 1
        return 0
    server.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

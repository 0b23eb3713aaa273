#!/usr/bin/env python3
"""A private CUPS server for the printing tests.

Everything the server needs (configuration, spool, cache, state, logs and its Listen socket)
lives in one test folder, and clients reach it through CUPS_SERVER=<socket>, so the machine's
own printing setup is left alone. The server gets one cups-pdf queue, named uniquely, as its
default printer; its PDFs land in <folder>/pdf. cups-pdf reads /etc/cups/cups-pdf.conf and then
/etc/cups/cups-pdf-<queue>.conf: the per-queue file points Out at that folder and is removed by
stop().

From Python:
    server = CupsServer(folder); server.start(); ...; server.stop()
From a shell or another test program:
    python3 cupsfixture.py start <folder>    prints KEY=VALUE lines (CUPS_SERVER, PLIMETRA_CUPS_QUEUE,
                                             PLIMETRA_CUPS_OUT) and exits 0, or prints why not and
                                             exits 77 when CUPS cannot be started here
    python3 cupsfixture.py wait <folder> [N] waits until the queue is empty and at least N PDFs
                                             (default 1) exist and are complete; prints the newest
    python3 cupsfixture.py stop <folder>     stops the server and removes the per-queue file
    python3 cupsfixture.py <state> <folder>  puts the queue in a state: disable, enable, reject,
                                             accept, nodefault (no default printer), default,
                                             quota (CUPS refuses the next job), noquota
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import time
import uuid

CUPS_PDF_CONF_DIR = "/etc/cups"
CUPS_PDF_PPD = "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"
CUPS_PDF_BACKEND = "/usr/lib/cups/backend/cups-pdf"
STATE_FILE = "cupsfixture.json"
QUEUE_CONF_HEADER = "# written by a Plimetra test"
SKIP = 77  # exit status of "start" when this machine cannot run the server


class CupsUnavailable(Exception):
    """CUPS cannot be started here (not installed, not root, ...): a reason to skip."""


class CupsServer:
    def __init__(self, folder, queue=None):
        self.folder = os.path.abspath(folder)
        self.queue = queue or "plimetra_pdf_" + uuid.uuid4().hex[:10]
        self.socket = os.path.join(self.folder, "cups.sock")
        self.etc = os.path.join(self.folder, "etc")
        self.out = os.path.join(self.folder, "pdf")
        self.logs = os.path.join(self.folder, "log")
        self.pid_file = os.path.join(self.folder, "state", "cupsd.pid")  # cupsd writes it there
        self.queue_conf = os.path.join(CUPS_PDF_CONF_DIR, "cups-pdf-%s.conf" % self.queue)
        self.pid = None

    # ----- environment for clients -------------------------------------------------------
    def env(self, base=None):
        env = dict(os.environ if base is None else base)
        env["CUPS_SERVER"] = self.socket
        return env

    def exports(self):
        return {"CUPS_SERVER": self.socket, "PLIMETRA_CUPS_QUEUE": self.queue,
                "PLIMETRA_CUPS_OUT": self.out}

    def run(self, *args, check=True):
        """Runs a CUPS client command against this server; returns its stdout."""
        done = subprocess.run(list(args), env=self.env(), stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True, timeout=60)
        if check and done.returncode != 0:
            raise RuntimeError("%s failed (%d): %s" % (" ".join(args), done.returncode,
                                                       done.stdout.strip()))
        return done.stdout

    # ----- life cycle ----------------------------------------------------------------------
    def start(self, timeout=30):
        for tool in ("cupsd", "lpadmin", "lpstat", "cupsdisable", "cupsreject"):
            if shutil.which(tool) is None and not os.path.exists("/usr/sbin/" + tool):
                raise CupsUnavailable("%s is not installed" % tool)
        if not os.path.exists(CUPS_PDF_BACKEND):
            raise CupsUnavailable("the cups-pdf backend is not installed")
        if os.geteuid() != 0:
            raise CupsUnavailable("the cups-pdf backend needs root, and this runs as uid %d"
                                  % os.geteuid())
        if len(self.socket.encode()) > 100:
            raise CupsUnavailable("the socket path %s is too long for a Unix socket"
                                  % self.socket)
        for sub in ("etc/ppd", "etc/ssl", "spool/tmp", "cache", "state/certs", "log", "pdf"):
            os.makedirs(os.path.join(self.folder, sub), exist_ok=True)
        # cupsd runs its filters as lp: they must reach the folder (a test's temporary folder
        # is often private) and read the configuration and PPDs.
        for sub in ("", "etc", "etc/ppd", "cache", "state", "log"):
            os.chmod(os.path.join(self.folder, sub), 0o755)
        os.chmod(os.path.join(self.folder, "spool"), 0o710)
        os.chmod(os.path.join(self.folder, "spool/tmp"), 0o1777)
        os.chmod(self.out, 0o777)
        self._write_config()
        sweep_stale_queue_confs()
        self._write_queue_conf()
        cupsd = shutil.which("cupsd") or "/usr/sbin/cupsd"
        done = subprocess.run([cupsd, "-c", os.path.join(self.etc, "cupsd.conf"),
                               "-s", os.path.join(self.etc, "cups-files.conf")],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                              timeout=60)
        if done.returncode != 0:
            self._remove_queue_conf()
            raise CupsUnavailable("cupsd did not start: " + done.stdout.strip())
        try:
            self._wait_running(timeout)
            # The device URI's path names the per-queue configuration cups-pdf reads.
            self.run("lpadmin", "-p", self.queue, "-E", "-v", "cups-pdf:/" + self.queue,
                     "-m", CUPS_PDF_PPD,
                     "-o", "pdftops-renderer-default=pdftocairo")
            self.run("lpadmin", "-d", self.queue)
        except Exception:
            self.stop()
            raise
        self._save_state()
        return self

    def stop(self):
        pid = self.pid or self._read_pid()
        if pid:
            try:
                os.kill(pid, signal.SIGTERM)
                for _ in range(100):
                    os.kill(pid, 0)
                    time.sleep(0.05)
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.pid = None
        self._remove_queue_conf()
        try:
            os.remove(os.path.join(self.folder, STATE_FILE))
        except FileNotFoundError:
            pass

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
        self.run("lpadmin", "-p", stand_in, "-v", "cups-pdf:/" + stand_in, "-m", CUPS_PDF_PPD)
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
        """The PDFs cups-pdf has written, oldest first."""
        if not os.path.isdir(self.out):
            return []
        files = [os.path.join(self.out, f) for f in os.listdir(self.out) if f.endswith(".pdf")]
        return sorted(files, key=os.path.getmtime)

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
        try:
            with open(os.path.join(self.logs, "error_log"), errors="replace") as f:
                return "".join(f.readlines()[-lines:])
        except OSError:
            return ""

    # ----- internals ---------------------------------------------------------------------------
    def _write_config(self):
        with open(os.path.join(self.etc, "cupsd.conf"), "w") as f:
            f.write("""# private server of a Plimetra test
Listen {socket}
Browsing No
WebInterface No
DefaultAuthType None
LogLevel info
MaxLogSize 0
ErrorPolicy abort-job
PreserveJobHistory No
Printcap {folder}/printcap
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
""".format(socket=self.socket, folder=self.folder))
        with open(os.path.join(self.etc, "cups-files.conf"), "w") as f:
            f.write("""ServerRoot {etc}
RequestRoot {folder}/spool
TempDir {folder}/spool/tmp
CacheDir {folder}/cache
StateDir {folder}/state
ErrorLog {folder}/log/error_log
AccessLog {folder}/log/access_log
PageLog {folder}/log/page_log
SystemGroup root
FileDevice No
Sandboxing Relaxed
""".format(etc=self.etc, folder=self.folder))
        # An empty client.conf keeps the user's own from pointing anywhere else.
        open(os.path.join(self.etc, "client.conf"), "w").close()

    def _write_queue_conf(self):
        with open(self.queue_conf, "w") as f:
            f.write(QUEUE_CONF_HEADER + "; removed when its CUPS server stops\n")
            f.write("Out %s\n" % self.out)
            f.write("AnonDirName %s\n" % self.out)
            f.write("Spool %s\n" % os.path.join(self.folder, "spool", "cups-pdf"))
            f.write("Log %s\n" % self.logs)
            f.write("Grp root\n")
            f.write("UserUMask 0000\n")
            f.write("Label 0\n")

    def _remove_queue_conf(self):
        try:
            os.remove(self.queue_conf)
        except FileNotFoundError:
            pass

    def _wait_running(self, timeout):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if "scheduler is running" in self.run("lpstat", "-r", check=False):
                self.pid = self._read_pid()
                if self.pid:
                    return
            time.sleep(0.1)
        raise CupsUnavailable("cupsd did not answer within %ds:\n%s" % (timeout,
                                                                        self.log_tail()))

    def _read_pid(self):
        try:
            with open(self.pid_file) as f:
                return int(f.read().strip())
        except (OSError, ValueError):
            return None

    def _save_state(self):
        with open(os.path.join(self.folder, STATE_FILE), "w") as f:
            json.dump({"queue": self.queue, "pid": self.pid}, f)

    @classmethod
    def attach(cls, folder):
        """The server that `start` left running in `folder`."""
        with open(os.path.join(os.path.abspath(folder), STATE_FILE)) as f:
            state = json.load(f)
        server = cls(folder, state["queue"])
        server.pid = state["pid"]
        return server


def sweep_stale_queue_confs():
    """Removes per-queue files that a test which never reached stop() left behind: ours, by
    their first line, whose output folder is gone."""
    try:
        names = os.listdir(CUPS_PDF_CONF_DIR)
    except OSError:
        return
    for name in names:
        if not (name.startswith("cups-pdf-plimetra_pdf_") and name.endswith(".conf")):
            continue
        path = os.path.join(CUPS_PDF_CONF_DIR, name)
        try:
            with open(path) as f:
                lines = f.read().splitlines()
        except OSError:
            continue
        if not lines or not lines[0].startswith(QUEUE_CONF_HEADER):
            continue
        out = next((l.split(None, 1)[1] for l in lines if l.startswith("Out ")), "")
        if out and not os.path.isdir(out):
            try:
                os.remove(path)
            except OSError:
                pass


def main(argv):
    states = {"disable": CupsServer.disable, "enable": CupsServer.enable,
              "reject": CupsServer.reject, "accept": CupsServer.accept,
              "nodefault": CupsServer.remove_default, "default": CupsServer.restore_default,
              "quota": CupsServer.limit_quota, "noquota": CupsServer.lift_quota}
    if len(argv) < 3 or argv[1] not in ("start", "stop", "wait") and argv[1] not in states:
        print(__doc__, file=sys.stderr)
        return 2
    command, folder = argv[1], argv[2]
    if command == "start":
        try:
            server = CupsServer(folder).start()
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

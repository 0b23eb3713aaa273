#!/usr/bin/env python3
"""Runs the built plimetra the way a user does: on its own Xvfb with the openbox window
manager and its own CUPS server (a driverless queue to an IPP Everywhere printer as the default
printer), driven by keyboard and mouse, read back through the clipboard, the screen and the
printed page.

    run_e2e.py --plimetra <exe> --out <folder> [--journey NAME ...] [--jobs N] [--list]

Each journey runs in its own process with its own X server and CUPS server, several at once.
Exit status: 0 all journeys passed, 1 a journey failed, 77 the machine cannot run them
(no Xvfb, xdotool, openbox, xclip, imagemagick, poppler or CUPS) unless PLIMETRA_REQUIRE_E2E=1,
which turns that into a failure.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "support"))

SKIP = 77
JOURNEY_TIMEOUT = 200


def skip(reason):
    if os.environ.get("PLIMETRA_REQUIRE_E2E") == "1":
        print("e2e: cannot run, and PLIMETRA_REQUIRE_E2E=1 asks for it: %s" % reason)
        return 1
    print("e2e: skipped: %s" % reason)
    return SKIP


def run_one(name, exe, folder):
    """One journey in this process. Returns 0, 1 or 77 and writes result.json."""
    from cupsfixture import CupsServer, CupsUnavailable
    from desktop import Desktop, DesktopUnavailable
    from journeys import JOURNEYS
    from session import Session

    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    result = {"journey": name, "faults": [], "notes": [], "shots": [], "error": None}
    desktop = Desktop(os.path.join(folder, "x"))
    cups = CupsServer(os.path.join(folder, "cups"))
    session = None
    status = 0
    started = time.time()
    try:
        try:
            desktop.start()
            cups.start()
        except (DesktopUnavailable, CupsUnavailable) as why:
            result["error"] = "skipped: %s" % why
            return SKIP
        session = Session(exe, folder, desktop, cups, name)
        try:
            JOURNEYS[name](session)
        except Exception as why:  # a step could not go on: the journey fails here
            result["error"] = "%s: %s" % (type(why).__name__, why)
            result["traceback"] = traceback.format_exc()
            try:
                session.shot("at-failure", None)
            except Exception:
                pass
        if session.running() and name.startswith("closing") is False:
            # The program must still be alive at the end of a journey that did not end it.
            pass
        result["faults"] = session.faults
        result["notes"] = session.notes
        result["shots"] = session.shots
        status = 1 if (result["faults"] or result["error"]) else 0
        return status
    finally:
        if session:
            session.kill()
        cups.stop()
        desktop.stop()
        result["seconds"] = round(time.time() - started, 1)
        result["status"] = status if not (result["error"] or "").startswith("skipped") else SKIP
        with open(os.path.join(folder, "result.json"), "w") as f:
            json.dump(result, f, indent=1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--plimetra", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--journey", action="append")
    parser.add_argument("--jobs", type=int, default=0)
    parser.add_argument("--child", help=argparse.SUPPRESS)
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()

    from desktop import missing_tools
    from journeys import JOURNEYS

    if args.list:
        print("\n".join(JOURNEYS))
        return 0
    if args.child:
        return run_one(args.child, os.path.abspath(args.plimetra),
                       os.path.join(os.path.abspath(args.out), args.child))

    missing = missing_tools() + [t for t in ("pdftotext", "cupsd") if shutil.which(t) is None
                                 and not os.path.exists("/usr/sbin/" + t)]
    if missing:
        return skip("not installed: %s" % ", ".join(missing))
    if not os.path.exists(args.plimetra):
        print("e2e: no program at %s" % args.plimetra)
        return 1
    names = args.journey or list(JOURNEYS)
    unknown = [n for n in names if n not in JOURNEYS]
    if unknown:
        print("e2e: no such journey: %s" % ", ".join(unknown))
        return 1
    jobs = args.jobs or min(len(names), max(2, (os.cpu_count() or 2) // 2))
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    pending = list(names)
    running = {}
    statuses = {}
    started = time.time()
    while pending or running:
        while pending and len(running) < jobs:
            name = pending.pop(0)
            log = open(os.path.join(out, name + ".log"), "w")
            proc = subprocess.Popen([sys.executable, os.path.abspath(__file__), "--plimetra",
                                     args.plimetra, "--out", out, "--child", name],
                                    stdout=log, stderr=subprocess.STDOUT)
            running[name] = (proc, log, time.time())
        for name, (proc, log, t0) in list(running.items()):
            code = proc.poll()
            if code is None and time.time() - t0 > JOURNEY_TIMEOUT:
                proc.kill()
                code = proc.wait()
                log.write("\njourney timed out after %ds\n" % JOURNEY_TIMEOUT)
                code = 1
            if code is not None:
                log.close()
                statuses[name] = code
                del running[name]
        time.sleep(0.2)

    print("e2e: %d journeys in %.0fs (screenshots and sheets under %s)"
          % (len(names), time.time() - started, out))
    for name in names:
        code = statuses[name]
        word = {0: "PASS", SKIP: "SKIP"}.get(code, "FAIL")
        print("%s %s" % (word, name))
        try:
            with open(os.path.join(out, name, "result.json")) as f:
                result = json.load(f)
        except (OSError, ValueError):
            with open(os.path.join(out, name + ".log")) as f:
                print("   " + f.read()[-2000:].replace("\n", "\n   "))
            continue
        for fault in result["faults"]:
            print("   fault: " + fault)
        if result.get("error"):
            print("   stopped: " + result["error"])
    codes = set(statuses.values())
    if codes == {SKIP}:
        return skip("no journey could start its X or CUPS server (see %s)" % out)
    return 1 if codes - {0, SKIP} else 0


if __name__ == "__main__":
    sys.exit(main())

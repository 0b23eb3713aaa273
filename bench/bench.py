#!/usr/bin/env python3
"""Plimetra's benchmark: start-up time and peak memory against a bare Qt Widgets program, the
time of one analysis and of one data sheet printout, and the wake-ups of the idle main window.
Run it through ./benchmark, which builds what it needs. Prints the figures and the targets; the exit
status is 0 when the figures were measured, whether or not they meet the targets."""

import os
import re
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "support"))
from cupsfixture import no_cups_env  # noqa: E402

BUILD = sys.argv[1]
RUNS = int(os.environ.get("PLIMETRA_BENCH_RUNS", "15"))
IDLE_SECONDS = int(os.environ.get("PLIMETRA_BENCH_IDLE_SECONDS", "60"))
SETTLE_SECONDS = int(os.environ.get("PLIMETRA_BENCH_SETTLE_SECONDS", "35"))
PLIMETRA = os.path.join(BUILD, "src", "app", "plimetra")
BARE = os.path.join(BUILD, "bench", "plimetra_bench_bare")
LAUNCHTIMER = os.path.join(BUILD, "bench", "plimetra_bench_launchtimer")
OPERATIONS = os.path.join(BUILD, "bench", "plimetra_bench_operations")
WINDOWMEMORY = os.path.join(BUILD, "bench", "plimetra_bench_windowmemory")
WINDOW_ROUNDS = int(os.environ.get("PLIMETRA_BENCH_WINDOW_ROUNDS", "1000"))


def start_xvfb():
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    ready, _, _ = select.select([read_fd], [], [], 15)
    if not ready:
        xvfb.kill()
        sys.exit("bench: Xvfb did not start")
    display = os.read(read_fd, 64).decode().strip()
    os.close(read_fd)
    return xvfb, ":" + display


def launch(title, program, env):
    out = subprocess.run([LAUNCHTIMER, title, "500", program], env=env, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True, check=True).stdout
    fields = dict(re.findall(r"(\w+)=([\d.]+)", out))
    return float(fields["startup_ms"]), int(fields["maxrss_kib"])


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, text=True).stdout.split()


def wait_for(predicate, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    return None


def context_switches(pid):
    """Voluntary context switches summed over every thread of the process, by thread name."""
    counts = {}
    task_dir = f"/proc/{pid}/task"
    for tid in os.listdir(task_dir):
        try:
            with open(f"{task_dir}/{tid}/status") as f:
                status = f.read()
        except FileNotFoundError:
            continue
        name = re.search(r"^Name:\s*(.*)$", status, re.M).group(1)
        switches = int(re.search(r"^voluntary_ctxt_switches:\s*(\d+)", status, re.M).group(1))
        counts[f"{name}[{tid}]"] = switches
    return counts


def wake_episodes(trace):
    """Times at which the process woke: system calls of any thread, bursts closer than 100 ms
    counted once. The first half second is strace attaching."""
    stamps = []
    with open(trace) as f:
        for line in f:
            fields = line.split(None, 2)
            if len(fields) >= 2:
                try:
                    stamps.append(float(fields[1]))
                except ValueError:
                    pass
    if not stamps:
        return []
    start = stamps[0] + 0.5
    episodes = []
    for t in sorted(stamps):
        if t < start:
            continue
        if not episodes or t - episodes[-1][-1] > 0.1:
            episodes.append([t])
        else:
            episodes[-1].append(t)
    return [e[0] for e in episodes]


def idle_wakeups(env):
    program = subprocess.Popen([PLIMETRA], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        startup = wait_for(lambda: xdotool(env, "search", "--onlyvisible", "--name", "^Plimetra$"), 20)
        if not startup:
            return None, "the start-up window did not appear"
        startup_id = startup[0]
        # No window manager: give the start-up window the focus, then press Begin by its key.
        xdotool(env, "windowfocus", "--sync", startup_id)
        xdotool(env, "key", "--clearmodifiers", "alt+b")
        main = wait_for(lambda: [w for w in xdotool(env, "search", "--onlyvisible", "--name",
                                                    "^Plimetra$") if w != startup_id], 20)
        if not main:
            return None, "the main window did not appear after Begin"
        # Let start-up work settle: first paints, the caret's blinking (it stops after ten idle
        # seconds) and the start-up threads that Qt's thread pool retires after 30 idle seconds.
        time.sleep(SETTLE_SECONDS)
        # First the kernel's count of voluntary context switches, untraced; then, over as long
        # again, when the process woke, from the system calls strace sees (tracing adds
        # switches of its own, so the two are not taken together).
        before = context_switches(program.pid)
        time.sleep(IDLE_SECONDS)
        after = context_switches(program.pid)
        per_thread = {t: after[t] - before.get(t, 0) for t in after}
        trace = os.path.join(BUILD, "bench-idle.strace")
        subprocess.run(["timeout", "-s", "INT", str(IDLE_SECONDS), "strace", "-f", "-ttt", "-qq",
                        "-p", str(program.pid), "-o", trace],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return (per_thread, wake_episodes(trace)), None
    finally:
        program.send_signal(signal.SIGTERM)
        try:
            program.wait(5)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()


def main():
    xvfb, display = start_xvfb()
    # The programs measured print to PDF files only: nothing of the machine's printers.
    env = dict(no_cups_env(os.path.join(BUILD, "bench-no-cups")), DISPLAY=display,
               QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=tempfile.mkdtemp(prefix="plimetra-bench-"))
    env.pop("QT_QPA_PLATFORMTHEME", None)
    try:
        # One untimed start of each warms the file cache; then the two alternate, run by run.
        launch("Plimetra bench bare", BARE, env)
        launch("Plimetra", PLIMETRA, env)
        bare_ms, bare_kib, app_ms, app_kib = [], [], [], []
        for _ in range(RUNS):
            ms, kib = launch("Plimetra bench bare", BARE, env)
            bare_ms.append(ms)
            bare_kib.append(kib)
            ms, kib = launch("Plimetra", PLIMETRA, env)
            app_ms.append(ms)
            app_kib.append(kib)

        ops_env = dict(env, QT_QPA_PLATFORM="offscreen")
        out = subprocess.run([OPERATIONS], env=ops_env, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True, check=True).stdout
        ops = dict(re.findall(r"(\w+)=([\d.]+)", out))

        out = subprocess.run([WINDOWMEMORY, str(WINDOW_ROUNDS)], env=env, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True, check=True).stdout
        rounds = dict(re.findall(r"(\w+)=([\d.]+)", out))

        wakeups, failure = idle_wakeups(env)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(env["XDG_RUNTIME_DIR"], ignore_errors=True)

    b_ms, a_ms = statistics.median(bare_ms), statistics.median(app_ms)
    b_mib, a_mib = statistics.median(bare_kib) / 1024, statistics.median(app_kib) / 1024
    print(f"start-up to first window mapped, median of {RUNS} runs under Xvfb:")
    print(f"  bare Qt Widgets program {b_ms:8.1f} ms   (min {min(bare_ms):.1f}, max {max(bare_ms):.1f})")
    print(f"  plimetra                {a_ms:8.1f} ms   (min {min(app_ms):.1f}, max {max(app_ms):.1f})")
    print(f"  ratio                   {a_ms / b_ms:8.2f}      target <= 1.30")
    print("peak resident memory, median:")
    print(f"  bare Qt Widgets program {b_mib:8.1f} MiB")
    print(f"  plimetra                {a_mib:8.1f} MiB")
    print(f"  difference              {a_mib - b_mib:8.1f} MiB  target <= 10")
    print(f"one analysis (3-site density + Siri), median   {float(ops['analysis_us']):8.2f} us")
    print(f"one data sheet printout to PDF, first          {float(ops['printout_first_ms']):8.2f} ms")
    print(f"one data sheet printout to PDF, median of 15   {float(ops['printout_ms']):8.2f} ms")
    first_mib = int(rounds["rss_first_kib"]) / 1024
    last_mib = int(rounds["rss_last_kib"]) / 1024
    print("resident memory, Directions opened and closed under Xvfb:")
    print("  after the first time".ljust(26) + f"{first_mib:8.1f} MiB")
    print(f"  after {WINDOW_ROUNDS} times".ljust(26) + f"{last_mib:8.1f} MiB")
    print(f"  growth                  {last_mib - first_mib:8.1f} MiB  target near 0")
    if failure:
        print(f"idle wake-ups: not measured, {failure}")
        return 1
    switches, episodes = wakeups
    per_minute = len(episodes) * 60 / IDLE_SECONDS
    print(f"idle main window (focus in a box), wake-ups in {IDLE_SECONDS} s: {len(episodes)} "
          f"({per_minute:.1f} a minute, target <= 2)")
    for t in episodes:
        print(f"  woke at {time.strftime('%H:%M:%S', time.localtime(t))}.{int(t % 1 * 1000):03d}")
    total = sum(switches.values())
    print(f"  voluntary context switches in another {IDLE_SECONDS} s, untraced: {total}")
    for thread, count in sorted(switches.items(), key=lambda t: -t[1]):
        if count:
            print(f"    {thread:30} {count}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Installs the build tree into a fresh prefix and checks what a desktop needs of it: the
program, a desktop entry that desktop-file-validate accepts, the hicolor icons and AppStream
metainfo that appstreamcli accepts, each naming the others consistently."""

import configparser
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

APP_ID = "org.plimetra.Plimetra"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(cmd):
    tool = shutil.which(cmd[0])
    if tool is None:
        fail(f"{cmd[0]} is not installed (scripts/install-deps installs it)")
    proc = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return proc.returncode, proc.stdout


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        fail(f"{path} is not a PNG file")
    return struct.unpack(">II", head[16:24])


def main():
    build_dir = sys.argv[1]
    prefix = tempfile.mkdtemp(prefix="plimetra-install-")
    try:
        code, out = run(["cmake", "--install", build_dir, "--prefix", prefix])
        if code != 0:
            fail("cmake --install failed:\n" + out)
        share = os.path.join(prefix, "share")

        program = os.path.join(prefix, "bin", "plimetra")
        if not (os.path.isfile(program) and os.access(program, os.X_OK)):
            fail("bin/plimetra is not installed as an executable")

        desktop = os.path.join(share, "applications", APP_ID + ".desktop")
        if not os.path.isfile(desktop):
            fail(f"no desktop entry at {desktop}")
        code, out = run(["desktop-file-validate", desktop])
        if code != 0 or "error:" in out or "warning:" in out:
            fail("desktop-file-validate rejects the desktop entry:\n" + out)
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(desktop, encoding="utf-8")
        group = entry["Desktop Entry"]
        exec_name = group["Exec"].split()[0]
        if not os.path.isfile(os.path.join(prefix, "bin", exec_name)):
            fail(f"Exec={group['Exec']} names no installed program")
        icon_name = group["Icon"]

        for size in (32, 48):
            png = os.path.join(share, "icons", "hicolor", f"{size}x{size}", "apps", icon_name + ".png")
            if not os.path.isfile(png):
                fail(f"Icon={icon_name} has no {size}x{size} picture at {png}")
            if png_size(png) != (size, size):
                fail(f"{png} is {png_size(png)}, not {size}x{size}")
        svg = os.path.join(share, "icons", "hicolor", "scalable", "apps", icon_name + ".svg")
        if not os.path.isfile(svg):
            fail(f"Icon={icon_name} has no scalable picture at {svg}")
        root = ET.parse(svg).getroot()
        if root.tag != "{http://www.w3.org/2000/svg}svg" or not root.get("viewBox"):
            fail(f"{svg} is not a scalable SVG drawing")

        metainfo = os.path.join(share, "metainfo", APP_ID + ".metainfo.xml")
        if not os.path.isfile(metainfo):
            fail(f"no AppStream metainfo at {metainfo}")
        code, out = run(["appstreamcli", "validate", "--no-net", metainfo])
        if code != 0:
            fail("appstreamcli rejects the metainfo:\n" + out)
        component = ET.parse(metainfo).getroot()
        if component.findtext("id") != APP_ID:
            fail(f"metainfo id is {component.findtext('id')!r}, not {APP_ID!r}")
        launchable = component.findtext("launchable")
        if launchable != os.path.basename(desktop):
            fail(f"metainfo launches {launchable!r}, not the installed {os.path.basename(desktop)!r}")
        binaries = [b.text for b in component.iter("binary")]
        if exec_name not in binaries:
            fail(f"metainfo provides {binaries}, not {exec_name!r}")
        print(f"installed and validated under {prefix}")
    finally:
        shutil.rmtree(prefix, ignore_errors=True)


if __name__ == "__main__":
    main()

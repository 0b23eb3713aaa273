#!/usr/bin/env python3
"""The private CUPS server's default queue as a client sees it: its paper, printable area and
resolution in lpoptions, in the PPD and in the IPP attributes, and the document that reaches the
printer (a PDF whose page is the paper). Exits 77 when CUPS cannot run here, unless
PLIMETRA_REQUIRE_E2E=1."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cupsfixture import CupsServer, CupsUnavailable  # noqa: E402

SKIP = 77
POINTS = {"a4": (595.2756, 841.8898), "letter": (612.0, 792.0)}
PPD_NAMES = {"a4": "A4", "letter": "Letter"}
IPP_NAMES = {"a4": "iso_a4_210x297mm", "letter": "na_letter_8.5x11in"}

# paper, margins_pt as given, the same as (left, bottom, right, top), dpi
CASES = [
    ("a4 whole page at 300 dpi (the defaults)", "a4", 0, (0, 0, 0, 0), 300),
    ("letter with 12 pt on every side at 600 dpi", "letter", 12, (12, 12, 12, 12), 600),
    ("a4 with four different margins at 1200 dpi", "a4", (10, 20, 30, 40), (10, 20, 30, 40), 1200),
]


def ipp_attributes(server):
    """name -> value text of the queue's printer attributes, as ipptool prints them."""
    uri = "ipp://%s/printers/%s" % (server.server, server.queue)
    text = server.run("ipptool", "-tv", uri, "get-printer-attributes.test")
    found = {}
    for line in text.splitlines():
        m = re.match(r"\s+([a-z0-9-]+) \([^)]*\) = (.*)$", line)
        if m:
            found.setdefault(m.group(1), m.group(2).strip())
    return found


def one_word_pdf(word, width, height):
    """A one-page PDF of `width` x `height` pt with `word` in Helvetica near its top left."""
    content = b"BT /F1 12 Tf 72 %d Td (%s) Tj ET" % (height - 72, word.encode())
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] /Contents 4 0 R "
               b"/Resources << /Font << /F1 5 0 R >> >> >>" % (width, height),
               b"<< /Length %d >>\nstream\n%s\nendstream" % (len(content), content),
               b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"]
    out = b"%PDF-1.4\n"
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n%s\nendobj\n" % (number, body)
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % o for o in offsets)
    out += b"trailer << /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
        len(objects) + 1, xref)
    return out


def read_page(pdf):
    """(width, height) of the first page and (x, y) of its first word, in points from the top
    left corner, read by pdftotext."""
    bbox = subprocess.run(["pdftotext", "-bbox", pdf, "-"], stdout=subprocess.PIPE, text=True,
                          check=True).stdout
    page = re.search(r'<page width="([\d.]+)" height="([\d.]+)"', bbox)
    word = re.search(r'<word xMin="([\d.]+)" yMin="([\d.]+)"', bbox)
    if not page or not word:
        raise AssertionError("no page or no word in %s:\n%s" % (pdf, bbox))
    return ((float(page.group(1)), float(page.group(2))),
            (float(word.group(1)), float(word.group(2))))


def ppd_value(ppd, key):
    m = re.search(r"^\*%s: *\"?([^\"\n]*)\"?$" % re.escape(key), ppd, re.M)
    return m.group(1).strip() if m else None


class DefaultQueue(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="plimetra-cupsfixture-test-")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_queue_as_a_client_sees_it(self):
        for number, (name, paper, margins, sides, dpi) in enumerate(CASES):
            with self.subTest(name):
                server = CupsServer(os.path.join(self.folder, str(number)), paper=paper,
                                    margins_pt=margins, dpi=dpi)
                server.start()
                root = server.root
                self.assertEqual(os.stat(root).st_mode & 0o777, 0o755)
                try:
                    self.check_queue(server, paper, sides, dpi)
                    self.check_printed(server, paper)
                finally:
                    server.stop()
                self.assertFalse(os.path.exists(root), "stop() leaves %s behind" % root)

    def check_queue(self, server, paper, sides, dpi):
        width, height = POINTS[paper]
        left, bottom, right, top = sides
        borderless = not any(sides)
        choice = PPD_NAMES[paper] + (".Borderless" if borderless else "")
        self.assertEqual(server.default_printer(), server.queue)

        options = server.run("lpoptions", "-p", server.queue, "-l")
        page_sizes = next(l for l in options.splitlines() if l.startswith("PageSize/"))
        self.assertIn("*" + choice, page_sizes.split(":", 1)[1].split(), options)

        ppd = server.ppd()
        self.assertEqual(ppd_value(ppd, "DefaultPageSize"), choice)
        self.assertEqual(ppd_value(ppd, "DefaultResolution"), "%ddpi" % dpi)
        area = [float(v) for v in ppd_value(ppd, "ImageableArea " + choice).split()]
        for seen, wanted in zip(area, (left, bottom, width - right, height - top)):
            self.assertAlmostEqual(seen, wanted, delta=0.02, msg="ImageableArea %s" % area)

        ipp = ipp_attributes(server)
        self.assertEqual(ipp.get("media-default"), IPP_NAMES[paper])
        self.assertEqual(ipp.get("printer-resolution-default"), "%ddpi" % dpi)
        col = ipp.get("media-col-default", "")
        for side, points in zip(("left", "bottom", "right", "top"), sides):
            hundredths = int(re.search(r"media-%s-margin=(\d+)" % side, col).group(1))
            self.assertAlmostEqual(hundredths * 72 / 2540, points, delta=0.02, msg=col)
        x = int(re.search(r"x-dimension=(\d+)", col).group(1))
        y = int(re.search(r"y-dimension=(\d+)", col).group(1))
        self.assertAlmostEqual(x * 72 / 2540, width, delta=0.02, msg=col)
        self.assertAlmostEqual(y * 72 / 2540, height, delta=0.02, msg=col)

    def check_printed(self, server, paper):
        source = os.path.join(server.folder, "words.pdf")
        with open(source, "wb") as f:
            f.write(one_word_pdf("driverless", *(round(v) for v in POINTS[paper])))
        before = len(server.pdfs())
        server.run("lp", "-d", server.queue, source)
        document = server.wait_for_pdfs(before + 1)
        with open(document, "rb") as f:
            self.assertEqual(f.read(5), b"%PDF-")
        page, word = read_page(document)
        self.assertAlmostEqual(page[0], POINTS[paper][0], delta=0.01)
        self.assertAlmostEqual(page[1], POINTS[paper][1], delta=0.01)
        # The word stands where it was drawn, from the paper's top left corner.
        _, sent = read_page(source)
        self.assertAlmostEqual(word[0], sent[0], delta=0.01)
        self.assertAlmostEqual(word[1], sent[1], delta=0.01)


def main():
    probe = CupsServer(tempfile.mkdtemp(prefix="plimetra-cupsfixture-probe-"))
    try:
        probe.start()
    except CupsUnavailable as why:
        shutil.rmtree(probe.folder, ignore_errors=True)
        if os.environ.get("PLIMETRA_REQUIRE_E2E") == "1":
            print("CUPS cannot run, and PLIMETRA_REQUIRE_E2E=1 asks for it: %s" % why)
            return 1
        print("skipped: %s" % why)
        return SKIP
    probe.stop()
    shutil.rmtree(probe.folder, ignore_errors=True)
    result = unittest.main(exit=False, verbosity=2).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())

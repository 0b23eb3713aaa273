"""Reading a printed data sheet back: the words pdftotext finds on the page, mapped to twips
from the top-left corner of the printable area, checked item by item against the sheet's
layout.

The origin is found from the heading, whose text starts at (100, 100) twips; 1 pt = 20 twips.
"""

import html
import re
import subprocess

# X, Y (twips) and what stands there: a fixed text in quotes-free form, or the source of a
# value as "window.control" / "record.field".
LAYOUT = [
    (100, 100, "=Plimetra Data Printout"),
    (360, 720, "=Subject Information"),
    (720, 1190, "=Name:"), (1600, 1190, "txtName"),
    (720, 1550, "=Age:"), (1440, 1550, "txtAge"),
    (720, 1910, "=Gender:"), (1800, 1910, "genderText"),
    (720, 2270, "=Weight(kg):"), (2520, 2270, "txtWeight"),
    (3600, 2270, "=Height(cm):"), (5400, 2270, "txtBsaht"),
    (720, 2630, "=Subject ID:"), (2520, 2630, "txtId"),
    (7200, 720, "=Testing Information"),
    (7560, 1190, "=Date:"), (8640, 1190, "txtDate"),
    (7560, 1550, "=Tester:"), (8840, 1550, "txtTester"),
    (7560, 1910, "=Caliper ID:"), (9360, 1910, "txtCaliper"),
    (360, 3500, "=Skinfold Measurements(mm)"),
    (720, 3970, "=Tricep(T):"), (2340, 3970, "txtTriceps"),
    (720, 4330, "=Bicep(B):"), (2160, 4330, "txtBiceps"),
    (720, 4690, "=Suprailiac(SI):"), (3240, 4690, "txtSupra"),
    (720, 5050, "=Subscapular(SS):"), (3240, 5050, "txtSub"),
    (720, 5410, "=Midaxillary(M):"), (3240, 5410, "txtMidax"),
    (720, 5770, "=Chest(C):"), (2340, 5770, "txtChest"),
    (720, 6130, "=Abdominal(A):"), (2880, 6130, "txtAbd"),
    (720, 6490, "=Thigh(TH):"), (2520, 6490, "txtThigh"),
    (720, 6850, "=Calf(CF):"), (2340, 6850, "txtCalf"),
    (5184, 3500, "=Equations"),
    (5544, 3970, "=BD:"), (6084, 3970, "densityEquationName"),
    (5544, 4330, "=BD to %BF:"), (7164, 4330, "fatEquationName"),
    (5184, 5410, "=Results"),
    (5544, 5880, "=Body Fat %:"), (7344, 5880, "txtResults"),
    (5544, 6240, "=Lean Body Mass(kg):"), (8514, 6240, "txtLbm"),
    (5544, 6600, "=Adipose Weight(kg):"), (8514, 6600, "txtFat"),
    (360, 7720, "=Body Mass Index(kg/m2):"), (3960, 7720, "txtBmires"),
    (5760, 7720, "=20-24.9"), (7200, 7720, "=Desirable range"),
    (5760, 8080, "=25-29.9"), (7200, 8080, "=Grade 1 obesity"),
    (5760, 8440, "=30-40"), (7200, 8440, "=Grade 2 obesity"),
    (5760, 8800, "=>40"), (7200, 8800, "=Grade 3 obesity"),
    (360, 9520, "=Waist to Hip Ratio:"),
    (720, 9880, "=Waist Circumference(cm):"), (4320, 9880, "txtWhrwaist"),
    (720, 10240, "=Hip Circumference(cm):"), (4140, 10240, "txtWhrhip"),
    (3240, 9520, "txtWhrres"),
    (5760, 9520, "=Male"),
    (6120, 9880, "=<0.95"), (7200, 9880, "=Desirable"),
    (6120, 10240, "=>0.95"), (7200, 10240, "=Increased risk of disease"),
    (5760, 10600, "=Female"),
    (6120, 10960, "=<0.86"), (7200, 10960, "=Desirable"),
    (6120, 11320, "=>0.86"), (7200, 11320, "=Increased risk of disease"),
    (360, 12040, "=Body Surface Area(m2):"), (3780, 12040, "txtBsares"),
    (5760, 12040, "=Equation:"), (7290, 12040, "cboBsa"),
]

FIELDS = [content for _, _, content in LAYOUT if not content.startswith("=")]

X_TOLERANCE = 20          # twips either side (1 pt)
Y_BELOW = (-20, 40)       # twips the top of the text may stand from its Y


class Word:
    def __init__(self, text, x0, y0, x1, y1):
        self.text, self.x0, self.y0, self.x1, self.y1 = text, x0, y0, x1, y1
        self.used = False

    def __repr__(self):
        return "%r@(%.1f,%.1f)pt" % (self.text, self.x0, self.y0)


def read_words(pdf):
    """The pages of the PDF, each a list of Words in points from the page's top-left."""
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, text=True, timeout=60, check=True).stdout
    pages = []
    for page in re.findall(r"<page [^>]*>(.*?)</page>", out, re.S):
        words = []
        for m in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" '
                             r'yMax="([\d.]+)">(.*?)</word>', page):
            words.append(Word(html.unescape(m.group(5)), *(float(m.group(i)) for i in range(1, 5))))
        pages.append(words)
    return pages


class Sheet:
    """One printed page, with positions in twips from the printable area's corner."""

    def __init__(self, pdf):
        self.pdf = pdf
        self.pages = read_words(pdf)
        if not self.pages:
            raise AssertionError("%s holds no page" % pdf)
        self.words = self.pages[0]
        heading = self._find_sequence(["Plimetra", "Data", "Printout"], None)
        if heading is None:
            raise AssertionError("no heading \"Plimetra Data Printout\" on %s; words: %r"
                                 % (pdf, self.words[:20]))
        # The heading stands at 100, 100 twips = 5 pt, 5 pt.
        self.origin = (heading[0].x0 - 5.0, heading[0].y0 - 5.0)

    def twips(self, word):
        return ((word.x0 - self.origin[0]) * 20.0, (word.y0 - self.origin[1]) * 20.0)

    def _find_sequence(self, tokens, place):
        """The unused words spelling `tokens` on one line, the first at `place` (twips)."""
        for first in self.words:
            if first.used or first.text != tokens[0]:
                continue
            if place is not None:
                x, y = self.twips(first)
                if abs(x - place[0]) > X_TOLERANCE or not Y_BELOW[0] <= y - place[1] <= Y_BELOW[1]:
                    continue
            run = [first]
            for token in tokens[1:]:
                prev = run[-1]
                nxt = [w for w in self.words if not w.used and abs(w.y0 - prev.y0) < 0.6
                       and w.x0 >= prev.x1 - 0.6]
                nxt.sort(key=lambda w: w.x0)
                if not nxt or nxt[0].text != token:
                    break
                run.append(nxt[0])
            if len(run) == len(tokens):
                return run
        return None

    def check(self, values):
        """Checks every item of the layout: fixed texts and the given field values (missing
        fields must print nothing), and that nothing else stands on the page. Returns the list
        of faults, empty when the sheet is right."""
        unknown = set(values) - set(FIELDS)
        if unknown:
            raise ValueError("no such field on the sheet: %s" % sorted(unknown))
        faults = []
        if len(self.pages) != 1:
            faults.append("%d pages printed, one expected" % len(self.pages))
        for w in self.words:
            w.used = False
        for x, y, content in LAYOUT:
            text = content[1:] if content.startswith("=") else values.get(content, "")
            tokens = text.split()
            if not tokens:
                continue
            run = self._find_sequence(tokens, (x, y))
            if run is None:
                label = content if content.startswith("=") else "%s = %r" % (content, text)
                near = [(w.text, tuple(round(v) for v in self.twips(w))) for w in self.words
                        if abs(self.twips(w)[1] - y) < 200 and not w.used]
                faults.append("%s not found at (%d, %d) twips; on that line: %s"
                              % (label, x, y, near))
                continue
            for w in run:
                w.used = True
        for w in self.words:
            if not w.used:
                faults.append("unexpected text %r at (%d, %d) twips"
                              % ((w.text,) + tuple(round(v) for v in self.twips(w))))
        return faults

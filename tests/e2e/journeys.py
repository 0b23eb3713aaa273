"""The journeys: each starts the program afresh, does what a tester does, and checks what
the tester can see, copy and print. A journey records faults and goes on where it can, so one
run shows as much as possible; it fails when any fault was recorded."""

import re
import subprocess
import time

import formulas as F
from desktop import StepFailed
from session import (BMI_TITLE, BSA_TITLE, GREEN, GREY, INVALID_DATA, INVALID_SELECTION,
                     MAIN_TITLE, PRINT_FAILED, SENTINEL, WHITE, WHR_TITLE, YELLOW,
                     toolbar_buttons)

JOURNEYS = {}


def journey(name):
    def register(fn):
        JOURNEYS[name] = fn
        return fn
    return register


SUBJECT = {"txtName": "John Doe", "txtAge": "25", "txtWeight": "75", "txtId": "S-0042",
           "txtDate": "21/12/2026", "txtTester": "Dr Jones", "txtCaliper": "Lange 7"}
SITE_BOX = {"T": "txtTriceps", "B": "txtBiceps", "SI": "txtSupra", "SS": "txtSub",
            "M": "txtMidax", "C": "txtChest", "A": "txtAbd", "TH": "txtThigh", "CF": "txtCalf"}
SKINFOLDS = {"T": "10", "B": "6", "SI": "15", "SS": "12", "M": "9", "C": "8", "A": "20",
             "TH": "14", "CF": "11"}


def enter_subject(s, sex, subject=SUBJECT):
    """From txtName (the focus when the main window opens): the subject and testing
    information in tab order, the sex by Space on its option. Leaves the focus in
    txtCaliper."""
    s.type(subject["txtName"])
    s.tab()
    s.type(subject["txtAge"])
    s.tab()                                  # optMale
    if sex == "male":
        s.keys("space")
        s.tab()                              # optFemale
    else:
        s.tab()
        s.keys("space")
    s.tab()                                  # txtWeight
    s.type(subject["txtWeight"])
    for box in ("txtId", "txtDate", "txtTester", "txtCaliper"):
        s.tab()
        s.type(subject[box])


def choose(s, position):
    """Chooses the entry at `position` (1-based) of the focused list by keyboard: Home picks
    the first entry, each Down the next one."""
    s.keys("Home")
    for _ in range(position - 1):
        s.keys("Down")


def count_yellow_areas(s, name):
    s.shot(name)
    # Boxes are plain yellow; the lists draw it as a shaded button face.
    return len(s.boxes(YELLOW, tolerance=(12, 12, 140)))


def read_results(s):
    """From the "&Analyze" button: Tab past "  &New Subject" into the three result boxes and
    copy each one."""
    s.tab(2)
    results = [s.read_box()]
    s.tab()
    results.append(s.read_box())
    s.tab()
    results.append(s.read_box())
    return tuple(results)


def read_results_by_click(s):
    """Clicks each green result box, top to bottom, and copies its text."""
    boxes = s.boxes(GREEN)
    if len(boxes) != 3:
        raise StepFailed("found %d green result boxes, expected 3: %s" % (len(boxes), boxes))
    results = []
    for box in boxes:
        s.click_box(box)
        results.append(s.read_box())
    return tuple(results)


def sheet_values(subject, sex, sites, equation, conversion, results, **others):
    values = dict(subject)
    values["genderText"] = "Male" if sex == "male" else "Female"
    for site, text in sites.items():
        values[SITE_BOX[site]] = text
    values["densityEquationName"] = equation
    values["fatEquationName"] = conversion or ""
    values["txtResults"], values["txtLbm"], values["txtFat"] = results
    values.update(others)
    return values


def analyze_by_tab_order(s, sex, equation, sites_typed):
    """The focus is on the equation list's next stop after the choices: types each value into
    the next tab stop in window order, then expects the next stop to be "&Analyze" and presses
    Space on it. Only when exactly the equation's sites are tab stops do the values land in
    their boxes and the results appear."""
    for site in F.summed_sites(sex, equation):
        s.tab()
        text = sites_typed.get(site)
        if text is not None:
            s.keys("ctrl+a")
            s.type(text)
    s.tab()
    s.keys("space")
    time.sleep(0.4)


# ----- 1. the main road -------------------------------------------------------------------------

@journey("main-road-male-3site")
def main_road_male_3site(s):
    s.launch()
    s.begin()
    s.shot("main-start")
    enter_subject(s, "male")
    yellow = count_yellow_areas(s, "after-male")
    # nine site boxes, the male list and the density-to-fat list
    s.expect_equal(yellow, 11, "yellow areas after \"Male\" (9 sites, cboMeq, cboBdbfeq)")
    s.tab()                                   # cboMeq
    equation = "Jackson & Pollock 3-site (C,A,TH)"
    choose(s, F.MALE_LIST.index(equation) + 1)
    s.tab()                                   # cboFeq is disabled: cboBdbfeq
    choose(s, F.CONVERSIONS.index("Siri") + 1)
    yellow = count_yellow_areas(s, "after-3site")
    s.expect_equal(yellow, 5, "yellow areas after \"%s\" (chest, abdominal, thigh and the two "
                              "lists)" % equation)
    grey_regions = s.boxes(GREY)
    s.note("grey areas after the choice: %d" % len(grey_regions))
    sites = {k: SKINFOLDS[k] for k in ("C", "A", "TH")}
    analyze_by_tab_order(s, "male", equation, sites)
    s.shot("analysed")
    if not s.no_message(INVALID_DATA, wait=0.3):
        raise StepFailed("the analysis showed its error box: the tab stops after the lists "
                         "were not chest, abdominal, thigh, \"&Analyze\"")
    expected = F.body_composition("male", equation, "Siri", SKINFOLDS, "25", "75")
    results = read_results(s)
    s.expect_equal(results, expected, "result boxes (body fat, lean body mass, adipose weight)")
    # Alt+A runs the same analysis again: the same results.
    s.access("alt+a")
    results = read_results_by_click(s)
    s.expect_equal(results, expected, "result boxes after Alt+A")
    sheet = s.print_sheet()
    s.check_sheet(sheet, sheet_values(SUBJECT, "male", sites, equation, "Siri", expected),
                  "male 3-site sheet")


@journey("main-road-female-4site")
def main_road_female_4site(s):
    subject = dict(SUBJECT, txtName="Mary Major", txtAge="31", txtWeight="62.5",
                   txtId="F-7", txtTester="K. Lee", txtCaliper="Harpenden 2")
    s.launch()
    s.begin()
    enter_subject(s, "female", subject)
    s.tab()                                   # cboMeq is disabled: cboFeq
    choose(s, 1)                              # 7-site
    s.tab()                                   # cboBdbfeq
    choose(s, F.CONVERSIONS.index("Siri") + 1)
    s.keys("shift+Tab")                       # back to cboFeq
    equation = "Jackson & Pollock 4-site"
    choose(s, F.FEMALE_LIST.index(equation) + 1)
    yellow = count_yellow_areas(s, "after-4site")
    # triceps, suprailiac, abdominal, thigh and the female list; the conversion list is off
    s.expect_equal(yellow, 5, "yellow areas after female \"%s\"" % equation)
    skinfolds = {"T": "18", "SI": "16.5", "A": "22", "TH": "27"}
    analyze_by_tab_order(s, "female", equation, skinfolds)
    s.shot("analysed")
    if not s.no_message(INVALID_DATA, wait=0.3):
        raise StepFailed("the analysis showed its error box")
    expected = F.body_composition("female", equation, None, skinfolds, "31", "62.5")
    results = read_results(s)
    s.expect_equal(results, expected, "female 4-site results (the chosen Siri is ignored)")
    sheet = s.print_sheet()
    s.check_sheet(sheet, sheet_values(subject, "female", skinfolds, equation, "", expected),
                  "female 4-site sheet")


@journey("main-road-male-7site")
def main_road_male_7site(s):
    s.launch()
    s.begin()
    enter_subject(s, "male")
    # All nine sites are open after the sex choice: type every one, biceps and calf too.
    s.tab(3)                                  # cboMeq, cboBdbfeq, txtTriceps
    for i, site in enumerate(F.SITES):
        if i:
            s.tab()
        s.type(SKINFOLDS[site])
    s.keys(*["shift+Tab"] * 10)               # back over the nine sites and cboBdbfeq
    equation = "Jackson & Pollock 7-site"
    choose(s, 1)
    s.tab()
    choose(s, F.CONVERSIONS.index("Siri") + 1)
    yellow = count_yellow_areas(s, "after-7site")
    s.expect_equal(yellow, 9, "yellow areas after male \"%s\" (seven sites, two lists)"
                   % equation)
    # The values are in place: tab over the seven open sites to "&Analyze".
    analyze_by_tab_order(s, "male", equation, {})
    s.shot("analysed")
    if not s.no_message(INVALID_DATA, wait=0.3):
        raise StepFailed("the analysis showed its error box")
    # The worked example of the requirements.
    s.expect_equal(read_results(s), ("12.2826", "65.78805", "9.211946"),
                   "male 7-site Siri results")
    # Brozek on the same skinfolds: Shift+Tab from txtFat back over the results, the two
    # buttons and the seven open sites to the conversion list; Alt+A analyses.
    s.keys(*["shift+Tab"] * 12)
    choose(s, F.CONVERSIONS.index("Brozek") + 1)
    s.access("alt+a")
    brozek = F.body_composition("male", equation, "Brozek", SKINFOLDS, "25", "75")
    s.expect_equal(read_results_by_click(s), brozek, "male 7-site Brozek results")
    sheet = s.print_sheet()
    s.check_sheet(sheet, sheet_values(SUBJECT, "male", SKINFOLDS, equation, "Brozek", brozek),
                  "male 7-site sheet (biceps and calf print although disabled)")


# ----- 2. the three calculators -----------------------------------------------------------------

def open_from_toolbar(s, buttons, key, title):
    before = s.windows(title)
    s.desktop.click(*buttons[key])
    wid = s.desktop.wait_window(title, timeout=6, pid=s.proc.pid, exclude=before)
    s.desktop.activate(wid)
    s.shot(title.replace(" ", "-").lower(), wid)
    return wid


@journey("calculators")
def calculators(s):
    s.launch()
    s.begin()
    buttons = toolbar_buttons(s)
    # Body mass index: focus opens in the weight box.
    bmi = open_from_toolbar(s, buttons, "Bmi", BMI_TITLE)
    s.type("70")
    s.tab()
    s.type("1.75")
    s.tab()
    s.keys("space")                           # "&Analyze"
    s.tab()                                   # txtBmires
    s.expect_equal(s.read_box(), F.bmi("70", "1.75"), "body mass index box")
    s.shot("bmi-analysed", bmi)
    # Waist to hip ratio.
    s.desktop.activate(s.main)
    whr = open_from_toolbar(s, buttons, "Whr", WHR_TITLE)
    s.type("80")
    s.tab()
    s.type("97")
    s.tab()
    s.keys("space")                           # optwhrmale
    s.tab(2)                                  # optWhrfemale, "&Analyze"
    s.keys("space")
    s.tab()                                   # txtWhrres
    s.expect_equal(s.read_box(), F.whr("80", "97"), "waist to hip ratio box")
    s.shot("whr-analysed", whr)
    # Body surface area.
    s.desktop.activate(s.main)
    bsa = open_from_toolbar(s, buttons, "Bsa", BSA_TITLE)
    s.type("70")
    s.tab()
    s.type("175")
    s.tab()
    choose(s, 1)                              # "Dubois"
    s.tab()                                   # "&Analyze"
    s.keys("space")
    s.tab()                                   # txtBsares
    s.expect_equal(s.read_box(), F.bsa("70", "175", "Dubois"), "body surface area box")
    s.shot("bsa-analysed", bsa)
    # One minimised, one closed by its close box, one left open.
    s.desktop.minimize(bmi)
    s.expect("Iconic" in s.desktop.window_state(bmi), "the body mass index window did not "
             "minimise")
    s.desktop.activate(whr)
    s.desktop.close_box(whr)
    time.sleep(0.5)
    s.expect(not s.windows(WHR_TITLE), "the waist to hip ratio window is still shown after "
                                       "its close box")
    sheet = s.print_sheet()
    s.check_sheet(sheet, {"txtBmires": F.bmi("70", "1.75"), "txtBsaht": "175",
                          "txtBsares": F.bsa("70", "175", "Dubois"), "cboBsa": "Dubois"},
                  "sheet with bmi minimised, whr closed, bsa open")
    s.expect(not s.windows(WHR_TITLE), "printing showed the waist to hip ratio window")
    # Opening the minimised window leaves it minimised; the one the sheet loaded opens empty.
    s.desktop.activate(s.main)
    s.desktop.click(*buttons["Bmi"])
    time.sleep(0.6)
    s.expect("Iconic" in s.desktop.window_state(bmi), "opening the minimised body mass index "
             "window restored it")
    whr = open_from_toolbar(s, buttons, "Whr", WHR_TITLE)
    s.expect_equal(s.read_box(), "", "waist box of the window the sheet loaded")
    # The open and minimised windows keep their values in a second sheet.
    sheet = s.print_sheet(name="again")
    s.check_sheet(sheet, {"txtBmires": F.bmi("70", "1.75"), "txtBsaht": "175",
                          "txtBsares": F.bsa("70", "175", "Dubois"), "cboBsa": "Dubois"},
                  "second sheet")


def active_window(s):
    """The window the window manager says has the keyboard (_NET_ACTIVE_WINDOW)."""
    out = s.desktop.x("xdotool", "getactivewindow", check=False).strip()
    return int(out) if out.isdigit() else None


def stacking(s):
    """The managed windows from the bottom of the stack to its top
    (_NET_CLIENT_LIST_STACKING)."""
    out = s.desktop.x("xprop", "-root", "_NET_CLIENT_LIST_STACKING", check=False)
    return [int(w, 16) for w in re.findall(r"0x[0-9a-fA-F]+", out.split("#")[-1])]


def comes_forward(s, wid, how, timeout=3):
    """Waits until `wid` has the keyboard and stands above the main window."""
    deadline = time.time() + timeout
    while time.time() < deadline and active_window(s) != wid:
        time.sleep(0.1)
    s.expect(active_window(s) == wid, "%s left the window behind without the keyboard "
                                      "(active: %s, expected %s)" % (how, active_window(s), wid))
    order = stacking(s)
    s.expect(wid in order and s.main in order and order.index(wid) > order.index(s.main),
             "%s did not raise the window above the main window (stack %s)" % (how, order))


@journey("windows-come-forward")
def windows_come_forward(s):
    """A calculator opened again while it stands behind the main window comes to the front
    with the keyboard, by its menu entry or its toolbar key; a minimised one stays so."""
    s.launch()
    s.begin()
    d = s.desktop
    buttons = toolbar_buttons(s)
    bmi = open_from_toolbar(s, buttons, "Bmi", BMI_TITLE)
    s.type("70")                              # txtBmiwt has the focus
    d.activate(s.main)
    s.expect(active_window(s) == s.main, "the main window did not take the keyboard back")
    s.access("alt+o")
    s.keys("m")                               # Other Measures > "Body &Mass Index"
    comes_forward(s, bmi, "Other Measures > Body Mass Index")
    s.type("5")                               # typing goes on in the weight box
    s.expect_equal(s.read_box(), "705", "weight box typed on after the menu brought it forward")
    s.shot("bmi-forward", bmi)
    d.activate(s.main)
    d.click(*buttons["Bmi"])
    comes_forward(s, bmi, "the toolbar's Bmi key")
    s.expect_equal(len(s.windows(BMI_TITLE)), 1, "body mass index windows shown")
    d.minimize(bmi)
    d.activate(s.main)
    s.access("alt+o")
    s.keys("m")
    time.sleep(0.6)
    s.expect("Iconic" in d.window_state(bmi), "opening the minimised body mass index window "
             "restored it")
    s.expect(active_window(s) != bmi, "opening the minimised window gave it the keyboard")


# ----- 3. the clipboard -------------------------------------------------------------------------

SELECTION_TEXT = ("Text must be selected or cursor must be in data box to use cut, copy, or "
                  "paste commands")


def white_boxes(s):
    """The main window's white text boxes by rows: name, age, date / weight, tester / id,
    caliper."""
    from session import WHITE
    return s.boxes(WHITE)


@journey("clipboard")
def clipboard(s):
    s.launch()
    s.begin()
    d = s.desktop
    buttons = toolbar_buttons(s)
    # Text copied in another program, pasted into txtName (focused at start) with Ctrl+V.
    offer = d.offer("Clip Board")
    s.keys("ctrl+v")
    time.sleep(0.3)
    s.expect_equal(s.read_box(), "Clip Board", "txtName after Ctrl+V of another program's text")
    d.end_offer(offer)
    # The toolbar's Paste acts on the box the user was in: txtAge.
    s.tab()
    offer = d.offer("42")
    d.click(*buttons["Paste"])
    time.sleep(0.3)
    d.end_offer(offer)
    s.expect(s.no_message(INVALID_SELECTION, wait=0.3), "the toolbar's Paste showed "
             "\"Invalid Selection\"")
    white = white_boxes(s)
    s.note("white boxes: %s" % white)
    name_box, age_box = white[0], white[1]
    s.click_box(age_box)
    s.expect_equal(s.read_box(), "42", "txtAge after the toolbar's Paste")
    # Part of a box copied with Edit > Copy (Alt+E, then the second entry) and read by xclip.
    s.click_box(name_box)
    s.keys("End", "shift+Left", "shift+Left", "shift+Left", "shift+Left", "shift+Left")
    offer = d.offer(SENTINEL)
    s.access("alt+e")
    s.keys("Down")
    s.keys("Return")
    d.wait_clipboard_taken(offer, 3)
    d.end_offer(offer)
    s.expect_equal(d.clipboard(), "Board", "the clipboard after Edit > Copy of \"Board\"")
    s.expect_equal(s.read_box(), "Clip Board", "txtName after Edit > Copy (unchanged)")
    # Ctrl+C with the caret in an empty box and nothing selected: the clipboard empties.
    white = white_boxes(s)
    s.click_box(white[2])                     # txtDate, empty
    s.expect_equal(s.copy_focused(select_all=False), None,
                   "the clipboard after Ctrl+C in an empty box")
    s.expect(s.no_message(INVALID_SELECTION, wait=0.3), "Ctrl+C in an empty box showed "
             "\"Invalid Selection\"")
    # Ctrl+C on an option button: "Invalid Selection"; the copy cleared the clipboard first.
    s.click_box(age_box)
    s.tab()                                   # optMale
    offer = d.offer("kept?")
    s.keys("ctrl+c")
    seen = {}
    s.expect_message(INVALID_SELECTION, SELECTION_TEXT, name="copy-on-option",
                     before_closing=lambda: seen.update(clip=d.clipboard()))
    d.end_offer(offer)
    # The project keeps the user's clipboard when a copy finds nothing to copy from.
    s.expect_equal(seen.get("clip"), "kept?", "the clipboard while \"Invalid Selection\" "
                                              "shows after Ctrl+C on an option button")
    # Ctrl+V on a command button: the box, and neither the clipboard nor any box changes.
    d.activate(s.main)
    s.access("alt+n")                         # focus on "  &New Subject"; every box empties
    offer = d.offer("not pasted")
    s.keys("ctrl+v")
    s.expect_message(INVALID_SELECTION, SELECTION_TEXT, name="paste-on-button",
                     before_closing=lambda: seen.update(clip=d.clipboard()))
    s.expect_equal(seen.get("clip"), "not pasted", "the clipboard after Ctrl+V on a button")
    d.end_offer(offer)
    # After New Subject every box prints empty; the pasted texts are gone with it.
    s.click_box(white_boxes(s)[0])
    offer = d.offer("Pasted Name")
    s.keys("ctrl+v")
    time.sleep(0.3)
    d.end_offer(offer)
    sheet = s.print_sheet()
    s.check_sheet(sheet, {"txtName": "Pasted Name"}, "sheet after the clipboard journey")


@journey("toolbar-gives-focus-back")
def toolbar_gives_focus_back(s):
    """After the toolbar's Copy, Cut or Paste the tester types on in the box it acted on, and
    Ctrl+C there copies from that box."""
    s.launch()
    s.begin()
    d = s.desktop
    buttons = toolbar_buttons(s)

    def toolbar(key, clip=None):
        offer = d.offer(clip if clip is not None else SENTINEL)
        d.click(*buttons[key])
        if clip is None:
            d.wait_clipboard_taken(offer, 3)
        else:
            time.sleep(0.3)
        d.end_offer(offer)
        s.expect(s.no_message(INVALID_SELECTION, wait=0.3),
                 "the toolbar's %s showed \"Invalid Selection\"" % key)

    s.type("Ann Lee")                         # txtName has the focus at start
    s.keys("ctrl+a")
    toolbar("Copy")
    s.expect_equal(d.clipboard(), "Ann Lee", "the clipboard after the toolbar's Copy")
    s.keys("End")
    s.type("-Smith")
    s.expect_equal(s.read_box(), "Ann Lee-Smith", "txtName typed on after the toolbar's Copy")
    s.keys("End", *["shift+Left"] * 5)
    toolbar("Cut")
    s.expect_equal(d.clipboard(), "Smith", "the clipboard after the toolbar's Cut")
    s.type("Jones")
    s.expect_equal(s.read_box(), "Ann Lee-Jones", "txtName typed on after the toolbar's Cut")
    s.keys("End")
    toolbar("Paste", clip=" Jr")
    s.type(".")
    s.expect_equal(s.read_box(), "Ann Lee-Jones Jr.", "txtName typed on after the toolbar's "
                                                       "Paste")


# ----- 4. bad input and faults ------------------------------------------------------------------

DATA_TEXT = "Missing or invalid data entered for age, weight, or skinfold measure"
MEASURE_TEXT = "Missing or invalid data entered for height or weight"
WHR_TEXT = "Missing or invalid data entered for waist or hip circumference"


@journey("bad-input")
def bad_input(s):
    s.launch()
    s.begin()
    d = s.desktop
    enter_subject(s, "male")
    s.tab()
    equation = "Jackson & Pollock 3-site (C,A,TH)"
    choose(s, F.MALE_LIST.index(equation) + 1)
    s.tab()
    choose(s, F.CONVERSIONS.index("Siri") + 1)
    # Letters in the abdominal box.
    analyze_by_tab_order(s, "male", equation, {"C": "8", "A": "abc", "TH": "14"})
    s.expect_message(INVALID_DATA, DATA_TEXT, name="letters-in-abdominal")
    s.shot("after-letters")
    s.expect_equal(read_results_by_click(s), ("", "", ""), "results after the failed analysis")
    # Mend the abdominal box and empty the weight: the error box, and a failed analysis shows
    # no new value anywhere.
    sites = {"C": "8", "A": "20", "TH": "14"}
    expected = F.body_composition("male", equation, "Siri", sites, "25", "75")
    # From txtFat (clicked last): Shift+Tab over the other two results, "  &New Subject",
    # "&Analyze" and thigh to abdominal.
    s.keys(*["shift+Tab"] * 6)
    s.keys("ctrl+a")
    s.type("20")
    # back to txtWeight: chest, cboBdbfeq, cboMeq, caliper, tester, date, id, weight
    s.keys(*["shift+Tab"] * 8)
    s.keys("ctrl+a", "BackSpace")
    s.access("alt+a")
    s.expect_message(INVALID_DATA, DATA_TEXT, name="empty-weight")
    s.shot("after-empty-weight")
    s.expect_equal(read_results_by_click(s), ("", "", ""),
                   "results after an analysis with an empty weight")
    # The program goes on: type the weight and analyse.
    white = white_boxes(s)
    s.click_box(white[3])                     # txtWeight, second row left
    s.type("75")
    s.access("alt+a")
    s.expect(s.no_message(INVALID_DATA), "the analysis failed with every box filled")
    s.expect_equal(read_results_by_click(s), expected, "results after mending the weight")
    # Printer faults: a stopped queue, then no default printer.
    s.cups.disable()
    s.print_fails("on a stopped queue")
    s.cups.enable()
    s.cups.wait_idle()
    queue = s.cups.queue
    s.cups.run("lpadmin", "-d", "", check=False)
    if s.cups.default_printer():
        s.cups.run("lpadmin", "-x", queue)
        s.note("lpadmin -d \"\" kept the default: the queue was removed instead")
    s.print_fails("with no default printer")
    if queue not in s.cups.run("lpstat", "-p", check=False):
        s.cups.add_queue()
    s.cups.run("lpadmin", "-d", queue)
    # New Subject, then Print: every box prints empty, and the previous subject's sex and
    # equations are gone with them ("Gender:", "BD:" and "BD to %BF:" print nothing).
    d.activate(s.main)
    s.access("alt+n")
    sheet = s.print_sheet()
    s.check_sheet(sheet, {}, "sheet after New Subject")
    # The calculators: a height (hip) of 0, opened from the Other Measures menu.
    for keys, title, boxes, text in (
            ("m", BMI_TITLE, ("70", "0"), MEASURE_TEXT),
            ("w", WHR_TITLE, ("80", "0"), WHR_TEXT)):
        d.activate(s.main)
        s.access("alt+o")
        s.access(keys)
        wid = d.wait_window(title, pid=s.proc.pid)
        s.type(boxes[0])
        s.tab()
        s.type(boxes[1])
        s.tab()
        if title == WHR_TITLE:
            s.tab(2)                          # over the two options
        s.keys("space")
        s.expect_message(INVALID_DATA, text, name="zero-in-" + title.replace(" ", "-").lower())
        s.tab()
        s.expect_equal(s.read_box(), "", "the result box of %r after the failure" % title)
        s.shot(title.replace(" ", "-").lower() + "-after-failure", wid)
    # Body surface area: a height of 0 is no failure (a power of 0 is 0); a negative one is.
    d.activate(s.main)
    s.access("alt+o")
    s.access("s")
    wid = d.wait_window(BSA_TITLE, pid=s.proc.pid)
    s.type("70")
    s.tab()
    s.type("0")
    s.tab()
    choose(s, 1)
    s.tab()
    s.keys("space")
    s.expect(s.no_message(INVALID_DATA), "a height of 0 with \"Dubois\" showed the error box")
    s.tab()
    s.expect_equal(s.read_box(), "0", "body surface area for a height of 0")
    s.keys("shift+Tab", "shift+Tab", "shift+Tab")  # "&Analyze", cboBsa, txtBsaht
    s.keys("ctrl+a")
    s.type("-175")
    s.tab(2)
    s.keys("space")
    s.expect_message(INVALID_DATA, MEASURE_TEXT, name="negative-height-bsa")
    s.tab()
    s.expect_equal(s.read_box(), "0", "body surface area box after the failure")
    s.shot("bsa-after-failure", wid)
    s.expect(s.running(), "the program ended")


# ----- 5. closing -------------------------------------------------------------------------------

@journey("closing-startup-box")
def closing_startup_box(s):
    s.launch()
    s.shot("startup", s.startup)
    # A fixed dialog frame: the window asks for a title bar with a close box and neither a
    # minimise nor a maximise box (Motif hints). Openbox keeps a minimise box on every normal,
    # dialog and utility window whatever the hints say, so only maximise and close are
    # checked against what the window manager allows.
    hints = s.desktop.x("xprop", "-id", str(s.startup), "_MOTIF_WM_HINTS", check=False)
    fields = [int(v, 16) for v in hints.split("=", 1)[-1].split(",")] if "=" in hints else []
    s.expect(len(fields) >= 3, "the start-up window sets no Motif hints: %r" % hints)
    if len(fields) >= 3:
        flags, functions, decorations = fields[:3]
        mwm_func_minimize, mwm_func_maximize = 0x08, 0x10
        mwm_decor_minimize, mwm_decor_maximize = 0x20, 0x40
        s.expect(flags & 0x1 and not functions & (mwm_func_minimize | mwm_func_maximize),
                 "the start-up window asks to be minimised or maximised: %r" % hints)
        s.expect(flags & 0x2 and not decorations & (mwm_decor_minimize | mwm_decor_maximize),
                 "the start-up window asks for minimise or maximise boxes: %r" % hints)
    actions = s.desktop.x("xprop", "-id", str(s.startup), "_NET_WM_ALLOWED_ACTIONS",
                          check=False)
    s.expect("_NET_WM_ACTION_MAXIMIZE_HORZ" not in actions,
             "the start-up window can be maximised: %s" % actions)
    s.expect("_NET_WM_ACTION_CLOSE" in actions, "the start-up window has no close box")
    s.desktop.close_box(s.startup)
    code = s.wait_exit(5)
    s.expect(code is not None, "the program still runs after the start-up window's close box")
    s.expect(code in (None, 0), "the program ended with status %r" % code)


@journey("closing-exit-menu")
def closing_exit_menu(s):
    s.launch()
    s.begin()
    buttons = toolbar_buttons(s)
    open_from_toolbar(s, buttons, "Bmi", BMI_TITLE)
    s.desktop.activate(s.main)
    s.print_sheet()                           # loads the ratio and area windows unseen
    s.desktop.activate(s.main)
    s.access("alt+f")
    s.access("x")
    code = s.wait_exit(3)
    s.expect(code is not None, "the program still runs after File > Exit")
    s.expect(code in (None, 0), "the program ended with status %r" % code)


@journey("closing-main-box")
def closing_main_box(s):
    s.launch()
    s.begin()
    s.desktop.close_box(s.main)
    code = s.wait_exit(5)
    s.expect(code is not None, "the program still runs after the main window's close box")
    s.expect(code in (None, 0), "the program ended with status %r" % code)


# ----- 6. closing under a message box, pasting into the site description ---------------------

@journey("closing-under-a-box")
def closing_under_a_box(s):
    """A close that lands while a message box is up (an access key's delayed click, the close
    box of the window under the box) is refused: the window stays with its text."""
    s.launch()
    s.begin()
    d = s.desktop
    buttons = toolbar_buttons(s)
    bmi = open_from_toolbar(s, buttons, "Bmi", BMI_TITLE)
    s.type("70")                              # the weight; no height, so Analyze fails
    d.x("xdotool", "key", "--clearmodifiers", "--delay", "20", "alt+a", "alt+c")
    box = d.wait_window(INVALID_DATA, timeout=5, pid=s.proc.pid)
    s.shot("box-over-bmi", box)
    d.close_box(bmi)                          # the title-bar close of the blocked window
    time.sleep(0.6)
    s.expect(s.running(), "the program ended under the box")
    s.expect(bmi in s.windows(BMI_TITLE), "the body mass index window went under its box")
    s.expect(s.windows(INVALID_DATA), "the box went with the window's close")
    s.expect_message(INVALID_DATA, None, name="box-dismissed")
    s.expect(s.running(), "the program ended after the box")
    s.expect(bmi in s.windows(BMI_TITLE), "the body mass index window closed after its box")
    d.activate(bmi)
    white = s.boxes(WHITE, wid=bmi)
    if len(white) < 2:
        raise StepFailed("found %d white boxes in the body mass index window" % len(white))
    s.click_box(white[0])                     # txtBmiwt
    s.expect_equal(s.read_box(), "70", "the weight box after the refused close")
    # With the focus on Analyze: Alt+C and at once Ctrl+V, the Edit command's own box.
    s.tab(2)
    d.x("xdotool", "key", "--clearmodifiers", "--delay", "20", "alt+c", "ctrl+v")
    box = d.wait_window(INVALID_SELECTION, timeout=5, pid=s.proc.pid)
    s.shot("paste-on-analyze", box)
    # Alt+F4 goes to the box, which has the focus: it closes the box alone.
    d.activate(box)
    s.keys("alt+F4")
    d.wait_no_window(INVALID_SELECTION, timeout=5, pid=s.proc.pid)
    time.sleep(0.3)
    s.expect(s.running(), "the program ended after Alt+C and Ctrl+V")
    s.expect(bmi in s.windows(BMI_TITLE), "the body mass index window went under the box")
    # Once the box is gone, Close closes.
    d.activate(bmi)
    s.access("alt+c")
    d.wait_no_window(BMI_TITLE, timeout=5, pid=s.proc.pid)


def offer_selection(d, text):
    """Another program selects `text`: it owns the primary selection until someone else
    takes it."""
    proc = subprocess.Popen(["xclip", "-selection", "primary", "-i", "-quiet"], env=d.env(),
                            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    proc.stdin.write(text.encode())
    proc.stdin.close()
    d.offers.append(proc)
    time.sleep(0.4)
    return proc


@journey("site-paste")
def site_paste(s):
    """Pastes into the site description box with nothing owning the clipboard or the primary
    selection, then with another program's text on each."""
    s.launch()
    s.begin()
    d = s.desktop
    # Ctrl+C in an empty box leaves the clipboard without text, owned by nobody.
    s.expect_equal(s.copy_focused(select_all=False), None,
                   "the clipboard after Ctrl+C in an empty box")
    s.access("alt+i")
    s.access("s")
    site = d.wait_window("Site Descriptions", timeout=6, pid=s.proc.pid)
    d.activate(site)
    grey = s.boxes(GREY, wid=site, min_pixels=2000)
    if not grey:
        raise StepFailed("no grey description box in the Site Descriptions window")
    x0, y0, x1, y1 = grey[0]
    corner = (x1 - 6, y1 - 6)                 # below and right of any text: the caret ends there
    d.click(*corner)
    s.type("kept")
    s.keys("ctrl+v")
    d.click(*corner, button=2)                # the primary selection, owned by nobody
    time.sleep(0.5)
    s.expect(s.running(), "the program ended on a paste with nothing to paste")
    s.expect(site in s.windows("Site Descriptions"), "the window went on an empty paste")
    s.expect_equal(s.read_box(), "kept", "the description box after pasting nothing")
    # Another program's selection, pasted by a middle click; its clipboard, by Ctrl+V.
    selection = offer_selection(d, " from the selection")
    d.click(*corner, button=2)
    time.sleep(0.3)
    d.end_offer(selection)
    offer = d.offer(" and the clipboard")
    s.keys("ctrl+End", "ctrl+v")
    time.sleep(0.3)
    d.end_offer(offer)
    s.expect_equal(s.read_box(), "kept from the selection and the clipboard",
                   "the description box after a middle click and Ctrl+V")
    s.shot("site-pasted", site)

# ----- 7. what a screen reader hears ------------------------------------------------------------

TOOLBAR_NAMES = ("New Subject", "Print", "Cut", "Copy", "Paste", "Body Mass Index",
                 "Waist to Hip Ratio", "Body Surface Area")
# A few stops of each window by the name a listener hears: the tree read is the real one.
SPOKEN_STOPS = {MAIN_TITLE: ("Name", "Weight", "Triceps (T)", "Body Fat", "Analyze"),
                BMI_TITLE: ("Bodyweight", "Body Mass Index", "Close"),
                WHR_TITLE: ("Close",),
                BSA_TITLE: ("Close",)}


def spoken_window(s, windows, title, role):
    found = [w for w in windows if w["name"] == title and w["role"] == role]
    s.expect(len(found) == 1, "the accessible tree has %d windows %r (%s), expected one: %s"
             % (len(found), title, role, [(w["name"], w["role"]) for w in windows]))
    return found[0] if found else None


def check_focus_stops(s, window, title):
    """Every control a person can reach on the window, as the screen reader lists it, has a
    name; returns the names."""
    stops = [n for n in window["nodes"] if n["focusable"] and n["showing"]]
    s.expect(len(stops) >= len(SPOKEN_STOPS[title]),
             "%s: the screen reader finds only %d focus stops" % (title, len(stops)))
    for n in stops:
        s.expect(n["name"].strip() != "", "%s: the %s at %s has no name (description %r)"
                 % (title, n["role"], n["path"], n["description"]))
    names = [n["name"] for n in stops]
    for name in SPOKEN_STOPS[title]:
        s.expect(name in names, "%s: no focus stop is called %r: %s" % (title, name, names))
    return names


@journey("screen-reader-names")
def screen_reader_names(s):
    from screenreader import AccessibilityBus
    with AccessibilityBus(s.folder + "/a11y", s.desktop) as bus:
        s.launch(bus.program_env())
        s.begin()
        buttons = toolbar_buttons(s)
        for key, title in (("Bmi", BMI_TITLE), ("Whr", WHR_TITLE), ("Bsa", BSA_TITLE)):
            open_from_toolbar(s, buttons, key, title)
        windows = bus.tree(s.proc.pid)

        main = spoken_window(s, windows, MAIN_TITLE, "frame")
        if main:
            names = check_focus_stops(s, main, MAIN_TITLE)
            s.note("main window focus stops: %s" % names)
            bars = [n for n in main["nodes"] if n["role"] == "tool bar"]
            s.expect(len(bars) == 1, "the main window has %d toolbars" % len(bars))
            for bar in bars:
                s.expect_equal(bar["name"], "Toolbar", "the toolbar's spoken name")
                keys = [n for n in main["nodes"] if n["role"] == "push button"
                        and n["path"].rsplit("/", 1)[0] == bar["path"]]
                s.expect_equal(tuple(n["name"] for n in keys), TOOLBAR_NAMES,
                               "the toolbar keys' spoken names, left to right")
                for n in keys:
                    s.expect(n["name"] == n["description"],
                             "the toolbar key %r has the tooltip %r" % (n["name"],
                                                                       n["description"]))
        for title in (BMI_TITLE, WHR_TITLE, BSA_TITLE):
            window = spoken_window(s, windows, title, "frame")
            if window:
                s.note("%s focus stops: %s" % (title, check_focus_stops(s, window, title)))

"""The published body composition and other-measure formulas, worked out here on their own
(not taken from the program) so that the journeys know what a user should read on screen.

Single-precision steps round through struct ('f'); double-precision steps are Python floats.
"""

import struct


def f32(value):
    """`value` rounded to the nearest single-precision number."""
    return struct.unpack("f", struct.pack("f", value))[0]


def fmt(value, limit=None):
    """Seven significant digits, trailing zeros dropped, cut to a box's maximum length."""
    text = "%.7g" % value
    if "e" in text:
        raise ValueError("pick inputs whose results need no exponent: %r" % value)
    if text.startswith("-0") and float(text) == 0:
        text = "0"
    return text[:limit] if limit else text


SITES = ("T", "B", "SI", "SS", "M", "C", "A", "TH", "CF")

# list, text -> (yields density?, sum order, c0, c1, c2, c3)
EQUATIONS = {
    ("male", "Jackson & Pollock 7-site"):
        (True, ("C", "M", "T", "SS", "A", "SI", "TH"), 1.112, 0.00043499, 0.00000055, 0.00028826),
    ("male", "Jackson & Pollock 4-site"):
        (False, ("A", "SI", "T", "TH"), -5.76377, 0.29288, 0.0005, 0.15845),
    ("male", "Jackson & Pollock 3-site (C,A,TH)"):
        (True, ("C", "A", "TH"), 1.10938, 0.0008267, 0.0000016, 0.000257),
    ("male", "Jackson & Pollock 3-site (C,T,SS)"):
        (True, ("C", "T", "SS"), 1.1125025, 0.0013125, 0.0000055, 0.000244),
    ("female", "Jackson & Pollock 7-site"):
        (True, ("C", "M", "T", "SS", "A", "SI", "TH"), 1.097, 0.00046971, 0.00000056, 0.00012828),
    ("female", "Jackson & Pollock 4-site"):
        (False, ("A", "SI", "T", "TH"), 1.4072, 0.29669, 0.00043, 0.02963),
    ("female", "Jackson & Pollock 3-site (T,SI,TH)"):
        (True, ("T", "SI", "TH"), 1.0994921, 0.0009929, 0.0000023, 0.0001391),
    ("female", "Pollock & Schmidt 3-site (T,SI,A)"):
        (True, ("T", "SI", "A"), 1.0902369, 0.0009379, 0.0000026, 0.0001087),
}

MALE_LIST = ("Jackson & Pollock 7-site", "Jackson & Pollock 4-site",
             "Jackson & Pollock 3-site (C,A,TH)", "Jackson & Pollock 3-site (C,T,SS)")
FEMALE_LIST = ("Jackson & Pollock 7-site", "Jackson & Pollock 4-site",
               "Jackson & Pollock 3-site (T,SI,TH)", "Pollock & Schmidt 3-site (T,SI,A)")
CONVERSIONS = ("Brozek", "Siri", "Lohman (8-12 yrs)", "Westrate (7-18 yrs)")


def summed_sites(sex, equation):
    """The sites an equation sums, in window order."""
    order = EQUATIONS[(sex, equation)][1]
    return [s for s in SITES if s in order]


def read_age(text):
    value = float(text)
    return int(round(value))  # Python rounds half to even, as the program must


def body_composition(sex, equation, conversion, skinfolds, age_text, weight_text):
    """The three result texts (body fat cut to 7 characters, lean body mass, adipose weight)."""
    density, order, c0, c1, c2, c3 = EQUATIONS[(sex, equation)]
    values = {site: f32(float(skinfolds[site])) for site in order}
    age = read_age(age_text)
    s = values[order[0]]
    for site in order[1:]:
        s = f32(s + values[site])
    if density:
        u = c0 - c1 * s
        v = u + c2 * s ** 2
        w = v - c3 * age
        bd = f32(w)
        if conversion == "Brozek":
            p = f32((4.57 / bd - 4.142) * 100)
        elif conversion == "Siri":
            p = f32((4.95 / bd - 4.5) * 100)
        elif conversion == "Lohman (8-12 yrs)":
            p = f32(f32(530.0 / bd) - 489.0)
        elif conversion == "Westrate (7-18 yrs)":
            a = age - 2
            p = f32((562 - 4.2 * a) / bd - (525 - 4.7 * a))
        else:
            raise ValueError(conversion)
    else:
        u = c1 * s
        v = u - c2 * s ** 2
        w = v + c3 * age
        p = f32(w + c0)
    weight = f32(float(weight_text))
    lbm = f32(weight * f32(1.0 - f32(p / 100.0)))
    fat = f32(weight * f32(p / 100.0))
    return fmt(p, 7), fmt(lbm), fmt(fat)


def bmi(weight_text, height_text):
    w, h = f32(float(weight_text)), f32(float(height_text))
    return fmt(f32(w / h ** 2), 5)


def whr(waist_text, hip_text):
    return fmt(f32(f32(float(waist_text)) / f32(float(hip_text))), 5)


def bsa(weight_text, height_text, equation):
    w, h = f32(float(weight_text)), f32(float(height_text))
    if equation == "Dubois":
        area = ((71.84 * w ** 0.425 * h ** 0.725) ** 0.5 / 100) ** 2
    else:
        area = 0.024265 * w ** 0.5378 * h ** 0.3964
    return fmt(f32(area), 5)

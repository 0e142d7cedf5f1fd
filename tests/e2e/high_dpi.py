"""The window on a high-DPI screen: with a scale factor of 2 it is twice as large in the screen's
pixels, drawn crisply at that size, and nothing on the board is clipped or moved against the
fraction bars, compared with the same program at the design's scale."""

from pixels import difference_from_enlarged, ink_box
from registry import scenario

DESIGN_CLIENT = (895, 359)


def expect_near(seen, wanted, tolerance, what):
    assert abs(seen - wanted) <= tolerance, f"{what}: {seen}, wanted {wanted} +- {tolerance}"


def inside(inner, outer, margin=1):
    return (inner[0] >= outer[0] + margin and inner[1] >= outer[1] + margin
            and inner[2] <= outer[2] - margin and inner[3] <= outer[3] - margin)


def measure_board(t):
    """Where the given fractions and a fixed caption stand, in the screen's pixels from the
    client area's corner: for each fraction the bar's top, the gaps from the numerator's ink down
    to the bar and from the bar down to the denominator's ink, and how far each number's ink is
    centred off the bar; also the ink box of the caption "задания". Checks on the way that each
    number's ink lies wholly inside its label and over its bar."""
    left, top, width, height = t.client_geometry()
    shot = t.screenshot((left, top, left + width, top + height))

    def local(box):
        return (box[0] - left, box[1] - top, box[2] - left, box[3] - top)

    ratio = width // DESIGN_CLIENT[0]
    numerators, denominators, bars = t.board_places()
    measured = {"crispness": []}
    for index in range(2):
        bar = local(t.device_box(bars[index]))
        bar_ink = ink_box(shot, (bar[0] - 2, bar[1] - 2, bar[2] + 2, bar[3] + 2))
        assert bar_ink == bar, f"bar {index + 1} drawn at {bar_ink}, placed at {bar}"
        inks = []
        for label, above in ((numerators[index], True), (denominators[index], False)):
            box = local(t.device_box(label))
            # The labels reach over the bar, whose ink is not the number's.
            if above:
                box = (box[0], box[1], box[2], min(box[3], bar[1]))
            else:
                box = (box[0], max(box[1], bar[3]), box[2], box[3])
            ink = ink_box(shot, box)
            assert ink is not None, f"no ink for {label}"
            # Ink that reaches the label's edge has been cut there.
            assert inside(ink, box), f"{label.name!r} drawn at {ink} is clipped by its box {box}"
            # A glyph's outline may stand out of its advance by a pixel of the design.
            assert bar[0] - ratio <= ink[0] and ink[2] <= bar[2] + ratio, (
                f"{label.name!r} drawn at {ink} overhangs its bar {bar}")
            inks.append(ink)
            even = (ink[0] - ink[0] % 2, ink[1] - ink[1] % 2, ink[2], ink[3])
            measured["crispness"].append(difference_from_enlarged(shot, even))
        numerator, denominator = inks
        centre = (bar[0] + bar[2]) / 2
        measured[f"bar {index + 1} top"] = bar[1]
        measured[f"numerator {index + 1} to bar"] = bar[1] - numerator[3]
        measured[f"bar {index + 1} to denominator"] = denominator[1] - bar[3]
        measured[f"numerator {index + 1} off centre"] = (numerator[0] + numerator[2]) / 2 - centre
        measured[f"denominator {index + 1} off centre"] = (
            (denominator[0] + denominator[2]) / 2 - centre)
    caption = next(place for place in t.static_labels() if place.name == "задания")
    measured["caption"] = ink_box(shot, local(t.device_box(caption)))
    return measured


@scenario(QT_SCALE_FACTOR="2")
def high_dpi_screen(t, subtract):
    width, height = t.client_geometry()[2:]
    assert (width, height) == (2 * DESIGN_CLIENT[0], 2 * DESIGN_CLIENT[1]), (
        f"client area {width} x {height} at scale 2")
    scaled = measure_board(t)
    t.save_window("scale-2")
    with t.sibling(QT_SCALE_FACTOR="1") as plain:
        designed = measure_board(plain)
        plain.save_window("scale-1")

    # The numbers differ from run to run, so what is compared is what the design fixes: the bars'
    # height on the board, the numbers' distance from them and the fixed captions. How far a
    # number's ink stands off its bar's centre depends on its digits; it is bounded at each scale.
    for what, value in designed.items():
        if what == "crispness":
            continue
        if what == "caption":
            for edge, seen, wanted in zip("left top right bottom".split(), scaled[what], value):
                expect_near(seen, 2 * wanted, 3, f"caption's {edge} edge")
        elif what.endswith("off centre"):
            expect_near(value, 0, 4, f"{what} at scale 1")
            expect_near(scaled[what], 0, 8, f"{what} at scale 2")
        else:
            expect_near(scaled[what], 2 * value, 1 if what.endswith("top") else 3, what)
    for number, difference in enumerate(scaled["crispness"], 1):
        assert difference > 5, (
            f"number {number} looks enlarged, not drawn at scale 2 ({difference:.2f})")

"""The scenarios of the end-to-end suite at the design's scale, one per behaviour."""

import os

from pixels import GREEN, RED, coloured_pixels
from polling import wait_for
from registry import scenario
from trainer import SIGN_WORDS, WINDOW_CAPTION, Place, solution

CLIENT_SIZE = (895, 359)


def expect_equal(seen, wanted, what):
    assert seen == wanted, f"{what}: {seen!r}, wanted {wanted!r}"


def board_state(t):
    """The board as the tests compare it: counters, verdicts and which groups show."""
    return {
        "задания": t.counter("задания"),
        "ошибки": t.counter("ошибки"),
        "verdicts": [t.verdict(step) for step in range(1, 5)],
        "groups": [t.group_showing(step) for step in range(1, 5)],
    }


def expect_verdict_colour(t, step, colour):
    """The verdict's letters are drawn in the colour, and none in the other verdict colour."""
    other = RED if colour == GREEN else GREEN
    image = t.screenshot(t.device_box(t.verdict_label(step)))
    painted, wrong = coloured_pixels(image, colour), coloured_pixels(image, other)
    assert painted >= 20 and wrong == 0, (
        f"step {step} verdict has {painted} pixels of {colour} and {wrong} of {other}")


def solve_steps(t, answers, steps):
    for step in steps:
        t.type(step, answers[step - 1])
        t.check(step)
        t.wait_verdict(step, "верно")


def answers_of(t, subtract):
    return solution(*t.given_fractions(), subtract)


def expect_fresh_task(t, tasks, errors):
    expect_equal(board_state(t), {"задания": tasks, "ошибки": errors, "verdicts": [""] * 4,
                                  "groups": [True, False, False, False]}, "the board")
    numerators, denominators = t.board_numbers()
    assert len(numerators) == 2 and len(denominators) == 2, (
        f"a new task shows two fractions only: {numerators} over {denominators}")
    expect_equal(t.marks(), [], "multiplier marks")


@scenario
def state_at_start(t, subtract):
    expect_fresh_task(t, tasks=1, errors=0)
    first, second = t.given_fractions()
    (n1, d1), (n2, d2) = first, second
    assert d1 != d2, f"the denominators differ: {d1}, {d2}"

    def drawn_in_order(a, b):
        return 2 <= a[0] <= 19 and 2 <= a[1] <= 20 and 2 <= b[0] <= 26 and 2 <= b[1] <= 27

    # Subtraction may have put the second fraction drawn first, so the larger one leads.
    assert drawn_in_order(first, second) or (subtract and drawn_in_order(second, first)), (
        f"numbers in their ranges: {n1}/{d1}, {n2}/{d2}")
    if subtract:
        assert n1 * d2 >= n2 * d1, f"the larger fraction comes first: {n1}/{d1} - {n2}/{d2}"
    expect_equal(t.signs(), ["минус" if subtract else "плюс", "равно"], "signs")
    for step in range(1, 5):
        expect_equal(t.verdict_label(step).name, "", f"verdict of step {step}")


@scenario
def whole_task_solved(t, subtract):
    first, second = t.given_fractions()
    answers = answers_of(t, subtract)
    for step in range(1, 5):
        t.type(step, answers[step - 1])
        t.check(step)
        t.wait_verdict(step, "верно")
        expect_verdict_colour(t, step, GREEN)
        if step < 4:
            wait_for(lambda: t.group_showing(step + 1), f"group {step + 1} to open")
    expect_equal(board_state(t), {"задания": 1, "ошибки": 0, "verdicts": ["верно"] * 4,
                                  "groups": [True] * 4}, "the solved board")
    numerators, denominators = t.board_numbers()
    common = int(answers[0])
    expect_equal(numerators, [first[0], second[0], first[0], second[0], int(answers[3])],
                 "numerators from left to right")
    expect_equal(denominators, [first[1], second[1], common, common],
                 "denominators from left to right")
    expect_equal(t.marks(), [answers[1] + "/", answers[2] + "/"], "multiplier marks")
    t.save_window("solved")


@scenario
def wrong_common_denominator(t, subtract):
    answers = answers_of(t, subtract)
    solve_steps(t, answers, [1])
    wait_for(lambda: t.group_showing(2), "group 2 to open")
    t.erase(1)
    wait_for(lambda: t.entry(1), "the entry to be erased", until=lambda shown: shown == "")
    wrong = str(int(answers[0]) + 1)
    t.type(1, wrong)
    t.check(1)
    t.wait_verdict(1, "ошибка")
    expect_verdict_colour(t, 1, RED)
    wait_for(lambda: t.counter("ошибки"), "the error counter", until=lambda errors: errors == 1)
    expect_equal(board_state(t), {"задания": 1, "ошибки": 1,
                                  "verdicts": ["ошибка", "", "", ""],
                                  "groups": [True, False, False, False]}, "the board")


def expect_box(t, title, text, icon):
    box = t.message_box()
    expect_equal(box.title, title, "the box's title")
    expect_equal(box.texts, [text], "the box's text")
    expect_equal(bool(box.images), icon, "the box shows an icon")
    return box


@scenario
def missing_entries(t, subtract):
    answers = answers_of(t, subtract)
    missing = ["Не записан НОД", "Не записан дополнительный множитель",
               "Не записан дополнительный множитель", "Не записан числитель"]
    for step in range(1, 5):
        t.check(step)
        box = expect_box(t, t.title, missing[step - 1], icon=False)
        t.close_box(box)
        expect_equal(t.verdict(step), "", f"verdict of step {step} after the message")
        solve_steps(t, answers, [step])
    expect_equal(t.counter("ошибки"), 0, "errors")


@scenario
def error_box_after_a_cleared_multiplier(t, subtract):
    answers = answers_of(t, subtract)
    solve_steps(t, answers, [1, 2, 3])
    t.erase(2)
    wait_for(lambda: t.marks(), "the first mark to be erased",
             until=lambda marks: marks == [answers[2] + "/"])
    t.type(4, answers[3])
    before = board_state(t)
    t.check(4)
    box = expect_box(t, t.title, "'' is not a valid integer value.", icon=True)
    red = coloured_pixels(t.screenshot(t.device_box(box.images[0])), (200, 30, 30), tolerance=150)
    assert red >= 20, f"the error icon shows {red} red pixels"
    t.save_window("error-box")
    t.close_box(box)
    expect_equal(board_state(t), before, "the board after the error box")


@scenario
def reset_counters(t, subtract):
    answers = answers_of(t, subtract)
    t.type(1, str(int(answers[0]) + 1))
    t.check(1)
    t.wait_verdict(1, "ошибка")
    t.click(t.button("Далее"))
    wait_for(lambda: t.counter("задания"), "the second task", until=lambda tasks: tasks == 2)
    t.click(t.button("Сброс"))
    wait_for(lambda: t.counter("задания"), "the task counter to restart",
             until=lambda tasks: tasks == 1)
    expect_fresh_task(t, tasks=1, errors=0)


@scenario
def next_task_in_the_middle(t, subtract):
    answers = answers_of(t, subtract)
    solve_steps(t, answers, [1])
    t.type(2, str(int(answers[1]) + 1))
    t.check(2)
    t.wait_verdict(2, "ошибка")
    t.click(t.button("Далее"))
    wait_for(lambda: t.counter("задания"), "the second task", until=lambda tasks: tasks == 2)
    expect_fresh_task(t, tasks=2, errors=1)
    # The new task is solved like the first.
    solve_steps(t, answers_of(t, subtract), [1, 2, 3, 4])


MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x20, 0x40
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE = 0x08, 0x10


@scenario
def the_window(t, subtract):
    width, height = t.client_geometry()[2:]
    expect_equal((width, height), CLIENT_SIZE, "client size")
    expect_equal(t.window.name, "Обыкновенные дроби", "caption")
    hints = t.size_hints()
    expect_equal(((hints.min_width, hints.min_height), (hints.max_width, hints.max_height)),
                 (CLIENT_SIZE, CLIENT_SIZE), "smallest and largest size")
    allowed = t.allowed_actions()
    for action in ("RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"):
        assert f"_NET_WM_ACTION_{action}" not in allowed, f"the window manager allows {action}"
    assert "_NET_WM_ACTION_CLOSE" in allowed, f"no close among {allowed}"
    # The program asks for no minimise or maximise box; openbox draws its buttons all the same.
    flags, functions, decorations = t.motif_hints()[:3]
    expect_equal(flags & 3, 3, "functions and decorations given")
    expect_equal(decorations & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE), 0, "min/max boxes")
    expect_equal(functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE), 0, "min/max functions")
    assert "_NET_WM_STATE_ABOVE" in t.wm_state(), f"not on top: {t.wm_state()}"
    expect_frame_centred(t)


def expect_frame_centred(t):
    """The whole window, the window manager's frame and title bar included, comes to stand at
    the centre of the screen, within a pixel."""
    screen_width, screen_height = t.screen_size()

    def frame_off_centre():
        left, top, width, height = t.client_geometry()
        frame_left, frame_right, frame_top, frame_bottom = t.frame_extents()
        return (left - frame_left + (width + frame_left + frame_right) / 2 - screen_width / 2,
                top - frame_top + (height + frame_top + frame_bottom) / 2 - screen_height / 2)

    assert t.frame_extents()[2] > 0, f"openbox gave the window no title bar: {t.frame_extents()}"
    wait_for(frame_off_centre, "the frame at the centre of the screen",
             until=lambda off: abs(off[0]) <= 1 and abs(off[1]) <= 1)


def fixed_places(t):
    """The controls shown whose place no task changes (the buttons, the groups, the picture,
    the counters and their captions) by role and name, at their places from the client area's
    corner."""
    window = Place(t.window)
    moving = SIGN_WORDS | {"", "черта дроби"}
    return sorted((place.role.value_nick, place.name, place.x - window.x, place.y - window.y,
                   place.width, place.height)
                  for place in map(Place, t.board_parts)
                  if place.showing and not place.name.isdigit() and place.name not in moving)


@scenario
def qt_options_are_not_taken(t, subtract):
    """Qt's own options given on the command line change nothing: not the platform, the style,
    the layout's direction or the window's place, and no style sheet is read."""
    yellow = (255, 255, 0)
    sheet = os.path.join(t.artifacts, "yellow.qss")
    with open(sheet, "w") as style:
        style.write("* { background: rgb(255, 255, 0); color: rgb(255, 255, 0); }\n")
    plain = fixed_places(t)
    left, top, width, height = t.client_geometry()
    # The board's picture has a little yellow of its own.
    picture_yellow = coloured_pixels(t.screenshot((left, top, left + width, top + height)),
                                     yellow)
    options = ["-stylesheet", sheet, "-style", "windows", "-reverse", "-platform", "offscreen",
               "-geometry", "300x200+0+0", "-qwindowgeometry", "300x200+0+0", "-title", "x"]
    with t.sibling(arguments=options) as given:
        expect_equal(fixed_places(given), plain, "the controls' places")
        left, top, width, height = given.client_geometry()
        shot = given.screenshot((left, top, left + width, top + height))
        seen_yellow = coloured_pixels(shot, yellow)
        assert seen_yellow <= picture_yellow + 100, (
            f"{seen_yellow} yellow pixels, {picture_yellow} without the options")
        expect_equal(given.window.name, WINDOW_CAPTION, "the caption")
        expect_frame_centred(given)


@scenario
def close_button(t, subtract):
    t.click(t.button("Закрыть"))
    expect_equal(t.exit_status(), 0, "exit status")


@scenario
def window_manager_close(t, subtract):
    t.ask_window_manager("_NET_CLOSE_WINDOW", 0, 2)
    expect_equal(t.exit_status(), 0, "exit status")

#!/usr/bin/python3
"""Reads the real window as a screen reader does: over the accessibility bus, with pyatspi.

Usage: screen_reader.py LEXORIUM SAMPLE_DAT

Runs inside a virtual X screen and a D-Bus session of its own. Starts lexorium on a copy of the
sample, with the sample as its reference, and checks that every control it can focus has a name,
that Tab from the file field goes round every control and comes back, that a found, a flagged and a
changed row say so in their description, and that the status line's messages after F3 and F8
reach the bus.
Every wait is bounded; a failure ends the script with a message and the window killed.
"""

import ctypes
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

# The leak checker of an instrumented build runs at exit and is slow: waits are generous.
START_SECONDS = 120
STEP_SECONDS = 15
# A view's rows are read up to this many, never all of a large file.
ROW_LIMIT = 400

# Tab from the file field: the window's own order, the reference part above the record's text and the
# translation memory's suggestions below it.
TAB_ROUND = [
    "Выбрать файл DAT",
    "Не показывать сборный текст по ветвям",
    "Записи файла",
    "Загрузить",
    "Сохранить",
    "Текст эталона",
    "Текст записи",
    "Подсказки памяти переводов",
    "Текст для поиска",
    "Поиск",
    "Сброс",
    "DAT File:",
]
# Tab in the replace window from its find field, which Ctrl+H focuses; of the two choices only the
# one chosen is a stop, as with every group of radio buttons.
REPLACE_ROUND = [
    "Заменить на:",
    "С учетом регистра",
    "Слова целиком",
    "Регулярное выражение",
    "Во всем файле",
    "Найти далее",
    "Заменить",
    "Заменить все",
    "Закрыть",
    "Найти:",
]
ITEM_ROLES = {pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM, pyatspi.ROLE_LIST_ITEM}
VIEW_ROLES = {pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TABLE, pyatspi.ROLE_LIST}


class Failure(Exception):
    pass


def pump(seconds):
    """Lets the bus deliver events for a while."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(what, probe, seconds=STEP_SECONDS):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception:  # an object may go away while it is read
            found = None
        if found:
            return found
        pump(0.2)
    raise Failure(f"timed out waiting for {what}")


def has_state(accessible, state):
    return accessible.getState().contains(state)


def walk(accessible, rows=ROW_LIMIT):
    """The objects below accessible, in pre-order, at most rows items of each view."""
    yield accessible
    try:
        count = accessible.childCount
    except Exception:
        return
    if accessible.getRole() in VIEW_ROLES:
        count = min(count, rows)
    for i in range(count):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, rows)


def find(root, role, name=None, showing=True):
    for accessible in walk(root):
        if accessible.getRole() != role or (name is not None and accessible.name != name):
            continue
        if not showing or has_state(accessible, pyatspi.STATE_SHOWING):
            return accessible
    return None


def press_button(root, names):
    for accessible in walk(root):
        if accessible.getRole() == pyatspi.ROLE_PUSH_BUTTON and accessible.name in names:
            action = accessible.queryAction()
            for i in range(action.nActions):
                if action.getName(i) in ("Press", "press", "click"):
                    action.doAction(i)
                    return True
    return False


class X11:
    """Keys through xdotool; a close as a window manager asks for it."""

    def __init__(self, pid):
        self.pid = pid
        self.window = None

    def find_window(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.pid), "--name", "Lexorium"],
                               capture_output=True, text=True, timeout=STEP_SECONDS)
        ids = found.stdout.split()
        self.window = ids[0] if ids else None
        return self.window

    def focus(self):
        # No window manager runs: the window gets the input focus as one would give it.
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=True, timeout=STEP_SECONDS)

    def keys(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "50", *keys], check=True, timeout=STEP_SECONDS)
        pump(0.3)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "50", text], check=True, timeout=STEP_SECONDS)
        pump(0.3)

    def ask_to_close(self):
        """Sends WM_DELETE_WINDOW, as the close button of a window manager does."""

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                        ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                        ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 16)]

        x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        display = x11.XOpenDisplay(None)
        if not display:
            raise Failure("cannot open the X display")
        event = ClientMessage()
        event.type = 33  # ClientMessage
        event.window = int(self.window)
        event.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", False)
        event.format = 32
        event.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", False)
        event.data[1] = 0  # CurrentTime
        x11.XSendEvent(display, event.window, False, 0, ctypes.byref(event))
        x11.XFlush(display)
        x11.XCloseDisplay(display)


class StatusLine:
    """The names the status bar announces."""

    def __init__(self):
        self.said = []
        pyatspi.Registry.registerEventListener(self.heard, "object:property-change:accessible-name")

    def heard(self, event):
        try:
            if event.source.getRole() == pyatspi.ROLE_STATUS_BAR:
                self.said.append(event.source.name)
        except Exception:
            pass

    def next_message(self, after):
        return wait_for("a message of the status line on the bus",
                        lambda: next((said for said in self.said[after:] if said != "Строка состояния"), None))


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def main_frame(app):
    for i in range(app.childCount):
        frame = app.getChildAtIndex(i)
        if frame.getRole() == pyatspi.ROLE_FRAME and "Lexorium" in frame.name:
            return frame
    return None


def boxes(app, frame):
    found = []
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if (window is not None and window != frame and window.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)
                and has_state(window, pyatspi.STATE_SHOWING)):
            found.append(window)
    return found


def dismiss_boxes(app, frame):
    """Answers the box the load shows with its button."""
    for window in boxes(app, frame):
        if not press_button(window, ("OK", "ОК", "&OK")):
            raise Failure("a box without an OK button: " + window.name)
        return True
    return False


def focused(frame):
    for accessible in walk(frame):
        if has_state(accessible, pyatspi.STATE_FOCUSED) and accessible.getRole() not in ITEM_ROLES:
            return accessible
    return None


def ancestors(accessible):
    parent = accessible.parent
    while parent is not None and parent.getRole() != pyatspi.ROLE_APPLICATION:
        yield parent
        parent = parent.parent


def check_names(frame):
    """Every control a user can focus, and every field of the status bar, has a name."""
    nameless = []
    controls = []
    for accessible in walk(frame, rows=50):
        role = accessible.getRole()
        if role in ITEM_ROLES or not has_state(accessible, pyatspi.STATE_SHOWING):
            continue
        # The fields of the status bar are labels in a row of their own.
        in_status = role == pyatspi.ROLE_LABEL and any(
            ancestor.getRole() == pyatspi.ROLE_STATUS_BAR for ancestor in ancestors(accessible))
        # A label a mouse can select text in is focusable too; its text is its name, empty or not.
        focusable = has_state(accessible, pyatspi.STATE_FOCUSABLE) and role != pyatspi.ROLE_LABEL
        # Of a group of choices Tab stops at the chosen one; the arrows reach the others.
        other_choice = role == pyatspi.ROLE_RADIO_BUTTON and not has_state(accessible, pyatspi.STATE_CHECKED)
        if focusable and has_state(accessible, pyatspi.STATE_ENABLED) and not other_choice:
            controls.append(accessible.name)
        if (focusable or role == pyatspi.ROLE_STATUS_BAR or in_status) and not accessible.name.strip():
            nameless.append(f"{accessible.getRoleName()} at {accessible.getIndexInParent()} in {accessible.parent.name!r}")
    if nameless:
        raise Failure("controls without a name: " + "; ".join(nameless))
    return controls


def check_tab_round(frame, x11, controls):
    start = find(frame, pyatspi.ROLE_TEXT, "DAT File:")
    if start is None:
        raise Failure("no text field named by its label \"DAT File:\"")
    start.queryComponent().grabFocus()
    wait_for("the focus in the file field", lambda: getattr(focused(frame), "name", None) == "DAT File:")
    visited = []
    for _ in range(len(TAB_ROUND) + 5):
        x11.keys("Tab")
        now = wait_for("a focused control", lambda: focused(frame))
        visited.append(now.name)
        if now.name == "DAT File:":
            break
    if visited != TAB_ROUND:
        raise Failure(f"Tab from the file field went {visited}, not {TAB_ROUND}")
    missed = sorted(set(controls) - set(visited))
    if missed:
        raise Failure(f"Tab never reached {missed}")


def check_replace_window(app, frame, x11):
    """Ctrl+H's window: its controls are named, and Tab goes round them and comes back."""
    x11.keys("ctrl+h")
    window = wait_for("the replace window", lambda: next(iter(boxes(app, frame)), None))
    controls = check_names(window)
    visited = []
    for _ in range(len(REPLACE_ROUND) + 5):
        x11.keys("Tab")
        now = wait_for("a focused control of the replace window", lambda: focused(window))
        visited.append(now.name)
        if now.name == REPLACE_ROUND[-1]:
            break
    if visited != REPLACE_ROUND:
        raise Failure(f"Tab in the replace window went {visited}, not {REPLACE_ROUND}")
    missed = sorted(set(controls) - set(visited))
    if missed:
        raise Failure(f"Tab never reached {missed} in the replace window")
    x11.keys("Escape")
    wait_for("the replace window to close", lambda: not boxes(app, frame))


def file_tree(frame):
    tree = find(frame, pyatspi.ROLE_TREE_TABLE, "Записи файла") or find(frame, pyatspi.ROLE_TREE, "Записи файла")
    if tree is None:
        raise Failure("no tree named \"Записи файла\"")
    return tree


def selected_row(frame):
    for row in walk(file_tree(frame)):
        if row.getRole() in ITEM_ROLES and has_state(row, pyatspi.STATE_SELECTED):
            return row
    return None


def row_says(frame, words):
    row = selected_row(frame)
    return row is not None and all(word in row.description for word in words) and row


def run(gui, sample, work):
    edited = os.path.join(work, "rus.dat")
    reference = os.path.join(work, "reference.dat")
    shutil.copyfile(sample, edited)
    shutil.copyfile(sample, reference)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", HOME=work,
               XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_DATA_HOME=os.path.join(work, "data"),
               XDG_STATE_HOME=os.path.join(work, "state"), XDG_CACHE_HOME=os.path.join(work, "cache"))
    status = StatusLine()
    process = subprocess.Popen([gui, "--reference", reference, edited], env=env)
    try:
        app = wait_for("lexorium on the accessibility bus", lambda: application(process.pid), START_SECONDS)
        frame = wait_for("the main window", lambda: main_frame(app), START_SECONDS)
        wait_for("the load's box", lambda: dismiss_boxes(app, frame), START_SECONDS)
        wait_for("the box to close", lambda: not boxes(app, frame))
        x11 = X11(process.pid)
        wait_for("the main window on the X screen", x11.find_window)
        x11.focus()
        wait_for("the focus in the main window", lambda: focused(frame))

        controls = check_names(frame)
        check_tab_round(frame, x11, controls)

        # A find marks the records whose text holds "a"; F3 steps to the first and counts them.
        find(frame, pyatspi.ROLE_TEXT, "Текст для поиска").queryComponent().grabFocus()
        wait_for("the focus in the search field", lambda: getattr(focused(frame), "name", None) == "Текст для поиска")
        x11.type("a")
        x11.keys("Return")
        heard = len(status.said)
        x11.keys("F3")
        message = status.next_message(heard)
        if "Совпадение 1 из 2" not in message:
            raise Failure(f"the status line said {message!r} after F3")
        wait_for("the found row's description", lambda: row_says(frame, ["найдена поиском"]))

        # F8 steps to a flagged record and names its problems in the status line.
        heard = len(status.said)
        x11.keys("F8")
        message = status.next_message(heard)
        print(f"status line after F8: {message}")
        wait_for("the flagged row's description", lambda: row_says(frame, ["замечания проверки"]))
        # The only flagged record again: the same message, which a screen reader hears again too.
        heard = len(status.said)
        x11.keys("F8")
        again = status.next_message(heard)
        if again != message:
            raise Failure(f"the status line said {again!r} after F8 again, not {message!r}")

        # Enter puts the focus in the record's text; typing changes the record, and with the
        # sample as the reference it now differs from it.
        file_tree(frame).queryComponent().grabFocus()
        x11.keys("Return")
        x11.type("zz")
        row = wait_for("the changed row's description", lambda: row_says(frame, ["изменена", "отличается от эталона"]))
        print(f"changed row {row.name!r}: {row.description}")

        check_replace_window(app, frame, x11)
        # No window manager gives the focus back once the replace window has gone.
        x11.focus()
        wait_for("the focus back in the main window", lambda: focused(frame))

        # With the loaded text back, the file has nothing unsaved, and the window closes without a
        # question.
        x11.keys("ctrl+r")
        wait_for("the row's description without the change",
                 lambda: (lambda row: row is not None and "изменена" not in row.description)(selected_row(frame)))
        x11.ask_to_close()
        code = process.wait(timeout=START_SECONDS)
        if code != 0:
            raise Failure(f"lexorium ended with {code}")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    work = tempfile.mkdtemp(prefix="lexorium-a11y-")
    try:
        run(sys.argv[1], sys.argv[2], work)
    except Failure as failure:
        sys.exit(f"FAIL: {failure}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("PASS")


if __name__ == "__main__":
    main()

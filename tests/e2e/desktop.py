"""A throw-away X display with the real program in it, driven as a learner would:
the mouse and the keyboard through xdotool, what the program shows read back
from the X server (window titles, sizes, the clipboard)."""

import os
import subprocess
import tempfile
import time

FORM1_CAPTION = "dictées par R.Morvane, StD am Sedrinum in Wessalbruck"
TWIPS_PER_PIXEL = 15

# Centres of controls, in twips from the client area's top left corner.
CONTROLS = {
    "Text1": (360, 1920, 9135, 405),
    "Text2": (360, 2400, 9135, 405),
    "Command1": (5040, 6840, 975, 735),
    "Command2": (6360, 6840, 975, 735),
    "Command3": (960, 6960, 1095, 495),
    "Command4": (2160, 6960, 1095, 495),
    "Command5": (3360, 6960, 1095, 495),
    "OLE1": (9720, 240, 735, 495),
    "OLE2": (9720, 960, 735, 495),
    "OLE3": (9720, 1560, 735, 495),
}


class Desktop:
    def __init__(self, extra_env=None):
        self._xvfb = None
        self.program = None
        self.env = dict(os.environ)
        self.env.update(extra_env or {})
        self.runtime_dir = tempfile.TemporaryDirectory()
        self.env["XDG_RUNTIME_DIR"] = self.runtime_dir.name
        os.chmod(self.runtime_dir.name, 0o700)

    def __enter__(self):
        read_end, write_end = os.pipe()
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            display = pipe.readline().strip()
        if not display:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + display
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        self._map_accented_letters()
        return self

    def _map_accented_letters(self):
        """Puts the letters that French needs on free keys for the whole session.
        Otherwise xdotool maps a spare key for each such letter while typing and
        takes it away again, and a program that reads the key late gets nothing."""
        free = [int(line.split()[1]) for line in self.run("xmodmap", "-pke").splitlines()
                if line.rstrip().endswith("=")]
        letters = ["agrave", "egrave", "eacute", "ecircumflex", "ugrave", "ccedilla", "odiaeresis"]
        if len(free) < len(letters):
            raise RuntimeError("no free key codes for the accented letters")
        arguments = []
        for keycode, letter in zip(free, letters):
            arguments += ["-e", f"keycode {keycode} = {letter} {letter}"]
        self.run("xmodmap", *arguments)

    def __exit__(self, *exc):
        if self.program and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        self._xvfb.terminate()
        self._xvfb.wait()
        self.runtime_dir.cleanup()

    def run(self, *args, check=True):
        result = subprocess.run(list(args), env=self.env, capture_output=True, text=True, timeout=30)
        if check and result.returncode != 0:
            raise RuntimeError(f"{args} failed: {result.stderr}")
        return result.stdout.strip()

    def start(self, program, stderr=None):
        self.program = subprocess.Popen([program], env=self.env, stderr=stderr)
        self.form1 = self.wait_for_window(FORM1_CAPTION)
        self.focus(self.form1)
        return self.form1

    def focus(self, window):
        """Gives a window the keyboard focus, as a window manager would on mapping it."""
        self.run("xdotool", "windowfocus", "--sync", window)

    def windows_named(self, title):
        out = self.run("xdotool", "search", "--onlyvisible", "--name", "", check=False)
        return [w for w in out.split() if self.run("xdotool", "getwindowname", w, check=False) == title]

    def wait_for_window(self, title, timeout=10.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self.windows_named(title)
            if found:
                time.sleep(0.3)  # let it map and paint
                return found[0]
            time.sleep(0.1)
        raise AssertionError(f"no window titled {title!r}")

    def geometry(self, window):
        values = dict(line.split("=") for line in self.run(
            "xdotool", "getwindowgeometry", "--shell", window).splitlines())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def control_centre(self, name):
        left, top, width, height = CONTROLS[name]
        x, y, _, _ = self.geometry(self.form1)
        return (x + (left + width // 2) // TWIPS_PER_PIXEL, y + (top + height // 2) // TWIPS_PER_PIXEL)

    def click(self, name, repeat=1):
        x, y = self.control_centre(name)
        self.run("xdotool", "mousemove", "--sync", str(x), str(y))
        self.run("xdotool", "click", "--repeat", str(repeat), "--delay", "80", "1")
        time.sleep(0.3)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "30", text)
        time.sleep(0.3)

    def key(self, *keys):
        self.run("xdotool", "key", *keys)
        time.sleep(0.2)

    def offer(self, text, selection="clipboard"):
        """Puts text on the clipboard or, with "primary", on the selection that a
        middle-button click pastes, as another program would."""
        subprocess.run(["xclip", "-selection", selection, "-i"], input=text, text=True,
                       env=self.env, check=True, timeout=10)

    def text_of(self, name):
        """Copies the whole text of an answer line through the clipboard, as a
        learner would with Ctrl+A, Ctrl+C, and reads it back to the last character.
        An empty line copies nothing, so a marker put on the clipboard first tells
        it apart."""
        marker = "\x01nothing copied\x01"
        self.offer(marker)
        self.click(name)
        self.key("ctrl+a", "ctrl+c", "End")
        copied = subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=self.env,
                                capture_output=True, text=True, timeout=10).stdout
        return "" if copied == marker else copied

    def wait_for_exit(self, timeout=10.0):
        return self.program.wait(timeout=timeout)

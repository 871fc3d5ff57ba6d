"""A double-click on a recording's icon hands its WAV file to the desktop's
program for WAV files. The desktop here is a throw-away XDG configuration
that maps WAV files to a recorder script, which copies what it receives."""

import os
import subprocess
import sys
import tempfile
import textwrap
import time
import unittest

from desktop import Desktop

PROGRAM = sys.argv.pop(1)
RECORDINGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "recordings")
WAV_TYPES = ("audio/x-wav", "audio/wav", "audio/vnd.wave")


def bare_desktop(root):
    """XDG folders holding nothing but the recorder and its mapping, and an
    environment without a desktop session or session bus."""
    received = os.path.join(root, "received")
    config = os.path.join(root, "config")
    data = os.path.join(root, "data")
    for folder in (received, config, os.path.join(data, "applications"), os.path.join(root, "empty")):
        os.makedirs(folder)

    recorder = os.path.join(root, "recorder")
    with open(recorder, "w") as script:
        script.write(textwrap.dedent(f"""\
            #!/bin/sh
            echo "$1" >> "{root}/handed-over"
            cp "$1" "{received}/.incoming" && mv "{received}/.incoming" "{received}/$(basename "$1")"
            """))
    os.chmod(recorder, 0o755)

    with open(os.path.join(data, "applications", "recorder.desktop"), "w") as entry:
        entry.write(textwrap.dedent(f"""\
            [Desktop Entry]
            Type=Application
            Name=Recorder
            Exec={recorder} %f
            MimeType={";".join(WAV_TYPES)};
            NoDisplay=true
            """))
    with open(os.path.join(config, "mimeapps.list"), "w") as mapping:
        mapping.write("[Default Applications]\n")
        mapping.writelines(f"{mime}=recorder.desktop\n" for mime in WAV_TYPES)

    env = {
        "XDG_CONFIG_HOME": config,
        "XDG_CONFIG_DIRS": os.path.join(root, "empty"),
        "XDG_DATA_HOME": data,
        "XDG_DATA_DIRS": os.path.join(root, "empty"),
        "HOME": root,
    }
    return env, received


def without_session(env):
    for name in ("DBUS_SESSION_BUS_ADDRESS", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION",
                 "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "BROWSER"):
        env.pop(name, None)


def wait_for_files(folder, timeout=15.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = sorted(f for f in os.listdir(folder) if not f.startswith("."))
        if found:
            return found
        time.sleep(0.2)
    return []


class RecordingsTest(unittest.TestCase):
    def test_double_click_hands_the_recording_to_the_desktop(self):
        with tempfile.TemporaryDirectory() as root:
            xdg, received = bare_desktop(root)
            with Desktop(xdg) as desktop:
                without_session(desktop.env)

                # The desktop tells a WAV file by its content alone.
                detected = desktop.run("xdg-mime", "query", "filetype", os.path.join(RECORDINGS, "Vesk6.wav"))
                self.assertIn(detected.split(";")[0], WAV_TYPES)
                self.assertEqual(desktop.run("xdg-mime", "query", "default", detected.split(";")[0]),
                                 "recorder.desktop")

                desktop.start(PROGRAM)
                desktop.type("Marc attend")

                desktop.click("OLE1")
                time.sleep(2.0)
                self.assertEqual(wait_for_files(received, timeout=0.1), [])

                desktop.click("OLE2", repeat=2)
                self.assertEqual(wait_for_files(received), ["Vesk6.wav"])
                with open(os.path.join(received, "Vesk6.wav"), "rb") as got, \
                        open(os.path.join(RECORDINGS, "Vesk6.wav"), "rb") as expected:
                    data = got.read()
                    self.assertEqual(len(data), 1719790)
                    self.assertTrue(data == expected.read(), "the recorder got other bytes than Vesk6.wav")

                # Still only the double-clicked recording, and the answer line kept its text.
                self.assertEqual(wait_for_files(received), ["Vesk6.wav"])
                self.assertEqual(desktop.text_of("Text1"), "Marc attend")
                self.assertIsNone(desktop.program.poll())

    def test_a_full_disk_hands_on_no_cut_file(self):
        """The runtime folder on a disk with room for one recording: the second
        double-click cannot write its copy, says so and hands nothing on. On the
        smaller disk the copy stops far from its end; on the larger one it lacks
        the last 2,284 bytes, which fit in the write buffer, so only the flush of
        that buffer fails."""
        if os.geteuid() != 0:
            self.skipTest("mounting a small disk needs root")
        for disk_size in ("2560k", "3644k"):
            with self.subTest(disk_size=disk_size):
                self.second_copy_on_a_full_disk(disk_size)

    def second_copy_on_a_full_disk(self, disk_size):
        with tempfile.TemporaryDirectory() as root:
            xdg, received = bare_desktop(root)
            small_disk = os.path.join(root, "small-disk")
            os.makedirs(small_disk)
            subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={disk_size},mode=0700", "tmpfs", small_disk],
                           check=True)
            try:
                with Desktop(xdg) as desktop, tempfile.TemporaryFile("w+") as stderr:
                    without_session(desktop.env)
                    desktop.env["XDG_RUNTIME_DIR"] = small_disk
                    desktop.start(PROGRAM, stderr=stderr)
                    copy = os.path.join(small_disk, "morlaken-recordings", "Vesk5.wav")
                    with open(os.path.join(RECORDINGS, "Vesk5.wav"), "rb") as original:
                        expected = original.read()

                    desktop.click("OLE1", repeat=2)
                    self.assertEqual(wait_for_files(received), ["Vesk5.wav"])
                    time.sleep(1.0)
                    with open(copy, "rb") as written:
                        self.assertTrue(written.read() == expected, "the first copy is not the recording")

                    desktop.click("OLE1", repeat=2)
                    time.sleep(2.0)
                    with open(copy, "rb") as written:
                        after = written.read()
                        self.assertTrue(after == expected,
                                        f"the complete copy was changed: {len(after)} of {len(expected)} bytes")
                    self.assertEqual(os.listdir(os.path.dirname(copy)), ["Vesk5.wav"])
                    with open(os.path.join(root, "handed-over")) as log:
                        self.assertEqual(len(log.readlines()), 1)
                    stderr.seek(0)
                    self.assertEqual(stderr.read().splitlines(), [
                        f"OLE1: cannot hand on the recording: cannot write {copy}: No space left on device"])
                    self.assertIsNone(desktop.program.poll())
            finally:
                subprocess.run(["umount", small_disk], check=True)


if __name__ == "__main__":
    unittest.main()

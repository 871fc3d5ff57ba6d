"""The real program in a real X window, used as a learner uses it."""

import sys
import unittest

from desktop import FORM1_CAPTION, Desktop

PROGRAM = sys.argv.pop(1)


class WindowTest(unittest.TestCase):
    def test_type_clear_and_end(self):
        with Desktop() as desktop:
            form1 = desktop.start(PROGRAM)
            self.assertEqual(desktop.run("xdotool", "getwindowname", form1), FORM1_CAPTION)
            self.assertEqual(desktop.geometry(form1)[2:], (705, 530))

            # The focus starts in the first answer line.
            x, y = desktop.control_centre("Text2")
            desktop.run("xdotool", "mousemove", "--sync", str(x), str(y))
            desktop.type("Marc attend")
            self.assertEqual(desktop.text_of("Text1"), "Marc attend")
            self.assertEqual(desktop.text_of("Text2"), "")

            desktop.click("Command1")
            self.assertEqual(desktop.text_of("Text1"), "")

            desktop.click("Command2")
            self.assertEqual(desktop.wait_for_exit(), 0)


if __name__ == "__main__":
    unittest.main()

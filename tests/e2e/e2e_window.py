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

    def test_return_presses_the_focused_button(self):
        with Desktop() as desktop:
            desktop.start(PROGRAM)
            desktop.type("Marc attend")
            desktop.key("Return", "KP_Enter", "Escape")  # in an answer line they press nothing
            self.assertEqual(desktop.text_of("Text1"), "Marc attend")

            desktop.key("Tab", "Return")  # Tab leads from line 1 to "Löschen"
            self.assertEqual(desktop.text_of("Text1"), "")

            desktop.key("Tab", "Tab", "KP_Enter")  # on to "Ende"
            self.assertEqual(desktop.wait_for_exit(), 0)


if __name__ == "__main__":
    unittest.main()

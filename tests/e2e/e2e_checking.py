"""A learner types a sentence into the real program and reads its message boxes."""

import sys
import time
import unittest

from desktop import Desktop

PROGRAM = sys.argv.pop(1)
SENTENCE = "Marc attend son correspondant allemand à la gare de Lyon."
SECOND = "Il y a deux ans, ils se sont connus à l'occasion d'un échange de leurs collèges."
THIRD = "Depuis, Marc a déjà été en Allemagne et y a visité pas mal de villes intéressantes."


class CheckingTest(unittest.TestCase):
    def close_box(self, desktop):
        box = desktop.wait_for_window("Morlaken")
        # Window managers put their buttons beside the caption; a narrower box
        # leaves no room for "Morlaken".
        self.assertGreaterEqual(desktop.geometry(box)[2], 200, "the box is too narrow for its caption")
        desktop.focus(box)
        desktop.key("Return")
        deadline = time.monotonic() + 5
        while desktop.windows_named("Morlaken") and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(desktop.windows_named("Morlaken"), [])
        desktop.focus(desktop.form1)

    def assert_no_box(self, desktop, message=None):
        time.sleep(0.5)
        self.assertEqual(desktop.windows_named("Morlaken"), [], message)

    def test_bien_on_the_full_stop_and_a_solution(self):
        with Desktop() as desktop:
            desktop.start(PROGRAM)

            desktop.type(SENTENCE[:-1])
            self.assert_no_box(desktop, "a box before the full stop")
            desktop.type(".")
            self.close_box(desktop)
            self.assertEqual(desktop.text_of("Text1"), SENTENCE)

            desktop.type(" faux")  # typing on behind the sentence shows nothing
            self.assert_no_box(desktop)
            self.assertEqual(desktop.text_of("Text1"), SENTENCE + " faux")

            desktop.click("Command4")
            self.close_box(desktop)
            self.assertEqual(desktop.text_of("Text1"), SENTENCE + " faux")
            self.assertEqual(desktop.text_of("Text2"), "")

            desktop.click("Command2")
            self.assertEqual(desktop.wait_for_exit(), 0)

    def test_a_pasted_line_ends_at_its_first_line_break(self):
        with Desktop() as desktop:
            desktop.start(PROGRAM)

            # A sentence copied from an editor with its line ending, pasted with Ctrl+V.
            desktop.offer(SENTENCE + "\r\n")
            desktop.key("ctrl+v")
            self.close_box(desktop)
            self.assert_no_box(desktop, "a second box for the same paste")
            self.assertEqual(desktop.text_of("Text1"), SENTENCE)

            # Two lines of a text selected elsewhere, pasted with the middle button.
            desktop.offer(SECOND + "\n" + THIRD + "\n", selection="primary")
            x, y = desktop.control_centre("Text2")
            desktop.run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "2")
            self.close_box(desktop)
            self.assert_no_box(desktop, "a second box for the same paste")
            self.assertEqual(desktop.text_of("Text2"), SECOND)

            desktop.click("Command2")
            self.assertEqual(desktop.wait_for_exit(), 0)


if __name__ == "__main__":
    unittest.main()

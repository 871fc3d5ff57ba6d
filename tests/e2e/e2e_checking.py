"""A learner types a sentence into the real program and reads its message boxes."""

import sys
import time
import unittest

from desktop import Desktop

PROGRAM = sys.argv.pop(1)
SENTENCE = "Marc attend son correspondant allemand à la gare de Lyon."


class CheckingTest(unittest.TestCase):
    def close_box(self, desktop):
        box = desktop.wait_for_window("Morlaken")
        desktop.focus(box)
        desktop.key("Return")
        deadline = time.monotonic() + 5
        while desktop.windows_named("Morlaken") and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(desktop.windows_named("Morlaken"), [])
        desktop.focus(desktop.form1)

    def test_bien_on_the_full_stop_and_a_solution(self):
        with Desktop() as desktop:
            desktop.start(PROGRAM)

            desktop.type(SENTENCE[:-1])
            time.sleep(0.5)
            self.assertEqual(desktop.windows_named("Morlaken"), [], "a box before the full stop")
            desktop.type(".")
            self.close_box(desktop)
            self.assertEqual(desktop.text_of("Text1"), SENTENCE)

            desktop.type(" faux")  # typing on behind the sentence shows nothing
            time.sleep(0.5)
            self.assertEqual(desktop.windows_named("Morlaken"), [])
            self.assertEqual(desktop.text_of("Text1"), SENTENCE + " faux")

            desktop.click("Command4")
            self.close_box(desktop)
            self.assertEqual(desktop.text_of("Text1"), SENTENCE + " faux")
            self.assertEqual(desktop.text_of("Text2"), "")

            desktop.click("Command2")
            self.assertEqual(desktop.wait_for_exit(), 0)


if __name__ == "__main__":
    unittest.main()

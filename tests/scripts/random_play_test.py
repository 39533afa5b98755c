"""Random play's runner, on a stand-in for the driver that names its taps slowly."""
import os
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "random_play.sh"

# Plays 30 taps in three seconds, as the driver names them.
DRIVER = """#!/usr/bin/env bash
for i in $(seq 30); do echo "info: monkey: the back key"; sleep 0.1; done
"""


class AWrongBuild(unittest.TestCase):
    def test_a_missing_folder_or_driver_is_named_and_nothing_is_made(self):
        with tempfile.TemporaryDirectory() as root:
            empty = Path(root, "empty")
            empty.mkdir()
            for build, said in ((Path(root, "missing"), "no build folder"), (empty, "holds no bin/tavu-playtest")):
                with self.subTest(build=build.name):
                    run = subprocess.run(["bash", str(SCRIPT), "--build", str(build), "--steps", "30", "7"],
                                         capture_output=True, text=True)
                    self.assertEqual(run.returncode, 2, run.stderr)
                    self.assertIn(said, run.stderr)
                    self.assertFalse(Path(build, "random-play.lock").exists())


class OneRunABuild(unittest.TestCase):
    def test_a_second_run_from_the_same_build_is_refused_and_the_first_keeps_its_log(self):
        with tempfile.TemporaryDirectory() as build:
            driver = Path(build, "bin", "tavu-playtest")
            driver.parent.mkdir()
            driver.write_text(DRIVER)
            driver.chmod(0o755)
            Path(build, "content").mkdir()
            run = ["bash", str(SCRIPT), "--build", build, "--steps", "30"]
            first = subprocess.Popen(run + ["7"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            log = Path(build, "random-play", "seed_7.log")
            deadline = time.monotonic() + 10
            while not (log.exists() and log.stat().st_size) and time.monotonic() < deadline:
                time.sleep(0.05)
            second = subprocess.run(run + ["8"], capture_output=True, text=True)
            out, err = first.communicate(timeout=30)

            self.assertEqual(second.returncode, 1, second.stdout + second.stderr)
            self.assertIn("another random play runs from " + build, second.stderr)
            self.assertEqual(first.returncode, 0, err)
            self.assertRegex(out, r"seed 7: exit status 0 after \d+ s, 30 taps")
            self.assertEqual(log.read_text().count("info: monkey: "), 30)
            self.assertFalse(Path(build, "random-play", "seed_8.log").exists())

            # Once the first has ended, the next run starts.
            third = subprocess.run(run + ["9"], capture_output=True, text=True)
            self.assertEqual(third.returncode, 0, third.stderr)
            self.assertRegex(third.stdout, r"seed 9: exit status 0 after \d+ s, 30 taps")


if __name__ == "__main__":
    unittest.main()

"""The include check on a small tree of its own."""
import importlib.util
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check_includes.py"


def load_check():
    spec = importlib.util.spec_from_file_location("check_includes", SCRIPT)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class GroupIncludes(unittest.TestCase):
    def faults(self, file, header):
        check = load_check()
        with tempfile.TemporaryDirectory() as root:
            check.ROOT = Path(root)
            path = check.ROOT / file
            path.parent.mkdir(parents=True)
            path.write_text(f'#include "{header}"\n')
            return list(check.faults_in([path]))

    def test_a_group_includes_only_its_own_files_and_the_shared_groups(self):
        cases = [
            ("src/ui/features/battle/main/x.cpp", "ui/features/campaign/campaign_panels.h", "the battle group"),
            ("src/ui/features/common/root/x.cpp", "ui/features/login/login_scene.h", "the common group"),
            ("src/ui/features/lobby/x.cpp", "ui/features/battle/battle_support.h", "the lobby group"),
            ("server/features/maze/x.cpp", "server/features/login/accounts.h", "the maze group"),
            ("src/ui/features/battle/x.cpp", "ui/features/battle/main/battle_main.h", None),
            ("src/ui/features/battle/x.cpp", "ui/features/common/helpers/awards.h", None),
            ("src/ui/features/campaign/x.cpp", "ui/features/lobby/lobby_scene.h", None),
            ("server/features/arena/x.cpp", "server/features/common/daily_limits.h", None),
            # Rules only read the stores, and every group may show another's facts.
            ("src/ui/features/battle/x.cpp", "game/rules/maze/plunder_rules.h", None),
            ("src/game/rules/bag/x.cpp", "game/rules/equipment/suits.h", None),
            # The interface's wiring registers every group.
            ("src/ui/ui.cpp", "ui/features/battle/battle_panels.h", None),
        ]
        for file, header, fault in cases:
            with self.subTest(file=file, header=header):
                found = self.faults(file, header)
                if fault is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(len(found), 1, found)
                    self.assertIn(f"{file}:1: may not include {header}", found[0])
                    self.assertIn(fault, found[0])

    def test_the_parts_below_the_features_include_none(self):
        for file in ("src/ui/modules/guide/x.cpp", "src/ui/framework/x.cpp", "src/ui/widgets/x.cpp"):
            with self.subTest(file=file):
                found = self.faults(file, "ui/features/lobby/main_town.h")
                self.assertEqual(len(found), 1, found)
                self.assertIn("lies below the features", found[0])

    def test_a_folder_that_is_no_group_is_refused(self):
        for file in ("src/ui/features/world_boss/x.cpp", "src/game/rules/world_boss/x.h", "server/features/raids/x.cpp"):
            with self.subTest(file=file):
                found = self.faults(file, "engine/core/ref.h")
                self.assertEqual(len(found), 1, found)
                self.assertIn("is not one of the groups", found[0])


if __name__ == "__main__":
    unittest.main()

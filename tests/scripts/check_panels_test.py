"""The panels' enum check on files of its own."""
import importlib.util
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check_panels.py"


def load_check():
    spec = importlib.util.spec_from_file_location("check_panels", SCRIPT)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class PanelEnums(unittest.TestCase):
    def faults(self, source):
        check = load_check()
        with tempfile.TemporaryDirectory() as root:
            check.ROOT = Path(root)
            path = check.ROOT / "src/ui/features/bag/x.cpp"
            path.parent.mkdir(parents=True)
            path.write_text(source)
            return list(check.faults_in([path]))

    def test_every_enumerator_of_a_slot_or_event_enum_carries_its_number(self):
        cases = [
            ("enum Slot { Txt_Name = 3, Txt_Total = 7 };", []),
            ("enum Event {\n  Close_Bag = 1,  // the cross\n  Sell_Bag = 2,\n};", []),
            ("enum Slot { Txt_Name = 3, Txt_Total };", ["src/ui/features/bag/x.cpp:1: Txt_Total in Slot has no number"]),
            ("\nenum Event {\n  Close_Bag,\n  Sell_Bag = 2\n};", ["src/ui/features/bag/x.cpp:3: Close_Bag in Event has no number"]),
            ("enum class ItemSlot : int { Icon, Frame = 2 };", ["src/ui/features/bag/x.cpp:1: Icon in ItemSlot has no number"]),
            # Other enums count as they please.
            ("enum class Tab { Equipment, Jewels };", []),
        ]
        for source, expected in cases:
            with self.subTest(source=source):
                self.assertEqual(self.faults(source), expected)


if __name__ == "__main__":
    unittest.main()

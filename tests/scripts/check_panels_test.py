"""The panels' enum check on files of its own."""
import contextlib
import importlib.util
import io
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
    def faults(self, source, scan="faults_in"):
        check = load_check()
        with tempfile.TemporaryDirectory() as root:
            check.ROOT = Path(root)
            path = check.ROOT / "src/ui/features/bag/x.cpp"
            path.parent.mkdir(parents=True)
            path.write_text(source)
            return list(getattr(check, scan)([path]))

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


    def test_every_folder_of_panels_is_scanned(self):
        check = load_check()
        for folder in ("src/ui/modules/cutscene", "src/tools/automation"):
            with self.subTest(folder=folder), tempfile.TemporaryDirectory() as root:
                check.ROOT = Path(root)
                path = check.ROOT / folder / "x.cpp"
                path.parent.mkdir(parents=True)
                path.write_text("enum Slot { Txt_Name };")
                errors = io.StringIO()
                with contextlib.redirect_stderr(errors):
                    self.assertEqual(check.main(), 1)
                self.assertIn(f"{folder}/x.cpp:1: Txt_Name in Slot has no number", errors.getvalue())

    def test_a_binder_that_only_closes_derives_from_the_closable_one(self):
        fault = ["src/ui/features/bag/x.cpp:1: Bag only closes: derive it from ClosableBinder"]
        cases = [
            ("class Bag final : public UIBinder {\n public:\n  void OnBtnClose() override { Close(); }\n};", fault),
            ("class Bag : public UIBinder, public ITabbedShop {\n  void OnBtnClose() override {\n    UIBinder::Close();\n  }\n};",
             fault),
            # A brace in a string or a comment doesn't end the class early.
            ('class Bag final : public UIBinder {\n  void A() { Show("}"); }  // }\n  void OnBtnClose() override { Close(); }\n};',
             fault),
            # A digit separator is no character literal, so the brace quoted after it still counts as text.
            ("class Bag final : public UIBinder {\n  int n = 1'000; char c = '}';\n  void OnBtnClose() override { Close(); }\n};",
             fault),
            ("class Bag final : public UIBinder {\n  void OnBtnClose() override {\n    Forget();\n    Close();\n  }\n};", []),
            ("class Bag final : public ClosableBinder {\n  void OnStart() override {}\n};", []),
            ("class Bag final : public UIBinder {\n  // void OnBtnClose() override { Close(); }\n};", []),
            # Only the class's own body counts.
            ("class Bag final : public UIBinder {};\nclass Cell final : public ItemBinder<int> {\n"
             "  void OnBtnClose() override { Close(); }\n};", []),
        ]
        for source, expected in cases:
            with self.subTest(source=source):
                self.assertEqual(self.faults(source, "closable_faults_in"), expected)

    def test_a_list_of_a_type_with_several_templates_names_one(self):
        catalogue = ('PANEL(ItemCell, 159, Comn, None, 0, "UI_ItemCell_Small", "UI_ItemCell")\n'
                     "PANEL(ItemRow, 160, Comn, None, 0)\n")
        piece = '<Piece name="Loot" slot="" item="ItemCell" template=""><Items slot="$slot" item="$item" template="$template"/></Piece>'
        fault = "content/ui/bag/x.xml:{}: <{}> of ItemCell names no template and would take UI_ItemCell_Small, the first of 2"
        cases = [
            ('<List slot="3" item="ItemCell" template="UI_ItemCell"/>', []),
            ('<List slot="3" item="UI_ItemCell"/>', []),
            ('<List slot="3" item="ItemRow"/>', []),
            ('<List slot="3" item="ItemCell" gap="4"/>', [fault.format(2, "List")]),
            ('<CentredItems slot="3"\n  item="ItemCell"/>', [fault.format(2, "CentredItems")]),
            ('<SonItem slot="3" item="ItemCell"/>', [fault.format(2, "SonItem")]),
            # A piece's use names the item, or takes the piece's own.
            (f'{piece}\n<Loot slot="3"/>', [fault.format(3, "Loot")]),
            (f'{piece}\n<Loot slot="3" template="UI_ItemCell"/>', []),
        ]
        check = load_check()
        for source, expected in cases:
            with self.subTest(source=source), tempfile.TemporaryDirectory() as root:
                check.ROOT = Path(root)
                (check.ROOT / "src/ui/framework").mkdir(parents=True)
                (check.ROOT / check.CATALOGUE).write_text(catalogue)
                path = check.ROOT / "content/ui/bag/x.xml"
                path.parent.mkdir(parents=True)
                path.write_text(f"<Library>\n{source}\n</Library>\n")
                self.assertEqual(list(check.unnamed_template_faults_in([path])), expected)


if __name__ == "__main__":
    unittest.main()

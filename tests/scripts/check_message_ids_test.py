"""The message id check on a small tree of its own."""
import importlib.util
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check_message_ids.py"


def load_check():
    spec = importlib.util.spec_from_file_location("check_message_ids", SCRIPT)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


SHARED = "namespace Messages {\nconstexpr MessageId kConfirm{4015};\n}  // namespace Messages\n"


class MessageIds(unittest.TestCase):
    def faults(self, files):
        check = load_check()
        with tempfile.TemporaryDirectory() as root:
            check.ROOT = Path(root)
            paths = []
            for name, text in files.items():
                path = check.ROOT / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text)
                paths.append(path)
            return list(check.faults_in(sorted(paths)))

    def test_an_id_declared_in_two_files_names_both(self):
        for declaration in ("constexpr MessageId kOk{4015};", "static constexpr MessageId kOk{4015};",
                            "constexpr MessageId kTitle{13001}, kOk = MessageId{4015};",
                            "inline constexpr MessageId kOk{ 4015 };"):
            with self.subTest(declaration=declaration):
                found = self.faults({"src/data/ids.h": SHARED, "src/ui/features/shop/a.cpp": f"\n{declaration}\n"})
                self.assertEqual(len(found), 1, found)
                self.assertIn("message id 4015 is declared in more than one file", found[0])
                self.assertIn("src/data/ids.h:2 (kConfirm)", found[0])
                self.assertIn("src/ui/features/shop/a.cpp:2 (kOk)", found[0])

    def test_a_second_name_and_a_bare_id_of_a_named_one_are_refused(self):
        found = self.faults({
            "src/data/ids.h": SHARED,
            "src/ui/features/pet/a.cpp": "constexpr MessageId kOk = Messages::kConfirm;\n",
            "server/b.cpp": "int x;\nShow(MessageId{4015});\n",
        })
        self.assertEqual(len(found), 2, found)
        self.assertIn("src/ui/features/pet/a.cpp:1: kOk is a second name for Messages::kConfirm", found[0])
        self.assertIn("server/b.cpp:2: MessageId{4015} is named in src/data/ids.h:2 (kConfirm)", found[1])

    def test_one_files_own_ids_pass(self):
        found = self.faults({
            "src/data/ids.h": SHARED,
            # Two panels of one file may each name an id; a comment or a text may quote a declaration.
            "src/ui/features/bag/a.cpp": "class A { static constexpr MessageId kTitle{13001}; };\n"
                                         "class B { static constexpr MessageId kTitle{13001}; };\n"
                                         "Show(MessageId{13001}, Messages::kConfirm);\n",
            "src/ui/features/bag/b.cpp": "// As in `constexpr MessageId kOk{4015};`.\n"
                                         'const char* kText = "constexpr MessageId kOk{4015};";\n'
                                         "constexpr MessageId kStep = kTitle;\n",
        })
        self.assertEqual(found, [])


if __name__ == "__main__":
    unittest.main()

"""Writes the fuzz target's starting corpus: replies of each shape, in both codecs, and the built pack.

    python3 tests/fuzz/seeds.py build/content/Prototype/local_config_pack.bytes CORPUS_FOLDER
"""
import base64
import bz2
import json
import pathlib
import sys

REPLIES = [
    {"character_info": {"id": 1, "name": "Aria", "gold": 40, "level": 1, "stage": 100101}},
    {"character_info": [{"id": 1}, {"id": 2}], "item_info": [{"character_id": 1, "item_id": 7, "num": 3}]},
    {"error_code": {"code": 12, "desc": "That account name is taken."}},
    {"account_info": {"id": 3, "account_token": "3-abc", "server_id": 1}, "version_info": {"server_url": "http://a/"}},
    {"item_config": [{"id": 7, "name": "Rope"}], "dict_message_config": [{"id": 4616, "text": "Waiting"}]},
]


def main(pack, folder):
    out = pathlib.Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    for i, reply in enumerate(REPLIES):
        text = json.dumps(reply).encode()
        (out / f"json_{i}").write_bytes(b"1" + text)
        (out / f"wire_{i}").write_bytes(b"0" + base64.b64encode(bz2.compress(text)))
    (out / "pack").write_bytes(b"2" + pathlib.Path(pack).read_bytes())


if __name__ == "__main__":
    main(*sys.argv[1:])

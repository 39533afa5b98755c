"""Turns lists of sounds into what a generator yields: WAV files, bank events and sound_config rows."""

from dataclasses import dataclass
from typing import Callable

from synth import wav


@dataclass
class Sound:
    """An event, without its "event:/", and the sound_config ids that play it.

    `make` gives the sound, or a tuple of variants that take turns.
    """

    path: str
    make: Callable
    ids: tuple = ()
    volume: float = 0.6
    loop: bool = False


def bank_files(name, bus, sounds, **event_fields):
    """The files of one group of events on one bus; `event_fields` go to every event."""
    events, rows = [], []
    for sound in sounds:
        made = sound.make()
        stem = sound.path.lower().replace("/", "_").replace(" ", "_")
        files = []
        for number, variant in enumerate(made if isinstance(made, tuple) else (made,), 1):
            files.append(f"{stem}_{number}")
            yield f"audio/samples/{files[-1]}.wav", wav(variant)
        path = "event:/" + sound.path
        events.append({"path": path, "files": files, "bus": bus, "volume": sound.volume, "loop": sound.loop,
                       **event_fields})
        rows += [{"id": sound_id, "audio": path} for sound_id in sound.ids]
    yield f"audio/banks/master_bank/{name}.json", {"events": events}
    if rows:
        yield f"tables/sound_config/{name}.json", rows

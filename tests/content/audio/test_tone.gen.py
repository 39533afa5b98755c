"""Half a second of silence, for the engine's sound tests."""
import io
import wave


def generate():
    data = io.BytesIO()
    with wave.open(data, "wb") as sound:
        sound.setparams((1, 2, 8000, 0, "NONE", ""))
        sound.writeframes(bytes(8000))
    yield "audio/test_tone.wav", data.getvalue()

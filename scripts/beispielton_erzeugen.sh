#!/usr/bin/env bash
# Makes the sound of the sample database (data/program/Sound/glocken.wav): a short bell-like tone,
# the media file of a picture record of Beispiel.KD (data/beispiel/Bilder.tsv). Needs python3. The
# result is committed; run this again only to change it.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p data/program/Sound
python3 - <<'PY'
import math, struct, wave
rate, dauer = 8000, 1.6
with wave.open("data/program/Sound/glocken.wav", "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(1)
    w.setframerate(rate)
    daten = bytearray()
    for i in range(int(rate * dauer)):
        t = i / rate
        s = math.exp(-2.5 * t) * (0.6 * math.sin(2 * math.pi * 523.25 * t) + 0.3 * math.sin(2 * math.pi * 1046.5 * t))
        daten.append(max(0, min(255, int(128 + 120 * s))))
    w.writeframes(bytes(daten))
PY

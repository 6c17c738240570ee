"""vandrel-batch --export: the pictures of the open views as worksheets take
them, PNG that Pillow and ImageMagick open and SVG that is XML with its axis
labels as text."""

import shutil
import subprocess
import xml.etree.ElementTree as ET

import pytest
from PIL import Image

from conftest import run_batch

SVG = "{http://www.w3.org/2000/svg}"
NAMES = ["numerical", "linear", "phase", "model", "soma"]


def texts(path):
    return [e.text for e in ET.parse(path).getroot().iter(SVG + "text")]


def test_export_writes_every_open_view_as_png_and_svg(tmp_path):
    done = run_batch("--experiment", "ltp-demonstration", "--seed", "1", "--views", "all",
                     "--export", tmp_path / "pictures")
    for name in NAMES:
        assert f"exported {tmp_path / 'pictures' / name}.png\n" in done.stdout
        with Image.open(tmp_path / "pictures" / f"{name}.png") as png:
            png.load()
            assert png.mode == "RGB" and png.size[0] > 100 and png.size[1] > 100
        root = ET.parse(tmp_path / "pictures" / f"{name}.svg").getroot()
        assert root.tag == SVG + "svg"
    soma = texts(tmp_path / "pictures" / "soma.svg")
    for label in ["time (ms)", "mV", "threshold -50 mV", "rest -80 mV", "floor -90 mV", "-60", "900"]:
        assert label in soma
    assert "-50 mV" in texts(tmp_path / "pictures" / "linear.svg")
    assert "SpPot" in texts(tmp_path / "pictures" / "numerical.svg")
    assert "300" in texts(tmp_path / "pictures" / "phase.svg")


def test_labels_follow_the_parameters(tmp_path):
    run_batch("--steps", "100", "--views", "soma", "--set", "Treshold=-60", "--export", tmp_path)
    assert "threshold -60 mV" in texts(tmp_path / "soma.svg")
    assert sorted(p.name for p in tmp_path.iterdir()) == ["soma.png", "soma.svg"]


@pytest.mark.skipif(shutil.which("identify") is None, reason="ImageMagick is not installed")
def test_imagemagick_reads_the_png(tmp_path):
    run_batch("--steps", "500", "--views", "linear", "--export", tmp_path)
    shown = subprocess.run(["identify", tmp_path / "linear.png"], capture_output=True, text=True,
                           check=True).stdout
    assert " PNG " in shown


def test_an_export_directory_that_cannot_be_made_is_refused_first(tmp_path):
    done = run_batch("--views", "soma", "--export", tmp_path / "no" / "such", check=False)
    assert done.returncode == 2
    assert done.stdout == ""
    assert not (tmp_path / "no").exists()

#!/usr/bin/env python3
"""Lays out the web example's site: the page, the player, its fonts, and every sample as a server
holds content, its folder bundles zipped and its catalog pointing at the zips by their digest.

    make_site.py BUILD_WEB_FOLDER SITE_FOLDER
    make_site.py --sample SAMPLE_FOLDER TARGET_FOLDER    one sample's catalog and zips only (tests)
"""
import hashlib
import json
import pathlib
import shutil
import sys
import zipfile

HERE = pathlib.Path(__file__).resolve().parent
EXAMPLES = HERE.parent
FONTS = pathlib.Path("/usr/share/fonts/truetype/dejavu")


def zip_folder(folder: pathlib.Path, archive: pathlib.Path) -> None:
    """The same bytes for the same files: sorted entries, fixed times."""
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as out:
        for path in sorted(p for p in folder.rglob("*") if p.is_file()):
            info = zipfile.ZipInfo(path.relative_to(folder).as_posix(), date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            out.writestr(info, path.read_bytes())


def lay_out_sample(sample: pathlib.Path, target: pathlib.Path) -> None:
    catalog = json.loads((sample / "catalog.json").read_text())
    target.mkdir(parents=True, exist_ok=True)
    for bundle in catalog["bundles"]:
        location = bundle["location"].replace("{BundleRoot}", str(sample))
        source = pathlib.Path(location)
        if not source.is_absolute():
            source = sample / source
        archive = target / (bundle["name"] + ".zip")
        zip_folder(source, archive)
        data = archive.read_bytes()
        bundle["location"] = "{BundleRoot}/" + archive.name
        bundle["size"] = len(data)
        bundle["sha256"] = hashlib.sha256(data).hexdigest()
    (target / "catalog.json").write_text(json.dumps(catalog, indent=1) + "\n")
    if (sample / "gameDataJSON.json").is_file():  # the game data a host hands this sample
        shutil.copy(sample / "gameDataJSON.json", target / "gameDataJSON.json")


def main() -> int:
    if sys.argv[1] == "--sample":
        lay_out_sample(pathlib.Path(sys.argv[2]).resolve(), pathlib.Path(sys.argv[3]))
        return 0
    build, site = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    site.mkdir(parents=True, exist_ok=True)
    for name in ("index.html", "player.js"):
        shutil.copy(HERE / name, site / name)
    for name in ("player_module.js", "player_module.wasm"):
        shutil.copy(build / name, site / name)
    for name in ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf"):
        shutil.copy(FONTS / name, site / name)
    names = []
    for sample in sorted(EXAMPLES.iterdir()):
        if (sample / "catalog.json").is_file():
            lay_out_sample(sample, site / "samples" / sample.name)
            names.append(sample.name)
    with_data = [name for name in names if (site / "samples" / name / "gameDataJSON.json").is_file()]
    (site / "samples.js").write_text("window.playerSamples = " + json.dumps(names) + ";\n" +
                                     "window.playerSamplesWithGameData = " + json.dumps(with_data) + ";\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())

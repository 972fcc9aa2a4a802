#!/usr/bin/env python3
"""Writes a zip archive for the remote content tests and prints "SIZE SHA256" of it.

Usage: make_zip.py OUT.zip ENTRY...; each ENTRY is one of
  NAME=TEXT      a file (NAME may be anything, "../x" and "/abs" included)
  NAME#COUNT     a file of COUNT zero bytes (deflates about a thousandfold)
  NAME/          a folder
  NAME->TARGET   a symbolic link
"""
import hashlib
import os
import stat
import sys
import warnings
import zipfile

warnings.simplefilter("ignore")  # duplicate names are wanted here

out = sys.argv[1]
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
    for entry in sys.argv[2:]:
        if "->" in entry:
            name, target = entry.split("->", 1)
            info = zipfile.ZipInfo(name)
            info.create_system = 3
            info.external_attr = (stat.S_IFLNK | 0o777) << 16
            archive.writestr(info, target)
        elif "#" in entry and "=" not in entry:
            name, count = entry.rsplit("#", 1)
            info = zipfile.ZipInfo(name)
            info.create_system = 3
            info.external_attr = (stat.S_IFREG | 0o644) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, bytes(int(count)))
        elif entry.endswith("/") and "=" not in entry:
            info = zipfile.ZipInfo(entry)
            info.create_system = 3
            info.external_attr = (stat.S_IFDIR | 0o755) << 16 | 0x10
            archive.writestr(info, b"")
        else:
            name, text = entry.split("=", 1)
            info = zipfile.ZipInfo(name)
            info.create_system = 3
            info.external_attr = (stat.S_IFREG | 0o644) << 16
            archive.writestr(info, text)
data = open(out, "rb").read()
print(len(data), hashlib.sha256(data).hexdigest())

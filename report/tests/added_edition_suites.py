#!/usr/bin/env python3
"""The maintainer's yearly change, made on a copy: tools/add-edition adds the next edition of
each index file to a copy of data/ (each like its latest edition, as the README shows), a
program folder is made of the built one with that data, and the test suites that read the data
run over the copies (VARNEL_TEST_DATA_FOLDER, VARNEL_TEST_PROGRAM_FOLDER). A suite that pinned
what the data held fails here.

    added_edition_suites.py SOURCE PROGRAM_FOLDER WORK SUITE...
"""
import os
import shutil
import subprocess
import sys

CHECK_FILE = "CheckFile"


def rows(path):
    with open(path, "rb") as f:
        lines = f.read().decode("cp932").splitlines()
    return [line.split(",") for line in lines[1:] if line and line != "[EOF]"]


def edition_key(code):
    return ("HR".index(code[0]), int(code[1:]))


def month_after(code):
    year, month = int(code[1:3]), int(code[3:5]) + 1
    if month > 12:
        year, month = year + 1, 1
    return "%s%02d%02d" % (code[0], year, month)


def guideline_of(code):
    return "土木%d%s-01" % (int(code[1:3]) + (2018 if code[0] == "R" else 1988), code[3:5])


def next_edition(data, kind):
    """The month after the latest edition of the kind's index file that has its own probe and
    rules, named by a guideline no row names, on the DTD version after the highest."""
    index = "INDEX_%s.XML" % kind
    kanri = [f for f in rows(os.path.join(data, CHECK_FILE, "XMLKanriList.CSV")) if len(f) >= 6 and f[1] == index]
    own = {f[2] for f in rows(os.path.join(data, CHECK_FILE, "EditionFeatures.CSV"))
           if len(f) >= 3 and f[1] == index and any(c.startswith("probe=") for c in f[3:])}
    # A guideline may name the same edition of both index files, never two editions.
    named = {f[0]: f[1] for f in rows(os.path.join(data, CHECK_FILE, "EditionGuidelines.CSV")) if len(f) >= 2}
    like = max((f[5] for f in kanri if f[5] in own), key=edition_key)
    editions = {f[5] for f in kanri}
    code = month_after(like)
    while code in editions or named.get(guideline_of(code), code) != code:
        code = month_after(code)
    version = "%02d" % (max(int(f[4]) for f in kanri) + 1)
    return ["--kind", kind, "--like", like, "--code", code, "--guideline", guideline_of(code),
            "--dtd", "INDE_%s%s.DTD" % (kind, version), "--dtd-version", version]


def program_folder(built, data, folder):
    """The built program folder with the data copy: the main and report programs copied (each
    reads the data beside its own path), the other programs and plug-ins linked."""
    os.makedirs(folder)
    for name in os.listdir(built):
        path = os.path.join(built, name)
        if os.path.isfile(path) and os.access(path, os.X_OK) and name not in ("Varnel", "Ostrip"):
            os.symlink(path, os.path.join(folder, name))
        elif os.path.isdir(path):
            shutil.copytree(path, os.path.join(folder, name), symlinks=True)
        else:
            shutil.copy2(path, os.path.join(folder, name))
    shutil.copytree(data, folder, dirs_exist_ok=True)
    viewer = os.path.join(os.path.dirname(data), "viewer", "data", "ManageXMLList.csv")
    if os.path.isdir(os.path.join(folder, "Quillmar")):
        shutil.copy2(viewer, os.path.join(folder, "Quillmar", "ManageXMLList.csv"))


def main():
    source, built, work, suites = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    shutil.rmtree(work, ignore_errors=True)
    data = os.path.join(work, "data")
    shutil.copytree(os.path.join(source, "data"), data)
    shutil.copytree(os.path.join(source, "viewer", "data"), os.path.join(work, "viewer", "data"))
    tool = os.path.join(source, "tools", "add-edition")
    for kind in ("C", "D"):
        args = next_edition(data, kind)
        print("add-edition " + " ".join(args), flush=True)
        if subprocess.run([sys.executable, tool] + args + [data]).returncode != 0:
            return 1
    program = os.path.join(work, "program")
    program_folder(built, data, program)
    env = dict(os.environ, VARNEL_TEST_DATA_FOLDER=data, VARNEL_TEST_PROGRAM_FOLDER=program,
               QT_QPA_PLATFORM="offscreen")
    failed = []
    for suite in suites:
        print("== " + os.path.basename(suite), flush=True)
        if subprocess.run([suite, "--gtest_brief=1"], cwd=program, env=env).returncode != 0:
            failed.append(os.path.basename(suite))
    if failed:
        print("failed over the added editions: " + ", ".join(failed))
        return 1
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

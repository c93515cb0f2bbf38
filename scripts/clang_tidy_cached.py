#!/usr/bin/python3
"""clang-tidy over the translation units of a build, each checked again only
when something it is made of changed.

A unit's key is a SHA-256 over the clang-tidy version, every .clang-tidy of
the repository, the unit's compile command, and the contents of its source
and of every file the compiler read for it (the build's own dependency file,
which the compiler writes as it builds the object). A unit that clang-tidy
found clean leaves its key in the cache directory, and a unit whose key is
there is not checked again. A unit with findings, or without a dependency
file (not built yet), is always checked.

  clang_tidy_cached.py --build-dir DIR --repo-root DIR --files REGEX
      --header-filter REGEX --noise REGEX --jobs N --cache-dir DIR

Prints the findings only, and on standard error how many units it checked
and how many it took from the cache; exits with 1 on any finding.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

CLANG_TIDY = "clang-tidy"


def depfile_inputs(entry):
    """The files the compiler read for the unit, from the object's .d file,
    or None where there is none (the unit has not been built)."""
    words = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
    try:
        output = words[words.index("-o") + 1]
    except (ValueError, IndexError):
        return None
    depfile = os.path.join(entry["directory"], output + ".d")
    try:
        with open(depfile, encoding="utf-8") as f:
            text = f.read()
    except OSError:
        return None
    # Make syntax: "target: dep dep \<newline> dep"; blanks in names are "\ ".
    text = text.replace("\\\n", " ")
    _, _, deps = text.partition(":")
    names = re.findall(r"(?:\\ |[^\s])+", deps)
    return [os.path.join(entry["directory"], name.replace("\\ ", " ")) for name in names]


def unit_key(entry, common):
    inputs = depfile_inputs(entry)
    if inputs is None:
        return None
    digest = hashlib.sha256(common)
    digest.update(entry.get("command", " ".join(entry.get("arguments", []))).encode())
    for path in [entry["file"]] + sorted(set(inputs)):
        digest.update(path.encode() + b"\0")
        try:
            with open(path, "rb") as f:
                digest.update(hashlib.sha256(f.read()).digest())
        except OSError:
            # A file that went away: the unit is checked again.
            return None
    return digest.hexdigest()


def check(entry, args, noise):
    result = subprocess.run(
        [CLANG_TIDY, "-quiet", "-p", args.build_dir, "-header-filter=" + args.header_filter,
         entry["file"]],
        capture_output=True, text=True, check=False)
    lines = (result.stdout + result.stderr).splitlines()
    findings = [line for line in lines if line and not noise.search(line)]
    return result.returncode, findings


def main():
    parser = argparse.ArgumentParser()
    for option in ("--build-dir", "--repo-root", "--files", "--header-filter", "--noise",
                   "--cache-dir"):
        parser.add_argument(option, required=True)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()

    with open(os.path.join(args.build_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    ours = re.compile(args.files)
    noise = re.compile(args.noise)
    units = {}
    for entry in entries:
        if ours.search(entry["file"]):
            units.setdefault(entry["file"], entry)

    version = subprocess.run([CLANG_TIDY, "--version"], capture_output=True, check=True).stdout
    configs = subprocess.run(
        ["git", "-C", args.repo_root, "ls-files", "--cached", "--others", "--exclude-standard",
         "*.clang-tidy"], capture_output=True, text=True, check=True).stdout.split()
    common = hashlib.sha256(version)
    for config in sorted(configs):
        with open(os.path.join(args.repo_root, config), "rb") as f:
            common.update(config.encode() + b"\0" + f.read())
    common = common.digest()

    os.makedirs(args.cache_dir, exist_ok=True)
    keys = {}
    to_check = []
    for path, entry in sorted(units.items()):
        key = unit_key(entry, common)
        keys[path] = key
        if key is None or not os.path.exists(os.path.join(args.cache_dir, key)):
            to_check.append(entry)

    status = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(check, entry, args, noise): entry for entry in to_check}
        for future in concurrent.futures.as_completed(futures):
            entry = futures[future]
            returncode, findings = future.result()
            if findings or returncode != 0:
                status = 1
                print("\n".join(findings) if findings else
                      f"{entry['file']}: clang-tidy exited with {returncode}")
                sys.stdout.flush()
            elif keys[entry["file"]] is not None:
                with open(os.path.join(args.cache_dir, keys[entry["file"]]), "w",
                          encoding="utf-8") as f:
                    f.write(entry["file"] + "\n")
    print(f"clang-tidy: {len(to_check)} of {len(units)} units checked, "
          f"{len(units) - len(to_check)} unchanged since they were found clean", file=sys.stderr)
    return status


if __name__ == "__main__":
    sys.exit(main())

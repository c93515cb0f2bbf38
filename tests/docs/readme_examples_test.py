#!/usr/bin/env python3
"""Runs the worked examples of README.md with the built programs and compares
what they print with what the README says they give.

Examples are marked in the README with HTML comments, which do not show when
it is rendered:

  <!-- example -->        before an indented block in session form: "$ CMD"
                          lines are run with bash, the lines after each are
                          its standard output, exactly.
  <!-- example: runs -->  before an indented block of commands: each must end
                          with status 0 and print something.
  <!-- example            a hidden session, up to the closing "-->": besides
  ...                     "$ CMD", lines "> LINE" are a wiretools-replay
  -->                     script, the lines after it its output (the
                          scripts of one comment are one session); "says TEXT" requires TEXT, blanks aside,
                          in the paragraph just above the comment, so that
                          the sentence and its check cannot part.

The commands run in the source tree, with the build tree's programs first on
PATH and "build/" read as the build tree; a program the README runs from
build/ must be one that scripts/run builds, as the README runs it after that.

usage: readme_examples_test.py README BUILD_DIR
"""
import os
import re
import subprocess
import sys


def normalised(text):
    return " ".join(text.split())


class Example:
    def __init__(self, line, kind, body, paragraph):
        self.line = line  # README line number of the marking comment
        self.kind = kind  # "session", "runs" or "hidden"
        self.body = body
        self.paragraph = paragraph


def paragraph_above(lines, index):
    """The text block just above line index, skipping example comments."""
    i = index - 1
    while i >= 0:
        stripped = lines[i].strip()
        if stripped == "":
            i -= 1
            continue
        if stripped == "-->":
            while i >= 0 and not lines[i].strip().startswith("<!--"):
                i -= 1
            i -= 1
            continue
        if stripped.startswith("<!-- example"):
            i -= 1
            continue
        break
    block = []
    while i >= 0 and lines[i].strip() != "" and not lines[i].strip().startswith("<!--") \
            and lines[i].strip() != "-->":
        block.insert(0, lines[i])
        i -= 1
    return "\n".join(block)


def indented_block(lines, index):
    """The indented code block that starts after line index."""
    i = index + 1
    while i < len(lines) and lines[i].strip() == "":
        i += 1
    block = []
    while i < len(lines) and (lines[i].startswith("    ") or lines[i].strip() == ""):
        block.append(lines[i][4:])
        i += 1
    while block and block[-1].strip() == "":
        block.pop()
    return block


def find_examples(lines):
    examples = []
    for index, line in enumerate(lines):
        stripped = line.strip()
        if stripped == "<!-- example -->":
            examples.append(Example(index + 1, "session", indented_block(lines, index),
                                    paragraph_above(lines, index)))
        elif stripped == "<!-- example: runs -->":
            examples.append(Example(index + 1, "runs", indented_block(lines, index),
                                    paragraph_above(lines, index)))
        elif stripped == "<!-- example":
            end = index + 1
            while end < len(lines) and lines[end].strip() != "-->":
                end += 1
            if end == len(lines):
                raise SystemExit(f"README.md:{index + 1}: example comment without its -->")
            # Inside a list item the comment is indented with the item.
            indent = line[:len(line) - len(line.lstrip())]
            body = [text[len(indent):] if text.startswith(indent) else text
                    for text in lines[index + 1:end]]
            examples.append(Example(index + 1, "hidden", body, paragraph_above(lines, index)))
        elif stripped.startswith("<!-- example"):
            raise SystemExit(f"README.md:{index + 1}: unknown example marking: {stripped}")
    return examples


class Runner:
    def __init__(self, source_dir, build_dir):
        self.source_dir = source_dir
        self.build_dir = build_dir
        self.env = dict(os.environ)
        self.env["PATH"] = os.pathsep.join([os.path.join(build_dir, "tools"),
                                            os.path.join(build_dir, "app"),
                                            self.env.get("PATH", "/usr/bin:/bin")])
        self.env["LC_ALL"] = "C.UTF-8"
        # The examples that need no display must not find one.
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"):
            self.env.pop(name, None)

    def shell(self, command):
        command = re.sub(r"(^|[\s<>|;])build/", lambda m: m.group(1) + self.build_dir + "/", command)
        return subprocess.run(["bash", "-c", command], cwd=self.source_dir, env=self.env,
                              capture_output=True, timeout=60)

    def replay(self, script):
        return subprocess.run(["wiretools-replay"], input="".join(s + "\n" for s in script).encode(),
                              cwd=self.source_dir, env=self.env, capture_output=True, timeout=60)


def output_lines(result):
    return result.stdout.decode("utf-8", "replace").split("\n")[:-1] if result.stdout else []


def check_session(runner, example, body, failures):
    """Runs the commands of a session and compares their output."""
    steps = []  # (kind, command or script lines, expected lines)
    for text in body:
        if text.startswith("$ "):
            steps.append(["shell", text[2:], []])
        elif text.startswith("> "):
            if steps and steps[-1][0] == "replay" and not steps[-1][2]:
                steps[-1][1].append(text[2:])
            else:
                steps.append(["replay", [text[2:]], []])
        elif text.startswith("says "):
            said = text[5:]
            if normalised(said) not in normalised(example.paragraph):
                failures.append(f"README.md:{example.line}: the text above does not say {said!r}:\n"
                                f"{example.paragraph}")
        elif text.strip() == "" and example.kind == "hidden":
            continue
        elif steps:
            steps[-1][2].append(text)
        else:
            failures.append(f"README.md:{example.line}: output line before any command: {text!r}")
    # The replay steps of one example are one session: each runs the script
    # so far and must print all the output so far.
    script, printed = [], []
    for kind, command, expected in steps:
        if kind == "shell":
            result = runner.shell(command)
            shown = command
        else:
            script, printed = script + command, printed + expected
            result = runner.replay(script)
            shown, expected = " / ".join(command), printed
        got = output_lines(result)
        if result.returncode != 0 or got != expected:
            failures.append(f"README.md:{example.line}: {shown}\n  status {result.returncode}, printed "
                            f"{got!r}\n  the README says {expected!r}"
                            + (f"\n  stderr: {result.stderr.decode(errors='replace').strip()}"
                               if result.stderr else ""))
            break  # the steps after it would repeat the same fault
    if not steps:
        failures.append(f"README.md:{example.line}: an example without a command")


def run_script_targets(source_dir):
    """The targets scripts/run builds, which the README's build/ commands rely on."""
    with open(os.path.join(source_dir, "scripts", "run"), encoding="utf-8") as f:
        found = re.search(r"--target((?: +[A-Za-z0-9_][A-Za-z0-9_-]*)+)", f.read())
    return found.group(1).split() if found else []


def check_runs(runner, example, failures):
    if not example.body:
        failures.append(f"README.md:{example.line}: no commands below the marking")
    built = run_script_targets(runner.source_dir)
    for command in example.body:
        for program in re.findall(r"(?:^|\s)build/[A-Za-z0-9_/-]*/([A-Za-z0-9_-]+)", command):
            if program not in built:
                failures.append(f"README.md:{example.line}: {command}\n  scripts/run does not build "
                                f"{program} (it builds {' '.join(built) or 'nothing'})")
        result = runner.shell(command)
        if result.returncode != 0 or not result.stdout:
            failures.append(f"README.md:{example.line}: {command}\n  status {result.returncode}, "
                            f"{len(result.stdout)} bytes of output\n  stderr: "
                            f"{result.stderr.decode(errors='replace').strip()}")


def main():
    readme, build_dir = sys.argv[1], os.path.abspath(sys.argv[2])
    with open(readme, encoding="utf-8") as f:
        lines = f.read().split("\n")
    runner = Runner(os.path.dirname(os.path.abspath(readme)), build_dir)
    examples = find_examples(lines)
    if not examples:
        print(f"FAIL: no marked examples in {readme}")
        return 1
    failures = []
    for example in examples:
        before = len(failures)
        if example.kind == "runs":
            check_runs(runner, example, failures)
        else:
            check_session(runner, example, example.body, failures)
        print(("ok  " if len(failures) == before else "FAIL") + f" README.md:{example.line}")
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Names that two sources of one target both keep to themselves (see README, "Build times").

    tools/unity_check.py [DIR] [--all] [--compile]

DIR is a configured build folder (default build-test); only the sources built in unity
batches there are read, per folder whose batches they are in; with --all also the sources of
every other target, per target.

The unity build compiles several sources of a target as one: a helper in an anonymous
namespace, a `static` function or a macro of one .cpp then meets the same name in the
next. This lists, per group, every such name defined in more than one of its sources, and
the macros a source defines without #undef (they reach every later source of its batch).
It reads the sources with ctags, so it is a guide: the compiler has the last word.
It does not see what the headers of a folder define (two headers with one inline helper),
nor a file's helper that hides an overload of another's: --compile gives every batched
folder of a target to the compiler as one batch of all its sources (syntax only, no
sanitizers; DIR must have been built once, for its generated headers) and lists the
folders that fail, with their first errors.
Exit status 1 when a collision is found.
"""
import collections
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

KINDS = {"function", "struct", "class", "variable", "enum", "enumerator", "typedef", "union",
         "alias", "prototype"}


def targets(build):
    """Group -> its .cpp files, from the compile commands. The batches of one folder are one
    group (`target folder`): any two of its sources may meet in a batch, now or once a new
    file reshuffles the folder. A target's other sources are one group named by the target."""
    with open(os.path.join(build, "compile_commands.json")) as f:
        cmds = json.load(f)
    out = collections.defaultdict(set)
    batched = set()
    for c in cmds:
        src = c["file"]
        if "_autogen/" in src or "/Unity/" in src or src.endswith(".cxx") or not os.path.exists(src):
            continue
        m = re.search(r" -o (?:\S*/)?CMakeFiles/([^/]+)\.dir/", c["command"])
        if not m:
            continue
        batch = re.search(r"_unity/(\w+)_\d+\.cpp$", src)
        if batch:
            # A batch: the sources it includes, by their path relative to it.
            group = f"{m.group(1)} {batch.group(1)}"
            batched.add(group)
            with open(src) as f:
                for rel in re.findall(r'^#include "([^"]+)"', f.read(), re.M):
                    if not rel.endswith(".cpp"):
                        continue  # the batch's moc output (<batch>.inc), written by the build
                    out[group].add(os.path.realpath(os.path.join(os.path.dirname(src), rel)))
            continue
        out[m.group(1)].add(os.path.realpath(src))
    return out, batched


def local_names(path):
    """(namespace, name, kind, line) of what `path` keeps to itself."""
    proc = subprocess.run(
        ["ctags", "--output-format=json", "--fields=+nKsZSt", "--fields-c++=+{properties}", "--extras=-q",
         "--kinds-c++=+pl", "--language-force=c++", "-f", "-", path],
        capture_output=True, text=True, check=False)
    names = []
    for line in proc.stdout.splitlines():
        try:
            t = json.loads(line)
        except ValueError:
            continue
        kind, name, scope = t.get("kind"), t.get("name", ""), t.get("scope", "")
        if kind == "macro":
            names.append(("#define", name, kind, t.get("line", 0)))
            continue
        if kind not in KINDS or name.startswith("__anon"):
            continue
        if name in ("TEST", "TEST_F", "TEST_P", "TYPED_TEST"):
            continue  # GoogleTest's macros, read as functions
        parts = scope.split("::") if scope else []
        # Only what lives directly in an anonymous namespace (or a namespace inside one),
        # or a static at namespace scope: members of classes follow their class.
        if t.get("scopeKind", "namespace") != "namespace" and scope:
            if kind != "enumerator" or not any(p.startswith("__anon") for p in parts):
                continue
        anon = any(p.startswith("__anon") for p in parts)
        static = "static" in t.get("properties", "")
        # A type alias at namespace scope of a .cpp is the file's own too; two that name
        # the same type may both stay.
        alias = kind in ("typedef", "alias")
        if not anon and not static and not alias:
            continue
        if alias:
            kind = "alias of " + t.get("typeref", "").replace("typename:", "")
        ns = "::".join(p for p in parts if not p.startswith("__anon"))
        # Functions of one name but other parameters are overloads, which may stay.
        sig = t.get("signature", "") if kind in ("function", "prototype") else ""
        sig = re.sub(r"\s+", "", re.sub(r"\b\w+(?=[,)=])", "", sig))
        names.append((ns, name + sig, kind, t.get("line", 0)))
    return names


def clash(where):
    """Defined in two sources, unless as aliases of one type (which may both stay)."""
    kinds = {kind for _, _, kind in where}
    same_alias = len(kinds) == 1 and next(iter(kinds)).startswith("alias of ")
    return len({src for src, _, _ in where}) > 1 and not same_alias


def undefined_macros(path):
    with open(path, errors="replace") as f:
        return set(re.findall(r"^\s*#\s*undef\s+(\w+)", f.read(), re.M))


def whole_folders(build):
    """(group, compile command, directory, sources) of every batched folder: its batches'
    compile command, and all the sources its batches include."""
    with open(os.path.join(build, "compile_commands.json")) as f:
        cmds = json.load(f)
    groups = {}
    for c in cmds:
        m = re.search(r"/(\w+)_unity/(\w+)_\d+\.cpp$", c["file"])
        if not m:
            continue
        g = groups.setdefault(f"{m.group(1)} {m.group(2)}", (c["command"], c["directory"], []))
        with open(c["file"]) as f:
            for rel in re.findall(r'^#include "([^"]+\.cpp)"', f.read(), re.M):
                g[2].append(os.path.realpath(os.path.join(os.path.dirname(c["file"]), rel)))
    return groups


def compile_whole_folders(build):
    groups = whole_folders(build)
    tmp = tempfile.mkdtemp(prefix="unity_check_")

    def run(item):
        group, (command, directory, srcs) = item
        tu = os.path.join(tmp, group.replace(" ", "__") + ".cpp")
        with open(tu, "w") as f:
            f.write('#pragma GCC diagnostic ignored "-Wsubobject-linkage"\n')
            f.writelines(f'#include "{s}"\n' for s in sorted(srcs))
        args, skip = [], False
        for a in shlex.split(command):
            if skip:
                skip = False
            elif a in ("-o", "-c"):
                skip = True
            elif not a.startswith("-fsanitize") and a != "-fpch-preprocess":
                args.append(a)
        proc = subprocess.run(args + ["-fsyntax-only", tu], cwd=directory, capture_output=True, text=True)
        os.remove(tu)
        errors = [l for l in proc.stderr.splitlines() if "error" in l or "previous" in l]
        return group, len(srcs), proc.returncode, errors

    jobs = min(8, len(os.sched_getaffinity(0)))
    failed = 0
    with ThreadPoolExecutor(jobs) as pool:
        for group, n, rc, errors in pool.map(run, sorted(groups.items())):
            if rc == 0:
                continue
            failed += 1
            print(f"{group} ({n} sources in one batch):")
            for line in errors[:6]:
                print(f"  {line}")
    os.rmdir(tmp)
    return 1 if failed else 0


def main():
    if "--compile" in sys.argv:
        args = [a for a in sys.argv[1:] if not a.startswith("--")]
        return compile_whole_folders(args[0] if args else "build-test")
    args = [a for a in sys.argv[1:] if a != "--all"]
    build = args[0] if args else "build-test"
    top = os.getcwd() + os.sep
    found = False
    sources, batched = targets(build)
    for target, srcs in sorted(sources.items()):
        if len(srcs) < 2 or (target not in batched and "--all" not in sys.argv):
            continue
        seen = collections.defaultdict(list)
        macros = []
        for src in sorted(srcs):
            undef = undefined_macros(src)
            for ns, name, kind, line in local_names(src):
                if kind == "macro":
                    if name not in undef and not name.endswith("_H"):
                        macros.append((src, line, name))
                    continue
                if kind == "prototype":
                    continue
                seen[(ns, name)].append((src, line, kind))
        clashes = {k: v for k, v in seen.items() if clash(v)}
        if not clashes and not macros:
            continue
        print(f"{target}:")
        for (ns, name), where in sorted(clashes.items()):
            found = True
            print(f"  {ns + '::' if ns else ''}{name}")
            for src, line, kind in where:
                print(f"      {src.replace(top, '')}:{line} ({kind})")
        for src, line, name in macros:
            print(f"  macro {name} left defined at {src.replace(top, '')}:{line}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())

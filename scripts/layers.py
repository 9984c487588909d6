#!/usr/bin/python3
"""The program's libraries and the arrows between them.

Reads every `lnota_library(NAME LIBS ...)` under src/, and
  --check        fails when the graph has a cycle or a source file includes a
                 header of a library its own library does not depend on
                 (directly or through others): an include that points up;
  --dot FILE     writes the graph in Graphviz form: each arrow points down to a
                 library that the one above uses.
"""
import argparse
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
LIBRARY = re.compile(r"lnota_library\(\s*(\w+)\s+LIBS\s+([^)]*)\)")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def libraries():
    """{name: (folder, [program libraries it links])}"""
    found = {}
    for cmake in sorted((ROOT / "src").rglob("CMakeLists.txt")):
        for name, libs in LIBRARY.findall(cmake.read_text()):
            deps = [lib for lib in libs.split() if lib.startswith("lnota_")]
            found[name] = (cmake.parent, deps)
    return found


def closure(graph, name, seen=None):
    seen = set() if seen is None else seen
    for dep in graph[name][1]:
        if dep in graph and dep not in seen:
            seen.add(dep)
            closure(graph, dep, seen)
    return seen


def cycles(graph):
    state, found = {}, []

    def visit(name, path):
        state[name] = "open"
        for dep in graph[name][1]:
            if dep not in graph:
                continue
            if state.get(dep) == "open":
                found.append(path[path.index(dep):] + [dep])
            elif dep not in state:
                visit(dep, path + [dep])
        state[name] = "done"

    for name in graph:
        if name not in state:
            visit(name, [name])
    return found


def upward_includes(graph):
    owner = {}
    for name, (folder, _) in graph.items():
        for header in folder.glob("*.h"):
            owner[header.name] = name
    faults = []
    for name, (folder, _) in graph.items():
        allowed = closure(graph, name) | {name}
        for source in sorted(folder.glob("*.[ch]*")):
            for header in INCLUDE.findall(source.read_text(errors="replace")):
                lib = owner.get(pathlib.PurePath(header).name)
                if lib and lib not in allowed:
                    faults.append(f"{source.relative_to(ROOT)} includes {header} of {lib}")
    return faults


def dot(graph):
    lines = ["digraph libraries {", "  rankdir=TB;", "  node [shape=box, fontname=Helvetica];"]
    for name, (folder, deps) in sorted(graph.items()):
        label = f"{name}\\n{folder.relative_to(ROOT)}"
        lines.append(f'  "{name}" [label="{label}"];')
        for dep in deps:
            if dep in graph:
                lines.append(f'  "{name}" -> "{dep}";')
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--dot")
    args = parser.parse_args()
    graph = libraries()
    if args.dot:
        pathlib.Path(args.dot).write_text(dot(graph))
    if args.check:
        faults = [" -> ".join(c) for c in cycles(graph)] + upward_includes(graph)
        for fault in faults:
            print(fault)
        print(f"{len(graph)} libraries, {len(faults)} faults")
        return 1 if faults else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The modules' manifests against the shipped load orders: every shipped module has its manifest
("<name>.manifest" beside the CMakeLists.txt that builds it), every service a module needs is provided
by a module that the same ServiceConfig.app loads before it (the old desk's configuration comes after
the frame's, whose modules it does not load again), and a needed service's GUID is the one its
provider's manifest gives."""

import os
import re
import subprocess
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
# Each configuration with the configurations loaded before it.
CONFIGS = [
    ("launcher/ServiceConfig.app", []),
    ("shell/olddesk/ServiceConfig.app", ["launcher/ServiceConfig.app"]),
    ("integration/hostfactory/install/AppModules/KWOKHD/ServiceConfig.app", []),
]
MODULE = re.compile(r"^\s*kwo_module\(\s*(\w+)", re.M)


def parse_manifest(text):
    """(provides, needs): lists of (name, GUID in upper case)."""
    provides, needs = [], []
    for line in text.splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        kind, name, guid = line.split()
        (provides if kind == "provides" else needs).append((name, guid.upper()))
    return provides, needs


def config_modules(text):
    """The module names a ServiceConfig.app loads, in order ("Program/corehub.so" is corehub)."""
    names, section = [], None
    for line in text.splitlines():
        line = line.strip()
        if not line or line[0] in "#;":
            continue
        if line.startswith("["):
            section = line.strip("[]").lower()
        elif section == "modules":
            names.append(os.path.splitext(os.path.basename(line.split("|")[0].strip()))[0])
    return names


def order_faults(orders, manifests):
    """For each load order (the modules loaded before it first), the needs not met by a module before."""
    faults = []
    for config, order in orders:
        given = {}
        for module in order:
            provides, needs = manifests.get(module, ([], []))
            for name, guid in needs:
                if guid not in given:
                    faults.append(f"{config}: {module} needs {name} {guid}, which no module before it provides")
            for name, guid in provides:
                given.setdefault(guid, name)
    return faults


def guid_faults(manifests):
    """Needs whose GUID is not the one the provider of that name gives."""
    provided = {}
    for provides, _ in manifests.values():
        for name, guid in provides:
            provided.setdefault(name, set()).add(guid)
    return [f"{module} needs {name} {guid}, provided as {sorted(provided.get(name, ['nothing']))}"
            for module, (_, needs) in sorted(manifests.items()) for name, guid in needs
            if guid not in provided.get(name, set())]


def tracked(pattern):
    return subprocess.run(["git", "ls-files", pattern], cwd=ROOT, capture_output=True, text=True,
                          check=True).stdout.split()


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as fh:
        return fh.read()


class ManifestsTest(unittest.TestCase):
    def test_the_checks_on_small_cases(self):
        a = ("{00000000-0000-0000-0000-00000000000A}")
        manifests = {"hub": ([("IHub", a)], []), "screens": ([], [("IHub", a)]),
                     "wrong": ([], [("IHub", a.replace("A}", "B}"))])}
        self.assertEqual(order_faults([("c", ["hub", "screens"])], manifests), [])
        self.assertEqual(order_faults([("c", ["screens", "hub"])], manifests),
                         [f"c: screens needs IHub {a}, which no module before it provides"])
        self.assertEqual(guid_faults(manifests),
                         [f"wrong needs IHub {a.replace('A}', 'B}')}, provided as ['{a}']"])

    def test_the_shipped_modules_and_load_orders(self):
        manifests, missing = {}, []
        for cmake in tracked("*CMakeLists.txt"):
            if re.search(r"(^|/)tests/", cmake):
                continue
            folder = os.path.dirname(cmake)
            for name in MODULE.findall(read(cmake)):
                path = os.path.join(folder, name + ".manifest")
                if os.path.isfile(os.path.join(ROOT, path)):
                    manifests[name] = parse_manifest(read(path))
                else:
                    missing.append(path)
        self.assertEqual(missing, [], "every shipped module says what it provides and needs")
        orders = {config: config_modules(read(config)) for config, _ in CONFIGS}
        for config, before in CONFIGS:
            unknown = [m for m in orders[config] if m not in manifests]
            self.assertEqual(unknown, [], f"{config} loads modules that are not built")
        self.assertEqual(order_faults([(c, sum((orders[b] for b in before), []) + orders[c])
                                       for c, before in CONFIGS], manifests), [])
        self.assertEqual(guid_faults(manifests), [])


if __name__ == "__main__":
    unittest.main()

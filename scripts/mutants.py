#!/usr/bin/env python3
"""Deliberate faults, one at a time, against the session fuzzer.

Each fault is a small edit of the program's source. The tree is copied to a
scratch folder, built once, and for each fault: the edit is applied, the
session fuzzer rebuilt and run over a fixed set of seeds with a bounded
budget, and the edit undone. A fault the fuzzer does not catch survives; the
run fails when any does.

Usage: scripts/mutants.py [--scratch DIR] [--seeds 1,2,3] [--actions N] [NAME...]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

PUSHES = "src/mainwindow/Propagation.cpp"

# (name, file, text as it stands, text of the fault). The text must occur
# exactly once in the file.
FAULTS = [
    # The pushes of a mask calculation.
    ("mask push: MEIP1..4 from ME1..4", PUSHES,
     "  CopyTexts(MaskAddressFields(), SubnetAddressFields());\n", ""),
    ("mask push: MEIM1..4 from Emb1..4", PUSHES,
     "subnetMask[i]->SetText(maskOctets[i]->Text());", ";"),
    ("mask push: class choice into the subnet tab", PUSHES,
     "  CopyClassChoice(MaskTabClasses(), SubnetTabClasses());\n", ""),
    ("mask push: MES2 from MESupernet", PUSHES,
     "  MES2->SetText(MESupernet->Text());\n", ""),
    ("mask push: subnet calculation", PUSHES,
     "  MES2->SetText(MESupernet->Text());\n  CalculateSubnet(MaskSource::Octets, false);\n",
     "  MES2->SetText(MESupernet->Text());\n"),
    ("mask push: MEIPC1..4 from ME1..4", PUSHES,
     "  CopyTexts(MaskAddressFields(), ConverterAddressFields());\n", ""),
    ("mask push: address conversion", PUSHES,
     "  CopyTexts(MaskAddressFields(), ConverterAddressFields());\n  ConvertFromDecimal(false);\n",
     "  CopyTexts(MaskAddressFields(), ConverterAddressFields());\n"),
    ("mask push: MESMC1..4 from Emb1..4", PUSHES,
     "converterMask[i]->SetText(QStr(PadTo3(Str(maskOctets[i]->Text()))));", ";"),
    ("mask push: mask conversion", PUSHES,
     "converterMask[i]->SetText(QStr(PadTo3(Str(maskOctets[i]->Text()))));\n  ConvertMaskFromDotted(false);\n",
     "converterMask[i]->SetText(QStr(PadTo3(Str(maskOctets[i]->Text()))));\n"),
    # The pushes of a subnet calculation.
    ("subnet push: ME1..4 from MEIP1..4", PUSHES,
     "  CopyTexts(SubnetAddressFields(), MaskAddressFields());\n", ""),
    ("subnet push: class choice into the mask tab", PUSHES,
     "  CopyClassChoice(SubnetTabClasses(), MaskTabClasses());\n", ""),
    ("subnet push: MESupernet from MES2", PUSHES,
     "  MESupernet->SetText(MES2->Text());\n", ""),
    ("subnet push: count into the mask tab", PUSHES,
     "  PushCountToMaskCalc(ENU->Text(), ENS->Text());\n", ""),
    ("subnet push: mask calculation", PUSHES,
     "  PushCountToMaskCalc(ENU->Text(), ENS->Text());\n  CalculateMask(false);\n",
     "  PushCountToMaskCalc(ENU->Text(), ENS->Text());\n"),
    ("subnet push: MEIPC1..4 from MEIP1..4", PUSHES,
     "  CopyTexts(SubnetAddressFields(), ConverterAddressFields());\n", ""),
    ("subnet push: address conversion", PUSHES,
     "  CopyTexts(SubnetAddressFields(), ConverterAddressFields());\n  ConvertFromDecimal(false);\n",
     "  CopyTexts(SubnetAddressFields(), ConverterAddressFields());\n"),
    ("subnet push: MESMC1..4 from MEIM1..4", PUSHES,
     "converterMask[i]->SetText(QStr(PadTo3(Str(subnetMask[i]->Text()))));", ";"),
    ("subnet push: mask conversion", PUSHES,
     "converterMask[i]->SetText(QStr(PadTo3(Str(subnetMask[i]->Text()))));\n  ConvertMaskFromDotted(false);\n",
     "converterMask[i]->SetText(QStr(PadTo3(Str(subnetMask[i]->Text()))));\n"),
    # Not listed: dropping the subnet calculation's final redraw of the bit
    # roles. It redraws them from the row and kept mask that CalculateMask(false)
    # has just drawn; they differ only while the mask tab shows a count error
    # (a typed count too large for a supernet prefix the push brought back),
    # when the labels are by design left from an earlier calculation and the
    # fuzzer does not check them.
    # The pushes of the address converter.
    ("converter push: ME1..4 from MEIPC1..4", PUSHES,
     "  CopyTexts(ConverterAddressFields(), MaskAddressFields());\n", ""),
    ("converter push: mask calculation", PUSHES,
     "  CopyTexts(ConverterAddressFields(), MaskAddressFields());\n  CalculateMask(false);\n",
     "  CopyTexts(ConverterAddressFields(), MaskAddressFields());\n"),
    ("converter push: MEIP1..4 from MEIPC1..4", PUSHES,
     "  CopyTexts(ConverterAddressFields(), SubnetAddressFields());\n", ""),
    ("converter push: subnet calculation", PUSHES,
     "  CopyTexts(ConverterAddressFields(), SubnetAddressFields());\n  CalculateSubnet(MaskSource::Octets, false);\n",
     "  CopyTexts(ConverterAddressFields(), SubnetAddressFields());\n"),
    ("converter push: mask result not shown", PUSHES,
     "  CopyTexts(ConverterAddressFields(), MaskAddressFields());\n  CalculateMask(false);\n",
     "  CopyTexts(ConverterAddressFields(), MaskAddressFields());\n  CalculateMask(false);\n"
     "  ClearMaskCalcResults();\n  MaskCalcListReady = false;\n"),
    # The pushes of the mask converter.
    ("mask converter push: MEIM1..4 from MESMC1..4", PUSHES,
     "    CopyTexts(ConverterMaskFields(), SubnetMaskFields());\n", "    ;\n"),
    ("mask converter push: MEIMN from MESMCN", PUSHES,
     "    MEIMN->SetText(MESMCN->Text());\n", "    ;\n"),
    ("mask converter push: subnet calculation", PUSHES,
     "  CalculateSubnet(source, false);\n", ""),
    ("mask converter push: count", PUSHES,
     "  PushCountToMaskCalc(HostCountText, SubnetCountText);\n", ""),
    ("mask converter push: mask result not shown", PUSHES,
     "  PushCountToMaskCalc(HostCountText, SubnetCountText);\n  CalculateMask(false);\n",
     "  PushCountToMaskCalc(HostCountText, SubnetCountText);\n  CalculateMask(false);\n"
     "  ClearMaskCalcResults();\n  MaskCalcListReady = false;\n"),
    ("mask converter push: mask calculation", PUSHES,
     "  PushCountToMaskCalc(HostCountText, SubnetCountText);\n  CalculateMask(false);\n",
     "  PushCountToMaskCalc(HostCountText, SubnetCountText);\n"),
    # Order and state of the pushes.
    ("supernet prefix copied before the class choice", PUSHES,
     "  CopyClassChoice(MaskTabClasses(), SubnetTabClasses());\n  MES2->SetText(MESupernet->Text());\n",
     "  MES2->SetText(MESupernet->Text());\n  CopyClassChoice(MaskTabClasses(), SubnetTabClasses());\n"),
    ("count kind not updated", "src/mainwindow/MaskCalcTab.cpp",
     "    CountKind = kind;\n", ""),
    # The arithmetic.
    ("host count off by one", "src/address/ClassTable.cpp",
     "static_cast<std::uint32_t>(count) + 2u", "static_cast<std::uint32_t>(count) + 1u"),
    ("subnet count off by one", "src/address/ClassTable.cpp",
     "BitsFor(count, 0)", "BitsFor(count + 1, 0)"),
    ("bit roles: network bits one short", "src/address/ClassTable.cpp",
     "else if (position <= cls.NetBits)", "else if (position < cls.NetBits)"),
    # The list window.
    ("select-all limit off by one", "src/listwindow/List.cpp",
     "LV->SelectRange(0, std::min(rows, ListRowLimit) - 1);", "LV->SelectRange(0, std::min(rows, ListRowLimit + 1) - 1);"),
    ("copied lines without carriage return", "src/listwindow/ListExport.cpp",
     "  out = WriteDotted(out, rows.Broadcast(i));\n  return Put(Put(out, '\\r'), '\\n');\n}\n\nchar* WriteCsvLine",
     "  out = WriteDotted(out, rows.Broadcast(i));\n  return Put(out, '\\n');\n}\n\nchar* WriteCsvLine"),
]


# A fault may leave a variable unused: its build must not fail on warnings.
BUILD_ENV = {k: v for k, v in os.environ.items() if k != "CI"}


def run(command, **kwargs):
    return subprocess.run(command, check=True, env=BUILD_ENV, **kwargs)


def copy_tree(scratch):
    """Brings the scratch copy in line with the working tree. Only files whose
    content differs are written, with a fresh time, so that the scratch build
    redoes exactly what changed, whatever an interrupted run left behind."""
    source = os.path.join(scratch, "src-tree")
    listed = subprocess.run(["git", "ls-files", "-z"], cwd=ROOT, check=True, capture_output=True).stdout
    names = {name for name in listed.decode().split("\0") if name and os.path.isfile(os.path.join(ROOT, name))}
    for name in names:
        target = os.path.join(source, name)
        with open(os.path.join(ROOT, name), "rb") as f:
            content = f.read()
        if os.path.exists(target):
            with open(target, "rb") as f:
                if f.read() == content:
                    continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(content)
        shutil.copymode(os.path.join(ROOT, name), target)
    for folder, _, files in os.walk(source):
        for file in files:
            path = os.path.join(folder, file)
            if os.path.relpath(path, source) not in names:
                os.remove(path)
    return source


def fuzz(build, source, seeds, actions, shrink):
    """The failure line and the actions run until it, or None."""
    binary = os.path.join(build, "tests", "session_fuzz_tests")
    done = 0
    for seed in seeds:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", VENTROLIS_FUZZ_ACTIONS=str(actions),
                   VENTROLIS_FUZZ_SEED=str(seed), VENTROLIS_FUZZ_SHRINK=str(shrink))
        try:
            result = subprocess.run([binary], cwd=source, env=env, capture_output=True, text=True, timeout=900)
        except subprocess.TimeoutExpired:
            return done, "-", "seed %d: the fuzzer hung" % seed
        if result.returncode == 0:
            done += actions
            continue
        failure = next((line for line in result.stdout.splitlines() if line.startswith("FAIL!")), "")
        at = re.search(r"action (\d+) ", failure)
        replay = re.search(r"shortest replay \((\d+) actions\)", result.stdout)
        caught_at = done + (int(at.group(1)) + 1 if at else 0)
        detail = failure.split(": ", 2)[-1][:110] if failure else "the fuzzer crashed (exit %d)" % result.returncode
        return caught_at, replay.group(1) if replay else "-", "seed %d: %s" % (seed, detail)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--scratch", default=os.environ.get("MUTANTS_DIR", "/tmp/ventrolis-mutants"))
    parser.add_argument("--seeds", default="1,2,3,4,5,6")
    parser.add_argument("--actions", type=int, default=3000)
    parser.add_argument("--shrink", type=int, default=60, help="runs the shrinking may take for each caught fault")
    parser.add_argument("names", nargs="*", help="only the faults whose name contains one of these")
    args = parser.parse_args()
    seeds = [int(s) for s in args.seeds.split(",")]
    faults = [f for f in FAULTS if not args.names or any(n in f[0] for n in args.names)]

    os.makedirs(args.scratch, exist_ok=True)
    source = copy_tree(args.scratch)
    build = os.path.join(args.scratch, "build")
    run(["cmake", "-S", source, "-B", build, "-DCMAKE_BUILD_TYPE=Release", "-DVENTROLIS_BENCH=OFF"],
        stdout=subprocess.DEVNULL)
    jobs = str(os.cpu_count() or 2)
    build_fuzzer = ["cmake", "--build", build, "-j", jobs, "--target", "session_fuzz_tests"]
    run(build_fuzzer, stdout=subprocess.DEVNULL)
    clean = fuzz(build, source, seeds, args.actions, args.shrink)
    if clean:
        sys.exit("The fuzzer fails without any fault: %s" % clean[2])

    rows, survivors = [], 0
    for name, path, original, fault in faults:
        file_path = os.path.join(source, path)
        with open(file_path, encoding="utf-8") as f:
            text = f.read()
        if text.count(original) != 1:
            sys.exit("Fault '%s' no longer matches %s exactly once: update it." % (name, path))
        started = time.time()
        try:
            with open(file_path, "w", encoding="utf-8") as f:
                f.write(text.replace(original, fault))
            run(build_fuzzer, stdout=subprocess.DEVNULL)
            caught = fuzz(build, source, seeds, args.actions, args.shrink)
        finally:
            with open(file_path, "w", encoding="utf-8") as f:
                f.write(text)
        if caught:
            rows.append((name, "killed", str(caught[0]), caught[1], caught[2]))
        else:
            survivors += 1
            rows.append((name, "SURVIVED", "-", "-", "%d seeds x %d actions" % (len(seeds), args.actions)))
        print("%-50s %-8s %6.0f s" % (name, rows[-1][1], time.time() - started), file=sys.stderr, flush=True)
    run(build_fuzzer, stdout=subprocess.DEVNULL)

    print("| Fault | Result | Actions until caught | Shrunk replay | First failure |")
    print("|---|---|---|---|---|")
    for row in rows:
        print("| %s |" % " | ".join(cell.replace("|", "\\|") for cell in row))
    print("\n%d faults, %d killed, %d survived" % (len(rows), len(rows) - survivors, survivors))
    sys.exit(1 if survivors else 0)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Instructions per call of what each of arm_bench's benchmarks measures, by
callgrind (counts do not depend on the machine's load):

    bench/instructions.py [BUILD_DIR] [BENCHMARK_REGEX]

Each benchmark runs alone under callgrind; the inclusive instructions of the
function it times are divided by the calls that function received."""
import re
import subprocess
import sys
import tempfile

# The benchmark and the function its loop calls once per iteration.
MEASURED = {
    "BM_StationForwardKinematics": "tavrik::forwardKinematics",
    "BM_ModuleForwardKinematics": "ostrel::forwardKinematics",
    "BM_StationIkStep": "tavrik::solveIkStep",
    "BM_ModuleIkStep": "ostrel::solveIkStep",
    "BM_DrivenStationArmFrame": "host::Simulation::step",
    "BM_MovingArmFrameAmongPayloads": "host::Simulation::step",
    "BM_GrappleSearchAmongPayloads": "arm::findGrappleTarget",
}


def per_call(profile, function):
    tree = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--tree=caller", profile],
                          capture_output=True, text=True, check=True).stdout.splitlines()
    pattern = re.compile(r"^\s*([\d,]+) .*\*\s+\S*:" + re.escape(function) + r"\(")
    for index, line in enumerate(tree):
        match = pattern.match(line)
        if not match:
            continue
        calls = 0
        for caller in reversed(tree[:index]):
            counted = re.search(r"<.*\(([\d,]+)x\)", caller)
            if not counted:
                break
            calls += int(counted.group(1).replace(",", ""))
        return int(match.group(1).replace(",", "")) / calls if calls else None
    return None


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    selected = re.compile(sys.argv[2] if len(sys.argv) > 2 else ".")
    with tempfile.TemporaryDirectory() as folder:
        for benchmark, function in MEASURED.items():
            if not selected.search(benchmark):
                continue
            profile = f"{folder}/{benchmark}.out"
            subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={profile}",
                            f"{build}/bench/arm_bench", f"--benchmark_filter=^{benchmark}/"],
                           capture_output=True, check=True)
            count = per_call(profile, function)
            print(f"{benchmark:34} {count:12,.0f} instructions per call of {function}")


if __name__ == "__main__":
    main()

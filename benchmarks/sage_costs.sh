#!/usr/bin/env bash
# Usage: benchmarks/sage_costs.sh [BIN_DIR] [ROUNDS]
# SageMath, from Debian's sagemath package, on the work flip_lattice does:
# the Tamari lattice of 12 factors built and its 293,930 covers written out
# a line each (Sage's TamariLattice(11), its elements Dyck words), against
# `flip_lattice --list --factors 12`, which writes the same covers as flips
# of bracketings. Each whole run, the start of Sage (or of flip_lattice)
# included, the median of ROUNDS (default 3). For docs/costs.md: the
# package is some 2 GB, so neither bench.sh nor the tests install it; this
# says how to when it is missing.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin=${1:-$root/build/bin}
rounds=${2:-3}
if ! command -v sage >/dev/null; then
  echo "sage_costs.sh: SageMath is not installed (apt-get install --no-install-recommends sagemath)" >&2
  exit 1
fi
[ -x "$bin/flip_lattice" ] || { echo "sage_costs.sh: no $bin/flip_lattice (build first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/tamari_covers.sage" <<'EOF'
import sys
lattice = posets.TamariLattice(11)
covers = 0
with open(sys.argv[1], "w") as out:
    for low, high in lattice.cover_relations_iterator():
        out.write("%s %s\n" % (low, high))
        covers += 1
print(lattice.cardinality(), covers)
EOF
now_ns() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
: >"$work/sage_ns"
: >"$work/ours_ns"
for _ in $(seq "$rounds"); do
  start=$(now_ns)
  counts=$(sage "$work/tamari_covers.sage" /dev/null)
  echo $(($(now_ns) - start)) >>"$work/sage_ns"
  start=$(now_ns)
  "$bin/flip_lattice" --list --factors 12 >/dev/null
  echo $(($(now_ns) - start)) >>"$work/ours_ns"
done
# head ends the listing early, by SIGPIPE: no failure here.
flips=$(set +o pipefail; "$bin/flip_lattice" --list --factors 12 | head -n 1)
sage_ms=$(median <"$work/sage_ns" | awk '{ printf "%.0f", $1 / 1e6 }')
ours_ms=$(median <"$work/ours_ns" | awk '{ printf "%.1f", $1 / 1e6 }')
echo "SageMath $(sage --version 2>/dev/null | head -n 1): TamariLattice(11): $counts (elements, covers)"
echo "flip_lattice: $flips"
echo "| the Tamari lattice of 12 factors and its covers written out, SageMath's TamariLattice(11) (medians of $rounds whole runs) | $sage_ms ms, $(awk -v s="$sage_ms" -v o="$ours_ms" 'BEGIN { printf "%.0f", s / o }')x \`flip_lattice --list --factors 12\` ($ours_ms ms) |"

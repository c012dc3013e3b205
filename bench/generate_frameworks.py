#!/usr/bin/env python3
"""Generated frameworks for the benchmarks, in the Aspartix format on standard
output; the same arguments give the same file.

  pairs K                 K disjoint mutual attacks a_i <-> b_i (2^K stable sets)
  scalefree N M MUTUAL SEED
                          Barabasi-Albert: each new argument links to M earlier
                          ones chosen by degree; a link is a mutual attack with
                          probability MUTUAL, else one attack either way
  components N PARTS SEED N arguments in PARTS strongly connected parts, each a
                          ring of attacks with random chords, the parts chained
                          by single attacks from earlier to later parts
  smallworld N K P SEED [MUTUAL]
                          Watts-Strogatz: a ring where each argument links to
                          its K nearest, each link rewired with probability P;
                          a link is a mutual attack with probability MUTUAL
                          (default 0), else one attack either way
  cover N SEED            about half of N arguments in mutual pairs and one or
                          two 3-cycles, the rest self-attacking arguments, each
                          attacked by 1 to 3 of the pair and cycle arguments,
                          a third of them attacking one of those (any) back: a
                          semi-stable or stage extension covers the
                          self-attackers by its choice in the pairs and cycles
"""
import random
import sys


def emit(n, attacks):
    out = [f"arg(a{i})." for i in range(n)]
    out += [f"att(a{x},a{y})." for x, y in sorted(attacks)]
    sys.stdout.write("\n".join(out) + "\n")


def pairs(k):
    out = [f"arg(a{i}).\narg(b{i})." for i in range(k)]
    out += [f"att(a{i},b{i}).\natt(b{i},a{i})." for i in range(k)]
    sys.stdout.write("\n".join(out) + "\n")


def link(attacks, rng, x, y, mutual):
    if rng.random() < mutual:
        attacks.update({(x, y), (y, x)})
    elif rng.random() < 0.5:
        attacks.add((x, y))
    else:
        attacks.add((y, x))


def scalefree(n, m, mutual, seed):
    rng = random.Random(seed)
    attacks, ends = set(), list(range(m))
    for v in range(m, n):
        chosen = set()
        while len(chosen) < m:
            chosen.add(rng.choice(ends))
        for u in chosen:
            link(attacks, rng, v, u, mutual)
            ends += [u, v]
    emit(n, attacks)


def components(n, parts, seed):
    rng = random.Random(seed)
    attacks, size = set(), n // parts
    for p in range(parts):
        first = p * size
        members = list(range(first, n if p == parts - 1 else first + size))
        for i, x in enumerate(members):
            attacks.add((x, members[(i + 1) % len(members)]))
        for _ in range(len(members) // 4):
            x, y = rng.sample(members, 2)
            attacks.add((x, y))
        if p > 0:
            attacks.add((rng.randrange(0, first), rng.choice(members)))
    emit(n, attacks)


def smallworld(n, k, p, seed, mutual=0.0):
    rng = random.Random(seed)
    attacks = set()
    for x in range(n):
        for d in range(1, k // 2 + 1):
            y = (x + d) % n
            if rng.random() < p:
                y = rng.randrange(n)
                if y == x:
                    continue
            link(attacks, rng, x, y, mutual)
    emit(n, attacks)


def cover(n, seed):
    rng = random.Random(seed)
    core = round(n * rng.uniform(0.48, 0.55))
    # Every 3-cycle multiplies the stage extensions by three: a few of them.
    cycles = rng.randint(1, 2)
    attacks, first = set(), 0
    for _ in range(cycles):
        attacks.update({(first, first + 1), (first + 1, first + 2), (first + 2, first)})
        first += 3
    if (core - first) % 2:
        core -= 1
    pairs = list(range(first, core, 2))
    for x in pairs:
        attacks.update({(x, x + 1), (x + 1, x)})
    # The choice is open in a few pairs only, where both sides cover a
    # self-attacker of their own besides their share of the others; elsewhere
    # one side covers nothing and the other one its own and its share, so
    # the count of extensions stays in the tens or hundreds.
    open_pairs = set(rng.sample(pairs, min(len(pairs), rng.randint(5, 8))))
    weights = [1.0] * first
    own = []
    for x in pairs:
        weights += [1.0, 1.0 if x in open_pairs else 0.0]
        own += [x, x + 1] if x in open_pairs else [x]
    for s in range(core, n):
        attacks.add((s, s))
        if s - core < len(own):
            attackers = {own[s - core]}
        else:
            attackers = set(rng.choices(range(core), weights, k=rng.randint(1, 3)))
        attacks.update((x, s) for x in attackers)
        if rng.random() < 1 / 3:
            attacks.add((s, rng.randrange(core)))
    emit(n, attacks)


def main(argv):
    # kind: generator, types of its arguments, how many of the last ones may be left out
    kinds = {
        "pairs": (pairs, [int], 0),
        "scalefree": (scalefree, [int, int, float, int], 0),
        "components": (components, [int, int, int], 0),
        "smallworld": (smallworld, [int, int, float, int, float], 1),
        "cover": (cover, [int, int], 0),
    }
    if len(argv) < 2 or argv[1] not in kinds:
        sys.stderr.write(__doc__)
        return 2
    make, types, optional = kinds[argv[1]]
    if not len(types) - optional <= len(argv) - 2 <= len(types):
        sys.stderr.write(__doc__)
        return 2
    make(*[t(a) for t, a in zip(types, argv[2:])])
    return 0

if __name__ == "__main__":
    sys.exit(main(sys.argv))

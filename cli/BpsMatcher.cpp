#include "BpsMatcher.h"

#include <algorithm>
#include <cstring>

namespace Bps {

using namespace Format;

namespace {

constexpr qsizetype Block = 8;
// Every fourth source place is hashed; a target place is looked up with the three before it,
// so that a moved run of Block + 3 bytes is found whatever its alignment.
constexpr qsizetype SourceStep = 4;
// How many changed bytes a run of the source may be interrupted by and still be picked up
// again after them, in preference to a copy from elsewhere.
constexpr qsizetype Lookahead = 8;
// The most a match is extended backwards over actions already chosen.
constexpr qsizetype BackLimit = 1 << 16;
// A copied action's first bytes go into the target's table, so that a copy of a copy (a level
// pasted into many) is found; its later bytes are rarely the start of another copy.
constexpr qsizetype TargetIndexed = 64;

quint64 load(const char *p) {
    quint64 x = 0;
    std::memcpy(&x, p, sizeof x);
    return x;
}

// How many bytes from a and b are equal, up to limit; eight a step.
qsizetype matchLength(const char *a, const char *b, qsizetype limit) {
    qsizetype n = 0;
    while (n + 8 <= limit) {
        const quint64 x = load(a + n) ^ load(b + n);
        if (x != 0)
            return n + qsizetype(__builtin_ctzll(x) / 8);
        n += 8;
    }
    while (n < limit && a[n] == b[n])
        ++n;
    return n;
}

// How many bytes before a and b are equal, up to limit.
qsizetype matchLengthBack(const char *a, const char *b, qsizetype limit) {
    qsizetype n = 0;
    while (n + 8 <= limit) {
        const quint64 x = load(a - n - 8) ^ load(b - n - 8);
        if (x != 0)
            return n + qsizetype(__builtin_clzll(x) / 8);
        n += 8;
    }
    while (n < limit && a[-n - 1] == b[-n - 1])
        ++n;
    return n;
}

int bitsFor(qsizetype entries) {
    int bits = 10;
    while (bits < 24 && (qsizetype(1) << bits) < entries)
        ++bits;
    return bits;
}

// The last place seen for each hash of a block; empty slots hold 0, places are kept plus one.
class BlockTable {
public:
    explicit BlockTable(qsizetype entries)
        : mBits(bitsFor(entries))
        , mSlots(std::size_t(1) << mBits, 0) {}

    void insert(quint64 block, qsizetype at) { mSlots[slot(block)] = quint32(at + 1); }
    qsizetype find(quint64 block) const { return qsizetype(mSlots[slot(block)]) - 1; }

private:
    std::size_t slot(quint64 block) const {
        return std::size_t((block * 0x9E3779B97F4A7C15ull) >> (64 - mBits));
    }

    int mBits;
    std::vector<quint32> mSlots;
};

struct Candidate {
    Action kind = TargetRead;
    qsizetype from = 0;
    qsizetype length = 0;
    int cost = 0;

    qsizetype value() const { return length - cost; }
};

class Matcher {
public:
    Matcher(QByteArrayView source, QByteArrayView target)
        : s(source.data())
        , t(target.data())
        , ns(source.size())
        , nt(target.size())
        , mSourceTable(ns / SourceStep * 2)
        , mTargetTable(std::clamp<qsizetype>(nt / 16, 1024, qsizetype(1) << 20)) {
        for (qsizetype at = 0; at + Block <= ns; at += SourceStep)
            mSourceTable.insert(load(s + at), at);
    }

    std::vector<Op> run() {
        qsizetype at = 0;
        while (at < nt) {
            const Candidate best = bestAt(at);
            if (worthTaking(best, at) && beatsLookahead(best, at)) {
                take(best, at);
                at += best.length;
            } else {
                literal(at);
                ++at;
            }
        }
        return std::move(mOps);
    }

private:
    // Where the last SourceCopy and TargetCopy ended, and the source's offset from the target
    // in the last SourceCopy: what the next one is measured from. Each action keeps the values
    // before it, so that taking it back restores them.
    struct Pointers {
        qint64 source = 0;
        qint64 target = 0;
        qint64 diagonal = 0;
        bool haveDiagonal = false;
    };

    int cost(Action kind, qsizetype from, qsizetype length) const {
        int n = numberSize(commandNumber(kind, quint64(length)));
        if (kind == SourceCopy)
            n += numberSize(offsetNumber(from - mPointers.source));
        else if (kind == TargetCopy)
            n += numberSize(offsetNumber(from - mPointers.target));
        return n;
    }

    qsizetype sourceLength(qsizetype from, qsizetype at) const {
        if (from < 0 || from >= ns)
            return 0;
        return matchLength(s + from, t + at, std::min(ns - from, nt - at));
    }

    // The run on one diagonal through at, remembered: the look past changed bytes asks for the
    // same long run several times.
    struct Run {
        qint64 diagonal = -1;
        qsizetype begin = 0;
        qsizetype end = -1;
    };
    qsizetype diagonalLength(Run &run, qint64 diagonal, qsizetype at) const {
        if (run.diagonal == diagonal && at >= run.begin && at <= run.end)
            return run.end - at;
        const qsizetype length = sourceLength(qsizetype(at + diagonal), at);
        if (length > 0)
            run = {diagonal, at, at + length};
        return length;
    }

    void consider(Candidate &best, Action kind, qsizetype from, qsizetype length) const {
        if (length <= 0)
            return;
        Candidate c{kind, from, length, cost(kind, from, length)};
        if (c.value() > best.value() || (c.value() == best.value() && c.length > best.length))
            best = c;
    }

    Candidate bestAt(qsizetype at) {
        Candidate best;
        if (at < ns)
            consider(best, SourceRead, at, diagonalLength(mInPlace, 0, at));
        if (mPointers.haveDiagonal && mPointers.diagonal != 0)
            consider(best, SourceCopy, qsizetype(at + mPointers.diagonal),
                     diagonalLength(mMoved, mPointers.diagonal, at));
        if (at > 0)
            consider(best, TargetCopy, at - 1, matchLength(t + at - 1, t + at, nt - at));
        if (at + Block > nt)
            return best;
        for (qsizetype q = std::max<qsizetype>(0, at - (SourceStep - 1)); q <= at; ++q) {
            const qsizetype found = mSourceTable.find(load(t + q));
            const qsizetype from = found + (at - q);
            // Places on the diagonals above are measured already.
            if (found >= 0 && from != at &&
                !(mPointers.haveDiagonal && from - at == mPointers.diagonal)) {
                consider(best, SourceCopy, from, sourceLength(from, at));
            }
        }
        const qsizetype found = mTargetTable.find(load(t + at));
        if (found >= 0 && found < at)
            consider(best, TargetCopy, found, matchLength(t + found, t + at, nt - at));
        return best;
    }

    bool worthTaking(const Candidate &c, qsizetype at) const {
        if (c.length == 0)
            return false;
        // Stored bytes cost one each, and the bytes after a copy need a new TargetRead.
        return c.cost + 1 < c.length || (at + c.length == nt && c.cost < c.length);
    }

    bool inLiteral(qsizetype at) const {
        return !mOps.empty() && mOps.back().kind == TargetRead &&
               mOps.back().start + mOps.back().length == at;
    }

    // How far back c can start, over stored bytes and over whole actions it covers, and what
    // that saves: a stored byte each, and the cost of each action taken back.
    struct Back {
        qsizetype start;
        qsizetype saved;
    };
    Back backFrom(const Candidate &c, qsizetype at) const {
        const char *base = c.kind == TargetCopy ? t : s;
        const qsizetype limit = std::min({BackLimit, at, c.from});
        qsizetype start = at - matchLengthBack(base + c.from, t + at, limit);
        qsizetype saved = 0;
        for (auto op = mOps.rbegin(); op != mOps.rend() && op->start + op->length > start; ++op) {
            if (op->kind == TargetRead) {
                const qsizetype kept = std::max(start, op->start);
                saved += op->start + op->length - kept;
                if (kept == op->start)
                    saved += numberSize(commandNumber(TargetRead, quint64(op->length)));
            } else if (op->start >= start) {
                saved += numberSize(commandNumber(op->kind, quint64(op->length))) + 1;
            } else {
                start = op->start + op->length;
            }
        }
        return {start, saved};
    }

    // A copy from elsewhere is taken only when it reaches further, for its cost, than storing
    // a few changed bytes and picking up again the run they interrupted.
    bool beatsLookahead(const Candidate &c, qsizetype at) {
        if (c.kind == SourceRead ||
            (c.kind == SourceCopy && mPointers.haveDiagonal && c.from - at == mPointers.diagonal))
            return true;
        const int command = inLiteral(at) ? 0 : 1;
        qsizetype resumed = -1;
        for (qsizetype gap = 1; gap <= Lookahead && at + gap < nt; ++gap) {
            const qsizetype next = at + gap;
            qsizetype length = next < ns ? diagonalLength(mInPlace, 0, next) : 0;
            int resume = numberSize(commandNumber(SourceRead, quint64(std::max<qsizetype>(1, length))));
            if (mPointers.haveDiagonal) {
                const qsizetype moved = diagonalLength(mMoved, mPointers.diagonal, next);
                if (moved > length) {
                    length = moved;
                    resume = cost(SourceCopy, qsizetype(next + mPointers.diagonal), moved);
                }
            }
            if (length > resume + 1)
                resumed = std::max(resumed, next + length - resume - command);
        }
        const qsizetype reach = at + c.length - c.cost;
        return reach > resumed || reach + backFrom(c, at).saved > resumed;
    }

    void push(Op op) {
        mSaved.push_back(mPointers);
        if (op.kind == SourceCopy) {
            mPointers.source = op.from + op.length;
            mPointers.diagonal = op.from - op.start;
            mPointers.haveDiagonal = true;
        } else if (op.kind == TargetCopy) {
            mPointers.target = op.from + op.length;
        }
        if (op.kind != SourceRead)
            for (qsizetype k = op.start; k < op.start + std::min(op.length, TargetIndexed) &&
                                         k + Block <= nt;
                 ++k)
                mTargetTable.insert(load(t + k), k);
        mOps.push_back(op);
    }

    void pop() {
        mPointers = mSaved.back();
        mSaved.pop_back();
        mOps.pop_back();
    }

    void take(const Candidate &c, qsizetype at) {
        const qsizetype start = backFrom(c, at).start;
        while (!mOps.empty() && mOps.back().start >= start)
            pop();
        if (!mOps.empty() && mOps.back().start + mOps.back().length > start)
            mOps.back().length = start - mOps.back().start; // only a TargetRead is cut
        push({c.kind, start, at + c.length - start, c.from - (at - start)});
    }

    void literal(qsizetype at) {
        if (inLiteral(at))
            ++mOps.back().length;
        else
            push({TargetRead, at, 1, 0});
        if (at + Block <= nt)
            mTargetTable.insert(load(t + at), at);
    }

    const char *s;
    const char *t;
    qsizetype ns;
    qsizetype nt;
    BlockTable mSourceTable;
    BlockTable mTargetTable;
    std::vector<Op> mOps;
    std::vector<Pointers> mSaved;
    Pointers mPointers;
    Run mInPlace;
    Run mMoved;
};

} // namespace

std::vector<Op> matchActions(QByteArrayView source, QByteArrayView target) {
    return Matcher(source, target).run();
}

} // namespace Bps

#include "stats/ExchangeOrder.h"

#include <algorithm>
#include <vector>

// Why this gives the exchange sort's order. Before step i the entries 1..i-1 are sorted.
// Step i carries entry i through them: it is exchanged with the first entry of a larger
// key, which is then carried on and exchanged with the first entry of the next larger
// key, and so on; equal keys are never exchanged. So entry i lands behind every entry of
// its own or a smaller key, and every run of one larger key moves its first entry to its
// end: it turns by one place.
//
// The run of one key thus sees two things, in arrival order: an entry of its key joins at
// its end, and an entry of a smaller key turns it by one. Seen as a ring with a cut
// where the run starts, a turn moves the cut one entry on and a newcomer goes in just
// before the cut. The turns between two newcomers are counted with a Fenwick tree over
// the keys, the ring's places are found offline with another, and each run is read from
// its cut.

namespace {

// Counts over positions 0..n-1.
class Fenwick {
public:
    explicit Fenwick(qsizetype n) : m_tree(size_t(n) + 1, 0) {}
    void add(qsizetype at, qsizetype by) {
        for (size_t i = size_t(at) + 1; i < m_tree.size(); i += i & (~i + 1))
            m_tree[i] += by;
    }
    // The sum over positions 0..end-1.
    qsizetype before(qsizetype end) const {
        qsizetype sum = 0;
        for (size_t i = size_t(end); i > 0; i -= i & (~i + 1))
            sum += m_tree[i];
        return sum;
    }
    // The position p where the sum over 0..p first exceeds k (the counts are 0 or 1).
    qsizetype find(qsizetype k) const {
        size_t at = 0;
        size_t step = 1;
        while (step * 2 < m_tree.size())
            step *= 2;
        for (; step > 0; step /= 2)
            if (at + step < m_tree.size() && m_tree[at + step] <= k) {
                at += step;
                k -= m_tree[at];
            }
        return qsizetype(at);
    }

private:
    std::vector<qsizetype> m_tree;
};

// The order of one run of m entries: turns[j] is the number of turns between its j-th
// newcomer and the next (after the last: to the end). Writes the arrival numbers in the
// run's final order to `order`.
void runOrder(const qsizetype* turns, qsizetype m, qsizetype* order) {
    std::vector<qsizetype> insertedAt(size_t(m), 0);
    qsizetype cut = 0;
    for (qsizetype j = 0; j < m; ++j) {
        insertedAt[size_t(j)] = cut;
        cut = (cut + 1 + turns[j] % (j + 1)) % (j + 1);
    }
    // Newcomer j went in at insertedAt[j] of a ring of j entries: taken last to first,
    // each one's place is the insertedAt-th place still free.
    Fenwick free(m);
    for (qsizetype p = 0; p < m; ++p)
        free.add(p, 1);
    std::vector<qsizetype> ring(size_t(m), 0);
    for (qsizetype j = m - 1; j >= 0; --j) {
        const qsizetype place = free.find(insertedAt[size_t(j)]);
        ring[size_t(place)] = j;
        free.add(place, -1);
    }
    std::rotate_copy(ring.begin(), ring.begin() + cut, ring.end(), order);
}

} // namespace

QList<qsizetype> ExchangeOrder::of(const QList<qint64>& keys) {
    const qsizetype n = keys.size();
    std::vector<qint64> distinct(keys.begin(), keys.end());
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    const qsizetype d = qsizetype(distinct.size());

    // Each entry's run (the rank of its key) and how many entries of smaller keys came
    // before it; runs[r] counts the entries of rank r, then becomes where they start.
    std::vector<qsizetype> rank(size_t(n), 0), smallerBefore(size_t(n), 0), runs(size_t(d) + 1, 0);
    Fenwick seen(d);
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype r = std::lower_bound(distinct.begin(), distinct.end(), keys[i]) - distinct.begin();
        rank[size_t(i)] = r;
        smallerBefore[size_t(i)] = seen.before(r);
        seen.add(r, 1);
        ++runs[size_t(r) + 1];
    }
    for (qsizetype r = 0; r < d; ++r)
        runs[size_t(r) + 1] += runs[size_t(r)];
    // The entries run by run, each run in arrival order.
    std::vector<qsizetype> byRun(size_t(n), 0);
    {
        std::vector<qsizetype> next(runs.begin(), runs.end() - 1);
        for (qsizetype i = 0; i < n; ++i)
            byRun[size_t(next[size_t(rank[size_t(i)])]++)] = i;
    }

    QList<qsizetype> order(n);
    std::vector<qsizetype> turns, arrival;
    for (qsizetype r = 0; r < d; ++r) {
        const qsizetype* run = byRun.data() + runs[size_t(r)];
        const qsizetype m = runs[size_t(r) + 1] - runs[size_t(r)];
        qsizetype* out = order.data() + runs[size_t(r)];
        if (m == 1) { // one game on its date: nothing to turn
            *out = run[0];
            continue;
        }
        // Every entry of a smaller key counts, including those after this run's last.
        const qsizetype smallerInAll = runs[size_t(r)];
        turns.resize(size_t(m));
        for (qsizetype j = 0; j < m; ++j) {
            const qsizetype until = j + 1 < m ? smallerBefore[size_t(run[j + 1])] : smallerInAll;
            turns[size_t(j)] = until - smallerBefore[size_t(run[j])];
        }
        arrival.resize(size_t(m));
        runOrder(turns.data(), m, arrival.data());
        for (qsizetype j = 0; j < m; ++j)
            out[j] = run[arrival[size_t(j)]];
    }
    return order;
}

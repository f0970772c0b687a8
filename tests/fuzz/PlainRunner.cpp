// The fuzz targets as plain tests: every input of a small committed corpus, then a
// number of random inputs (mutations of the corpus, seeded so that a run can be
// repeated). Used by `make test`, with no fuzzing engine needed.
//
//   fuzz_<target> CORPUS_FOLDER [--dict FILE] [--runs N] [--seed S]
#include "FuzzCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QStringList>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports AddressSanitizer through __has_feature and GCC through __SANITIZE_ADDRESS__, so
// either compiler turns the death hook on.
#define PUCKBOOK_HAS_SANITIZER_HOOK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PUCKBOOK_HAS_SANITIZER_HOOK 1
#endif
#ifdef PUCKBOOK_HAS_SANITIZER_HOOK
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// The input being checked, kept where a dying process can still write it out.
QByteArray g_input;
// The label, already in UTF-8, so a signal handler can write it without converting.
QByteArray g_label;
// Set once in main before any handler is installed, so keepFailingInput only reads it.
QByteArray g_keepPath;

// Writes the input that broke a check beside the test, and says which one it was.
// Only calls that are safe in a signal handler.
void keepFailingInput() {
    // sizeof counts the terminating NUL, hence the minus one in each write of a literal.
    const char prefix[] = "fuzz input that failed: ";
    (void)!write(STDERR_FILENO, prefix, sizeof prefix - 1);
    (void)!write(STDERR_FILENO, g_label.constData(), size_t(g_label.size()));
    // O_TRUNC replaces the failure file of an earlier run; if it cannot be opened, only the label
    // is reported.
    const int fd = open(g_keepPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        (void)!write(fd, g_input.constData(), size_t(g_input.size()));
        close(fd);
        const char kept[] = "\nkept as ";
        (void)!write(STDERR_FILENO, kept, sizeof kept - 1);
        (void)!write(STDERR_FILENO, g_keepPath.constData(), size_t(g_keepPath.size()));
    }
    (void)!write(STDERR_FILENO, "\n", 1);
}

// Restoring the default action before raising the signal again makes the process die of the same
// signal instead of entering this handler again.
void onFatalSignal(int sig) {
    keepFailingInput();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// The globals are set before fuzzOne so that a crash inside it reports and keeps this input.
void run(const QByteArray& input, const QString& label) {
    g_input = input;
    g_label = label.toUtf8();
    fuzzOne(input);
}

// A dictionary in libFuzzer's format: one quoted token a line, with \\, \" and \xNN.
QList<QByteArray> readDictionary(const QString& path) {
    // A missing or unreadable file, or no --dict at all, gives an empty list and no error.
    QList<QByteArray> tokens;
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) return tokens;
    for (const QByteArray& line : f.readAll().split('\n')) {
        // The token is the text between the first and the last quote; comment lines and lines
        // without two quotes are skipped.
        const qsizetype open = line.indexOf('"'), close = line.lastIndexOf('"');
        if (line.trimmed().startsWith('#') || open < 0 || close <= open) continue;
        QByteArray token;
        for (qsizetype i = open + 1; i < close; ++i) {
            // \xNN needs both digits before the closing quote, else it falls to the next branch
            // and appends x; e.g. "a\x0ab" gives a, byte 10, b.
            if (line[i] == '\\' && i + 1 < close && line[i + 1] == 'x' && i + 3 < close) {
                token.append(char(line.mid(i + 2, 2).toInt(nullptr, 16)));
                i += 3;
            } else if (line[i] == '\\' && i + 1 < close) {
                token.append(line[++i]);
            } else {
                token.append(line[i]);
            }
        }
        tokens.append(token);
    }
    return tokens;
}

// Draws every choice from one seeded generator, so the same seed, corpus and dictionary give the
// same inputs in the same order.
class Mutator {
public:
    Mutator(quint32 seed, QList<QByteArray> corpus, QList<QByteArray> dictionary)
        : m_random(seed), m_corpus(std::move(corpus)), m_dictionary(std::move(dictionary)) {}

    QByteArray next() {
        QByteArray data;
        // One start in ten is up to 63 random bytes, one in ten is empty, the rest copy a corpus
        // file (or stay empty with no corpus).
        const int start = below(10);
        if (start == 0) {
            data.resize(below(64));
            for (char& c : data)
                c = char(below(256));
        } else if (start != 1 && !m_corpus.isEmpty()) {
            data = pick(m_corpus);
        }
        for (int n = 1 + below(8); n > 0; --n)
            mutate(data);
        // Insertions can grow an input, so each one is cut to MaxSize bytes.
        return data.left(MaxSize);
    }

private:
    static constexpr qsizetype MaxSize = 16384;

    // n <= 0 gives 0, so bounded() is never asked for an empty range.
    int below(int n) { return n <= 0 ? 0 : int(m_random.bounded(quint32(n))); }
    qsizetype at(const QByteArray& d) { return d.isEmpty() ? 0 : below(int(d.size())); }
    // Callers check the list is not empty first, since below(0) gives index 0.
    const QByteArray& pick(const QList<QByteArray>& list) { return list[below(int(list.size()))]; }

    // Writes n bytes at a place where all of them fit, leaving the size alone; e.g. size 10 and n
    // 8 start at 0, 1 or 2.
    void overwrite(QByteArray& d, const void* bytes, qsizetype n) {
        if (d.size() < n) return;
        std::memcpy(d.data() + below(int(d.size() - n + 1)), bytes, size_t(n));
    }

    void mutate(QByteArray& d) {
        static constexpr std::array<quint8, 10> bytes = {0,    0xFF, 0x7F, 0x80, 0x81,
                                                         0x9D, ' ',  '0',  '9',  '\n'};
        static constexpr std::array<qint16, 8> shorts = {0, 1, -1, 7, 1000, 32767, -32768, 30};
        static constexpr std::array<double, 9> doubles = {0.0,       -0.0,  1.0e300, -1.0e300, 2958465.0,
                                                          -657434.0, 3.0e6, 37000.5, 1.0e-310};
        // Twelve equally likely changes; the default takes the last one.
        switch (below(12)) {
        case 0:
            if (!d.isEmpty()) d[at(d)] = char(d[at(d)] ^ (1 << below(8)));
            break;
        case 1:
            if (!d.isEmpty()) d[at(d)] = char(below(256));
            break;
        case 2:
            if (!d.isEmpty()) d[at(d)] = char(bytes[size_t(below(bytes.size()))]);
            break;
        case 3: {
            QByteArray extra(1 + below(8), '\0');
            for (char& c : extra)
                c = char(below(256));
            // at() gives a place from the start up to the last byte, or 0 when d is empty.
            d.insert(at(d), extra);
            break;
        }
        case 4:
            // Removes up to 16 bytes; on an empty input nothing is removed.
            d.remove(at(d), 1 + below(16));
            break;
        case 5: {
            const qsizetype from = at(d);
            d.insert(at(d), d.mid(from, 1 + below(32)));
            break;
        }
        case 6:
            if (!m_dictionary.isEmpty()) d.insert(at(d), pick(m_dictionary));
            break;
        case 7:
            if (!m_corpus.isEmpty()) {
                const QByteArray& other = pick(m_corpus);
                // Splices the head of this input with the tail of a corpus file.
                d = d.left(at(d)) + other.mid(at(other));
            }
            break;
        case 8:
            // at() is below the size, so this always keeps a shorter prefix of a non-empty input.
            d.truncate(at(d));
            break;
        case 9: {
            const qint16 v = shorts[size_t(below(shorts.size()))];
            // Written in the host's byte order, as memcpy copies it.
            overwrite(d, &v, sizeof v);
            break;
        }
        case 10: {
            const double v = doubles[size_t(below(doubles.size()))];
            overwrite(d, &v, sizeof v);
            break;
        }
        default:
            if (!m_dictionary.isEmpty()) {
                const QByteArray& token = pick(m_dictionary);
                overwrite(d, token.constData(), token.size());
            }
        }
    }

    QRandomGenerator m_random;
    QList<QByteArray> m_corpus;
    QList<QByteArray> m_dictionary;
};

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    QString corpusFolder, dictionary;
    int runs = 10000;
    // A flag given last without its value falls through and is taken as the corpus folder; an
    // unreadable --runs number gives 0 random runs.
    quint32 seed = 20260315;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--dict") && i + 1 < args.size())
            dictionary = args[++i];
        else if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = args[++i].toInt();
        else if (args[i] == QLatin1String("--seed") && i + 1 < args.size())
            seed = args[++i].toUInt();
        else
            corpusFolder = args[i];
    }
    const QString name = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    // Built before the handlers are installed, e.g. fuzz_inifile-failure.bin in the current
    // directory, so a handler only writes it out.
    g_keepPath = (QDir::currentPath() + u'/' + name + QStringLiteral("-failure.bin")).toLocal8Bit();
    // SIGABRT covers FUZZ_CHECK, which ends in abort().
    for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(sig, onFatalSignal);
#ifdef PUCKBOOK_HAS_SANITIZER_HOOK
    // A sanitizer report can end the process without these signals, so its death callback keeps
    // the input too.
    __sanitizer_set_death_callback(keepFailingInput);
#endif

    QList<QByteArray> corpus;
    const QDir folder(corpusFolder);
    // Sorted by name, so corpus files run in the same order each time.
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    // No corpus exits with 2, so a run that checked nothing is not reported as passing.
    if (corpusFolder.isEmpty() || files.isEmpty()) {
        std::fprintf(stderr, "%s: no corpus in '%s'\n", qPrintable(name), qPrintable(corpusFolder));
        return 2;
    }
    for (const QString& file : files) {
        QFile f(folder.filePath(file));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: cannot read %s\n", qPrintable(name), qPrintable(f.fileName()));
            return 2;
        }
        corpus.append(f.readAll());
        // Each corpus file is checked as it is read, before any random input.
        run(corpus.back(), QStringLiteral("corpus file ") + f.fileName());
    }

    Mutator mutator(seed, corpus, readDictionary(dictionary));
    // The label's index and seed let a failing input be made again with --seed and --runs one past
    // that index.
    for (int i = 0; i < runs; ++i)
        run(mutator.next(), QStringLiteral("random input %1 of seed %2").arg(i).arg(seed));

    // Only reached when no check aborted.
    std::printf("%s: %lld corpus inputs and %d random inputs (seed %u), every check held\n", qPrintable(name),
                static_cast<long long>(corpus.size()), runs, seed);
    return 0;
}

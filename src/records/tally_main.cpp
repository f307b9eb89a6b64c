// hearts-tally: reads or repairs a tally file.
//   hearts-tally show FILE.tld       the table: own totals, then one line per opponent
//   hearts-tally unpack FILE.tld OUT the container's content, byte for byte
//   hearts-tally pack IN FILE.tld    any file into the container
#include "lzrw1file.h"
#include "tallytable.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Prints the three accepted forms to stderr. Exit status 2 keeps a wrong command line apart from
// the status 1 of a failed conversion or read.
int usage() {
    std::fputs("usage: hearts-tally show FILE.tld\n"
               "       hearts-tally unpack FILE.tld OUT\n"
               "       hearts-tally pack IN FILE.tld\n",
               stderr);
    return 2;
}

// Runs one conversion: pack compresses `input` into `output`, and unpack decompresses it. The
// count of bytes written goes to stdout, and an Lzrw1Exception becomes its message on stderr with
// exit status 1.
int convert(const QString& input, const QString& output, bool pack) {
    Lzrw1File doit;
    doit.inputFile = input;
    doit.outputFile = output;
    try {
        const qint64 written = pack ? doit.compress() : doit.decompress();
        std::printf("%lld bytes written to %s\n", static_cast<long long>(written),
                    output.toLocal8Bit().constData());
        return 0;
    } catch (const Lzrw1Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

int show(const QString& file) {
    // The decompressed text goes to a file in a temporary folder, which QTemporaryDir deletes with
    // its contents when `show` returns.
    QTemporaryDir work;
    const QString text = work.filePath(QStringLiteral("tally.txt"));
    Lzrw1File doit;
    doit.inputFile = file;
    doit.outputFile = text;
    TallyTable table;
    try {
        doit.decompress();
    } catch (const Lzrw1Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    QFile read(text);
    if (!read.open(QIODevice::ReadOnly) || !table.fromText(read.readAll())) {
        std::fprintf(stderr, "%s holds no tally table\n", file.toLocal8Bit().constData());
        return 1;
    }
    // Row 0 carries the user's own counters: column 1 holds games finished and column 2 holds
    // wins.
    std::printf("Total games %s, your wins %s\n", table.cell(1, 0).toLocal8Bit().constData(),
                table.cell(2, 0).toLocal8Bit().constData());
    std::printf("%-20s %6s %6s %6s %6s\n", "Opponent", "Games", "His", "Yours", "Others");
    // Each opponent row prints its totals from columns 0 to 4; the session columns 5 to 8 are left
    // out.
    for (int row = 1; row < table.rowCount(); ++row) {
        std::printf("%-20s %6s %6s %6s %6s\n", table.cell(0, row).toLocal8Bit().constData(),
                    table.cell(1, row).toLocal8Bit().constData(),
                    table.cell(2, row).toLocal8Bit().constData(),
                    table.cell(3, row).toLocal8Bit().constData(),
                    table.cell(4, row).toLocal8Bit().constData());
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // mid(1) drops the program's own path. Each command needs its exact argument count, so "show F
    // extra" falls through to usage.
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("show")) {
        return show(args[1]);
    }
    if (args.size() == 3 && args[0] == QLatin1String("unpack")) {
        return convert(args[1], args[2], false);
    }
    if (args.size() == 3 && args[0] == QLatin1String("pack")) {
        return convert(args[1], args[2], true);
    }
    return usage();
}

#pragma once

#include <QString>
#include <QStringList>

namespace vrx {

// What the demo builder is asked to do.
struct DemoOptions {
    QString demoFolder;        // receives ARQ2017/ and CODLIB/
    QString executableFolder;  // receives ZENT.INI and VRXQZ_INSTALACAO.INI
    bool force = false;        // replace databases that exist
    int scale = 1;             // copies of the scalable demo rows, for benchmarks;
                               // each copy's scripts read its number, from 0,
                               // as the session variable COPIA_DEMO
};

// Reads "[--force] [--scale N] <demo folder> <executable folder>". Throws
// std::invalid_argument with the Portuguese usage text on bad arguments.
DemoOptions parseDemoArguments(const QStringList& arguments);

// Builds the demo databases of one municipality for exercise 2017 from the
// fixture schemas and the demo rows, and the settings files that point the
// module at them in local mode. Existing databases are replaced only with
// `force`; a failure leaves the files that were there as they were. Throws
// std::runtime_error with a Portuguese message.
class DemoBuilder {
public:
    explicit DemoBuilder(DemoOptions options);

    void build() const;
    QString accountingDatabase() const;
    QString chartDatabase() const;

private:
    void buildAccounting(const QString& path) const;
    void writeSettings() const;

    DemoOptions options_;
};

}  // namespace vrx

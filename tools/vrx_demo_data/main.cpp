// Builds the demo databases of one municipality and the settings that
// point the module at them.
#include <QCoreApplication>
#include <cstdio>
#include <stdexcept>

#include "tools/vrx_demo_data/DemoBuilder.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        const vrx::DemoBuilder builder(vrx::parseDemoArguments(app.arguments().mid(1)));
        builder.build();
        std::printf("Bancos de demonstração criados:\n  %s\n  %s\n", qPrintable(builder.accountingDatabase()),
                    qPrintable(builder.chartDatabase()));
        return 0;
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

/*
 * Carries the launch arguments through start-up to the exit code.
 */
#include "app/ProgramBegin.h"
#include "platform/Application.h"
#include "platform/MemoryPolicy.h"

int main(int argc, char** argv) {
    vrx::keepFreedMemory();
    vrx::Application app(argc, argv);
    // Declared after app so its windows are destroyed first, as Qt requires.
    vrx::ProgramBegin begin(app.arguments());
    return begin.executa(app);
}

#include "app/ProgramBegin.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
    vrx::Application app(argc, argv);
    vrx::ProgramBegin begin(app.arguments());
    return begin.executa(app);
}

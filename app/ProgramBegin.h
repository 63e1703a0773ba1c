#pragma once

#include <QStringList>
#include <memory>

class QApplication;

namespace vrx {

class TFrmPrincipalQZ2017;

// The program begin. The launch marker comes first: without it the user
// is told that only the main module starts this program, the end is
// requested and nothing else is created, so no database is touched.
// Otherwise the five long-lived objects are created in order, each
// registered as its global instance, and live until this object goes.
class ProgramBegin {
public:
    // `arguments` as the application gives them, the program itself first.
    explicit ProgramBegin(const QStringList& arguments);
    ~ProgramBegin();
    ProgramBegin(const ProgramBegin&) = delete;
    ProgramBegin& operator=(const ProgramBegin&) = delete;

    // False when the run ends before the message loop: no launch marker,
    // or a start-up check (a missing database) requested the end.
    bool prossegue() const;
    // nullptr when the launch marker was missing.
    TFrmPrincipalQZ2017* janela() const;

    // Shows the main window maximised and runs the message loop; the exit
    // code (1 when the run ended at start-up).
    int executa(QApplication& app);

private:
    struct Modulos;
    struct Telas;

    // In order of creation; freed in the reverse order.
    std::unique_ptr<Modulos> modulos_;
    std::unique_ptr<Telas> telas_;
};

}  // namespace vrx
